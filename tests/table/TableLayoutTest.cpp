// Where everything of the table lies, on every window shape the game supports: inside the
// window and clear of the banner, the cards played clear of the hands, the notification clear
// of every card and panel, each pile by its own seat; and, in a real hand, the cards played
// never cover the indices of the user's cards.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "cards/CardTemplate.h"
#include "platform/Button.h"
#include "platform/Collider.h"
#include "platform/Platform.h"
#include "platform/Widgets.h"
#include "table/BidDialog.h"
#include "table/TableFixture.h"

namespace {

constexpr float kScale = 0.7f;  // the deck's scale of every card
constexpr float kW = kCardWidth * kScale, kH = kCardHeight * kScale;
constexpr float kUiPerUnit = 360;  // virtual pixels of the interface per world unit
constexpr int kHandSize = 8;

std::string describe(const eng::Rect& r) {
    return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + "] .. [" +
           std::to_string(r.x + r.w) + ", " + std::to_string(r.y + r.h) + "]";
}
bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool inside(const eng::Rect& outer, const eng::Rect& inner) {
    const float e = 1e-4f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e &&
           inner.x + inner.w <= outer.x + outer.w + e && inner.y + inner.h <= outer.y + outer.h + e;
}
eng::Rect centred(eng::Vec2 c, eng::Vec2 size) {
    return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
}
// The box a card turned by `degrees` takes.
eng::Rect turnedCard(eng::Vec2 c, float degrees) {
    const float a = std::abs(degrees) * 3.14159265f / 180;
    return centred(c, {kW * std::cos(a) + kH * std::sin(a), kW * std::sin(a) + kH * std::cos(a)});
}

struct Shape {
    const char* name;
    int width, height;
    bool portrait = false;
    int builtWidth = 0, builtHeight = 0;  // the window the table was built for, when resized
};

// What the interface puts on the table, each box named, as wide as the widest text it shows
// (with room for a bold font wider than the estimate).
struct Piece {
    std::string name;
    eng::Rect box;
    int seat = -1;  // a seat's name, points, bid and turn light go together
    bool turnLight = false;
    bool duringATrick = false;  // shows only while "Your turn" is the notification
};

class TableLayout : public TableFixture, public ::testing::WithParamInterface<Shape> {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        const bool resized = GetParam().builtWidth > 0;
        screen.width = resized ? GetParam().builtWidth : GetParam().width;
        screen.height = resized ? GetParam().builtHeight : GetParam().height;
        world.setScreen(&screen);
        start();
        eng::runFrames(world, clock, 1);
        screen.width = GetParam().width;
        screen.height = GetParam().height;
        eng::runFrames(world, clock, 1);
    }
    // What the window shows of the world (a window narrower than the scene's narrowest shape
    // is letterboxed to it), and the part of it above the banner strip.
    eng::Rect shown() const {
        const float aspect =
            std::max(float(screen.width) / float(screen.height), world.view().narrowestAspect);
        const float h = world.viewHeight(), w = h * aspect;
        return {-w / 2, -h / 2, w, h};
    }
    eng::Rect aboveBanner() const {
        eng::Rect r = shown();
        const float strip = r.h * 60.0f / 720.0f;
        r.y += strip;
        r.h -= strip;
        return r;
    }
    eng::Vec2 at(const char* name) {
        const eng::Vec3 p = node(name)->position();
        return {p.x, p.y};
    }
    // A full hand of the seat, as the deal lays it out.
    eng::Rect hand(int seat) {
        const eng::Vec2 p = at(scene::kHandAnchors[seat]);
        const float span = (seat == 0 ? 0.15f : 0.08f) * (kHandSize - 1);
        if (seat == 0 || seat == 2) return {p.x - kW / 2, p.y - kH / 2, span + kW, kH};
        return {p.x - kH / 2, -p.y - kW / 2, kH, span + kW};
    }
    // A played card lies at up to 30 degrees (the user's) or 20 (the others').
    eng::Rect played(int seat) {
        return turnedCard(at(scene::kDropAnchors[seat]), seat == 0 ? 30 : 20);
    }
    // Won cards lie straight in their pile.
    eng::Rect pile(int seat) { return turnedCard(at(scene::kTrickAnchors[seat]), 0); }
    // The notification with the widest text the table shows (or shows during a trick).
    eng::Rect notification(const char* widest = "Bidding over! Dealer Rovuzu forced to bid 15") {
        eng::Node* note = node(scene::kNote);
        const float size = note->getComponent<eng::Label>()->fontSize();
        const eng::Vec2 text = world.textMeasurer().measure(widest, size);
        const float scale = note->lossyScale().x;
        return centred(at(scene::kNote), eng::Vec2{text.x + 40, text.y + 15} * scale);
    }
    eng::Rect panel(const char* name, eng::Vec2 sizePx) {
        eng::Node* n = node(name);
        return centred(at(name), sizePx * (n->lossyScale().x));
    }
    // A label's box with the widest text it shows.
    eng::Rect label(const char* name, const std::string& widest) {
        eng::Node* n = node(name);
        const auto* text = n->getComponent<eng::Label>();
        const eng::Vec2 size = world.textMeasurer().measure(widest, text->fontSize());
        const float bold = text->bold ? 1.15f : 1.0f;
        return centred(at(name), eng::Vec2{size.x * bold, size.y} * n->lossyScale().x);
    }
    // The box of the picture on a node.
    eng::Rect spriteBox(const char* name) {
        eng::Node* n = node(name);
        return centred(at(name), n->getComponent<eng::Sprite>()->size * n->lossyScale().x);
    }
    // A pill of the trick (the note of a reveal, why a card may not be played): its backing
    // fits its widest text in a bold font.
    eng::Rect pill(const char* name) {
        const eng::Rect box = spriteBox(name);
        return centred({box.x + box.w / 2, box.y + box.h / 2}, {box.w * 1.15f, box.h});
    }
    std::vector<Piece> interfacePieces();
};

