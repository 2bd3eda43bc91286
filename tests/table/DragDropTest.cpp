// The card drag handler on its own: press, drag, release inside or outside the hand area,
// and the mended faults (lift above every card, release of a card blocked while held).
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "cards/Card.h"
#include "cards/CardAtlas.h"
#include "cards/CardManager.h"
#include "cards/CardTemplate.h"
#include "cards/ThemeManager.h"
#include "interaction/DragDropItemEx.h"
#include "platform/Clock.h"
#include "platform/Collider.h"
#include "platform/World.h"

namespace {

// Builds a small scene with a drag layer, a hand area and one card, then drives the handler with
// queued pointer events. Drops are recorded through the handler's shared event.
class DragDropTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The theme manager is a singleton, so this setting outlives the test.
        ThemeManager::Instance().Set1CardFrontAtlas = &cardAtlas();
        eng::Node& ui = world.createNode("UIRoot");
        ui.addComponent<eng::UIRoot>();
        dragLayer = &ui.createChild("DragLayer");
        // A dragged card is moved under this layer and returns to its own parent when it goes back
        // to the hand.
        world.setDragLayer(dragLayer);
        handArea = &world.createNode("PlayerCollider");
        handArea->setPosition({0, -0.6f, 0});
        handArea->addComponent<eng::Collider>().size = {2.0f, 0.5f};  // y from -0.85 to -0.35
        // The hand area lies under the cards on screen. Its low depth lets a press at a card's
        // centre reach the card.
        handArea->getComponent<eng::Collider>()->depth = -1000;
        cards = &world.createNode("Cards");
        templ = &buildCardTemplate(*cards);
        card = makeCard(20, {0, -0.5f});
        drag = card->getComponent<DragDropItemEx>();
        dropToken = DragDropItemEx::onCardDropped.subscribe([this](eng::Node* c) {
            dropped.push_back(c);
            // The depth is taken inside the callback, because what matters is the value listeners
            // see at the moment of the drop.
            depthAtDrop = depth(c);
        });
    }
    // The event is static and the callback holds this fixture, so a subscription left behind would
    // call into a destroyed object in the next test.
    void TearDown() override { DragDropItemEx::onCardDropped.unsubscribe(dropToken); }

    eng::Node* makeCard(int depthValue, eng::Vec2 at) {
        eng::Node& c = cloneCardTemplate(*templ, *cards);
        c.setActive(true);
        c.setLocalScale({0.7f, 0.7f, 0.7f});
        cardOf(&c).IsFaceDown = false;
        // The sprite is drawn 10 above the value passed in: 20 gives 30, and 790 gives 800.
        CardManager::Instance().SetCardDepth(&c, depthValue);
        c.setPosition({at.x, at.y, 0});
        auto& d = c.addComponent<DragDropItemEx>();
        d.mIsActive = true;
        // This records the resting place to which a released card flies back, so it has to come
        // after the position is set.
        d.updateCurrentLocation();
        return &c;
    }
    static int depth(eng::Node* c) { return c->getComponent<eng::Sprite>()->depth; }
    eng::Vec2 px(eng::Vec2 worldPoint) { return world.worldToScreen(worldPoint); }
    // Each event gets a frame of its own, so press, move and release are handled one after the
    // other.
    void pointer(eng::PointerPhase phase, eng::Vec2 screen, int touch = 1) {
        world.input().queuePointer({touch, phase, screen});
        eng::runFrames(world, clock, 1);
    }
    // Press at the card's centre, then move by the given pixel steps (y down), then release.
    eng::Vec2 pressCard(eng::Node* c, int touch = 1) {
        const eng::Vec3 at = c->position();
        const eng::Vec2 p = px({at.x, at.y});
        pointer(eng::PointerPhase::Down, p, touch);
        // The press point is returned so that tests can state later moves relative to it.
        return p;
    }
    bool colliderOn(eng::Node* c) { return c->getComponent<eng::Collider>()->enabled(); }
    // The lower edge of the collider's bounds includes the card's rotation, so a turned card
    // reaches lower than a straight one.
    float cardBottom(eng::Node* c) { return c->getComponent<eng::Collider>()->worldBounds().y; }

    eng::World world;
    eng::VirtualClock clock{1.0 / 60.0, true};
    eng::Node* dragLayer = nullptr;
    eng::Node* handArea = nullptr;
    eng::Node* cards = nullptr;
    eng::Node* templ = nullptr;
    eng::Node* card = nullptr;
    DragDropItemEx* drag = nullptr;
    std::vector<eng::Node*> dropped;
    int depthAtDrop = 0;
    eng::EventToken dropToken = 0;
};

