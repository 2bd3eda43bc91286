// The floor of the game's cost: the card-choice rule alone, and a whole hand played by
// four computer seats with the rules only (no scene, tweens or delays).
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "cards/Card.h"
#include "cards/CardSorting.h"
#include "cards/DeckManager.h"
#include "cards/PlayerToCard.h"
#include "platform/World.h"
#include "players/Player.h"
#include "players/TwentryNine.h"

namespace {

// 32 bare card objects (a Card component each), in build order.
CardList makePack(eng::World& world) {
    // Suits are the outer loop and ranks the inner one, so a card sits at suit index * 8 + rank
    // index, and the benchmarks below pick their hands by that position. For example pack[20] is 2
    // * 8 + 4, the ten of diamonds. The list holds plain pointers to nodes made in the given
    // world, so it must not be used after that world is gone.
    CardList pack;
    for (auto suit : {Card::SUIT::Heart, Card::SUIT::Spade, Card::SUIT::Diamond, Card::SUIT::Club})
        for (auto rank : {Card::RANK::Ace, Card::RANK::Seven, Card::RANK::Eight, Card::RANK::Nine,
                          Card::RANK::Ten, Card::RANK::Jack, Card::RANK::Queen, Card::RANK::King}) {
            eng::Node& node = world.createNode("card");
            Card& c = node.addComponent<Card>();
            c.setSuit(suit);
            c.setRank(rank);
            c.setRank29(Card::getRank29Value(rank));
            node.setName(c.GetSuitAsString() + "_" + c.GetRankAsString());
            pack.push_back(&node);
        }
    return pack;
}

// Adding 3 steps one seat back without a negative remainder: seat 0 gives 3 % 4 = 3, where (0 - 1)
// % 4 would be -1 in C++.
int nextInPlayOrder(int seat) {
    return (seat + 3) % 4;
}  // 0 -> 3 -> 2 -> 1 -> 0

// The winner of a complete trick (the led card first).
int trickWinner(std::vector<PlayerToCard> trick, bool trumpRevealed, Card::SUIT trump) {
    // Read before the sort, which may move the led card away from the front. The trick is taken by
    // value, so the caller's play order is kept.
    const Card::SUIT led = cardOf(trick.front().mCard).suit();
    sortList(trick, PlayerToCardSort{});
    auto firstOfSuit = [&](Card::SUIT suit) -> std::optional<int> {
        std::vector<PlayerToCard> ofSuit;
        for (const auto& e : trick)
            if (cardOf(e.mCard).suit() == suit) ofSuit.push_back(e);
        // An empty result means nobody played this suit, which for trump sends the decision back
        // to the led suit.
        if (ofSuit.empty()) return std::nullopt;
        sortList(ofSuit, PlayerToCardSort{});
        return ofSuit.front().mID;
    };
    if (trumpRevealed)
        if (auto w = firstOfSuit(trump)) return *w;
    // This dereference always has a value, because the led card itself is of the led suit.
    return *firstOfSuit(led);
}

struct HandResult {
    int bidder = 0;
    int bid = 0;
    int gamePoints = 0;  // for the bidding side
    int allPoints = 0;   // 28 when every card was played once
};

// One hand: shuffle, deal four each, auction, trump, deal four more, eight tricks, score.
HandResult playHand(DeckManager& deck, const CardList& pack, eng::Random& random) {
    // A reference to the deck's own list: the deal empties it, and the end of the hand fills it
    // again from the tricks.
    CardList& cards = deck.CardDeck();
    cards = pack;
    deck.shuffleCards();

    std::array<std::unique_ptr<Player>, 4> seats;
    const char* names[] = {"You", "Zarazo", "Riru", "Rovuzu"};
    for (int i = 0; i < 4; ++i) seats[i] = std::make_unique<Player>(i, names[i]);
    auto dealRound = [&] {
        for (int round = 0; round < 4; ++round)
            for (auto& seat : seats) {
                // One card at a time from the front, four to each seat. A call takes 16 cards, so
                // the two calls use up all 32.
                seat->addCard(cards.front());
                cards.erase(cards.begin());
            }
    };

    const int dealer = random.range(0, 3);
    dealRound();

    // Auction: ends after three passes following a bid, or at 28; no bid holds the dealer to 15.
    int highest = 0, bidder = -1, passes = 0;
    for (int seat = nextInPlayOrder(dealer);; seat = nextInPlayOrder(seat)) {
        const int bid = seats[seat]->getBidAmount(highest);
        // A positive answer becomes the highest bid with no comparison here, so getBidAmount must
        // either top the bid it was given or return zero or less. The pass count restarts, since
        // the other three seats must now pass in a row.
        if (bid > 0) {
            highest = bid;
            bidder = seat;
            passes = 0;
        } else {
            ++passes;
        }
        if (highest == 28 || (bidder >= 0 && passes == 3)) break;
        // With no bid yet, three passes are not enough: the fourth seat, the dealer, must be asked
        // too.
        if (bidder < 0 && passes == 4) {
            bidder = dealer;
            highest = 15;
            break;
        }
    }
    // Chosen before the second deal, so the bidder names trump from four cards only.
    const Card::SUIT trump = seats[bidder]->getTrumpSuit();
    dealRound();

    bool revealed = false;
    int leader = bidder;
    for (int trickNo = 0; trickNo < 8; ++trickNo) {
        std::vector<PlayerToCard> trick;
        eng::Node* led = nullptr;
        for (int k = 0, seat = leader; k < 4; ++k, seat = nextInPlayOrder(seat)) {
            // The first seat gets a null led card, which means it leads. A null answer asks for
            // trump to be revealed, and the flag then stays set for the rest of the hand.
            eng::Node* card = seats[seat]->getThrowCard(led, revealed);
            if (!card) {  // cannot follow: the trump is shown before this seat plays
                revealed = true;
                card = seats[seat]->getThrowCard(led, true);
            }
            seats[seat]->removeCard(card);
            trick.emplace_back(seat, card);
            if (!led) led = card;
        }
        leader = trickWinner(trick, revealed, trump);
        CardList won;
        for (const auto& e : trick) won.push_back(e.mCard);
        seats[leader]->takeTheTrick(won);
    }

    // Partners sit two apart, so seats 0 and 2 play against 1 and 3. Bidder 3 gives side 1, hence
    // seats 1 and 3.
    const int side = bidder % 2;
    const int taken = seats[side]->getCurrentPoints() + seats[side + 2]->getCurrentPoints();
    // All 28 points are tested first because they also satisfy any bid. With a bid of 17, taking
    // 28 scores 2, taking 20 scores 1 and taking 16 scores -1.
    HandResult result{bidder, highest, taken == 28 ? 2 : taken >= highest ? 1 : -1};
    for (auto& seat : seats) result.allPoints += seat->getCurrentPoints();
    for (auto& seat : seats)
        cards.insert(cards.end(), seat->trickCards().begin(), seat->trickCards().end());
    return result;
}

void BM_getThrowableCard_Lead8(benchmark::State& state) {
    eng::World world;
    CardList pack = makePack(world);
    // A mixed eight-card hand as dealt: two same-suit runs at the front.
    CardList hand{pack[0], pack[5], pack[11], pack[3], pack[28], pack[21], pack[22], pack[12]};
    for (auto _ : state)
        benchmark::DoNotOptimize(TwentryNine::getThrowableCard(nullptr, hand, false));
}
BENCHMARK(BM_getThrowableCard_Lead8);

void BM_getThrowableCard_CannotFollow8(benchmark::State& state) {
    eng::World world;
    CardList pack = makePack(world);
    CardList hand{pack[0], pack[5], pack[11], pack[3], pack[8], pack[9], pack[2], pack[12]};
    eng::Node* led = pack[20];  // a diamond against a hand of hearts and spades
    for (auto _ : state) benchmark::DoNotOptimize(TwentryNine::getThrowableCard(led, hand, true));
}
BENCHMARK(BM_getThrowableCard_CannotFollow8);

void BM_getThrowableCard_Follow4(benchmark::State& state) {
    eng::World world;
    CardList pack = makePack(world);
    // One card of each suit against a led queen of hearts, so only pack[4], the ten of hearts,
    // follows suit.
    CardList hand{pack[8], pack[17], pack[30], pack[4]};
    eng::Node* led = pack[6];
    for (auto _ : state) benchmark::DoNotOptimize(TwentryNine::getThrowableCard(led, hand, false));
}
BENCHMARK(BM_getThrowableCard_Follow4);

void BM_WholeHandRulesOnly(benchmark::State& state) {
    eng::World world;
    world.random().seed(29);
    CardList pack = makePack(world);
    DeckManager& deck = DeckManager::Instance();
    long long gamePoints = 0;
    for (auto _ : state) {
        HandResult r = playHand(deck, pack, world.random());
        gamePoints += r.gamePoints;
        // Checks that the hand conserved its cards: all points were counted and the whole pack
        // came back to the deck for the next iteration.
        if (r.allPoints != 28 || deck.CardDeck().size() != 32) {
            state.SkipWithError("a hand lost cards or points");
            break;
        }
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations());
    // Averaged over iterations, this is the bidding side's mean game points a hand, between -1 and
    // 2.
    state.counters["bidderSideNet"] =
        benchmark::Counter(double(gamePoints), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeHandRulesOnly);

}  // namespace
