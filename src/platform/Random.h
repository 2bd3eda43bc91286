// The one shared random source: uniform integers from a half-open range.
#pragma once
#include <cstdint>
#include <random>
#include <string>

namespace eng {

class Random {
  public:
    Random();  // unseeded: seeded from the random device
    explicit Random(std::uint64_t seed);
    void seed(std::uint64_t seed);
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive for an empty range.
    int range(int minInclusive, int maxExclusive);
    // The whole state as text, to go on later with the very same draws.
    std::string state() const;
    // Takes up a state that state() gave; false (and no change) for any other text.
    bool restoreState(const std::string& text);

  private:
    std::mt19937_64 mEngine;
};

}  // namespace eng