TEST_P(TableLayout, EverythingLiesInsideTheWindowAboveTheBanner) {
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_TRUE(inside(aboveBanner(), hand(seat))) << "hand " << seat << describe(hand(seat));
        EXPECT_TRUE(inside(aboveBanner(), played(seat))) << "played card " << seat;
        EXPECT_TRUE(inside(aboveBanner(), pile(seat)))
            << "pile " << seat << " " << describe(pile(seat)) << " in " << describe(shown());
    }
    EXPECT_TRUE(inside(aboveBanner(), notification())) << describe(notification());
}

TEST_P(TableLayout, PlayedCardsAndPilesLieClearOfEveryHand) {
    for (int seat = 0; seat < 4; ++seat)
        for (int other = 0; other < 4; ++other) {
            EXPECT_FALSE(overlap(played(seat), hand(other)))
                << "seat " << seat << "'s played card over hand " << other;
            EXPECT_FALSE(overlap(pile(seat), hand(other)))
                << "seat " << seat << "'s pile over hand " << other;
            EXPECT_FALSE(overlap(pile(seat), played(other)))
                << "seat " << seat << "'s pile over the card of " << other;
            if (other != seat) {
                EXPECT_FALSE(overlap(pile(seat), pile(other)))
                    << "piles " << seat << " and " << other;
            }
        }
}

// A pile lies in line with its own hand (beside or above the row of the user's or the
// partner's hand, above or below the column of a side hand), nearer to it than to any other
// hand in line.
TEST_P(TableLayout, EachPileLiesByItsOwnHand) {
    auto inLine = [](int seat, const eng::Rect& h, const eng::Rect& p) {
        const bool besideInX = p.x < h.x + h.w && h.x < p.x + p.w;
        const bool besideInY = p.y < h.y + h.h && h.y < p.y + p.h;
        return seat == 0 || seat == 2 ? besideInX || besideInY : besideInX;
    };
    auto distance = [](const eng::Rect& a, const eng::Rect& b) {
        const float dx = std::max({0.0f, b.x - (a.x + a.w), a.x - (b.x + b.w)});
        const float dy = std::max({0.0f, b.y - (a.y + a.h), a.y - (b.y + b.h)});
        return std::hypot(dx, dy);
    };
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_TRUE(inLine(seat, hand(seat), pile(seat))) << "seat " << seat;
        for (int other = 0; other < 4; ++other) {
            if (other == seat || !inLine(other, hand(other), pile(seat))) continue;
            EXPECT_LT(distance(pile(seat), hand(seat)), distance(pile(seat), hand(other)))
                << "seat " << seat << "'s pile lies by hand " << other;
        }
    }
}

