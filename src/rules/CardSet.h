// A set of cards as a 32-bit mask (bit i = the card of index i). Each suit owns one byte, so
// the strongest card of a suit is the highest bit of its byte.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "rules/Card.h"

namespace rules {

class CardSet {
  public:
    constexpr CardSet() = default;
    constexpr explicit CardSet(std::uint32_t bits) : mBits(bits) {}
    constexpr CardSet(Card card) : mBits(1u << card.index()) {}  // NOLINT: a card is a set of one

    static constexpr CardSet all() { return CardSet(0xffffffffu); }
    static constexpr CardSet ofSuit(Suit suit) {
        return CardSet(0xffu << (int(suit) * kCardsPerSuit));
    }

    constexpr std::uint32_t bits() const { return mBits; }
    constexpr bool empty() const { return mBits == 0; }
    constexpr int size() const { return std::popcount(mBits); }
    constexpr bool contains(Card card) const { return (mBits >> card.index()) & 1u; }
    constexpr void insert(Card card) { mBits |= 1u << card.index(); }
    constexpr void erase(Card card) { mBits &= ~(1u << card.index()); }

    // The cards of one suit in this set.
    constexpr CardSet inSuit(Suit suit) const { return *this & ofSuit(suit); }
    constexpr bool hasSuit(Suit suit) const { return !inSuit(suit).empty(); }
    // The card of lowest index and of highest index; the set must not be empty. Within one
    // suit these are the weakest and the strongest card.
    constexpr Card lowest() const { return Card::fromIndex(std::countr_zero(mBits)); }
    constexpr Card highest() const { return Card::fromIndex(31 - std::countl_zero(mBits)); }
    // Card points of the set.
    constexpr int points() const {
        // Per suit: Ten (bit 4) and Ace (bit 5) 1 each, Nine (bit 6) 2, Jack (bit 7) 3.
        return std::popcount(mBits & 0x30303030u) + 2 * std::popcount(mBits & 0x40404040u) +
               3 * std::popcount(mBits & 0x80808080u);
    }

    friend constexpr CardSet operator|(CardSet a, CardSet b) { return CardSet(a.mBits | b.mBits); }
    friend constexpr CardSet operator&(CardSet a, CardSet b) { return CardSet(a.mBits & b.mBits); }
    friend constexpr CardSet operator-(CardSet a, CardSet b) { return CardSet(a.mBits & ~b.mBits); }
    constexpr CardSet& operator|=(CardSet o) { return *this = *this | o; }
    constexpr CardSet& operator&=(CardSet o) { return *this = *this & o; }
    constexpr CardSet& operator-=(CardSet o) { return *this = *this - o; }
    friend constexpr bool operator==(CardSet, CardSet) = default;

    // Iterates the cards in index order (suit by suit, weakest first).
    class Iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Card;
        using difference_type = std::ptrdiff_t;
        using pointer = const Card*;
        using reference = Card;
        constexpr Iterator() = default;
        constexpr explicit Iterator(std::uint32_t bits) : mRest(bits) {}
        constexpr Card operator*() const { return Card::fromIndex(std::countr_zero(mRest)); }
        constexpr Iterator& operator++() {
            mRest &= mRest - 1;
            return *this;
        }
        constexpr Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        friend constexpr bool operator==(Iterator, Iterator) = default;

      private:
        std::uint32_t mRest = 0;
    };
    constexpr Iterator begin() const { return Iterator(mBits); }
    constexpr Iterator end() const { return Iterator(0); }

  private:
    std::uint32_t mBits = 0;
};

}  // namespace rules
