// Dispatch to the levels.
#include "ai/Level.h"

#include "ai/Classic.h"
#include "ai/Good.h"
#include "ai/Strong.h"

namespace ai {

// levelFromName compares against these same strings, so changing one here also changes the name
// accepted there.
std::string_view levelName(Level level) {
    switch (level) {
        case Level::Classic:
            return "classic";
        case Level::Good:
            return "good";
        case Level::Strong:
            return "strong";
    }
    return "";
}

// The match is exact and case-sensitive: "good" finds a level, "Good" gives nothing. A new level
// has to be added to this list by hand to be found by name.
std::optional<Level> levelFromName(std::string_view name) {
    for (Level l : {Level::Classic, Level::Good, Level::Strong})
        if (levelName(l) == name) return l;
    return std::nullopt;
}

// Only the classic level draws from `random` here. The good level also needs to know who holds the
// highest bid, because over its partner it wants its hand worth one point more than the bid it
// makes.
int chooseBid(Level level, const SeatView& view, RandomSource& random) {
    switch (level) {
        case Level::Classic:
            return classic::bid(view.hand, view.highestBid(), random);
        case Level::Good:
            return good::bid(view.hand, view.seat, view.highestBid(), view.highestBidder());
        case Level::Strong:
            return strong::bid(view);
    }
    return 0;
}

// The source of chance stays unnamed because no level draws on it to name a trump.
rules::Suit chooseTrump(Level level, const SeatView& view, RandomSource&) {
    switch (level) {
        case Level::Classic:
            return classic::trump(view.hand);
        case Level::Good:
            return good::trump(view.hand);
        case Level::Strong:
            return strong::trump(view);
    }
    return rules::Suit::Heart;
}

rules::Card chooseCard(Level level, const SeatView& view, RandomSource& random) {
    switch (level) {
        case Level::Classic: {
            const std::optional<rules::Card> led = view.record.current.empty()
                                                       ? std::nullopt
                                                       : std::optional(view.record.current[0].card);
            const rules::CardSet legal = view.legal();
            // Passing true for the revealed trump makes a hand that cannot follow yield its last
            // sorted card instead of nothing. That card may still be illegal: if the seat must
            // play a Heart and the sorted hand ends in a Club, the loop below picks the last
            // Heart.
            if (auto c = classic::card(view.hand, led, true); c && legal.contains(*c)) return *c;
            // Bound to trump after asking: the last trump in hand order, as it discards.
            for (auto c = view.hand.rbegin(); c != view.hand.rend(); ++c)
                if (legal.contains(*c)) return *c;
            break;
        }
        case Level::Good:
            return good::card(contextOf(view));
        case Level::Strong:
            return strong::card(view, random);
    }
    // Taking the first legal card requires that there is one.
    return *view.legal().begin();
}

bool chooseDouble(Level level, const SeatView& view) {
    switch (level) {
        case Level::Classic:
            return false;
        case Level::Good:
            return good::doubles(view);
        case Level::Strong:
            return strong::doubles(view);
    }
    return false;
}

// The classic level agrees without looking at the view, so the caller must ask only when the Pair
// may be declared.
bool choosePair(Level level, const SeatView& view) {
    switch (level) {
        case Level::Classic:
            return true;
        case Level::Good:
            return good::declaresPair(view);
        case Level::Strong:
            return strong::declaresPair(view);
    }
    return false;
}

bool chooseAskForTrump(Level level, const SeatView& view) {
    switch (level) {
        case Level::Classic:
            return true;
        case Level::Good:
            return good::asksForTrump(view);
        case Level::Strong:
            return strong::asksForTrump(view);
    }
    return false;
}

}  // namespace ai