TEST_P(TableLayout, TheNotificationLiesClearOfCardsHandsAndPanels) {
    const eng::Rect note = notification();
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_FALSE(overlap(note, hand(seat))) << "hand " << seat << " " << describe(note);
        EXPECT_FALSE(overlap(note, played(seat))) << "played card " << seat;
        EXPECT_FALSE(overlap(note, pile(seat))) << "pile " << seat;
    }
    EXPECT_FALSE(overlap(note, panel(scene::kTrumpPanel, {120, 110}))) << "trump panel";
    for (const char* button :
         {scene::kHelpButton, scene::kBackButton, scene::kSettingsButton, scene::kLastTrickButton})
        EXPECT_FALSE(overlap(note, panel(button, {48, 48}))) << button;
    EXPECT_FALSE(overlap(note, spriteBox(scene::kHintButton))) << "hint";
    for (const char* label :
         {scene::kOurScore, scene::kTheirScore, scene::kSeatPoints[0], scene::kSeatPoints[1],
          scene::kSeatPoints[2], scene::kSeatPoints[3]}) {
        const auto* text = node(label)->getComponent<eng::Label>();
        const eng::Vec2 size = world.textMeasurer().measure("Rovuzu (28)", text->fontSize());
        EXPECT_FALSE(overlap(note, panel(label, size))) << label;
    }
}

std::vector<Piece> TableLayout::interfacePieces() {
    static const std::array<const char*, 4> names{"You", "Zarazo", "Riru", "Rovuzu"};
    std::vector<Piece> out{
        {"notification", notification()},
        {"trump panel", spriteBox("TrumpHint")},
        {"help", spriteBox(scene::kHelpButton)},
        {"back", spriteBox(scene::kBackButton)},
        {"settings", spriteBox(scene::kSettingsButton)},
        {"last trick", spriteBox(scene::kLastTrickButton)},
        {"hint", spriteBox(scene::kHintButton)},
        {"score", label("OurScoreCaption", "Us")},
        {"our score", label(scene::kOurScore, "-5")},
        {"their caption", label("TheirScoreCaption", "Them")},
        {"their score", label(scene::kTheirScore, "-5")},
        {"side totals", label("SideTotals", "Them 28 of 28   Us 28")},
        {"reveal note", pill("RevealNote"), -1, false, true},
        {"blocked reason", pill("BlockedReason"), -1, false, true},
    };
    for (int seat = 0; seat < 4; ++seat) {
        const std::string s = std::to_string(seat);
        out.push_back(
            {"name " + s, label(("SeatName" + s).c_str(), names[std::size_t(seat)]), seat});
        out.push_back({"points " + s, label(scene::kSeatPoints[seat], "28"), seat});
        out.push_back({"bid " + s, label(("SeatBid" + s).c_str(), "Bid 28"), seat});
        out.push_back({"turn light " + s, spriteBox(("TurnMarker" + s).c_str()), seat, true});
    }
    return out;
}

