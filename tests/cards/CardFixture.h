// Test helper: a fresh world that makes bare card objects from short codes like "JH", "TD".
#pragma once
#include <string>
#include <vector>

#include "cards/Card.h"
#include "cards/CardObject.h"
#include "platform/World.h"

class CardFactory {
  public:
    // Rank letter (A 7 8 9 T J Q K) then suit letter (H S D C).
    eng::Node* make(const std::string& code) {
        Card::RANK rank = Card::RANK::Ace;
        switch (code.at(0)) {
            case 'A':
                rank = Card::RANK::Ace;
                break;
            case '7':
                rank = Card::RANK::Seven;
                break;
            case '8':
                rank = Card::RANK::Eight;
                break;
            case '9':
                rank = Card::RANK::Nine;
                break;
            case 'T':
                rank = Card::RANK::Ten;
                break;
            case 'J':
                rank = Card::RANK::Jack;
                break;
            case 'Q':
                rank = Card::RANK::Queen;
                break;
            case 'K':
                rank = Card::RANK::King;
                break;
        }
        Card::SUIT suit = Card::SUIT::Heart;
        switch (code.at(1)) {
            case 'H':
                suit = Card::SUIT::Heart;
                break;
            case 'S':
                suit = Card::SUIT::Spade;
                break;
            case 'D':
                suit = Card::SUIT::Diamond;
                break;
            case 'C':
                suit = Card::SUIT::Club;
                break;
        }
        eng::Node& node = world.createNode(code);
        Card& card = node.addComponent<Card>();
        card.setSuit(suit);
        card.setRank(rank);
        card.setRank29(Card::getRank29Value(rank));
        return &node;
    }
    CardList hand(const std::vector<std::string>& codes) {
        CardList list;
        for (const auto& c : codes) list.push_back(make(c));
        return list;
    }
    eng::World world;
};

// The codes (node names) of a card list, for readable assertions.
inline std::vector<std::string> codesOf(const CardList& cards) {
    std::vector<std::string> out;
    for (eng::Node* c : cards) out.push_back(c ? c->name() : "-");
    return out;
}
