// Lifecycle order, end-of-frame destruction, scene loads and the singleton variants.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Singleton.h"
#include "platform/World.h"

namespace {

// Builds small node trees in a world, steps them with a virtual clock, and checks which component
// callbacks ran and in what order. Recorder components append "tag:event" strings through this
// pointer, which the fixture aims at its own log for the length of one test. Other tests use
// components that count their updates and compare the count before and after a single frame. The
// singleton tests look at which component the world finds after duplicates, destruction and
// renewal.
std::vector<std::string>* gLog = nullptr;

class Recorder : public eng::Component {
  public:
    explicit Recorder(std::string tag) : mTag(std::move(tag)) {}
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

  private:
    void note(const char* what) {
        // The pointer is null outside a running test, so a callback made then is dropped.
        if (gLog) gLog->push_back(mTag + ":" + what);
    }
    std::string mTag;
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { gLog = &log; }
    // Runs before the fixture's members are destroyed, so callbacks made while the world goes down
    // write nothing.
    void TearDown() override { gLog = nullptr; }
    std::vector<std::string> log;
    eng::World world;
    eng::VirtualClock clock;
};

// Awake and enable run for each component as it is added, hence a's pair before b's. Start waits
// for the frame, which runs both starts before the first update.
TEST_F(LifecycleTest, LoadedSceneEnablesEverythingBeforeAnyStart) {
    world.registerScene("S", [](eng::World& w) {
        w.createNode("a").addComponent<Recorder>("a");
        w.createNode("b").addComponent<Recorder>("b");
    });
    world.loadSceneNow("S");
    eng::runFrames(world, clock, 1);
    const std::vector<std::string> expected{"a:awake", "a:enable", "b:awake",  "b:enable",
                                            "a:start", "b:start",  "a:update", "b:update"};
    EXPECT_EQ(log, expected);
}

TEST_F(LifecycleTest, StartComesBeforeTheFirstUpdateOfALaterComponent) {
    // This frame passes before the component exists, so the two frames below show a start for a
    // latecomer: one start, then an update in each frame.
    eng::runFrames(world, clock, 1);
    world.createNode("late").addComponent<Recorder>("late");
    eng::runFrames(world, clock, 2);
    const std::vector<std::string> expected{"late:awake", "late:enable", "late:start",
                                            "late:update", "late:update"};
    EXPECT_EQ(log, expected);
}

TEST_F(LifecycleTest, InactiveNodeWakesOnlyWhenActivated) {
    eng::Node& n = world.createNode("n");
    // Switched off before the component is added, so that adding it calls nothing, and neither
    // does the frame that follows.
    n.setActive(false);
    n.addComponent<Recorder>("n");
    eng::runFrames(world, clock, 1);
    EXPECT_TRUE(log.empty());
    // Both calls take effect at once, without a frame. No start appears in the log because the
    // node is off again before a frame could run one.
    n.setActive(true);
    n.setActive(false);
    const std::vector<std::string> expected{"n:awake", "n:enable", "n:disable"};
    EXPECT_EQ(log, expected);
}

// Switching a node on or off calls exactly the components whose state changes: those under a
// node switched off themselves, and those disabled, are left alone until they come back.
TEST_F(LifecycleTest, SwitchingANodeCallsOnlyTheComponentsWhoseStateChanges) {
    eng::Node& root = world.createNode("root");
    root.addComponent<Recorder>("root");
    eng::Node& mid = root.createChild("mid");
    // Off before its components are added, so mid and leaf have not been awake when the steps
    // begin.
    mid.setActive(false);
    mid.addComponent<Recorder>("mid");
    mid.createChild("leaf").addComponent<Recorder>("leaf");
    eng::Node& side = root.createChild("side");
    auto& quiet = side.addComponent<Recorder>("quiet");
    quiet.setEnabled(false);
    // Drops the calls made while building the tree; the steps compare the log from empty.
    log.clear();
    // The steps build on each other. The third switches mid on and wakes mid and leaf for the
    // first time. The fourth switches root off and disables all three, so switching mid off in the
    // fifth changes nothing. When root returns in the sixth, mid is still off and only root is
    // enabled. Quiet stays out of the log until the seventh step enables it.
    const struct {
        std::function<void()> step;
        std::vector<std::string> calls;
    } steps[] = {
        {[&] { root.setActive(false); }, {"root:disable"}},
        {[&] { root.setActive(true); }, {"root:enable"}},
        {[&] { mid.setActive(true); }, {"mid:awake", "mid:enable", "leaf:awake", "leaf:enable"}},
        {[&] { root.setActive(false); }, {"root:disable", "mid:disable", "leaf:disable"}},
        {[&] { mid.setActive(false); }, {}},
        {[&] { root.setActive(true); }, {"root:enable"}},
        {[&] { quiet.setEnabled(true); }, {"quiet:enable"}},
        {[&] { side.setActive(false); }, {"quiet:disable"}},
        {[&] { quiet.setEnabled(false); }, {}},
        {[&] { side.setActive(true); }, {}},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i].step();
        EXPECT_EQ(log, steps[i].calls) << "step " << i;
        log.clear();
    }
}