TEST_F(DragDropTest, AnInactiveCardIgnoresPressDragAndRelease) {
    drag->mIsActive = false;
    // A press on an active card straightens it, so the tilt of 12 degrees would reveal a press
    // that was wrongly accepted.
    card->setRotation({0, 0, 12});
    const eng::Vec3 at = card->position();
    const eng::Vec2 p = pressCard(card);
    EXPECT_EQ(depth(card), 30);
    // The short move would start a drag and the long one would carry the card out of the hand, so
    // both steps are tried.
    pointer(eng::PointerPhase::Move, {p.x, p.y - 5});
    pointer(eng::PointerPhase::Move, {p.x, p.y - 300});
    pointer(eng::PointerPhase::Up, {p.x, p.y - 300});
    // Half a second gives a wrongly started animation time to show.
    eng::runFor(world, clock, 0.5);
    EXPECT_EQ(card->position(), at);
    EXPECT_FLOAT_EQ(card->rotation().z, 12);
    EXPECT_EQ(depth(card), 30);
    EXPECT_TRUE(colliderOn(card));
    EXPECT_FALSE(drag->isPressed());
    EXPECT_TRUE(dropped.empty());
}

TEST_F(DragDropTest, ATapLiftsTheCardWhileHeldThenPutsItBackInItsPlace) {
    card->setPosition({0.05f, -0.5f, 0});  // nudged off its resting place (0, -0.5)
    const eng::Vec2 p = pressCard(card);
    EXPECT_EQ(depth(card), 600);
    EXPECT_TRUE(drag->isPressed());
    // The collider is off while the card is held, so presses and overlap searches in that time do
    // not find it.
    EXPECT_FALSE(colliderOn(card));
    pointer(eng::PointerPhase::Up, p);
    EXPECT_EQ(depth(card), 30);
    EXPECT_EQ(cardOf(card).mDepth, 30);
    EXPECT_TRUE(colliderOn(card));
    EXPECT_FALSE(drag->isPressed());
    // The flight back takes time; 0.25 s is enough for it to end.
    eng::runFor(world, clock, 0.25);
    EXPECT_NEAR(card->position().x, 0, 1e-5);
    EXPECT_NEAR(card->position().y, -0.5, 1e-5);
    EXPECT_TRUE(dropped.empty());
}

TEST_F(DragDropTest, TheFirstMovementStartsTheDragAndTheSecondMovesByItsOwnDelta) {
    const eng::Vec3 at = card->position();
    const eng::Vec2 p = pressCard(card);
    pointer(eng::PointerPhase::Move, {p.x + 10, p.y});
    EXPECT_TRUE(drag->isDragging());
    EXPECT_EQ(card->parent(), dragLayer);
    // The first 10 pixels only start the drag and are not applied to the card.
    EXPECT_NEAR(card->position().x, at.x, 1e-5);
    EXPECT_NEAR(card->position().y, at.y, 1e-5);
    pointer(eng::PointerPhase::Move, {p.x + 10, p.y - 36});  // 36 px up = 0.1 world units
    // Only the second step counts. It has no sideways part, so x stays although the pointer is 10
    // pixels to the right of the press point.
    EXPECT_NEAR(card->position().x, at.x, 1e-5);
    EXPECT_NEAR(card->position().y, at.y + 0.1f, 1e-5);
}

TEST_F(DragDropTest, TheSmallestOverlapWithTheHandAreaSendsTheCardBack) {
    // Lift the card until its bottom lies just inside the top of the hand area (y = -0.35).
    const float rise = -0.35f - 0.001f - cardBottom(card);
    const eng::Vec2 p = pressCard(card);
    // A move of zero length uses up the step that starts the drag, so the next one is applied in
    // full.
    pointer(eng::PointerPhase::Move, p);
    // One world unit is 360 pixels, and screen y grows downwards, so rising means subtracting.
    pointer(eng::PointerPhase::Move, {p.x, p.y - rise * 360});
    // Guards the setup: if rounding had lifted the card clear of the area, the release would test
    // the opposite case.
    ASSERT_LT(cardBottom(card), -0.35f);
    pointer(eng::PointerPhase::Up, {p.x, p.y - rise * 360});
    EXPECT_TRUE(dropped.empty());
    eng::runFor(world, clock, 0.25);
    EXPECT_NEAR(card->position().y, -0.5, 1e-5);
}

