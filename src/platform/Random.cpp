#include "platform/Random.h"

#include <limits>

namespace eng {

Random::Random() {
    std::random_device device;
    mEngine.seed((std::uint64_t(device()) << 32) ^ device());
}
Random::Random(std::uint64_t seed) : mEngine(seed) {}
void Random::seed(std::uint64_t seed) {
    mEngine.seed(seed);
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Rejection sampling keeps the draw uniform and the sequence identical on every platform.
    const std::uint64_t span = std::uint64_t(std::int64_t(maxExclusive) - minInclusive);
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() -
                                std::numeric_limits<std::uint64_t>::max() % span;
    std::uint64_t draw;
    do {
        draw = mEngine();
    } while (draw >= limit);
    return int(std::int64_t(minInclusive) + std::int64_t(draw % span));
}

}  // namespace eng