// Counts its updates; it has no start of its own, so it counts as started once enabled.
struct UpdateCounter : eng::Component {
    int updates = 0;
    void update() override { ++updates; }
};

// A frame updates a component once while it is enabled and its node active in the hierarchy,
// however it got there; a renewed one, listed again, still once.
TEST_F(LifecycleTest, AnUpdaterRunsOnceAFrameWhileEnabledAndActive) {
    eng::Node& parent = world.createNode("parent");
    eng::Node& other = world.createNode("other");
    eng::Node& n = parent.createChild("n");
    auto& counter = n.addComponent<UpdateCounter>();
    auto updatesInAFrame = [&] {
        // Read after the step's change and compared as a difference, so updates from earlier steps
        // do not count.
        const int before = counter.updates;
        eng::runFrames(world, clock, 1);
        return counter.updates - before;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        int updates;
    };
    // Each step starts from the state the one before left, so their order matters.
    const std::vector<Step> steps{
        {"as made", [] {}, 1},
        {"disabled", [&] { counter.setEnabled(false); }, 0},
        {"enabled again", [&] { counter.setEnabled(true); }, 1},
        {"parent off", [&] { parent.setActive(false); }, 0},
        {"disabled and enabled under a parent that is off",
         [&] {
             // Enabling it again under a parent that is off must not get it updated; the step
             // after this one switches the parent on and expects one update, not two.
             counter.setEnabled(false);
             counter.setEnabled(true);
         },
         0},
        {"parent on", [&] { parent.setActive(true); }, 1},
        {"moved under a node that is off",
         [&] {
             other.setActive(false);
             n.setParent(&other);
         },
         0},
        {"that node on", [&] { other.setActive(true); }, 1},
        {"renewed and switched on",
         [&] {
             // The predicate accepts every component. The counter is read again through the same
             // reference afterwards, so the test relies on renewal keeping the component at its
             // address.
             world.renew(n, [](const eng::Component&) { return true; });
             n.setActive(true);
         },
         1},
        {"a frame later", [] {}, 1},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(updatesInAFrame(), step.updates) << step.what;
    }
}

// Makes an updater of its own when it starts.
struct Spawner : eng::Component {
    // The child's awake and enable run inside this call, while the frame is still working through
    // its starts.
    void start() override { node().createChild("spawned").addComponent<Recorder>("spawned"); }
};

// Made during the starts of a frame, it starts in the next and updates from then on.
TEST_F(LifecycleTest, AnUpdaterMadeByAnotherStartUpdatesFromItsOwnStart) {
    world.createNode("spawner").addComponent<Spawner>();
    // Frame 1 starts the spawner, which makes the child; frame 2 starts and updates the child;
    // frame 3 updates it again. That gives one start and two updates.
    eng::runFrames(world, clock, 3);
    const std::vector<std::string> expected{"spawned:awake", "spawned:enable", "spawned:start",
                                            "spawned:update", "spawned:update"};
    EXPECT_EQ(log, expected);
}

// Counts its updates and idles until input after each one.
struct InputWaiter : eng::Component {
    int updates = 0;
    void update() override {
        ++updates;
        // Asked for again after every update, so each wake-up is good for one update only.
        idleUntilInput(true);
    }
    void giveWork() { idleUntilInput(false); }
};