TEST_F(DragDropTest, ACardReleasedClearOfTheHandAreaIsAnnouncedOnceAtItsOwnDepth) {
    const float rise = -0.35f + 0.1f - cardBottom(card);  // clear even when turned
    card->setRotation({0, 0, 0});
    const eng::Vec2 p = pressCard(card);
    pointer(eng::PointerPhase::Move, p);
    pointer(eng::PointerPhase::Move, {p.x, p.y - rise * 360});
    // The card is turned just before release so that the straightening afterwards can be seen. The
    // extra 0.1 in the rise keeps its lowered corner clear of the area.
    card->setRotation({0, 0, 25});
    pointer(eng::PointerPhase::Up, {p.x, p.y - rise * 360});
    ASSERT_EQ(dropped, std::vector<eng::Node*>{card});
    EXPECT_EQ(depthAtDrop, 30);
    // It stays where it was let go, and straightens.
    eng::runFor(world, clock, 0.2);
    // A played card is not sent back to its resting place; listeners decide where it goes from
    // here.
    EXPECT_NEAR(card->position().y, -0.5f + rise, 1e-4);
    EXPECT_NEAR(card->rotation().z, 0, 1e-4);
    EXPECT_EQ(dropped.size(), 1u);
}

TEST_F(DragDropTest, WithoutAHandAreaEveryReleaseOfAnActiveCardIsAPlay) {
    // The area is destroyed at once, so the release finds none. Even a tap without movement then
    // counts as a play.
    handArea->destroyImmediate();
    const eng::Vec2 p = pressCard(card);
    pointer(eng::PointerPhase::Up, p);
    EXPECT_EQ(dropped, std::vector<eng::Node*>{card});
}

TEST_F(DragDropTest, ASecondPressLiftsAndStraightensAgainButChangesNothingElse) {
    pressCard(card);
    const int touch = drag->touchId();
    // Depth and rotation are altered by hand so that the effect of the second press can be told
    // from that of the first.
    CardManager::Instance().SetCardTempDepth(card, 40);
    card->setRotation({0, 0, 20});
    // Called directly because the held card's collider is off, and a queued press would not reach
    // it.
    drag->OnPress(true);
    EXPECT_EQ(depth(card), 600);
    EXPECT_EQ(drag->touchId(), touch);
    EXPECT_TRUE(drag->isPressed());
    EXPECT_FALSE(colliderOn(card));
    eng::runFor(world, clock, 0.2);
    EXPECT_NEAR(card->rotation().z, 0, 1e-4);
}

TEST_F(DragDropTest, MovementsOfAnotherTouchAreIgnored) {
    const eng::Vec2 p = pressCard(card, 3);
    pointer(eng::PointerPhase::Move, p, 3);
    const eng::Vec3 at = card->position();
    // With the drag already started, an accepted call would move the card by 100 pixels, about
    // 0.28 units.
    drag->OnDrag({0, 100});  // delivered outside touch 3
    EXPECT_EQ(card->position(), at);
}

TEST_F(DragDropTest, APressedCardIsDrawnAboveEveryOtherCardEvenPastDepth600) {
    // Many hands into a scene the depth counter has passed 600.
    eng::Node* high = makeCard(790, {0.3f, -0.5f});
    EXPECT_EQ(depth(high), 800);
    const eng::Vec2 p = pressCard(card);
    // A card's layers span from 2 below its sprite to 3 above. Against a card at 800 the held one
    // therefore needs at least 800 + 3 + 1 + 2 = 806, more than the usual 600.
    EXPECT_GE(depth(card) - 2, depth(high) + 3 + 1);  // every layer above the other card's
    pointer(eng::PointerPhase::Up, p);
    EXPECT_EQ(depth(card), 30);
}

TEST_F(DragDropTest, ACardBlockedWhileHeldIsPutDownAndCanBeTouchedAgain) {
    const float rise = 0.5f;
    const eng::Vec2 p = pressCard(card);
    pointer(eng::PointerPhase::Move, p);
    pointer(eng::PointerPhase::Move, {p.x, p.y - rise * 360});
    // Another touch played a card meanwhile: the table blocks the whole hand.
    drag->mIsActive = false;
    // The release still reaches the blocked card. Ignoring it would leave the card lifted, without
    // a collider and under the drag layer.
    pointer(eng::PointerPhase::Up, {p.x, p.y - rise * 360});
    EXPECT_FALSE(drag->isPressed());
    EXPECT_TRUE(colliderOn(card));
    EXPECT_EQ(depth(card), 30);
    EXPECT_EQ(card->parent(), cards);
    // The card was let go outside the hand area, but a blocked card must not be announced as a
    // play.
    EXPECT_TRUE(dropped.empty());
    eng::runFor(world, clock, 0.25);
    EXPECT_NEAR(card->position().y, -0.5, 1e-5);
    // Playable again on the next turn.
    drag->mIsActive = true;
    // The press point is read afresh from the card, which has returned to its place by now.
    const eng::Vec2 q = pressCard(card);
    EXPECT_TRUE(drag->isPressed());
    pointer(eng::PointerPhase::Up, q);
}

