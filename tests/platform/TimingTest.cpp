// Delayed calls, timed sequences and tweens on the virtual clock, in both clock modes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Event.h"
#include "platform/World.h"

namespace {

// Schedules delayed calls, coroutine sequences and tweens on a component or node, advances the
// world with runFor or runFrames, and checks what ran, when and in what order. The empty component
// is there to own calls and sequences, which are dropped when its node is destroyed. Work due
// inside a frame sees its own due time through time(), while frameTime() gives the time of the
// frame. Work due at the same moment runs in creation order. The clock either steps in fixed
// frames or jumps to the next due work, and the order of events is the same in both modes.
struct Host : eng::Component {};

// Notes two different clocks: the due time after the timed wait, then the frame's time after the
// one-frame wait. The sequence keeps bare pointers, so the vector and the world have to outlive
// it.
eng::Sequence waitThenNote(std::vector<double>* out, eng::World* w, double seconds) {
    co_await eng::wait(seconds);
    out->push_back(w->time());
    co_await eng::nextFrame();
    out->push_back(w->frameTime());
}

TEST(Timing, AWaitResumesOnTheFirstFrameAtOrAfterItsTime) {
    eng::World world;
    eng::VirtualClock clock;  // fixed 1/60 s frames
    auto& host = world.createNode("host").addComponent<Host>();
    std::vector<double> at;
    std::vector<double> frames;
    host.startSequence(waitThenNote(&at, &world, 0.7));
    host.invoke([&] { frames.push_back(world.frameTime()); }, 0.7);
    // At 60 frames a second 0.7 s is frame 42, and the one-frame wait that follows ends in frame
    // 43.
    eng::runFor(world, clock, 1.0);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[0], 0.7, 1e-9);  // work runs at its due time ...
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_NEAR(frames[0], 42.0 / 60.0, 1e-9);  // ... inside the first frame at or after it
    EXPECT_NEAR(at[1], 43.0 / 60.0, 1e-9);      // and a one-frame wait takes exactly one frame
}

eng::Sequence firstStepIsSynchronous(int* steps) {
    ++*steps;
    co_await eng::wait(0);
    ++*steps;
}

TEST(Timing, FirstStepRunsAtOnceAndWaitZeroMeansNextFrame) {
    eng::World world;
    eng::VirtualClock clock;
    auto& host = world.createNode("host").addComponent<Host>();
    int steps = 0;
    host.startSequence(firstStepIsSynchronous(&steps));
    // The body runs inside startSequence up to its first co_await, so one step is counted before a
    // frame has run. Even a wait of 0 suspends, which leaves the second step to the next frame.
    EXPECT_EQ(steps, 1);
    eng::runFrames(world, clock, 1);
    EXPECT_EQ(steps, 2);
}

// A small scripted scenario: calls, sequences and tweens interleaved.
std::vector<std::string> runScenario(bool fastForward) {
    eng::World world;
    eng::VirtualClock clock(1.0 / 60.0, fastForward);
    std::vector<std::string> events;
    auto& host = world.createNode("host").addComponent<Host>();
    eng::Node& card = world.createNode("card");
    auto note = [&](std::string what) { events.push_back(what); };
    host.invoke(
        [&] {
            note("call 0.5");
            world.tweenPosition(card, {1, 0, 0}, 0.3).setOnComplete([&] { note("tween end"); });
            host.invoke([&] { note("call +0.25"); }, 0.25);
            host.invoke([&] { note("call +0.35"); }, 0.35);
        },
        0.5);
    struct Seq {
        // A static function that takes its callback by value: parameters are copied into the
        // coroutine's frame and live across the waits, whereas the captures of a temporary lambda
        // would be gone after the first one.
        static eng::Sequence run(std::function<void(std::string)> note) {
            co_await eng::wait(0.2);
            note("seq 0.2");
            for (int i = 0; i < 3; ++i) {
                co_await eng::nextFrame();
                note("seq frame");
            }
            co_await eng::wait(0.7);
            note("seq +0.7");
        }
    };
    host.startSequence(Seq::run(note));
    eng::runFor(world, clock, 3.0);
    return events;
}

