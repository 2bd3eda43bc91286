// twentynine-sim: plays the game headless on the virtual clock.
#include <cstdio>
#include <cstring>

#include "platform/Clock.h"
#include "platform/World.h"

static void usage(std::FILE* out) {
    std::fprintf(out,
                 "usage: twentynine-sim [options]\n"
                 "  --help    show this help\n");
}

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            usage(stdout);
            return 0;
        }
        std::fprintf(stderr, "twentynine-sim: unknown option '%s'\n", argv[i]);
        usage(stderr);
        return 2;
    }
    eng::World world;
    eng::VirtualClock clock(1.0 / 60.0, true);
    eng::runFrames(world, clock, 1);
    return 0;
}
