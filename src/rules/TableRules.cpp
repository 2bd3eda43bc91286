/*
 * Turns a rule set into short text and reads it back. Constant tables pair the auction, dealer and
 * trump values with their spellings and serve both directions, so what describe writes,
 * parseTableRules accepts. The writer lists only the fields that differ from the original rules;
 * the reader starts from the defaults, which are those same rules, cuts the text at commas and
 * lets setOption change one field per item. A failure at any item comes back as an empty optional,
 * so a half-read rule set does not reach the caller.
 */
#include "rules/TableRules.h"

#include <array>
#include <utility>

namespace rules {

namespace {

template <typename Enum, std::size_t N>
std::optional<Enum> fromName(const std::array<std::pair<Enum, std::string_view>, N>& names,
                             std::string_view name) {
    for (const auto& [value, text] : names)
        if (text == name) return value;
    return std::nullopt;
}

// A value without a table entry yields an empty name, which parseTableRules would refuse, so a new
// enumerator needs its entry in the table too.
template <typename Enum, std::size_t N>
std::string_view nameOf(const std::array<std::pair<Enum, std::string_view>, N>& names, Enum value) {
    for (const auto& [each, text] : names)
        if (each == value) return text;
    return {};
}

constexpr std::array<std::pair<AuctionRule, std::string_view>, 2> kAuctionNames{
    {{AuctionRule::Open, "open"}, {AuctionRule::PassFinal, "pass-final"}}};
constexpr std::array<std::pair<DealerRule, std::string_view>, 2> kDealerNames{
    {{DealerRule::ThreeSeats, "three-seats"}, {DealerRule::InTurn, "in-turn"}}};
constexpr std::array<std::pair<TrumpShownRule, std::string_view>, 2> kTrumpShownNames{
    {{TrumpShownRule::Automatic, "automatic"}, {TrumpShownRule::OnRequest, "on-request"}}};

// The optional keeps "off" apart from a word that is neither switch value.
std::optional<bool> switchFromName(std::string_view name) {
    if (name == "on") return true;
    if (name == "off") return false;
    return std::nullopt;
}

// Sets one option from "name=value"; false for an unknown name or value.
bool setOption(TableRules& rules, std::string_view item) {
    // Only the first '=' splits: "pair=on=off" has the value "on=off", which is refused.
    const auto equals = item.find('=');
    if (equals == std::string_view::npos) return false;
    const auto name = item.substr(0, equals);
    const auto value = item.substr(equals + 1);
    if (name == "auction") {
        const auto rule = auctionFromName(value);
        if (rule) rules.auction = *rule;
        return rule.has_value();
    }
    if (name == "dealer") {
        const auto rule = dealerFromName(value);
        if (rule) rules.dealer = *rule;
        return rule.has_value();
    }
    if (name == "trump") {
        const auto rule = trumpShownFromName(value);
        if (rule) rules.trumpShown = *rule;
        return rule.has_value();
    }
    if (name == "pair" || name == "double") {
        const auto on = switchFromName(value);
        // The conditional picks the field itself, not a copy, so the assignment lands in `rules`.
        if (on) (name == "pair" ? rules.pair : rules.doubling) = *on;
        return on.has_value();
    }
    return false;
}

}  // namespace

std::string_view auctionName(AuctionRule rule) {
    return nameOf(kAuctionNames, rule);
}
std::string_view dealerName(DealerRule rule) {
    return nameOf(kDealerNames, rule);
}
std::string_view trumpShownName(TrumpShownRule rule) {
    return nameOf(kTrumpShownNames, rule);
}
std::optional<AuctionRule> auctionFromName(std::string_view name) {
    return fromName(kAuctionNames, name);
}
std::optional<DealerRule> dealerFromName(std::string_view name) {
    return fromName(kDealerNames, name);
}
std::optional<TrumpShownRule> trumpShownFromName(std::string_view name) {
    return fromName(kTrumpShownNames, name);
}

std::string describe(const TableRules& rules) {
    if (rules.isOriginal()) return "original";
    if (rules == TableRules::common()) return "common";
    const TableRules original = TableRules::original();
    std::string text;
    const auto add = [&](std::string_view name, std::string_view value) {
        if (!text.empty()) text += ',';
        text.append(name).append("=").append(value);
    };
    if (rules.auction != original.auction) add("auction", auctionName(rules.auction));
    if (rules.dealer != original.dealer) add("dealer", dealerName(rules.dealer));
    if (rules.pair != original.pair) add("pair", rules.pair ? "on" : "off");
    if (rules.doubling != original.doubling) add("double", rules.doubling ? "on" : "off");
    if (rules.trumpShown != original.trumpShown) add("trump", trumpShownName(rules.trumpShown));
    // Not empty here: a set equal to the original has returned above, so at least one field
    // differed. The original with both switches on gives "pair=on,double=on".
    return text;
}

std::optional<TableRules> parseTableRules(std::string_view text) {
    if (text == "original") return TableRules::original();
    if (text == "common") return TableRules::common();
    TableRules rules;
    unsigned seen = 0;
    // A name's position is its bit in `seen`. A new option must be added here, in setOption and in
    // describe.
    static constexpr std::array<std::string_view, 5> kNames{"auction", "dealer", "pair", "double",
                                                            "trump"};
    while (!text.empty()) {
        const auto comma = text.find(',');
        const auto item = text.substr(0, comma);
        // Without the npos case, comma + 1 would wrap to 0, and the last item would be read again
        // and refused as a repeat.
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        if (comma != std::string_view::npos && text.empty()) return std::nullopt;  // "a=b,"
        const auto name = item.substr(0, item.find('='));
        unsigned bit = 0;
        for (std::size_t i = 0; i < kNames.size(); ++i)
            if (kNames[i] == name) bit = 1u << i;
        // setOption comes last, so an unknown or repeated name is refused before it can change a
        // field.
        if (bit == 0 || (seen & bit) != 0 || !setOption(rules, item)) return std::nullopt;
        seen |= bit;
    }
    // Empty text skips the loop and is refused rather than read as the original rules.
    if (seen == 0) return std::nullopt;
    return rules;
}

}  // namespace rules