TEST(Timing, FixedStepAndFastForwardGiveTheSameOrder) {
    const auto fixed = runScenario(false);
    const auto jumped = runScenario(true);
    // The call at 0.5 starts the tween and two more calls, which fall due at 0.8, 0.75 and 0.85.
    // The sequence wakes at 0.2, takes three frames and then waits 0.7, so it comes last, at about
    // 0.95 in fixed steps.
    const std::vector<std::string> expected{"seq 0.2",   "seq frame",  "seq frame",
                                            "seq frame", "call 0.5",   "call +0.25",
                                            "tween end", "call +0.35", "seq +0.7"};
    EXPECT_EQ(fixed, expected);
    EXPECT_EQ(jumped, expected);
}

TEST(Timing, FastForwardJumpsStraightToDueWork) {
    eng::World world;
    eng::VirtualClock clock(1.0 / 60.0, true);
    auto& host = world.createNode("host").addComponent<Host>();
    bool ran = false;
    // At fixed steps 100 s would take 6000 frames, so running within three shows that the clock
    // jumped.
    host.invoke([&] { ran = true; }, 100.0);
    eng::runFrames(world, clock, 3);  // a start frame, then the jump
    EXPECT_TRUE(ran);
    EXPECT_LE(world.frameCount(), 3u);
}