TEST_F(DragDropTest, ACardPressedWhileBlockedAndReleasedOncePlayableKeepsItsDepth) {
    drag->mIsActive = false;
    // The blocked card ignores this press, so no lift takes place and no depth is saved.
    const eng::Vec2 p = pressCard(card);
    drag->mIsActive = true;  // the user's turn begins while the finger is down
    // A release without an accepted press has nothing to undo. Acting on mIsActive alone would
    // restore a depth that was never stored.
    pointer(eng::PointerPhase::Up, p);
    EXPECT_EQ(depth(card), 30);
    EXPECT_TRUE(colliderOn(card));
    EXPECT_TRUE(dropped.empty());
}

TEST_F(DragDropTest, ACardSwitchedOffWhileHeldIsPutDown) {
    pressCard(card);
    // Switching off puts the card down at once, with neither a release nor a frame in between.
    drag->setEnabled(false);
    EXPECT_FALSE(drag->isPressed());
    EXPECT_TRUE(colliderOn(card));
    EXPECT_EQ(depth(card), 30);
}

// However a held card leaves the finger, the feedback that follows it hears that it was let go.
TEST_F(DragDropTest, EveryWayOfLettingGoOfAHeldCardIsAnnounced) {
    std::vector<bool> heard;
    const eng::EventToken token =
        DragDropItemEx::onCardHeld.subscribe([&](eng::Node* c, bool held) {
            EXPECT_EQ(c, card);
            heard.push_back(held);
        });
    // Each ending leaves the card active and enabled again, since the same card is pressed in the
    // next case.
    const std::vector<std::pair<const char*, std::function<void(eng::Vec2)>>> endings{
        {"released", [&](eng::Vec2 p) { pointer(eng::PointerPhase::Up, p); }},
        {"blocked while held",
         [&](eng::Vec2 p) {
             drag->mIsActive = false;
             pointer(eng::PointerPhase::Up, p);
             drag->mIsActive = true;
         }},
        {"switched off while held",
         [&](eng::Vec2 p) {
             drag->setEnabled(false);
             drag->setEnabled(true);
             // This release comes after the card was already put down, so it must not be announced
             // a second time.
             pointer(eng::PointerPhase::Up, p);
         }},
    };
    for (const auto& [name, letGo] : endings) {
        heard.clear();
        letGo(pressCard(card));
        // One true for the press and one false for letting go, with no repeats. A second false
        // would reach listeners that have already finished.
        EXPECT_EQ(heard, (std::vector<bool>{true, false})) << name;
        // The card may still be flying back; the pause lets it settle before the next press reads
        // its position.
        eng::runFor(world, clock, 0.3);
    }
    // The callback refers to local variables, so it must be removed before the test returns.
    DragDropItemEx::onCardHeld.unsubscribe(token);
}

TEST_F(DragDropTest, ACardBackInTheHandReturnsToItsParentAndTheDepthItWasDrawnAt) {
    // The hand layout leaves a card drawn 10 above its recorded depth.
    cardOf(card).mDepth = 20;
    eng::Node* left = makeCard(15, {-0.15f, -0.5f});  // drawn at 25, below the card
    const eng::Vec2 p = pressCard(card);
    pointer(eng::PointerPhase::Move, p);
    // 20 pixels are about 0.056 units, which is enough to drag but leaves the card over the hand
    // area.
    pointer(eng::PointerPhase::Move, {p.x, p.y - 20});
    // Without this check the parent test below would also pass for a card that was never moved to
    // the drag layer.
    ASSERT_EQ(card->parent(), dragLayer);
    pointer(eng::PointerPhase::Up, {p.x, p.y - 20});
    EXPECT_TRUE(dropped.empty());
    EXPECT_EQ(card->parent(), cards);
    EXPECT_EQ(depth(card), 30);
    // Restoring the recorded 20 instead of the drawn 30 would put the card behind its left
    // neighbour at 25.
    EXPECT_GT(depth(card), depth(left));
}

}  // namespace