TEST_P(TableLayout, NoLabelOrButtonLiesOnACardOrOnAnotherLabel) {
    const std::vector<Piece> pieces = interfacePieces();
    std::vector<std::pair<std::string, eng::Rect>> cards;
    for (int seat = 0; seat < 4; ++seat) {
        cards.push_back({"hand " + std::to_string(seat), hand(seat)});
        cards.push_back({"played card " + std::to_string(seat), played(seat)});
        cards.push_back({"pile " + std::to_string(seat), pile(seat)});
    }
    for (const Piece& piece : pieces) {
        for (const auto& [what, box] : cards)
            EXPECT_FALSE(overlap(piece.box, box)) << piece.name << " " << describe(piece.box)
                                                  << " over " << what << " " << describe(box);
        EXPECT_TRUE(inside(aboveBanner(), piece.box)) << piece.name << " " << describe(piece.box);
    }
    for (std::size_t i = 0; i < pieces.size(); ++i)
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            const Piece &a = pieces[i], &b = pieces[j];
            // A seat's light lies behind its own name and points; one light shows at a time.
            if ((a.turnLight || b.turnLight) && (a.seat == b.seat || a.turnLight == b.turnLight))
                continue;
            // A pill of the trick shows beside the trick's only notification.
            const Piece* ofTheTrick = a.duringATrick ? &a : b.duringATrick ? &b : nullptr;
            if (ofTheTrick && (a.name == "notification" || b.name == "notification")) {
                EXPECT_FALSE(overlap(ofTheTrick->box, notification("Your turn")))
                    << ofTheTrick->name << " " << describe(ofTheTrick->box) << " and \"Your turn\" "
                    << describe(notification("Your turn"));
                continue;
            }
            EXPECT_FALSE(overlap(a.box, b.box))
                << a.name << " " << describe(a.box) << " and " << b.name << " " << describe(b.box);
        }
}

// Both trump panels (the hidden trump, then the one announced) keep a margin from the window's
// edges, and every text they show keeps one from the panel's.
TEST_P(TableLayout, TheTrumpPanelsLieInsideTheWindowWithTheirTextsInsideThem) {
    constexpr float kMargin = 5.0f / kUiPerUnit;  // five virtual pixels
    auto shrunk = [](eng::Rect r, float by) {
        return eng::Rect{r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by};
    };
    const eng::Rect window = shrunk(shown(), kMargin);
    struct Panel {
        eng::Node* node;
        std::vector<std::pair<const char*, std::vector<std::string>>> texts;
    };
    const Panel panels[] = {
        {node("TrumpHint"), {{"Text", {"Trump hidden", "Your trump"}}}},
        {node(scene::kTrumpPanel)->child("dlg"), {{"Caption", {"Trump"}}}},
    };
    for (const Panel& p : panels) {
        // As the panel is when it is up (the announced one grows in from nothing).
        const float scale = p.node->parent()->lossyScale().x;
        const eng::Vec3 c = p.node->parent()->position() + p.node->localPosition() * scale;
        const eng::Rect box =
            centred({c.x, c.y}, p.node->getComponent<eng::Sprite>()->size * scale);
        EXPECT_TRUE(inside(window, box))
            << p.node->name() << " " << describe(box) << " in " << describe(shown());
        for (const auto& [name, shows] : p.texts) {
            const eng::Node* n = p.node->child(name);
            const auto* text = n->getComponent<eng::Label>();
            const eng::Vec3 at = c + n->localPosition() * scale;
            for (const std::string& words : shows) {
                const eng::Vec2 size = world.textMeasurer().measure(words, text->fontSize());
                const float bold = text->bold ? 1.15f : 1.0f;
                const eng::Rect r = centred({at.x, at.y}, eng::Vec2{size.x * bold, size.y} * scale);
                EXPECT_TRUE(inside(shrunk(box, kMargin), r))
                    << words << " " << describe(r) << " fills " << describe(box);
            }
        }
    }
}

// The bid dialog and the suit chooser come up while the seats' bids and points are read.
TEST_P(TableLayout, TheDialogsOfTheAuctionLeaveEverySeatsLabelsInSight) {
    for (const auto& [dialog, size] : {std::pair{scene::kBidDialog, eng::Vec2{560, 230}},
                                       std::pair{scene::kSuitChooser, eng::Vec2{560, 200}}}) {
        const eng::Rect box = panel(dialog, size);
        for (const Piece& piece : interfacePieces()) {
            if (piece.seat < 0) continue;
            EXPECT_FALSE(overlap(box, piece.box)) << dialog << " over " << piece.name;
        }
    }
}