TEST(Timing, TweensReachTheirEndValueAndCallBackOnce) {
    eng::World world;
    eng::VirtualClock clock;
    eng::Node& n = world.createNode("n");
    int completions = 0;
    world.tweenPosition(n, {2, 4, 0}, 0.5)
        .setDelay(0.2)
        .setEase(eng::Ease::Linear)
        .setOnComplete([&] { ++completions; });
    world.tweenScale(n, {0, 0, 0}, 0.3);
    // The move starts after its 0.2 delay, so at 0.45 it has run 0.25 of its 0.5 s, and x is half
    // of 2.
    eng::runFor(world, clock, 0.45);  // half way through the linear move
    EXPECT_NEAR(n.position().x, 1.0, 0.05);
    EXPECT_EQ(completions, 0);
    eng::runFor(world, clock, 1.0);
    // Compared exactly: a finished tween leaves the target value itself, not the result of a last
    // interpolation step that might be slightly off.
    EXPECT_EQ(n.position(), (eng::Vec3{2, 4, 0}));
    EXPECT_EQ(n.localScale(), (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(world.tweens().activeCount(), 0u);
}

TEST(Timing, TweenEndsComeInDueOrderThenCreationOrderAfterRetiming) {
    eng::World world;
    eng::VirtualClock clock(1.0 / 60.0, true);
    auto& host = world.createNode("host").addComponent<Host>();
    std::vector<std::pair<std::string, double>> ends;
    // Returns the tween's handle so that each line below can set its delay after creation. The
    // name is captured as a pointer, which is fine for string literals.
    auto move = [&](const char* name, double duration) {
        eng::Node& n = world.createNode(name);
        return world.tweenPosition(n, {1, 1, 0}, duration).setOnComplete([&ends, &world, name] {
            ends.emplace_back(name, world.time());
        });
    };
    move("a", 0.5).setDelay(0.25);                   // ends at 0.75
    // A later setDelay replaces the earlier one instead of adding to it: 1.0 + 0.25 = 1.25.
    move("b", 0.25).setDelay(0.0).setDelay(1.0);     // was due first, now ends at 1.25
    // 0.5 + 0.25 and 0.25 + 0.5 are exact in binary, so a and c are truly tied and creation order
    // has to decide.
    move("c", 0.25).setDelay(0.5);                   // ends at 0.75 too, after the older a
    move("d", 0.125);                                // its node is gone before it ends
    move("e", 0.0);                                  // ends at once
    move("f", 0.5).setDelay(0.125).setDelay(0.125);  // entered twice, ends once at 0.625
    // Removes the node at 0.05, before its tween would end at 0.125. The callback is dropped with
    // it, and d does not appear among the expected ends.
    host.invoke([&] { world.find("d")->destroyImmediate(); }, 0.05);
    eng::runFor(world, clock, 2.0);
    const std::vector<std::pair<std::string, double>> expected{
        {"e", 0.0}, {"f", 0.625}, {"a", 0.75}, {"c", 0.75}, {"b", 1.25}};
    ASSERT_EQ(ends.size(), expected.size());
    for (std::size_t i = 0; i < ends.size(); ++i) {
        EXPECT_EQ(ends[i].first, expected[i].first) << "end " << i;
        EXPECT_NEAR(ends[i].second, expected[i].second, 1e-9) << ends[i].first;
    }
}

TEST(Timing, WorkDueAtTheSameMomentRunsInCreationOrderWhateverItsKind) {
    // A delayed call, a tween's end and a sequence's wake-up all due at 0.5, made in each order.
    const std::vector<std::vector<std::string>> orders{
        {"call", "tween", "wake"}, {"tween", "wake", "call"}, {"wake", "call", "tween"}};
    // Each kind comes first in one order and last in another, so a fixed ranking by kind would
    // fail at least one of them.
    for (const auto& order : orders) {
        eng::World world;
        eng::VirtualClock clock(1.0 / 60.0, true);
        auto& host = world.createNode("host").addComponent<Host>();
        eng::Node& n = world.createNode("n");
        std::vector<std::string> ran;
        struct Seq {
            static eng::Sequence run(std::vector<std::string>* ran) {
                co_await eng::wait(0.5);
                ran->push_back("wake");
            }
        };
        for (const std::string& kind : order) {
            if (kind == "call") host.invoke([&ran] { ran.push_back("call"); }, 0.5);
            if (kind == "tween")
                world.tweenPosition(n, {1, 0, 0}, 0.5).setOnComplete([&ran] {
                    ran.push_back("tween");
                });
            if (kind == "wake") host.startSequence(Seq::run(&ran));
        }
        eng::runFor(world, clock, 1.0);
        // The list of kinds is both the order of creation and the expected order of running.
        EXPECT_EQ(ran, order);
    }
}

TEST(Timing, RunningTweensApplyInCreationOrderNotTheOrderTheyBegan) {
    eng::World world;
    eng::VirtualClock clock;
    eng::Node& n = world.createNode("n");
    // The older tween begins later; while both run, the younger one's value is the one left.
    world.tweenPosition(n, {10, 0, 0}, 1.0).setDelay(0.2).setEase(eng::Ease::Linear);
    world.tweenPosition(n, {-10, 0, 0}, 1.0).setEase(eng::Ease::Linear);
    eng::runFor(world, clock, 0.5);
    // Half way through its second the younger tween is at about -5. The older one pulls towards
    // +10, so x would not be this low if it were applied last.
    EXPECT_LT(n.position().x, -4.0f);
}

TEST(Timing, AReusedTweenSlotKeepsNothingOfTheTweenBefore) {
    eng::World world;
    eng::VirtualClock clock;
    auto& host = world.createNode("host").addComponent<Host>();
    eng::Node& first = world.createNode("first");
    eng::Node& second = world.createNode("second");
    std::vector<std::string> ran;
    auto old = world.tweenPosition(first, {5, 0, 0}, 1.0).setDelay(0.5);  // would begin at 0.5
    // Cancelling before the delay is over leaves the first node where it was, which the last
    // position check confirms.
    world.tweens().cancelAll(first);  // not begun: its place is free at once
    host.invoke([&] { ran.emplace_back("call"); }, 0.5);
    world.tweenPosition(second, {1, 0, 0}, 0.5).setOnComplete([&] { ran.emplace_back("second"); });
    // The cancelled tween's handle does not reach the new tween in its place.
    old.setOnComplete([&] { ran.emplace_back("first"); }).setDelay(2.0);
    eng::runFor(world, clock, 1.0);
    // The new tween ends at 0.5 as its own, after the older call: not as the cancelled begin.
    EXPECT_EQ(ran, (std::vector<std::string>{"call", "second"}));
    EXPECT_EQ(second.position(), (eng::Vec3{1, 0, 0}));
    EXPECT_EQ(first.position(), (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(world.tweens().activeCount(), 0u);
}

TEST(Timing, ADelayedCallLetsGoOfItsCapturesOnceRunOrDropped) {
    eng::World world;
    eng::VirtualClock clock;
    eng::Node& owner = world.createNode("owner");
    auto& host = owner.addComponent<Host>();
    auto& doomed = world.createNode("doomed").addComponent<Host>();
    auto ran = std::make_shared<int>(0);
    auto dropped = std::make_shared<int>(0);
    // The lambda holds a copy of the shared pointer, so the use count tells whether the scheduler
    // still keeps the callable.
    host.invoke([ran] { ++*ran; }, 0.1);
    doomed.invoke([dropped] { ++*dropped; }, 0.2);
    // The node goes before its call is due at 0.2, so the call must be released without having
    // run.
    doomed.node().destroy();
    eng::runFor(world, clock, 0.5);
    EXPECT_EQ(*ran, 1);
    EXPECT_EQ(*dropped, 0);
    // A count of 1 is the test's own pointer, with no copy left in a finished or dropped call.
    EXPECT_EQ(ran.use_count(), 1);
    EXPECT_EQ(dropped.use_count(), 1);
    // The freed places serve new calls, which run once each.
    for (int i = 0; i < 3; ++i) host.invoke([ran] { ++*ran; }, 0.1 * i);
    eng::runFor(world, clock, 0.5);
    // One run from before plus three more, due at 0, 0.1 and 0.2 after the first half second.
    EXPECT_EQ(*ran, 4);
}

eng::Sequence countFrames(int* steps, int frames) {
    for (int i = 0; i < frames; ++i) {
        // The wait comes before the count, so starting the sequence adds nothing and the total
        // equals the frames run since then.
        co_await eng::nextFrame();
        ++*steps;
    }
}

TEST(Timing, EveryOneFrameWaitResumesOncePerFrame) {
    eng::World world;
    eng::VirtualClock clock;
    auto& host = world.createNode("host").addComponent<Host>();
    int a = 0, b = 0;
    host.startSequence(countFrames(&a, 10));
    eng::runFrames(world, clock, 2);
    host.startSequence(countFrames(&b, 10));
    eng::runFrames(world, clock, 5);
    // The first sequence saw 2 + 5 frames and the second, started between the two runs, saw 5.
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 5);
}

eng::Sequence touchAfterWait(eng::Node* target, int* touched) {
    co_await eng::wait(0.5);
    // Uses the node after the wait, so resuming this once the node is destroyed would write
    // through a dangling pointer.
    target->setName("touched");
    ++*touched;
}

TEST(Timing, WorkOfDestroyedObjectsIsDropped) {
    eng::World world;
    eng::VirtualClock clock;
    eng::Node& owner = world.createNode("owner");
    auto& host = owner.addComponent<Host>();
    eng::Node& moved = world.createNode("moved");
    int calls = 0, touched = 0, completions = 0;
    host.invoke([&] { ++calls; }, 0.5);
    host.startSequence(touchAfterWait(&moved, &touched));
    world.tweenPosition(moved, {5, 5, 0}, 0.5).setOnComplete([&] { ++completions; });
    eng::runFor(world, clock, 0.1);
    // At 0.1 everything is still waiting for 0.5. Destroying the owner drops its call and
    // sequence, and destroying the other node drops the tween without calling its completion.
    owner.destroy();
    moved.destroy();
    eng::runFor(world, clock, 1.0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(touched, 0);
    EXPECT_EQ(completions, 0);
}

TEST(Events, RaiseWithoutSubscribersAndUnsubscribeDuringRaise) {
    eng::Event<int> event;
    event.raise(1);  // harmless
    int a = 0, b = 0;
    // Declared ahead of the first handler, which captures it by reference: the token's real value
    // is known only once the second handler has subscribed.
    eng::EventToken tb = 0;
    event.subscribe([&](int v) {
        a += v;
        event.unsubscribe(tb);  // the handler after us must not run any more
    });
    tb = event.subscribe([&](int v) { b += v; });
    event.raise(2);
    // The first handler now unsubscribes a token that is already gone, which has to leave the
    // remaining subscriber alone. It adds 2 + 3 = 5 over the two raises.
    event.raise(3);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(event.subscriberCount(), 1u);
}

}  // namespace
