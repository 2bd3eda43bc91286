// Where a level draws its chance from: the table's shared source, or a seeded one of its own
// (the same seed gives the same choices).
#pragma once
#include <cstdint>

namespace ai {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // Uniform integer in [minInclusive, maxExclusive); minInclusive for an empty range.
    virtual int range(int minInclusive, int maxExclusive) = 0;
};

// A small, fast generator (SplitMix64) for the levels' own sampling.
class SeededRandom : public RandomSource {
  public:
    explicit SeededRandom(std::uint64_t seed) : mState(seed) {}
    int range(int minInclusive, int maxExclusive) override {
        if (maxExclusive <= minInclusive) return minInclusive;
        const auto span = std::uint64_t(maxExclusive - minInclusive);
        return minInclusive + int(next() % span);
    }
    std::uint64_t next() {
        std::uint64_t z = (mState += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

  private:
    std::uint64_t mState;
};

}  // namespace ai