// The window is filled, not banded: the view is as wide as the window (or letterboxed only
// when narrower than any table), the user's hand lies just above the banner at the bottom edge
// and the notification along the top edge.
TEST_P(TableLayout, TheTableFillsTheWindow) {
    const float aspect = float(screen.width) / float(screen.height);
    EXPECT_LE(world.view().narrowestAspect, aspect + 1e-4f);
    const eng::Rect mine = hand(0);
    EXPECT_GE(mine.y, aboveBanner().y);
    EXPECT_LT(mine.y - aboveBanner().y, 0.08f) << describe(mine) << " in " << describe(shown());
    EXPECT_LT(shown().y + shown().h - at(scene::kNote).y, 0.25f);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, TableLayout,
    ::testing::Values(Shape{"wide16x9", 1280, 720}, Shape{"cinema21x9", 2520, 1080},
                      Shape{"classic4x3", 800, 600}, Shape{"phone9x16", 540, 960, true},
                      // Built for one window, then resized to another.
                      Shape{"phone9x16AfterWide", 540, 960, true, 1280, 720},
                      Shape{"wide16x9AfterPhone", 1280, 720, false, 540, 960},
                      Shape{"classic4x3AfterPhone", 800, 600, false, 540, 960},
                      Shape{"cinema21x9AfterPhone", 2520, 1080, false, 540, 960}),
    [](const auto& info) { return std::string(info.param.name); });

// A real hand, played to the end: while cards lie on the table, none of them covers the
// index (rank and suit in the top left corner) of a card in the user's hand; and the piles
// grow with the newest trick on top.
class TableInPlay : public TableFixture, public ::testing::WithParamInterface<Shape> {
  protected:
    // A table in the window's shape, with the computer playing the user's seat.
    void startInShape() {
        screen.width = GetParam().width;
        screen.height = GetParam().height;
        world.setScreen(&screen);
        autopilot(0.2);
        start();
    }
};

