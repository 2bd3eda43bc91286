// Transforms, look-ups, colliders and pointer routing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Collider.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace {

// Builds small worlds and checks where nodes end up, what look-ups find, which collider wins a
// point, and where pointer and back-key input arrives. Input is queued on the world first and
// handled when runFrames advances it on a virtual clock, so its results are read after that call.
// Transforms, look-ups and hit tests are asked directly and need no frame. The colliders in the
// hit tests overlap at the world origin, so depth, widget and layer settle the winner. Positions
// are compared within 1e-5 because rotation goes through floating point.
void expectNear(eng::Vec3 a, eng::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5);
    EXPECT_NEAR(a.y, b.y, 1e-5);
    EXPECT_NEAR(a.z, b.z, 1e-5);
}

TEST(SceneGraph, WorldPositionComposesParentRotationAndScale) {
    eng::World world;
    eng::Node& parent = world.createNode("parent");
    parent.setLocalPosition({1, 1, 0});
    parent.setLocalRotation({0, 0, 90});
    parent.setLocalScale({2, 2, 1});
    eng::Node& child = parent.createChild("child");
    child.setLocalPosition({1, 0, 0});
    // Scale first, then rotation, then the parent's offset: (1, 0) grows to (2, 0), turns to (0,
    // 2) and moves by (1, 1) to (1, 3).
    expectNear(child.position(), {1, 3, 0});
    // The way back needs the parent's inverse: world (0, 0) is (-1, -1) from the parent, which
    // turned back and halved gives a local position of (-0.5, 0.5).
    child.setPosition({0, 0, 0});
    expectNear(child.position(), {0, 0, 0});
}

TEST(SceneGraph, ReparentingKeepsTheWorldPlacement) {
    eng::World world;
    eng::Node& a = world.createNode("a");
    a.setLocalPosition({3, 0, 0});
    a.setLocalScale({0.5f, 0.5f, 1});
    eng::Node& b = world.createNode("b");
    b.setLocalPosition({-1, 2, 0});
    eng::Node& card = a.createChild("card");
    card.setLocalPosition({2, 2, 0});
    card.setLocalRotation({0, 0, 30});
    const eng::Vec3 before = card.position();
    // With true the world placement stays and the local one is worked out anew: the card sits at 3
    // + 0.5 * 2 = 4 and 0 + 0.5 * 2 = 1, so under b at (-1, 2) its local position becomes (5, -1).
    card.setParent(&b, true);
    expectNear(card.position(), before);
    expectNear(card.rotation(), {0, 0, 30});
    expectNear(card.lossyScale(), {0.5f, 0.5f, 1});
    EXPECT_EQ(b.child("card"), &card);
    EXPECT_EQ(a.child("card"), nullptr);
}

TEST(SceneGraph, PlacingByWorldPositionFollowsEveryChangeAbove) {
    // Each change to a parent or grandparent, made after a first placement has been worked out
    // (so any kept inverse or depth of the parent is stale unless it is renewed).
    struct Change {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing; the
        // nodes are handed in, as each case builds its own world.
        void (*apply)(eng::Node& grand, eng::Node& parent);
    };
    const Change changes[] = {
        {"parent moves",
         [](eng::Node&, eng::Node& p) {
             p.setLocalPosition({2, -1, 0});
         }},
        {"parent rises",
         [](eng::Node&, eng::Node& p) {
             p.setLocalPosition({1, 1, 4});
         }},
        {"parent turns",
         [](eng::Node&, eng::Node& p) {
             p.setLocalRotation({0, 0, 45});
         }},
        {"parent grows",
         [](eng::Node&, eng::Node& p) {
             p.setLocalScale({3, 3, 1});
         }},
        {"grandparent moves",
         [](eng::Node& g, eng::Node&) {
             g.setLocalPosition({-2, 5, 1});
         }},
        {"grandparent turns",
         [](eng::Node& g, eng::Node&) {
             g.setLocalRotation({0, 0, -90});
         }},
        {"parent changes",
         [](eng::Node& g, eng::Node& p) { p.setParent(&g.world().createNode("other")); }},
    };
    for (const Change& change : changes) {
        eng::World world;
        eng::Node& grand = world.createNode("grand");
        eng::Node& parent = grand.createChild("parent");
        parent.setLocalPosition({1, 1, 1});
        eng::Node& child = parent.createChild("child");
        const eng::Vec3 target{0.5f, -0.75f, 3};
        // This first placement gives the parent a chance to keep its inverse. The same target is
        // set again after the change, so a stale inverse would put the child somewhere else.
        child.setPosition(target);
        change.apply(grand, parent);
        child.setPosition(target);
        SCOPED_TRACE(change.what);
        expectNear(child.position(), target);
    }
}

