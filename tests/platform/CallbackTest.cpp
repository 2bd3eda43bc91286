// The callable kept by delayed calls and tween completions: small captures in place, large
// ones on the heap, each destroyed exactly once.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>

#include "platform/Callback.h"

namespace {
int gAllocations = 0;
}  // namespace

// Counts this test program's allocations (to see which callbacks need none).
void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

struct Counter {
    int calls = 0;
    void step() { ++calls; }
};

// A capture of `Bytes` bytes holding a token, so its copies and its end can be seen.
template <std::size_t Bytes>
eng::Callback makeCallback(const std::shared_ptr<int>& token) {
    std::array<char, Bytes> padding{};
    return [token, padding] { *token += 1 + padding[0]; };
}

TEST(Callback, RunsItsCallableAndLetsGoOfTheCapturesOnceWhateverTheirSize) {
    using Make = eng::Callback (*)(const std::shared_ptr<int>&);
    const Make makers[] = {makeCallback<8>, makeCallback<24>, makeCallback<200>};
    for (Make make : makers) {
        auto token = std::make_shared<int>(0);
        {
            eng::Callback a = make(token);
            EXPECT_EQ(token.use_count(), 2);  // held once: never copied
            eng::Callback b = std::move(a);
            EXPECT_FALSE(a);
            EXPECT_EQ(token.use_count(), 2);
            a = std::move(b);  // back again
            a();
            a();
            EXPECT_EQ(*token, 2);
            eng::Callback c = make(token);
            c = std::move(a);  // the callable c held ends here
            EXPECT_EQ(token.use_count(), 2);
        }
        EXPECT_EQ(token.use_count(), 1);
    }
}

TEST(Callback, AMemberFunctionCallOnAComponentNeedsNoAllocation) {
    Counter counter;
    void (Counter::*step)() = &Counter::step;
    const int before = gAllocations;
    eng::Callback call = [self = &counter, step] { (self->*step)(); };
    eng::Callback moved = std::move(call);
    moved();
    EXPECT_EQ(gAllocations, before);
    EXPECT_EQ(counter.calls, 1);
}

TEST(Callback, AnEmptyFunctionMakesAnEmptyCallbackThatThrowsWhenCalled) {
    eng::Callback fromEmpty = std::function<void()>{};
    EXPECT_FALSE(fromEmpty);
    EXPECT_THROW(fromEmpty(), std::bad_function_call);
    int runs = 0;
    eng::Callback fromFunction = std::function<void()>([&runs] { ++runs; });
    ASSERT_TRUE(fromFunction);
    fromFunction();
    EXPECT_EQ(runs, 1);
}

}  // namespace
