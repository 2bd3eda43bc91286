// The rule each table option stands for (see TableRulesText.h).
#include "interaction/TableRulesText.h"

namespace settings {

namespace {

std::string auctionText(rules::AuctionRule rule) {
    if (rule == rules::AuctionRule::PassFinal)
        return "Auction, pass is final: a seat that passes may not bid again in that hand; the "
               "auction ends when the other three have passed after a bid, or at 28. If nobody "
               "bids, the dealer is held to 15.";
    return "Auction, open: a seat that passed may bid again; three passes in a row after a bid "
           "end the auction. If nobody bids, the dealer is held to 15.";
}

std::string dealerText(rules::DealerRule rule) {
    if (rule == rules::DealerRule::InTurn)
        return "Dealer, in turn: the match's first dealer is drawn from all four seats, then the "
               "deal passes to the next seat in play order each hand.";
    return "Dealer, three seats: drawn at random from you, Zarazo and Riru each hand; Rovuzu "
           "never deals.";
}

std::string pairText(bool on) {
    if (on)
        return "Pair, on: once the trump is shown, a seat holding its King and Queen may declare "
               "the Pair at its own turn, before playing either, once a hand, if its side has won "
               "a trick. By the bidder's side the bid drops by 4 (not below 16); by the other "
               "side it rises by 4 (not above 28).";
    return "Pair, off: the King and Queen of trumps together count for nothing more.";
}

std::string doubleText(bool on) {
    if (on)
        return "Double, on: after the trump is named and before the second half is dealt, each "
               "opponent of the bidder in turn may double; if doubled, each seat of the bidder's "
               "side in turn may redouble. The hand's game points, won or lost, count 2 or 4 "
               "times.";
    return "Double, off: a hand's game points count once.";
}

std::string trumpText(rules::TrumpShownRule rule) {
    if (rule == rules::TrumpShownRule::OnRequest)
        return "Trump shown on request: a seat that cannot follow while the trump is hidden, the "
               "bidder too, asks for it (and must then play a trump if it holds one) or plays any "
               "card. A trump played before the trump is shown counts as a trump only if it is "
               "shown later in that same trick.";
    return "Trump shown automatically: the trump is shown at the first seat that cannot follow "
           "suit.";
}

}  // namespace

std::array<std::string, 5> ruleTexts(const rules::TableRules& rules) {
    return {auctionText(rules.auction), dealerText(rules.dealer), pairText(rules.pair),
            doubleText(rules.doubling), trumpText(rules.trumpShown)};
}

}  // namespace settings