TEST(SceneGraph, FindByNameAndChildByName) {
    eng::World world;
    eng::Node& root = world.createNode("root");
    eng::Node& mid = root.createChild("mid");
    eng::Node& leaf = mid.createChild("leaf");
    // Switched off before the look-ups, to show that find and findDescendant reach inactive nodes
    // too.
    leaf.setActive(false);
    EXPECT_EQ(world.find("leaf"), &leaf);
    // child looks one level down, so a grandchild is not found, while findDescendant goes deeper.
    EXPECT_EQ(root.child("leaf"), nullptr);
    EXPECT_EQ(root.findDescendant("leaf"), &leaf);
    EXPECT_FALSE(leaf.activeInHierarchy());
    root.setActive(false);
    // mid's own flag is still on; it is the root above it that makes it inactive.
    EXPECT_FALSE(mid.activeInHierarchy());
}

// Whatever order flags change and nodes move in, a node is active in the hierarchy exactly
// when it and every node above it are switched on.
TEST(SceneGraph, ActivityInTheHierarchyFollowsEveryFlagAbove) {
    eng::World world;
    std::vector<eng::Node*> nodes{&world.createNode("a"), &world.createNode("b")};
    for (int i = 0; i < 6; ++i)
        nodes.push_back(&nodes[std::size_t(i) / 2]->createChild("n" + std::to_string(i)));
    // Works the answer out afresh by walking up the parents, independent of whatever the nodes
    // keep.
    auto expected = [](const eng::Node* n) {
        for (; n; n = n->parent())
            if (!n->activeSelf()) return false;
        return true;
    };
    // A fixed seed makes a failing step number come up again on the next run. The unsigned product
    // wraps by definition, and the upper bits are used because the low bits of such a generator
    // repeat quickly.
    std::uint32_t r = 12345;
    auto next = [&r](std::uint32_t below) {
        r = r * 1103515245u + 12345u;
        return (r >> 16) % below;
    };
    for (int step = 0; step < 400; ++step) {
        eng::Node* n = nodes[next(std::uint32_t(nodes.size()))];
        if (next(4) == 0) {
            // Under another node that is not below it (or up to the top).
            eng::Node* to = nodes[next(std::uint32_t(nodes.size()))];
            bool below = false;
            // The walk starts at the target itself, so choosing n as its own parent counts as
            // below too. Either case would close a loop in the tree, and n goes to the top
            // instead.
            for (const eng::Node* p = to; p; p = p->parent()) below = below || p == n;
            n->setParent(below ? nullptr : to, false);
        } else {
            n->setActive(!n->activeSelf());
        }
        // The whole tree is checked after every step, since one flag or move can change the
        // activity of a whole branch.
        for (const eng::Node* m : nodes)
            ASSERT_EQ(m->activeInHierarchy(), expected(m)) << m->name() << " at step " << step;
    }
}

TEST(Colliders, TouchingBoxesIntersect) {
    eng::World world;
    auto& a = world.createNode("a").addComponent<eng::Collider>();
    auto& b = world.createNode("b").addComponent<eng::Collider>();
    a.size = {1, 1};
    b.size = {1, 1};
    b.node().setLocalPosition({1, 0, 0});
    // Both boxes are 1 wide and their nodes 1 apart, so they share just an edge, and that counts
    // as intersecting. At 1.001 there is a gap.
    EXPECT_TRUE(a.intersects(b));
    b.node().setLocalPosition({1.001f, 0, 0});
    EXPECT_FALSE(a.intersects(b));
}