// Idling until input skips exactly the frames that bring none; work given otherwise, or a
// renewal, ends the idling.
TEST_F(LifecycleTest, AComponentIdlingUntilInputSkipsOnlyTheFramesWithout) {
    eng::Node& n = world.createNode("n");
    auto& waiter = n.addComponent<InputWaiter>();
    eng::Input& input = world.input();
    struct Step {
        const char* what;
        std::function<void()> before;
        int updates;
    };
    // One frame runs per step and the state carries over. Every step expecting 1 leaves the
    // component idle again, so the next needs a reason of its own to run it.
    const std::vector<Step> steps{
        {"its first frame", [] {}, 1},
        {"a frame without input", [] {}, 0},
        {"another", [] {}, 0},
        {"a key", [&] { input.queueKey(eng::Key::Tab); }, 1},
        {"a key let go", [&] { input.queueKeyUp(eng::Key::L); }, 1},
        {"a touch on nothing",
         [&] {
             // This pointer is never lifted. The later step without input still expects no update,
             // so a finger merely held down does not count as input.
             input.queuePointer({1, eng::PointerPhase::Down, {5, 5}});
         },
         1},
        {"the back key", [&] { input.queueBack(); }, 1},
        {"then none", [] {}, 0},
        {"work given", [&] { waiter.giveWork(); }, 1},
        {"renewed and switched on",
         [&] {
             world.renew(n, [](const eng::Component&) { return true; });
             n.setActive(true);
         },
         1},
        {"idle again", [] {}, 0},
    };
    for (const Step& step : steps) {
        step.before();
        const int before = waiter.updates;
        eng::runFrames(world, clock, 1);
        EXPECT_EQ(waiter.updates - before, step.updates) << step.what;
    }
}

// Gives another idle component work from its update.
struct Waker : eng::Component {
    InputWaiter* other = nullptr;
    bool wakeNow = false;
    void update() override {
        // The flag is cleared below, so one request gives work in one frame only.
        if (wakeNow && other) other->giveWork();
        wakeNow = false;
    }
};

// Work given during a frame's updates reaches a component later in the walk in that frame, and
// one earlier in it at the next frame, as when every updater is looked at every frame.
TEST_F(LifecycleTest, AnIdleComponentGivenWorkByAnotherUpdateRunsWhenTheWalkReachesIt) {
    for (const bool wakerFirst : {true, false}) {
        // A new world each round, because the order in which the two nodes are created is what
        // puts the waker before or after the waiter in the walk.
        eng::World w;
        eng::VirtualClock steps;
        InputWaiter* waiter = nullptr;
        Waker* waker = nullptr;
        if (wakerFirst) waker = &w.createNode("waker").addComponent<Waker>();
        waiter = &w.createNode("waiter").addComponent<InputWaiter>();
        if (!wakerFirst) waker = &w.createNode("waker").addComponent<Waker>();
        waker->other = waiter;
        // The waiter updates in the first of these frames and idles through the other two, as
        // wakeNow is still false.
        eng::runFrames(w, steps, 3);
        const int idle = waiter->updates;
        waker->wakeNow = true;
        eng::runFrames(w, steps, 1);
        // With the waker first, the walk has yet to reach the waiter, which runs in this same
        // frame: 1. With the waiter first, its turn has passed: 0.
        EXPECT_EQ(waiter->updates - idle, wakerFirst ? 1 : 0) << (wakerFirst ? "later" : "earlier");
        eng::runFrames(w, steps, 1);
        // The total is 1 in both orders. A waiter that ran in the last frame is idle again, and
        // one that was passed over runs now.
        EXPECT_EQ(waiter->updates - idle, 1) << (wakerFirst ? "later" : "earlier");
    }
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameButImmediateDoesNot) {
    eng::Node& a = world.createNode("a");
    a.addComponent<Recorder>("a");
    eng::runFrames(world, clock, 1);
    log.clear();
    a.destroy();
    // After destroy() the node can still be found and gets the coming frame's update; disable and
    // destroy follow that update.
    EXPECT_EQ(world.find("a"), &a);
    eng::runFrames(world, clock, 1);
    EXPECT_EQ(world.find("a"), nullptr);
    const std::vector<std::string> expected{"a:update", "a:disable", "a:destroy"};
    EXPECT_EQ(log, expected);

    eng::Node& b = world.createNode("b");
    b.createChild("child");
    // Takes the whole subtree at once: the child is gone too, with no frame run in between.
    b.destroyImmediate();
    EXPECT_EQ(world.find("b"), nullptr);
    EXPECT_EQ(world.find("child"), nullptr);
}

TEST_F(LifecycleTest, PersistentNodesSurviveASceneLoad) {
    world.registerScene("S", [](eng::World& w) { w.createNode("scene-object"); });
    world.loadSceneNow("S");
    world.createNode("keeper").dontDestroyOnLoad();
    // Only asks for the load; the frame below carries it out. The scene is already loaded, so its
    // old nodes have to make way for new ones.
    world.loadScene("S");
    eng::runFrames(world, clock, 1);
    EXPECT_NE(world.find("keeper"), nullptr);
    int sceneObjects = 0;
    world.visit([&](eng::Node& n) { sceneObjects += n.name() == "scene-object"; });
    // Two would mean that the first load's node had stayed, none that the scene was not built
    // again.
    EXPECT_EQ(sceneObjects, 1);
}

