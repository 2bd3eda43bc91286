// The game scene builder: world-unit anchors and deck, the card managers, the hand area,
// the UI root with its dialogs and drag layer, and the table controller's wiring.
#include "table/GameScene.h"

#include <array>

#include "cards/CardAtlas.h"
#include "cards/CardManager.h"
#include "cards/CardTemplate.h"
#include "cards/DeckManager.h"
#include "cards/ThemeManager.h"
#include "interaction/DragDropItemEx.h"
#include "interaction/HelpScreen.h"
#include "interaction/ProgressScreen.h"
#include "interaction/QuitDialog.h"
#include "interaction/SafeArea.h"
#include "interaction/SceneNames.h"
#include "interaction/UiAtlas.h"
#include "platform/Collider.h"
#include "platform/Singleton.h"
#include "table/BidDialog.h"
#include "table/GamePlayScript.h"
#include "table/GameSceneNames.h"
#include "table/GameSceneParts.h"
#include "table/RuleControls.h"
#include "table/TableRelayout.h"

namespace {

using scene_parts::kUiHeight;

// Table geometry in world units (origin at the centre); the bottom 60/720 of the screen's
// height stays free for the ad banner.
struct SeatGeometry {
    eng::Vec2 hand;    // hand anchor; seats 1 and 3 lay out from -y upward
    float handAngle;   // how seats 1 and 3 hold their cards
    eng::Vec2 drop;    // where the seat's played card lands
    eng::Vec2 tricks;  // where the seat's won tricks pile up
};
struct TableGeometry {
    std::array<SeatGeometry, 4> seats;
    eng::Vec2 deck;
    eng::Vec2 handAreaAt, handAreaSize;  // where the user's cards return when let go
    std::array<int, 4> tableLayers;      // by seat: which played card lies over which
};
// 16:9, 2 units tall. The user's hand is centred just above the banner; the cards played lie
// between it and the partner's hand, clear of every hand; the partner's hand leaves the top
// strip to the score, the notification and the buttons. Each seat's pile lies by its hand:
// the user's right of it, the side seats' above theirs, the partner's right of its hand. The
// hand area reaches up to the middle of the user's cards only: a card let go with its middle
// above the hand's top edge lies on the table.
// The played cards overlap: the left seat's lies lowest, then the user's, the partner's and
// the right seat's, so that none covers the corner index of one it lies on.
constexpr TableGeometry kLandscape{{{
                                       {{-0.525f, -0.57f}, 0, {-0.12f, -0.02f}, {0.98f, -0.53f}},
                                       {{-1.49f, 0.52f}, 90, {-0.46f, -0.03f}, {-1.45f, 0.52f}},
                                       {{-0.22f, 0.61f}, 0, {0.12f, 0.075f}, {0.86f, 0.56f}},
                                       {{1.49f, 0.52f}, -90, {0.46f, -0.03f}, {1.45f, 0.52f}},
                                   }},
                                   {0, 0.077f},
                                   {0, -0.72f},
                                   {1.6f, 0.30f},
                                   {1, 0, 2, 3}};
// Portrait, 3.2 units tall and at least 1.8 wide: the score and the notification along the
// top, the partner's hand beneath them with its pile on its left and the trump panel on its
// right, the side hands upright along the edges with their names above them and their piles
// under them, the cards played between the side hands, and the user's pile between them and
// the user's hand, which spans the bottom just clear of the banner. The cards played lie two
// by two, each seat's towards its own side, stacked so that none covers the corner index of
// one it lies on: the user's lowest, then the left seat's, the partner's and the right seat's.
constexpr TableGeometry kPortrait{{{
                                      {{-0.525f, -1.035f}, 0, {-0.14f, 0.05f}, {0, -0.49f}},
                                      {{-0.659f, 0.0f}, 90, {-0.12f, 0.47f}, {-0.66f, -0.47f}},
                                      {{-0.30f, 1.085f}, 0, {0.14f, 0.47f}, {-0.66f, 1.07f}},
                                      {{0.659f, 0.0f}, -90, {0.16f, 0.05f}, {0.66f, -0.47f}},
                                  }},
                                  {0, 0.27f},
                                  {0, -1.185f},
                                  {1.76f, 0.30f},
                                  {0, 1, 2, 3}};
constexpr float kCardScale = 0.7f;

// Virtual pixels of the UI root for a world position (1/360 unit each in either shape).
eng::Vec2 toUi(eng::Vec2 world) {
    return world * (kUiHeight / 2);
}

void place(eng::Node* n, eng::Vec2 at) {
    if (n) n->setLocalPosition({at.x, at.y, 0});
}

// Everything of the table that depends on the window's shape, put where the shape has it.
void applyShape(eng::World& world, eng::Node& table, const scene_parts::TableShape& shape) {
    world.setView({shape.viewHeight(), shape.narrowestAspect});
    const TableGeometry& geometry = shape.portrait ? kPortrait : kLandscape;
    place(table.child(scene::kDeckPosition), geometry.deck);
    for (int seat = 0; seat < 4; ++seat) {
        const SeatGeometry& g = geometry.seats[std::size_t(seat)];
        // The user's hand and pile go with the bottom edge, the partner's with the top.
        const eng::Vec2 moved{0, seat == Constants::PLAYER_USER ? -shape.bottomLift()
                                 : seat == Constants::PLAYER_3  ? shape.lift
                                                                : 0};
        if (eng::Node* hand = table.child(scene::kHandAnchors[seat])) {
            place(hand, g.hand + moved);
            hand->setLocalRotation({0, 0, g.handAngle});
        }
        place(table.child(scene::kDropAnchors[seat]), g.drop);
        place(table.child(scene::kTrickAnchors[seat]), g.tricks + moved);
    }
    if (eng::Node* handArea = table.child(scene::kPlayerCollider)) {
        place(handArea, geometry.handAreaAt - eng::Vec2{0, shape.bottomLift()});
        handArea->getComponent<eng::Collider>()->size = geometry.handAreaSize;
    }

    if (auto* controller = table.getComponent<GamePlayScript>())
        controller->mTableLayers = geometry.tableLayers;

    eng::Node& ui = *table.child(scene::kUiRoot);
    ui.getComponent<eng::UIRoot>()->virtualHeight = shape.uiHeight;
    for (int seat = 0; seat < 4; ++seat)
        place(ui.child("Slot" + std::to_string(seat)),
              toUi(geometry.seats[std::size_t(seat)].drop));
    place(ui.child(scene::kDeckImage), toUi(geometry.deck));
    eng::Node& hud = *ui.child(scene::kHud);
    scene_parts::placeInterface(ui, hud, shape);
    scene_parts::placePlayAids(ui, hud, shape);
}

void buildCardManagers(eng::World& world) {
    // The theme manager of the first scene draws the cards; one made on demand has no atlas.
    if (auto* theme = eng::findSingleton<ThemeManager>(world)) {
        if (!theme->Set1CardFrontAtlas) theme->Set1CardFrontAtlas = &cardAtlas();
    } else {
        eng::Node& themeNode = world.createNode("ThemeManager");
        themeNode.addComponent<ThemeManager>().Set1CardFrontAtlas = &cardAtlas();
    }
    CardManager::Instance();
}

void buildDeck(eng::World& world, eng::Node& table, eng::Node& deckPosition) {
    eng::Node& holder = table.createChild(scene::kCardTemplateHolder);
    eng::Node& templ = buildCardTemplate(holder);
    eng::Node& deckNode = world.createNode("DeckManager");
    auto& deck = deckNode.addComponent<DeckManager>();
    deck.CardTemplate = &templ;
    deck.mDeckInitialPos = &deckPosition;
    deck.mAttachCardComponents = [](eng::Node& card, eng::Node*) {
        card.addComponent<DragDropItemEx>();
    };
}

void buildSlots(eng::Node& ui) {
    for (int seat = 0; seat < 4; ++seat) {
        eng::Node& slot = scene_parts::makeNode(ui, "Slot" + std::to_string(seat), {0, 0});
        scene_parts::addSprite(slot, "slot", toUi({kCardWidth, kCardHeight}) * kCardScale,
                               scene_parts::kSlotDepth);
    }
}

}  // namespace

