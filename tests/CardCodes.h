// Cards written as in the tests' tables: "JH" is the Jack of Hearts, "TS" the Ten of Spades,
// "7D" the Seven of Diamonds.
#pragma once
#include <initializer_list>
#include <string>

#include "rules/Card.h"
#include "rules/CardSet.h"

inline rules::Card c(const std::string& code) {
    static const std::string strengths = "78QKTA9J";
    static const std::string suits = "HSDC";
    return rules::Card(rules::Suit(suits.find(code.at(1))),
                       rules::Strength(strengths.find(code.at(0))));
}

inline rules::CardSet cardSet(std::initializer_list<const char*> codes) {
    rules::CardSet set;
    for (const char* code : codes) set.insert(c(code));
    return set;
}
