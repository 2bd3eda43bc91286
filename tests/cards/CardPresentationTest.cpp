// Drawing card objects: layer sprites, depths, markers, the template copy and the singletons.
#include <gtest/gtest.h>

#include <functional>

#include "cards/Card.h"
#include "cards/CardAtlas.h"
#include "cards/CardManager.h"
#include "cards/CardTemplate.h"
#include "cards/ThemeManager.h"
#include "platform/Collider.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace {

// Builds a fresh world with one card template for each test, copies cards from it, drives them
// through CardManager and reads the result back from the child nodes. What a card shows depends on
// its suit and rank, its IsFaceDown flag and the atlas that the shared ThemeManager holds, so that
// atlas is set before the template is built. Most tests follow the same path: make a card, set a
// depth or turn it, then compare sprite names, depths and visibility. The last two tests use a
// bare world of their own to check how the singletons behave.
class CardPresentation : public ::testing::Test {
  protected:
    CardPresentation() {
        ThemeManager::Instance().Set1CardFrontAtlas = &cardAtlas();
        templ = &buildCardTemplate(table);
    }

    // A live card object copied from the template.
    eng::Node* makeCard(Card::SUIT suit, Card::RANK rank, bool faceDown) {
        // The template is inactive, so its copy has to be switched on. Suit, rank and strength are
        // three separate settings: setting the rank here is followed by setting the strength that
        // belongs to it.
        eng::Node& card = cloneCardTemplate(*templ, table);
        card.setActive(true);
        Card& c = cardOf(&card);
        c.setSuit(suit);
        c.setRank(rank);
        c.setRank29(Card::getRank29Value(rank));
        c.IsFaceDown = faceDown;
        return &card;
    }

    // Assumes that the named child exists and carries a sprite; the highlight and overlay children
    // are checked for an Image instead.
    static eng::Sprite& sprite(eng::Node* card, const char* child) {
        return *card->child(child)->getComponent<eng::Sprite>();
    }
    // Reads through Widget rather than Sprite, so the same helper serves the picture layers as
    // well as highlight and overlay.
    static int depthOf(eng::Node* card, const char* child) {
        return card->child(child)->getComponent<eng::Widget>()->depth;
    }
    static bool shown(eng::Node* card, const char* child) {
        return card->child(child)->activeSelf();
    }
    // This is the depth drawn right now. Card::mDepth is the remembered one, and the two differ
    // while a temporary depth is in force.
    static int rootDepth(eng::Node* card) { return card->getComponent<eng::Sprite>()->depth; }

    // Members are initialised in the order they are declared: the world has to exist before the
    // table node is created in it, and both before the constructor body builds the template.
    eng::World world;
    eng::Node& table = world.createNode("table");
    eng::Node* templ = nullptr;
    CardManager& cards = CardManager::Instance();
};

// The layers that are hidden on a face-down card. CardBack is left out because it stays in use
// both ways and only changes its sprite, from back5 to front_02_1.
constexpr const char* kFaceLayers[] = {"Number", "symbol_center", "symbol_top_left",
                                       "symbol_bot_right"};

TEST_F(CardPresentation, AtlasHoldsEveryCardSprite) {
    // The names used in these tests follow a scheme that adds up to 29: a front and a back, 8
    // ranks in 2 colours (16), 4 suit centres, 3 court pictures and 4 corner symbols.
    EXPECT_EQ(cardAtlas().spriteNames.size(), 29u);
    for (const char* name : {"front_02_1", "back5", "10_black_n", "ace_red_n", "king_01", "club_01",
                             "symbol_diamond_1"})
        EXPECT_TRUE(cardAtlas().has(name)) << name;
}

TEST_F(CardPresentation, TemplateCarriesTheCardParts) {
    EXPECT_FALSE(templ->activeSelf());
    EXPECT_NE(templ->getComponent<Card>(), nullptr);
    auto* collider = templ->getComponent<eng::Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->size, (eng::Vec2{kCardWidth, kCardHeight}));
    for (const char* name :
         {"CardBack", "Number", "symbol_center", "symbol_top_left", "symbol_bot_right"})
        ASSERT_NE(templ->child(name)->getComponent<eng::Sprite>(), nullptr) << name;
    EXPECT_EQ(templ->child("highlight")->getComponent<eng::Image>()->resource, "cards/highlight");
    EXPECT_EQ(templ->child("overlay")->getComponent<eng::Image>()->resource, "cards/overlay");
}