scene_parts::TableShape scene_parts::tableShapeFor(const eng::World& world) {
    const WindowShape window = windowShapeFor(world.screen().windowAspect());
    TableShape shape;
    shape.portrait = window.tall;
    shape.uiHeight = window.uiHeight;
    shape.narrowestAspect = window.narrowestAspect;
    if (!window.tall) shape.lift = (shape.viewHeight() - 2) / 2;
    return shape;
}

void buildGameScene(eng::World& world) {
    buildCardManagers(world);

    eng::Node& table = world.createNode(scene::kGameScreen);
    auto& bidDialog = table.addComponent<BidDialog>();
    auto& help = table.addComponent<HelpScreen>();
    auto& quit = table.addComponent<QuitDialog>();
    table.addComponent<RuleControls>();
    auto& gps = table.addComponent<GamePlayScript>();
    (void)bidDialog;

    // World-unit anchors.
    eng::Node& deckPosition = table.createChild(scene::kDeckPosition);
    gps.mDeckInitialPos = &deckPosition;
    for (int seat = 0; seat < 4; ++seat) {
        gps.mPlayerTargets[seat] = &table.createChild(scene::kHandAnchors[seat]);
        gps.mDropTargets[seat] = &table.createChild(scene::kDropAnchors[seat]);
        gps.mTrickTargets[seat] = &table.createChild(scene::kTrickAnchors[seat]);
    }
    eng::Node& handArea = table.createChild(scene::kPlayerCollider);
    handArea.addComponent<eng::Collider>().depth = scene_parts::kClothDepth;  // beneath every card

    // The interface, in virtual pixels.
    eng::Node& ui = table.createChild(scene::kUiRoot);
    ui.addComponent<eng::UIRoot>();
    ui.setLocalScale({2 / kUiHeight, 2 / kUiHeight, 1});
    eng::Node& cloth = scene_parts::makeNode(ui, scene::kCloth, {0, 0});
    scene_parts::addSprite(cloth, "cloth",
                           {scene_parts::kUiWideWidth, scene_parts::kUiTallestHeight},
                           scene_parts::kClothDepth);
    buildSlots(ui);
    eng::Node& deckImage = scene_parts::makeNode(ui, scene::kDeckImage, {0, 0});
    auto& pile = deckImage.addComponent<eng::Image>();
    pile.resource = "cards/deck";
    pile.size = toUi({kCardWidth, kCardHeight}) * kCardScale;
    pile.depth = scene_parts::kDeckImageDepth;
    deckImage.setActive(false);
    gps.mDeckImage = &deckImage;

    eng::Node& hud = scene_parts::makeNode(ui, scene::kHud, {0, 0});
    hud.addComponent<AnchoredPanel>();
    hud.addComponent<SafeArea>();
    scene_parts::buildHud(hud, gps);
    scene_parts::buildBidDialog(ui, gps);
    gps.mUserSuitChooser = &scene_parts::buildSuitChooser(ui, gps);
    scene_parts::buildRuleControls(ui, hud, gps);
    gps.mAnnouncedSuitObj = &scene_parts::buildTrumpPanel(ui);
    gps.mGameOverDialog = &scene_parts::buildGameOverDialog(ui, gps);
    help.mHelpScreen = &scene_parts::buildHelpScreen(ui, gps, help);
    quit.mQuitDlg = &scene_parts::buildQuitDialog(ui, gps);
    auto& progress = table.addComponent<ProgressScreen>();
    progress.screen = &scene_parts::buildProgressScreen(ui);
    gps.mProgressScreen = &progress;
    scene_parts::buildPlayAids(table, ui, hud, gps);

    eng::Node& dragLayer = ui.createChild(scene::kDragLayer);
    world.setDragLayer(&dragLayer);

    // The shape of the window now, and again whenever it changes.
    auto& relayout = table.addComponent<TableRelayout>();
    relayout.mTable = &gps;
    relayout.mApply = [&world, &table](const scene_parts::TableShape& shape) {
        applyShape(world, table, shape);
    };
    relayout.start(scene_parts::tableShapeFor(world));

    // Last, so the table controller is enabled before the deck starts building.
    buildDeck(world, table, deckPosition);
}

void registerGameScene(eng::World& world) {
    world.registerScene(SceneNames::GAME, [](eng::World& w) { buildGameScene(w); });
}
