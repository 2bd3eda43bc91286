// The world's shared random source as the levels' source of chance.
#pragma once
#include "ai/RandomSource.h"
#include "platform/Random.h"

class SharedRandom : public ai::RandomSource {
  public:
    explicit SharedRandom(eng::Random& random) : mRandom(random) {}
    int range(int minInclusive, int maxExclusive) override {
        return mRandom.range(minInclusive, maxExclusive);
    }

  private:
    eng::Random& mRandom;
};