TEST_F(CardPresentation, CopyIsDeepAndIndependent) {
    eng::Node* card = makeCard(Card::SUIT::Club, Card::RANK::Jack, false);
    EXPECT_EQ(card->children().size(), templ->children().size());
    // Copying takes the depth over as it is, in the root sprite and in mDepth alike; the offset of
    // 10 that SetCardDepth adds plays no part yet.
    EXPECT_EQ(rootDepth(card), Card::kTemplateDepth);
    EXPECT_EQ(cardOf(card).mDepth, Card::kTemplateDepth);
    EXPECT_EQ(card->getComponent<eng::Collider>()->size, (eng::Vec2{kCardWidth, kCardHeight}));
    EXPECT_EQ(card->child("symbol_bot_right")->localRotation(),
              templ->child("symbol_bot_right")->localRotation());
    // Drawing the copy's front would also change the template if the two shared a sprite
    // component. The suit check below does the same for the Card component, since the copy is a
    // club.
    cards.TurnUpCard(card);
    EXPECT_EQ(sprite(templ, "CardBack").spriteName, "back5") << "the template is untouched";
    EXPECT_EQ(cardOf(templ).suit(), Card::SUIT::Heart);
}

TEST_F(CardPresentation, FaceDownAtDepthThirty) {
    eng::Node* card = makeCard(Card::SUIT::Heart, Card::RANK::Queen, false);
    cards.SetCardDepth(card, 20);
    cards.highlightCard(card, true);
    cards.setCardEnabled(card, false);
    // The flag is set by hand because the draw calls leave it alone; TurnDownCard changes only the
    // picture.
    cardOf(card).IsFaceDown = true;
    cards.TurnDownCard(card);
    // SetCardDepth(20) gave the root 20 + 10 = 30 and turning down keeps it. The back goes to 30 -
    // 2 = 28, and the symbols get 30 - 1 = 29 even though they are hidden.
    EXPECT_EQ(rootDepth(card), 30);
    EXPECT_EQ(sprite(card, "CardBack").spriteName, "back5");
    EXPECT_EQ(depthOf(card, "CardBack"), 28);
    for (const char* layer : kFaceLayers) EXPECT_FALSE(shown(card, layer)) << layer;
    for (const char* symbol : {"symbol_center", "symbol_top_left", "symbol_bot_right"})
        EXPECT_EQ(depthOf(card, symbol), 29) << symbol;
    EXPECT_FALSE(shown(card, "highlight"));
    EXPECT_FALSE(shown(card, "overlay"));
}

TEST_F(CardPresentation, SetCardDepthZeroOnFaceUpCard) {
    eng::Node* card = makeCard(Card::SUIT::Spade, Card::RANK::Ten, false);
    // SetCardDepth adds 10 to its argument, and the layers are placed around that root depth: back
    // -2, face layers -1, highlight +1, overlay +3. An argument of 0 therefore gives 10, 8, 9, 11
    // and 13.
    cards.SetCardDepth(card, 0);
    EXPECT_EQ(rootDepth(card), 10);
    EXPECT_EQ(cardOf(card).mDepth, 10);
    EXPECT_EQ(depthOf(card, "CardBack"), 8);
    for (const char* layer : kFaceLayers) {
        EXPECT_EQ(depthOf(card, layer), 9) << layer;
        EXPECT_TRUE(shown(card, layer)) << layer;
    }
    EXPECT_EQ(depthOf(card, "highlight"), 11);
    EXPECT_EQ(depthOf(card, "overlay"), 13);
    EXPECT_EQ(sprite(card, "CardBack").spriteName, "front_02_1");
    EXPECT_EQ(sprite(card, "Number").atlas, &cardAtlas());
}

