// The good-level play-out (see Rollout.h).
#include "ai/Rollout.h"

#include "ai/Good.h"
#include "rules/FollowSuit.h"

namespace ai {

// Plays one card per pass on its own copy of the start: build the seat's context, ask good::card,
// then update voids, hand, played cards and trick. It stops once the trick is empty and its leader
// has no cards left.
int rolloutOurPoints(RolloutStart s) {
    int ours = 0;
    while (!s.trick.empty() || !s.hands[std::size_t(s.trick.leader())].empty()) {
        const int seat = s.trick.nextSeat();
        rules::CardSet& hand = s.hands[std::size_t(seat)];
        // Comes before the context is built, so a seat whose turn reveals the trump already
        // chooses with it in force.
        if (rules::revealsTrump(hand, s.trick, s.trumpRevealed)) s.trumpRevealed = true;
        PlayContext c;
        c.seat = seat;
        c.bidder = s.bidder;
        c.hand = hand;
        c.trick = s.trick;
        c.played = s.played;
        if (s.trumpRevealed || seat == s.bidder) c.trump = s.trump;
        c.trumpRevealed = s.trumpRevealed;
        c.voids = s.voids;
        const rules::Card card = good::card(c);
        // Checked before the card joins the trick, since a lead has no led suit to miss.
        if (!s.trick.empty() && card.suit() != s.trick.ledSuit())
            s.voids[std::size_t(seat)] |= 1u << int(s.trick.ledSuit());
        hand.erase(card);
        s.played.insert(card);
        s.trick.add(card);
        if (s.trick.complete()) {
            const int winner = rules::trickWinner(
                s.trick, s.trumpRevealed ? std::optional(s.trump) : std::nullopt);
            if (rules::isOurSide(winner)) ours += s.trick.cards().points();
            s.trick = rules::Trick(winner);
        }
    }
    return ours;
}

}  // namespace ai