TEST_F(LifecycleTest, BackgroundLoadHappensOnALaterFrame) {
    world.registerScene("S", [](eng::World& w) { w.createNode("loaded"); });
    world.loadSceneAsync("S");
    eng::runFrames(world, clock, 1);
    // The first frame after the request must leave the scene unbuilt; it appears in the second.
    EXPECT_EQ(world.find("loaded"), nullptr);
    eng::runFrames(world, clock, 1);
    EXPECT_NE(world.find("loaded"), nullptr);
}

class Manager : public eng::Component {
  public:
    explicit Manager(eng::DuplicatePolicy p = eng::DuplicatePolicy::DestroyAtOnce) : mPolicy(p) {}
    // The policy acts here, so a second Manager is dealt with while it is still being added.
    void awake() override { eng::claimSingleton(*this, mPolicy); }
    void onDestroy() override { eng::releaseSingleton(*this); }

  private:
    eng::DuplicatePolicy mPolicy;
};

TEST_F(LifecycleTest, SingletonVariants) {
    for (auto policy :
         {eng::DuplicatePolicy::DestroyAtOnce, eng::DuplicatePolicy::DestroyAtEndOfFrame}) {
        eng::World w;
        eng::VirtualClock c;
        auto& first = eng::singletonInstance<Manager>(w, "Manager");
        EXPECT_TRUE(first.node().persistent());
        eng::Node& second = w.createNode("second");
        // Under DestroyAtOnce the node is already gone when this returns, so the result is ignored
        // and the node is looked up by name from here on.
        second.addComponent<Manager>(policy);
        EXPECT_EQ(eng::findSingleton<Manager>(w), &first);
        const bool goneAtOnce = w.find("second") == nullptr;
        EXPECT_EQ(goneAtOnce, policy == eng::DuplicatePolicy::DestroyAtOnce);
        eng::runFrames(w, c, 1);
        EXPECT_EQ(w.find("second"), nullptr);
        // The duplicate has the same onDestroy as the first, yet its end must not take away the
        // first one's claim.
        EXPECT_EQ(&eng::singletonInstance<Manager>(w, "Manager"), &first);
    }
}

TEST_F(LifecycleTest, SingletonInstanceCreatesANamedNodeOnce) {
    auto& m = eng::singletonInstance<Manager>(world, "Manager");
    EXPECT_EQ(m.node().name(), "Manager");
    EXPECT_EQ(&eng::singletonInstance<Manager>(world, "Manager"), &m);
    m.node().destroyImmediate();
    // Looking up makes nothing: once the node is destroyed the answer is null, where
    // singletonInstance would create a new one.
    EXPECT_EQ(eng::findSingleton<Manager>(world), nullptr);
}

TEST_F(LifecycleTest, EachWorldFindsItsOwnSingletonWhenAskedInTurn) {
    eng::World other;
    auto& here = eng::singletonInstance<Manager>(world, "Manager");
    EXPECT_EQ(eng::findSingleton<Manager>(other), nullptr);
    auto& there = eng::singletonInstance<Manager>(other, "Manager");
    // Asking the worlds in turn, twice, would show an answer remembered from one world being given
    // for the other.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(eng::findSingleton<Manager>(world), &here);
        EXPECT_EQ(eng::findSingleton<Manager>(other), &there);
    }
    there.node().destroyImmediate();
    EXPECT_EQ(eng::findSingleton<Manager>(other), nullptr);
    EXPECT_EQ(eng::findSingleton<Manager>(world), &here);
}

// A singleton that never says it is going: the world forgets it when it ends all the same,
// whether its node is destroyed or renewed.
struct Forgetful : eng::Component {};

TEST_F(LifecycleTest, ASingletonThatEndsIsForgottenEvenWithoutReleasingItself) {
    for (bool renew : {false, true}) {
        eng::World w;
        eng::Node& node = w.createNode("forgetful");
        auto& f = node.addComponent<Forgetful>();
        w.setSingleton(typeid(Forgetful), &f);
        // Manager releases itself in onDestroy and Forgetful does not; with both on one node, the
        // two ways of ending are checked together.
        w.setSingleton(typeid(Manager), &node.addComponent<Manager>());
        ASSERT_EQ(w.singleton(typeid(Forgetful)), &f);
        // Renewal keeps the node but ends its components' lives, so the world has to forget them
        // just as when the node is destroyed.
        if (renew)
            w.renew(node, [](const eng::Component&) { return true; });
        else
            node.destroyImmediate();
        EXPECT_EQ(w.singleton(typeid(Forgetful)), nullptr) << (renew ? "renewed" : "destroyed");
        EXPECT_EQ(w.singleton(typeid(Manager)), nullptr) << (renew ? "renewed" : "destroyed");
    }
}

}  // namespace