// The lowest and the highest depth drawn by a card's node and its layers.
std::pair<int, int> drawnDepths(const eng::Node& node) {
    std::pair<int, int> range{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    if (const auto* widget = node.getComponent<eng::Widget>(); widget && widget->isDrawn())
        range = {widget->depth, widget->depth};
    for (const eng::Node* child : node.children()) {
        const auto [low, high] = drawnDepths(*child);
        range = {std::min(range.first, low), std::max(range.second, high)};
    }
    return range;
}

TEST_P(TableInPlay, PlayedCardsNeverCoverTheIndicesOfTheUsersCards) {
    startInShape();
    int checked = 0;
    const bool finished = run(
        [&] {
            GamePlayScript& t = table();
            if (!t.hasPlayers()) return false;
            if (world.tweens().activeCount() == 0 && !t.mTrickCards.empty())
                for (eng::Node* mine : t.player(0).getCards()) {
                    const eng::Rect box = mine->getComponent<eng::Collider>()->worldBounds();
                    // The index: the top 40 % of the card's left strip.
                    const eng::Rect index{box.x, box.y + box.h * 0.6f, 0.12f, box.h * 0.4f};
                    for (eng::Node* onTable : t.mTrickCards) {
                        const eng::Rect over =
                            onTable->getComponent<eng::Collider>()->worldBounds();
                        EXPECT_FALSE(overlap(over, index))
                            << onTable->name() << " covers the index of " << mine->name();
                    }
                    ++checked;
                }
            return t.tricksTaken() == 8;
        },
        200);
    EXPECT_TRUE(finished);
    EXPECT_GT(checked, 20);
    // Each pile shows its newest trick on top, each trick in the order it was played, every
    // drawn layer of a card (face, index, pictures, marks) above all of the card beneath.
    for (int seat = 0; seat < 4; ++seat) {
        const CardList& pile = table().player(seat).trickCards();
        for (std::size_t i = 1; i < pile.size(); ++i)
            EXPECT_GT(drawnDepths(*pile[i]).first, drawnDepths(*pile[i - 1]).second)
                << "seat " << seat << "'s pile, card " << i;
    }
}

// The corners of a part of a card (its local box from (x0, y0) to (x1, y1)), as it lies.
std::array<eng::Vec2, 4> cornersOf(const eng::Node& card, eng::Vec2 from, eng::Vec2 to) {
    const eng::Affine m = card.worldTransform();
    return {m.apply(from), m.apply({to.x, from.y}), m.apply(to), m.apply({from.x, to.y})};
}
// Whether two convex four-sided shapes overlap: no side of either separates them.
bool overlapping(const std::array<eng::Vec2, 4>& a, const std::array<eng::Vec2, 4>& b) {
    for (const auto* shape : {&a, &b})
        for (std::size_t i = 0; i < 4; ++i) {
            const eng::Vec2 p = (*shape)[i], q = (*shape)[(i + 1) % 4];
            const eng::Vec2 normal{q.y - p.y, p.x - q.x};
            auto span = [&](const std::array<eng::Vec2, 4>& s) {
                float lo = 1e9f, hi = -1e9f;
                for (const eng::Vec2& c : s) {
                    const float d = c.x * normal.x + c.y * normal.y;
                    lo = std::min(lo, d);
                    hi = std::max(hi, d);
                }
                return std::pair{lo, hi};
            };
            const auto [aLo, aHi] = span(a);
            const auto [bLo, bHi] = span(b);
            if (aHi <= bLo || bHi <= aLo) return false;
        }
    return true;
}

// Every card on the table shows its corner index: a card played over another lies clear of
// that one's index, on the tall table too, where they lie close together.
TEST_P(TableInPlay, NoCardPlayedCoversTheIndexOfACardItLiesOn) {
    startInShape();
    int checked = 0;
    const bool finished = run(
        [&] {
            GamePlayScript& t = table();
            if (!t.hasPlayers()) return false;
            if (world.tweens().activeCount() == 0)
                for (const PlayerToCard& under : t.mPlayerToCardMap) {
                    const eng::Vec2 size = under.mCard->getComponent<eng::Collider>()->size;
                    // The index: the top 40 % of the card's left strip.
                    const auto index = cornersOf(*under.mCard, {-size.x / 2, size.y * 0.1f},
                                                 {-size.x / 2 + 0.12f / kScale, size.y / 2});
                    const int depth = under.mCard->getComponent<eng::Sprite>()->depth;
                    for (const PlayerToCard& over : t.mPlayerToCardMap) {
                        if (over.mCard->getComponent<eng::Sprite>()->depth <= depth) continue;
                        EXPECT_FALSE(
                            overlapping(cornersOf(*over.mCard, size * -0.5f, size * 0.5f), index))
                            << "seat " << over.mID << "'s card covers the index of seat "
                            << under.mID << "'s";
                    }
                    ++checked;
                }
            return t.tricksTaken() == 8;
        },
        200);
    EXPECT_TRUE(finished);
    EXPECT_GT(checked, 8);
}

// The boxes of what the interface shows now (every label with a text, every button and the
// trump panels), in world units, named.
std::vector<std::pair<std::string, eng::Rect>> shownInterface(eng::World& world) {
    std::vector<std::pair<std::string, eng::Rect>> out;
    auto add = [&](eng::Node& n) {
        if (!n.activeInHierarchy()) return;
        const eng::Vec3 at = n.position(), scale = n.lossyScale();
        if (n.getComponent<eng::Button>()) {
            out.push_back({n.name(), n.getComponent<eng::Collider>()->worldBounds()});
        } else if (auto* label = n.getComponent<eng::Label>(); label && !label->text().empty()) {
            const float bold = label->bold ? 1.15f : 1.0f;
            out.push_back({n.name() + " \"" + label->text() + "\"",
                           centred({at.x, at.y}, eng::Vec2{label->size.x * bold * scale.x,
                                                           label->size.y * scale.y})});
        }
    };
    std::function<void(eng::Node&)> walk = [&](eng::Node& n) {
        add(n);
        for (eng::Node* child : n.children()) walk(*child);
    };
    for (const char* part : {scene::kHud, "TrumpHint", scene::kTrumpPanel})
        if (eng::Node* n = world.find(part)) walk(*n);
    return out;
}

eng::Rect boundsOf(const std::array<eng::Vec2, 4>& quad) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const eng::Vec2& c : quad) {
        x0 = std::min(x0, c.x), y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// A real hand played to its end: with the bid dialog open every seat's name and bid are in
// sight, and the piles at their fullest, all 32 cards won, lie on no label, button or panel.
TEST_P(TableInPlay, NoPileAtItsFullestAndNoDialogCoversALabel) {
    startInShape();
    int dialogsSeen = 0;
    const bool finished = run(
        [&] {
            GamePlayScript& t = table();
            if (!t.hasPlayers()) return false;
            if (t.mBidDialog->isShowing()) {
                eng::Node* dialog = node(scene::kBidDialog);
                const eng::Vec2 size = dialog->getComponent<eng::Sprite>()->size;
                const eng::Vec3 at = dialog->position();
                const eng::Rect box = centred({at.x, at.y}, size * dialog->lossyScale().x);
                for (const auto& [name, label] : shownInterface(world)) {
                    const bool ofASeat = name.rfind("SeatName", 0) == 0 ||
                                         name.rfind("SeatBid", 0) == 0 ||
                                         name.rfind("SeatPoints", 0) == 0;
                    if (!ofASeat) continue;
                    EXPECT_FALSE(overlap(box, label)) << "the bid dialog covers " << name;
                }
                ++dialogsSeen;
            }
            return t.tricksTaken() == 8 && world.tweens().activeCount() == 0;
        },
        200);
    ASSERT_TRUE(finished);
    EXPECT_GT(dialogsSeen, 0);
    const auto pieces = shownInterface(world);
    ASSERT_GT(pieces.size(), 10u);
    int cards = 0;
    for (int seat = 0; seat < 4; ++seat)
        for (eng::Node* card : table().player(seat).trickCards()) {
            const eng::Vec2 size = card->getComponent<eng::Collider>()->size;
            const eng::Rect box = boundsOf(cornersOf(*card, size * -0.5f, size * 0.5f));
            for (const auto& [name, piece] : pieces)
                EXPECT_FALSE(overlap(box, piece)) << "seat " << seat << "'s pile " << describe(box)
                                                  << " covers " << name << " " << describe(piece);
            ++cards;
        }
    EXPECT_EQ(cards, 32);
}

// The window changes shape in the middle of a hand, with cards on the table: every card moves
// to its new place inside the window, none of them over the indices of the user's cards, and
// the match goes on to its end.
class TableResizedInPlay : public TableFixture, public ::testing::WithParamInterface<Shape> {};

TEST_P(TableResizedInPlay, TheCardsMoveToTheNewPlacesAndTheMatchGoesOn) {
    screen.width = GetParam().builtWidth;
    screen.height = GetParam().builtHeight;
    world.setScreen(&screen);
    autopilot(0.2);
    start();
    ASSERT_TRUE(run([&] {
        GamePlayScript& t = table();
        return t.hasPlayers() && t.tricksTaken() == 3 && t.mPlayerToCardMap.size() == 2;
    }));
    const std::size_t handBefore = table().player(0).getCards().size();
    screen.width = GetParam().width;
    screen.height = GetParam().height;
    // The next frame lays the table out again; the cards in flight follow once they land.
    eng::runFrames(world, clock, 1);
    ASSERT_TRUE(run([&] { return world.tweens().activeCount() == 0; }, 10));
    GamePlayScript& t = table();
    EXPECT_FLOAT_EQ(world.viewHeight(), GetParam().portrait ? 3.2f : 2.0f);
    const float aspect =
        std::max(float(screen.width) / float(screen.height), world.view().narrowestAspect);
    const float h = world.viewHeight(), w = h * aspect;
    const eng::Rect window{-w / 2, -h / 2, w, h};
    eng::Rect aboveBanner = window;
    aboveBanner.y += h * 60 / 720;
    aboveBanner.h -= h * 60 / 720;
    int cards = 0;
    for (int seat = 0; seat < 4; ++seat) {
        for (eng::Node* card : t.player(seat).getCards()) {
            EXPECT_TRUE(inside(aboveBanner, card->getComponent<eng::Collider>()->worldBounds()))
                << "seat " << seat << "'s " << card->name();
            ++cards;
        }
        for (eng::Node* card : t.player(seat).trickCards()) {
            EXPECT_TRUE(inside(aboveBanner, card->getComponent<eng::Collider>()->worldBounds()))
                << "seat " << seat << "'s pile, " << card->name();
            ++cards;
        }
    }
    for (const PlayerToCard& played : t.mPlayerToCardMap) {
        const eng::Rect over = played.mCard->getComponent<eng::Collider>()->worldBounds();
        EXPECT_TRUE(inside(aboveBanner, over)) << played.mCard->name();
        for (eng::Node* mine : t.player(0).getCards()) {
            const eng::Rect box = mine->getComponent<eng::Collider>()->worldBounds();
            const eng::Rect index{box.x, box.y + box.h * 0.6f, 0.12f, box.h * 0.4f};
            EXPECT_FALSE(overlap(over, index))
                << played.mCard->name() << " covers the index of " << mine->name();
        }
        ++cards;
    }
    EXPECT_EQ(cards, 32);
    EXPECT_LE(t.player(0).getCards().size(), handBefore);
    // The user's hand lies in the middle of its place, one spacing between neighbours.
    const CardList& hand = t.player(0).getCards();
    ASSERT_FALSE(hand.empty());
    const float middle = (hand.front()->position().x + hand.back()->position().x) / 2;
    const eng::Vec3 anchor = node(scene::kHandAnchors[0])->position();
    EXPECT_NEAR(middle, anchor.x + 0.15f * (kHandSize - 1) / 2, 1e-3f);
    EXPECT_TRUE(runUntilShown(scene::kGameOverDialog, 4000)) << "the match did not finish";
}

INSTANTIATE_TEST_SUITE_P(Windows, TableResizedInPlay,
                         ::testing::Values(Shape{"wideToPhone", 540, 960, true, 1280, 720},
                                           Shape{"phoneToWide", 1280, 720, false, 540, 960},
                                           Shape{"classicToPhone", 540, 960, true, 800, 600},
                                           Shape{"phoneToCinema", 2520, 1080, false, 540, 960}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Windows, TableInPlay,
                         ::testing::Values(Shape{"wide16x9", 1280, 720},
                                           Shape{"cinema21x9", 2520, 1080},
                                           Shape{"classic4x3", 800, 600},
                                           Shape{"phone9x16", 540, 960, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Where a card let go lands: with its middle above the visible top edge of the hand it is
// played, wherever that is on the table; with its middle below that edge it goes back.
class UserDrop : public TableFixture, public ::testing::WithParamInterface<Shape> {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        screen.width = GetParam().width;
        screen.height = GetParam().height;
        world.setScreen(&screen);
        deal({"KH", "QH", "8H", "7H"}, {"KS", "QS", "8S", "7S"}, {"KD", "QD", "8D", "7D"},
             {"KC", "QC", "8C", "7C"});
        dealer = 0;
        start();
        ASSERT_TRUE(runUntilShown(scene::kSuitChooser));
        press(scene::kSuitButtons[0]);
        ASSERT_TRUE(run([&] { return userTurn(); }));
        runFor(1);  // the hand's last slides are over
    }
    // Lets go of the user's first card with its middle at `to`; whether it was played.
    bool releasedAt(eng::Vec2 to) {
        eng::Node* card = table().player(0).getCards().front();
        const eng::Vec3 from = card->position();
        gesture(card, {to.x - from.x, to.y - from.y});
        return table().mPlayerToCardMap.size() == 1;
    }
    float handTop() { return node(scene::kHandAnchors[0])->position().y + kH / 2; }
};

TEST_P(UserDrop, OnTheOwnSlotItIsPlayed) {
    const eng::Vec3 slot = node(scene::kDropAnchors[0])->position();
    EXPECT_TRUE(releasedAt({slot.x, slot.y}));
}

TEST_P(UserDrop, JustAboveTheHandsTopEdgeItIsPlayed) {
    EXPECT_TRUE(releasedAt({0, handTop() + 0.02f}));
}

TEST_P(UserDrop, WithItsMiddleOverTheHandItGoesBack) {
    EXPECT_FALSE(releasedAt({0.1f, handTop() - 0.05f}));
    runFor(0.5);
    EXPECT_EQ(table().player(0).getCards().size(), 8u);
}

INSTANTIATE_TEST_SUITE_P(Windows, UserDrop,
                         ::testing::Values(Shape{"wide16x9", 1280, 720},
                                           Shape{"phone9x16", 540, 960, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