struct Probe : eng::Component, eng::PointerHandler {
    void onPointerPress(bool pressed) override {
        // A press notes the id of the touch being handled and a release notes -1, so one list
        // shows both the order and the touch.
        presses.push_back(pressed ? world().input().currentTouchId() : -1);
    }
    void onPointerDrag(eng::Vec2 d) override { drags.push_back(d); }
    std::vector<int> presses;
    std::vector<eng::Vec2> drags;
};

TEST(Pointer, PressGoesToTheTopMostColliderAndMovesFollowTheTouch) {
    eng::World world;  // fake screen 1280 x 720: one world unit is 360 pixels
    eng::VirtualClock clock;
    // Both probes stay at the origin with the same size, which leaves the depth to decide between
    // them.
    auto make = [&](const char* name, int depth) -> Probe& {
        eng::Node& n = world.createNode(name);
        n.addComponent<eng::Sprite>().depth = depth;
        n.addComponent<eng::Collider>().size = {1, 1};
        return n.addComponent<Probe>();
    };
    Probe& low = make("low", 5);
    Probe& high = make("high", 9);
    // The screen's centre (640, 360) is the world origin, where both colliders lie.
    world.input().queuePointer({7, eng::PointerPhase::Down, {640, 360}});
    world.input().queuePointer({7, eng::PointerPhase::Move, {650, 350}});
    world.input().queuePointer(
        {8, eng::PointerPhase::Move, {700, 300}});  // another touch: no capture
    world.input().queuePointer({7, eng::PointerPhase::Up, {650, 350}});
    eng::runFrames(world, clock, 1);
    EXPECT_TRUE(low.presses.empty());
    // Touch 7 pressed and was released once. Touch 8 never went down, so its move left no drag
    // behind.
    ASSERT_EQ(high.presses, (std::vector<int>{7, -1}));
    ASSERT_EQ(high.drags.size(), 1u);
    // The pointer went from (640, 360) to (650, 350), 10 right and 10 up the screen. Drags are
    // given in pixels, with the sign of y turned round. The release at the same point as the last
    // move adds no second drag.
    EXPECT_EQ(high.drags[0], (eng::Vec2{10, 10}));  // y points up
}

TEST(Pointer, ButtonClicksOnlyWhenReleasedOverItself) {
    eng::World world;
    eng::VirtualClock clock;
    eng::Node& n = world.createNode("button");
    n.addComponent<eng::Collider>().size = {0.2f, 0.2f};
    auto& button = n.addComponent<eng::Button>();
    int clicks = 0;
    button.onClick = [&](eng::Button&) { ++clicks; };
    world.input().queuePointer({0, eng::PointerPhase::Down, {640, 360}});
    world.input().queuePointer({0, eng::PointerPhase::Up, {640, 360}});
    world.input().queuePointer({0, eng::PointerPhase::Down, {640, 360}});
    // The button is 0.2 units wide, 72 pixels, so (100, 100) is far outside it and this second
    // press ends without a click.
    world.input().queuePointer({0, eng::PointerPhase::Up, {100, 100}});
    eng::runFrames(world, clock, 1);
    EXPECT_EQ(clicks, 1);
}

TEST(Pointer, BackKeyIsDownForExactlyOneFrame) {
    eng::World world;
    eng::VirtualClock clock;
    struct BackWatcher : eng::Component {
        // Adds 1 for each frame in which the key reads as down, so a key held over two frames
        // would count 2.
        void update() override { downs += world().input().backKeyDown(); }
        int downs = 0;
    };
    auto& watcher = world.createNode("w").addComponent<BackWatcher>();
    eng::runFrames(world, clock, 1);
    world.input().queueBack();
    eng::runFrames(world, clock, 3);
    EXPECT_EQ(watcher.downs, 1);
}

TEST(Random, SameSeedSameSequenceAndRangeBounds) {
    eng::Random a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        const int v = a.range(16, 20);
        EXPECT_EQ(v, b.range(16, 20));
        EXPECT_GE(v, 16);
        // The upper bound is left out, giving 16 to 19 here. An empty range, as in range(3, 3)
        // below, returns its lower bound.
        EXPECT_LT(v, 20);
    }
    EXPECT_EQ(a.range(3, 3), 3);
}

}  // namespace

