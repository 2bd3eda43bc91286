// Font files are mapped into memory: FreeType reads them there, and only the parts it reads
// take memory (a copy would hold the whole file, twice what is used). Every Fonts of the
// process (the picture worker has one of its own) reads the same mapping: the pages of a file
// mapped twice count twice in the process's resident memory. Each face is
// open once and set to the size asked for: every open size would hold its own copy of the
// face's tables and caches (about 250 KiB each, where a resize costs a few microseconds).
#include "platform/sdl/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/Log.h"
#include "platform/RegularFile.h"
#include "platform/sdl/FontLookup.h"

namespace eng::sdl {

namespace {
// The faces in the order of art::Face.
struct FaceWanted {
    const char* family;
    bool bold;
    const char* name;
    const char* file;
};
const FaceWanted kFaces[3] = {{"DejaVu Sans", false, "DejaVu Sans", "DejaVuSans.ttf"},
                              {"DejaVu Sans", true, "DejaVu Sans Bold", "DejaVuSans-Bold.ttf"},
                              {"DejaVu Serif", true, "DejaVu Serif Bold", "DejaVuSerif-Bold.ttf"}};
// Where the fonts-dejavu-core package puts the faces. Found there, fontconfig is not asked:
// reading its configuration is a third of the time before the first frame.
constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu/";

std::string fileOf(const FaceWanted& face) {
    const std::filesystem::path packaged = std::filesystem::path(kDejaVuFolder) / face.file;
    std::error_code ec;
    if (std::filesystem::is_regular_file(packaged, ec)) return packaged.string();
    return findFontFile(face.family, face.bold);
}
// The largest DejaVu face is under 1 MiB; a file this large is not a font we can use.
constexpr std::size_t kMaxFontBytes = 32 * 1024 * 1024;

// The file at `path` mapped, shared with every other Fonts that has it open; null (and the
// reason in `error`) when it cannot be read.
std::shared_ptr<const MappedFile> sharedMapping(const std::string& path, std::string& error) {
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<const MappedFile>> mapped;
    const std::lock_guard<std::mutex> lock(mutex);
    if (auto kept = mapped[path].lock()) return kept;
    MapResult read = mapRegularFile(path, kMaxFontBytes);
    if (read.status != ReadStatus::Ok) {
        error = read.error;
        return nullptr;
    }
    auto file = std::make_shared<const MappedFile>(std::move(read.file));
    mapped[path] = file;
    return file;
}
}  // namespace

Fonts::Fonts() {
    if (!TTF_WasInit() && TTF_Init() != 0)
        Log::error(std::string("fonts: TTF_Init failed: ") + TTF_GetError(), LogAudience::User);
    for (int i = 0; i < 3; ++i) {
        std::string path = fileOf(kFaces[i]);
        if (path.empty() && i == 2) path = fileOf(kFaces[1]);  // serif is optional
        if (path.empty()) {
            Log::error(std::string("fonts: the font ") + kFaces[i].name +
                           " is not installed (install fonts-dejavu-core); text will not show",
                       LogAudience::User);
            continue;
        }
        std::string error;
        mData[i] = sharedMapping(path, error);
        if (!mData[i])
            Log::error("fonts: cannot read " + path + " (" + error + "); text will not show",
                       LogAudience::User);
    }
}

Fonts::~Fonts() {
    for (TTF_Font* font : mOpen)
        if (font) TTF_CloseFont(font);
}

TTF_Font* Fonts::get(Face face, int pixelSize) {
    const int f = int(face);
    if (!available(face)) return nullptr;
    pixelSize = std::max(1, std::min(pixelSize, 2000));
    if (TTF_Font* font = mOpen[f]) {
        if (mSize[f] != pixelSize && TTF_SetFontSize(font, pixelSize) != 0) {
            Log::error(std::string("fonts: cannot size ") + kFaces[f].name + ": " + TTF_GetError(),
                       LogAudience::User);
            return nullptr;
        }
        mSize[f] = pixelSize;
        return font;
    }
    if (mOpenedAll) return nullptr;  // it could not be opened
    SDL_RWops* rw = SDL_RWFromConstMem(mData[f]->data(), int(mData[f]->size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) {
        Log::error(std::string("fonts: cannot open ") + kFaces[f].name + ": " + TTF_GetError(),
                   LogAudience::User);
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    mOpen[f] = font;
    mSize[f] = pixelSize;
    return font;
}

void Fonts::openAll() {
    for (Face face : {Face::Sans, Face::SansBold, Face::SerifBold}) get(face, 16);
    mOpenedAll = true;
}

int Fonts::textWidth(Face face, int pixelSize, const std::string& text) {
    TTF_Font* font = get(face, pixelSize);
    if (!font) return -1;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return w;
}

bool Fonts::render(Face face, int pixelSize, const std::string& text, art::GlyphMask& out) {
    TTF_Font* font = get(face, pixelSize);
    if (!font) return false;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return false;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return false;
    out.width = argb->w;
    out.height = argb->h;
    out.alpha.assign(std::size_t(argb->w) * argb->h, 0);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + std::size_t(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            out.alpha[std::size_t(y) * argb->w + x] = std::uint8_t(row[x] >> 24);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return true;
}

}  // namespace eng::sdl