TEST_F(CardPresentation, TempDepthRoundTrip) {
    eng::Node* card = makeCard(Card::SUIT::Diamond, Card::RANK::Nine, false);
    cards.SetCardDepth(card, 45);
    // Switches the overlay on, so that the round trip has a visible marker to preserve as well as
    // hidden ones.
    cards.setCardEnabled(card, false);
    auto snapshot = [&] {
        std::vector<int> s{rootDepth(card), cardOf(card).mDepth};
        // Packs depth and visibility into one number: a layer at depth 54 gives 109 when active
        // and 108 when not, so a change in either one shows up in the comparison.
        for (eng::Node* layer : card->children())
            s.push_back(layer->getComponent<eng::Widget>()->depth * 2 + layer->activeSelf());
        return s;
    };
    const auto before = snapshot();
    // A temporary depth is used as given, without the added 10, and leaves mDepth at 45 + 10 = 55.
    cards.SetCardTempDepth(card, 600);
    EXPECT_EQ(rootDepth(card), 600);
    EXPECT_EQ(depthOf(card, "CardBack"), 598);
    EXPECT_EQ(cardOf(card).mDepth, 55);
    // Restoring has to go through the temporary call, because mDepth already includes the 10;
    // SetCardDepth(55) would put the root at 65.
    cards.SetCardTempDepth(card, cardOf(card).mDepth);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(CardPresentation, SpriteNamesOfTheFace) {
    struct Row {
        Card::SUIT suit;
        Card::RANK rank;
        const char* number;
        const char* centre;
        const char* corner;
    };
    using S = Card::SUIT;
    using R = Card::RANK;
    // The number sprite depends on rank and colour, the corners on suit. The centre shows a court
    // picture for jack, queen and king, whatever the suit, and the suit symbol for the other
    // ranks, the ace included.
    const Row rows[] = {
        {S::Club, R::Jack, "jack_black_n", "jack_01", "symbol_club_1"},
        {S::Club, R::Ace, "ace_black_n", "club_01", "symbol_club_1"},
        {S::Diamond, R::Ten, "10_red_n", "diamond_01", "symbol_diamond_1"},
        {S::Diamond, R::Seven, "7_red_n", "diamond_01", "symbol_diamond_1"},
        {S::Spade, R::King, "king_black_n", "king_01", "symbol_spade_1"},
        {S::Heart, R::Queen, "queen_red_n", "queen_01", "symbol_heart_1"},
    };
    for (const Row& r : rows) {
        eng::Node* card = makeCard(r.suit, r.rank, false);
        cards.BuildCard(card);
        EXPECT_EQ(sprite(card, "Number").spriteName, r.number);
        EXPECT_EQ(sprite(card, "symbol_center").spriteName, r.centre);
        EXPECT_EQ(sprite(card, "symbol_top_left").spriteName, r.corner);
        EXPECT_EQ(sprite(card, "symbol_bot_right").spriteName, r.corner);
        EXPECT_TRUE(cardAtlas().has(r.number) && cardAtlas().has(r.centre));
    }
}

// A depth change of a face-up card keeps the pictures it has; whatever changed what the face
// should show since it was drawn makes the next depth change draw it again.
TEST_F(CardPresentation, DepthChangeAfterAChangeDrawsTheFaceThatIsDue) {
    // Has the same sprite names as the normal atlas, so only the atlas pointer can reveal whether
    // a card was redrawn after the theme changed.
    const eng::Atlas otherTheme{"other", cardAtlas().spriteNames};
    struct Case {
        const char* change;
        std::function<void(eng::Node*)> apply;
    };
    const Case cases[] = {
        {"nothing", [](eng::Node*) {}},
        {"another card", [](eng::Node* c) { cardOf(c).setRank(Card::RANK::King); }},
        {"another theme",
         [&](eng::Node*) { ThemeManager::Instance().Set1CardFrontAtlas = &otherTheme; }},
        {"turned down and up", [&](eng::Node* c) { cards.TurnDownCard(c); }},
        {"a layer switched off", [](eng::Node* c) { c->child("Number")->setActive(false); }},
        {"renewed as the same card",
         [&](eng::Node* c) {
             // Retiring and renewing reuses the same node, and the card then gets the suit and
             // rank it had before. Comparing those two alone would miss that its layers were reset
             // and need drawing again.
             retireCardObject(*c);
             // ASSERT_TRUE leaves only this lambda when it fails; the loop that called it carries
             // on.
             ASSERT_TRUE(renewFromTemplate(*templ, *c));
             c->setActive(true);
             cardOf(c).setSuit(Card::SUIT::Club);
             cardOf(c).setRank(Card::RANK::Ten);
             cardOf(c).IsFaceDown = false;
         }},
    };
    for (const Case& k : cases) {
        // Undoes the theme case, whose atlas would otherwise carry over into the cases after it.
        ThemeManager::Instance().Set1CardFrontAtlas = &cardAtlas();
        eng::Node* card = makeCard(Card::SUIT::Club, Card::RANK::Ten, false);
        cards.SetCardDepth(card, 20);
        k.apply(card);
        cards.SetCardDepth(card, 40);
        // The same card drawn once, from scratch.
        eng::Node* fresh = makeCard(cardOf(card).suit(), cardOf(card).rank(), false);
        // The reference card takes the suit and rank as they are after the change and is drawn
        // under the current atlas, so it shows what is due now, such as the king in the second
        // case.
        cards.SetCardDepth(fresh, 40);
        for (const char* layer :
             {"CardBack", "Number", "symbol_center", "symbol_top_left", "symbol_bot_right"}) {
            EXPECT_EQ(sprite(card, layer).spriteName, sprite(fresh, layer).spriteName)
                << k.change << ": " << layer;
            EXPECT_EQ(sprite(card, layer).atlas, sprite(fresh, layer).atlas)
                << k.change << ": " << layer;
            EXPECT_EQ(depthOf(card, layer), depthOf(fresh, layer)) << k.change << ": " << layer;
            EXPECT_TRUE(shown(card, layer)) << k.change << ": " << layer;
        }
        EXPECT_EQ(depthOf(card, "overlay"), depthOf(fresh, "overlay")) << k.change;
    }
    // The singleton must not keep a pointer to otherTheme, which is a local and ends with this
    // test.
    ThemeManager::Instance().Set1CardFrontAtlas = &cardAtlas();
}

TEST_F(CardPresentation, TurningDownClearsMarkersAndTurningUpKeepsThemOff) {
    eng::Node* card = makeCard(Card::SUIT::Heart, Card::RANK::Ace, false);
    cards.BuildCard(card);
    cards.highlightCard(card, true);
    cards.setCardEnabled(card, false);
    EXPECT_TRUE(shown(card, "highlight"));
    EXPECT_TRUE(shown(card, "overlay"));
    cards.TurnDownCard(card);
    // Turning up draws the face but does not bring back markers that turning down cleared; they
    // have to be set again.
    cards.TurnUpCard(card);
    EXPECT_FALSE(shown(card, "highlight"));
    EXPECT_FALSE(shown(card, "overlay"));
    EXPECT_FALSE(cardOf(card).IsFaceDown) << "drawing never turns the flag";
}

TEST_F(CardPresentation, DepthChangeKeepsOverlayOnlyFaceUp) {
    eng::Node* up = makeCard(Card::SUIT::Heart, Card::RANK::Ace, false);
    eng::Node* down = makeCard(Card::SUIT::Heart, Card::RANK::King, true);
    for (eng::Node* card : {up, down}) {
        cards.UpdateCardTheme(card);
        cards.setCardEnabled(card, false);
        // A depth change also settles the overlay: the disabled face-up card keeps it, while the
        // face-down one ends up without it.
        cards.SetCardDepth(card, 5);
    }
    EXPECT_TRUE(shown(up, "overlay"));
    EXPECT_FALSE(shown(down, "overlay"));
    cards.setCardEnabled(up, true);
    EXPECT_FALSE(shown(up, "overlay"));
}

TEST_F(CardPresentation, NeighboursFiveApartShareOneDepth) {
    eng::Node* lower = makeCard(Card::SUIT::Club, Card::RANK::Eight, false);
    eng::Node* upper = makeCard(Card::SUIT::Club, Card::RANK::Nine, false);
    cards.SetCardDepth(lower, 0);
    cards.SetCardDepth(upper, 5);
    // With offset 10 the roots are at 10 and 15, so the lower card's overlay (10 + 3) and the
    // upper card's back (15 - 2) meet at 13.
    EXPECT_EQ(depthOf(lower, "overlay"), depthOf(upper, "CardBack"));
}

TEST_F(CardPresentation, NoCardDoesNothing) {
    cards.BuildCard(nullptr);
    cards.TurnDownCard(nullptr);
    cards.SetCardDepth(nullptr, 3);
    cards.SetCardTempDepth(nullptr, 3);
    cards.UpdateCardTheme(nullptr);
    cards.setCardEnabled(nullptr, false);
    cards.highlightCard(nullptr, true);
    // Getting this far without a crash is the real check; SUCCEED only records it.
    SUCCEED();
}

TEST(CardManagerSingleton, FirstStaysSecondRemovesItsNode) {
    eng::World world;
    CardManager& first = CardManager::Instance();
    EXPECT_EQ(first.node().name(), "CardManager");
    EXPECT_EQ(&CardManager::Instance(), &first);
    eng::Node& second = world.createNode("LaterScene");
    second.addComponent<CardManager>();
    // A second manager destroys the whole node it was added to, not just its own component, so it
    // should not be put on a node that is needed for something else.
    EXPECT_TRUE(second.isDestroyed());
    EXPECT_EQ(world.find("LaterScene"), nullptr);
    EXPECT_EQ(&CardManager::Instance(), &first);
    EXPECT_TRUE(first.node().persistent());
}

TEST(ThemeManagerSingleton, OnDemandHasNoAtlasAndSecondIsRemoved) {
    eng::World world;
    ThemeManager& first = ThemeManager::Instance();
    // A manager created on demand starts without an atlas, which is why the fixture above assigns
    // one before it draws.
    EXPECT_EQ(first.Set1CardFrontAtlas, nullptr);
    eng::Node& second = world.createNode("Theme2");
    second.addComponent<ThemeManager>().Set1CardFrontAtlas = &cardAtlas();
    EXPECT_TRUE(second.isDestroyed());
    EXPECT_EQ(&ThemeManager::Instance(), &first);
}

}  // namespace
