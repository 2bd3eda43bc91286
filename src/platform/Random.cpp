#include "platform/Random.h"

#include <charconv>
#include <limits>
#include <sstream>
#include <vector>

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

namespace {

// The engine's text: its n words of state, each a decimal separated by spaces, and with
// libstdc++ the position of the next word to use after them (libc++, the browser build's,
// writes the words from the next one on instead). Nothing for any other text, or for a state the
// engine cannot reach from a seed: one whose next step makes every word zero, after which it gives
// zeros for ever (all of it zero but the low bits of the first word, which the step does not use).
bool isReachableState(const std::string& text) {
    using Engine = std::mt19937_64;
    std::vector<std::uint64_t> words;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (at != end) {
        while (at != end && *at == ' ') ++at;
        if (at == end) break;
        std::uint64_t word = 0;
        const auto [stop, ec] = std::from_chars(at, end, word);
        if (ec != std::errc() || (stop != end && *stop != ' ')) return false;
        words.push_back(word);
        at = stop;
    }
#ifdef _LIBCPP_VERSION
    if (words.size() != Engine::state_size) return false;
#else
    if (words.size() != Engine::state_size + 1 || words.back() > Engine::state_size) return false;
#endif
    const std::uint64_t usedBitsOfFirst = ~std::uint64_t(0) << Engine::mask_bits;
    if ((words[0] & usedBitsOfFirst) != 0) return true;
    for (std::size_t i = 1; i < Engine::state_size; ++i)
        if (words[i] != 0) return true;
    return false;
}

}  // namespace

bool Random::restoreState(const std::string& text) {
    if (!isReachableState(text)) return false;
    std::istringstream in(text);
    std::mt19937_64 engine;
    in >> engine;
    // Anything left over but spaces means the text was not one whole state.
    if (in.fail() || !(in >> std::ws).eof()) return false;
    mEngine = engine;
    return true;
}

}  // namespace eng
