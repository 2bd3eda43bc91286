// The rule set a match is played under: the original rules, or the options players know
// beside them. Every rule question that depends on an option is answered once, for the table,
// the computer levels and the checks, in rules/Rulings.h.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace rules {

// How the auction goes round.
enum class AuctionRule {
    Open,       // a seat that passed may bid again; three passes in a row after a bid end it
    PassFinal,  // a seat that passed is out of the auction for that hand
};

// Who deals each hand.
enum class DealerRule {
    ThreeSeats,  // drawn at random from seats 0..2 each hand
    InTurn,      // the match's first dealer drawn from all four seats, then the next in play order
};

// When a hidden trump is shown.
enum class TrumpShownRule {
    Automatic,  // at the first seat that cannot follow
    OnRequest,  // a seat that cannot follow chooses to ask for it or to play on
};

struct TableRules {
    AuctionRule auction = AuctionRule::Open;
    DealerRule dealer = DealerRule::ThreeSeats;
    bool pair = false;      // the King and Queen of trumps may be declared
    bool doubling = false;  // the bidder's opponents may double, the bidder's side redouble
    TrumpShownRule trumpShown = TrumpShownRule::Automatic;

    static constexpr TableRules original() { return {}; }
    static constexpr TableRules common() {
        return {AuctionRule::PassFinal, DealerRule::InTurn, true, true, TrumpShownRule::OnRequest};
    }
    constexpr bool isOriginal() const { return *this == original(); }

    friend constexpr bool operator==(const TableRules&, const TableRules&) = default;
};

// The option names and their values as the command line, the files and the records spell
// them: "auction" open|pass-final, "dealer" three-seats|in-turn, "pair" off|on, "double"
// off|on, "trump" automatic|on-request.
std::string_view auctionName(AuctionRule rule);
std::string_view dealerName(DealerRule rule);
std::string_view trumpShownName(TrumpShownRule rule);
std::optional<AuctionRule> auctionFromName(std::string_view name);
std::optional<DealerRule> dealerFromName(std::string_view name);
std::optional<TrumpShownRule> trumpShownFromName(std::string_view name);

// "original", "common", or the options that differ from the original as a comma-separated
// list of name=value ("auction=pass-final,pair=on"); the original rules are "original".
std::string describe(const TableRules& rules);
// Reads "original", "common", or a list of name=value, each option at most once, the rest
// original. Empty when the text names an unknown option or value.
std::optional<TableRules> parseTableRules(std::string_view text);

}  // namespace rules
