// twentynine-icons: paints the game's icon into a hicolor icon theme folder at build time.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "art/Icon.h"
#include "art/PngWriter.h"

namespace {
// The sizes desktops look for; the window icon is painted by the same code at run time.
constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: twentynine-icons OUTPUT_FOLDER ICON_NAME\n"
                     "Writes OUTPUT_FOLDER/hicolor/NxN/apps/ICON_NAME.png for N in 16 32 48 64 "
                     "128 256\nand OUTPUT_FOLDER/hicolor/scalable/apps/ICON_NAME.svg.\n";
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path root = fs::path(argv[1]) / "hicolor";
    const std::string name = argv[2];
    std::error_code ec;
    for (int size : kSizes) {
        const fs::path dir = root / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        fs::create_directories(dir, ec);
        eng::art::Canvas canvas(size, size);
        eng::art::paintIcon(canvas);
        const auto rgba = canvas.toRgba8();
        if (!eng::art::writePng((dir / (name + ".png")).string(), size, size, rgba.data()))
            return 1;
    }
    const fs::path svgDir = root / "scalable" / "apps";
    fs::create_directories(svgDir, ec);
    std::ofstream svg(svgDir / (name + ".svg"), std::ios::binary);
    svg << eng::art::iconSvg();
    if (!svg.flush()) {
        std::cerr << "twentynine-icons: cannot write " << (svgDir / (name + ".svg")) << "\n";
        return 1;
    }
    return 0;
}
