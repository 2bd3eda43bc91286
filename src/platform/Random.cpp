#include "platform/Random.h"

#include <limits>
#include <sstream>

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

std::string Random::state() const {
    std::ostringstream out;
    out << mEngine;
    return out.str();
}

bool Random::restoreState(const std::string& text) {
    std::istringstream in(text);
    std::mt19937_64 engine;
    in >> engine;
    // Anything left over but spaces means the text was not one whole state.
    if (in.fail() || !(in >> std::ws).eof()) return false;
    mEngine = engine;
    return true;
}

}  // namespace eng
