// A listener to the table's steps, for the hand history, invariant checks and tests.
// Provided to the world as a service (world.provide<TableObserver>); the table looks it up.
#pragma once
#include <cstdint>
#include <string>

#include "cards/Card.h"
#include "cards/CardObject.h"

class GamePlayScript;
struct SavedMatch;

class TableObserver {
  public:
    virtual ~TableObserver() = default;
    // The shuffled deck is ready; the hand starts.
    virtual void onDeckReady(GamePlayScript&) {}
    virtual void onDealer(GamePlayScript&, int /*seat*/) {}
    // A half of the deal has been given out (first = true for the first half).
    virtual void onHalfDealt(GamePlayScript&, bool /*first*/) {}
    // An answer in the auction (0 = pass).
    virtual void onBid(GamePlayScript&, int /*seat*/, int /*amount*/) {}
    // A seat is to bid or to play now.
    virtual void onTurn(GamePlayScript&, int /*seat*/) {}
    // The auction is over and its winner known (mHighestBidder, mCurrentBid), as its result is
    // told and before the trump choice.
    virtual void onAuctionWon(GamePlayScript&, int /*seat*/) {}
    // Nobody bid: the dealer is held to 15.
    virtual void onForcedBid(GamePlayScript&, int /*seat*/) {}
    // A seat could not follow while the trump was hidden (and asked for it, when the rules
    // show it only on request).
    virtual void onTrumpRevealed(GamePlayScript&, int /*seat*/) {}
    // A seat doubled or redoubled (the record's doubles hold it already).
    virtual void onDoubled(GamePlayScript&, int /*seat*/) {}
    // A seat declared the Pair at its turn (the record's pair and mCurrentBid hold it).
    virtual void onPairDeclared(GamePlayScript&, int /*seat*/) {}
    // A card counts in the trick (the user's on dropping, a computer's on landing).
    virtual void onCardCounted(GamePlayScript&, int /*seat*/, eng::Node* /*card*/) {}
    // A complete trick has been handed to its winner (mPlayerToCardMap still holds it).
    virtual void onTrickTaken(GamePlayScript&, int /*winner*/) {}
    // The hand has been scored; result is the game-over text or "".
    virtual void onHandScored(GamePlayScript&, const std::string& /*result*/) {}
    // The user leaves the table in the middle of a match (the quit dialog's Yes).
    virtual void onMatchLeft(GamePlayScript&) {}
    // A saved match has been taken up: the table stands as it stood when it was saved.
    virtual void onMatchResumed(GamePlayScript&, const SavedMatch&) {}
    virtual void onNotification(GamePlayScript&, const std::string& /*text*/) {}
    virtual void onSound(GamePlayScript&, int /*index*/) {}
};
