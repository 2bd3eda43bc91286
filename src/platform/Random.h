// The one shared random source: uniform integers from a half-open range.
#pragma once
#include <cstdint>
#include <random>

namespace eng {

class Random {
  public:
    Random();  // unseeded: seeded from the random device
    explicit Random(std::uint64_t seed);
    void seed(std::uint64_t seed);
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive for an empty range.
    int range(int minInclusive, int maxExclusive);

  private:
    std::mt19937_64 mEngine;
};

}  // namespace eng
