// The rule each table option stands for (see TableRulesText.h).
#include "interaction/TableRulesText.h"

namespace settings {

namespace {

// Both ways of showing the trump share the rule of a trump played while it is hidden.
constexpr const char* kHiddenTrump =
    " A card of the trump suit played before the trump is shown counts as a trump only if the "
    "trump is shown later in that same trick.";

// The limits 15 and 28 are typed into the sentences, not read from the rules, so a change to the
// auction must be repeated here by hand. PassFinal is the one value tested for; any other is
// described as the open auction.
std::string auctionText(rules::AuctionRule rule) {
    if (rule == rules::AuctionRule::PassFinal)
        return "Auction, pass is final: a seat that passes is out of the auction for the hand. "
               "It ends when three seats have passed and the fourth holds the bid, or at a bid "
               "of 28. If the first three seats pass, the dealer is held to 15.";
    return "Auction, open: the bidding goes round until three passes in a row follow a bid, or "
           "a bid of 28; a seat that passed may bid again when its turn comes. If the first "
           "three seats pass, the dealer is held to 15.";
}

// The seat names are part of the literals, so a seat renamed elsewhere keeps its old name here
// until both sentences are edited.
std::string dealerText(rules::DealerRule rule) {
    if (rule == rules::DealerRule::InTurn)
        return "Dealer, in turn: the match's first dealer is drawn from all four seats; then the "
               "deal passes to the next seat in play order (you, Rovuzu, Riru, Zarazo) each hand.";
    return "Dealer, three seats: drawn at random from you, Zarazo and Riru each hand; Rovuzu "
           "never deals.";
}

std::string pairText(bool on) {
    // By this rule a bid of 18 drops to 16, not 14, when the bidder's side declares, and a bid of
    // 26 rises to 28, not 30, when the other side does.
    if (on)
        return "Pair, on: once the trump is shown, a seat holding its King and Queen may declare "
               "the Pair at its own turn, before playing either, once a hand, if its side has won "
               "a trick. By the bidder's side the bid drops by 4 (not below 16; a forced 15 stays "
               "15); by the other side it rises by 4 (not above 28).";
    return "Pair, off: the King and Queen of trumps together count for nothing more.";
}

std::string doubleText(bool on) {
    if (on)
        return "Double, on: after the trump is named and before the second half is dealt, the "
               "bidder's opponents in turn may double; after a double, the bidder and then its "
               "partner may redouble. The hand's game points, won or lost, count 2 or 4 times.";
    return "Double, off: a hand's game points count once.";
}

std::string trumpText(rules::TrumpShownRule rule) {
    // The std::string wrapper is needed because two C strings cannot be joined with +. The shared
    // ending starts with a space, which keeps it apart from the sentence before.
    if (rule == rules::TrumpShownRule::OnRequest)
        return std::string(
                   "Trump shown on request: a seat that cannot follow while the trump "
                   "is hidden, the bidder too, asks for it (and must then play a trump if "
                   "it holds one) or plays any card, the trump staying hidden.") +
               kHiddenTrump;
    return std::string(
               "Trump shown automatically: the trump is shown at the first seat that "
               "cannot follow suit; nobody is made to play a trump.") +
           kHiddenTrump;
}

}  // namespace

std::array<std::string, 5> ruleTexts(const rules::TableRules& rules) {
    // Position alone ties a text to its option, so a new option needs its place here, in the
    // array's size and in the order the header gives.
    return {auctionText(rules.auction), dealerText(rules.dealer), pairText(rules.pair),
            doubleText(rules.doubling), trumpText(rules.trumpShown)};
}

}  // namespace settings