namespace {

// Makes a node with a 1 x 1 collider at its parent's origin, or at the world's if no parent is
// given, so that areas made this way overlap at (0, 0) unless moved.
eng::Collider& area(eng::World& world, const char* name, int depth, eng::Node* parent = nullptr) {
    eng::Node& n = world.createNode(name, parent);
    auto& c = n.addComponent<eng::Collider>();
    c.size = {1, 1};
    c.depth = depth;
    return c;
}

// The collider keeps the widget it found on its node: one added later, or one left behind by
// a renewal, is looked up again, and the depth is always read live.
TEST(Colliders, TheTopMostGoesByTheWidgetOnTheNodeAsItIsNow) {
    eng::World world;
    eng::Collider& left = area(world, "left", 5);
    eng::Collider& right = area(world, "right", 4);
    EXPECT_EQ(world.hitTest({0, 0}), &left);
    auto& sprite = right.node().addComponent<eng::Sprite>();
    // The widget's depth now stands in for the collider's own 4, and 6 beats left's 5. At 2 it
    // loses again, although the collider's own depth has not changed.
    sprite.depth = 6;
    EXPECT_EQ(world.hitTest({0, 0}), &right) << "a widget added after a hit test";
    sprite.depth = 2;
    EXPECT_EQ(world.hitTest({0, 0}), &left) << "a widget's depth changed";
    // A renewal that drops the widget: the collider starts over without it.
    world.renew(right.node(), [&](const eng::Component& c) { return &c != &sprite; });
    right.node().setActive(true);
    // With the sprite gone the collider's own depth counts again, and 7 beats 5.
    right.depth = 7;
    EXPECT_EQ(world.hitTest({0, 0}), &right) << "a widget removed by a renewal";
}

// Notes whether the back key went down in a frame it saw.
struct BackWatcher : eng::Component {
    bool seen = false;
    // Once true it stays true, so the answer can be read after the frames have run.
    void update() override { seen = seen || world().input().backKeyDown(); }
};

// The overlay (a full-screen advertisement) stacks above the drag layer, which stacks above
// the scene, whatever the depths; while a collider of it is up it takes the back key too.
TEST(Overlay, StacksAboveEverythingAndTakesTheBackKeyWhileItsColliderIsUp) {
    eng::World world;
    eng::VirtualClock clock;
    eng::Node& drag = world.createNode("DragLayer");
    world.setDragLayer(&drag);
    eng::Node& overlay = world.createNode("Overlay");
    world.setOverlay(&overlay);
    // The depths run against the layers on purpose: by depth alone the scene would win and the
    // veil would come last.
    eng::Collider& scene = area(world, "scene", 2'000'000'000);
    eng::Collider& dragged = area(world, "dragged", 1'000'000'000, &drag);
    eng::Collider& veil = area(world, "veil", -5, &overlay);
    auto& watcher = world.createNode("watcher").addComponent<BackWatcher>();
    EXPECT_EQ(world.stackLayer(scene.node()), 0);
    EXPECT_EQ(world.stackLayer(dragged.node()), 1);
    EXPECT_EQ(world.stackLayer(veil.node()), 2);
    EXPECT_EQ(world.hitTest({0, 0}), &veil);

    world.input().queueBack();
    eng::runFrames(world, clock, 2);
    EXPECT_FALSE(watcher.seen) << "the back key went past the overlay";

    veil.node().setActive(false);
    EXPECT_FALSE(world.overlayTakesInput());
    // With the veil off, the dragged collider wins over the scene at half its depth, so the drag
    // layer is judged before depth as well.
    EXPECT_EQ(world.hitTest({0, 0}), &dragged);
    // The key has to be queued again, because the earlier press was used up in the frames that ran
    // under the overlay.
    world.input().queueBack();
    eng::runFrames(world, clock, 2);
    EXPECT_TRUE(watcher.seen);
}

}  // namespace
