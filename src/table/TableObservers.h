// Several listeners to the table as one: each step goes to every listener in the order added.
#pragma once
#include <string>
#include <vector>

#include "table/TableObserver.h"

// Passes every call it receives on to a list of observers, so that the table can report to one
// object while several listen. Each override loops over the same list, in order, with the
// arguments unchanged. An event added to TableObserver needs an override here as well, or the base
// class's empty body swallows it and no listener hears of it. Listeners run one after another
// within the call, so a later one sees whatever an earlier one changed.
class TableObservers : public TableObserver {
  public:
    // The observer is not owned and must outlive its use here, as nothing removes it. Adding the
    // same one twice makes it hear each step twice.
    void add(TableObserver& observer) { mObservers.push_back(&observer); }
    // Puts the observer ahead of those already there; of two added this way, the later one hears
    // first.
    void addFirst(TableObserver& observer) { mObservers.insert(mObservers.begin(), &observer); }

    void onDeckReady(GamePlayScript& t) override {
        for (auto* o : mObservers) o->onDeckReady(t);
    }
    void onDealer(GamePlayScript& t, int seat) override {
        for (auto* o : mObservers) o->onDealer(t, seat);
    }
    void onHalfDealt(GamePlayScript& t, bool first) override {
        for (auto* o : mObservers) o->onHalfDealt(t, first);
    }
    void onBid(GamePlayScript& t, int seat, int amount) override {
        for (auto* o : mObservers) o->onBid(t, seat, amount);
    }
    void onTurn(GamePlayScript& t, int seat) override {
        for (auto* o : mObservers) o->onTurn(t, seat);
    }
    void onAuctionWon(GamePlayScript& t, int seat) override {
        for (auto* o : mObservers) o->onAuctionWon(t, seat);
    }
    void onForcedBid(GamePlayScript& t, int seat) override {
        for (auto* o : mObservers) o->onForcedBid(t, seat);
    }
    void onTrumpRevealed(GamePlayScript& t, int seat) override {
        for (auto* o : mObservers) o->onTrumpRevealed(t, seat);
    }
    void onDoubled(GamePlayScript& t, int seat) override {
        for (auto* o : mObservers) o->onDoubled(t, seat);
    }
    void onPairDeclared(GamePlayScript& t, int seat) override {
        for (auto* o : mObservers) o->onPairDeclared(t, seat);
    }
    void onCardCounted(GamePlayScript& t, int seat, eng::Node* card) override {
        for (auto* o : mObservers) o->onCardCounted(t, seat, card);
    }
    void onTrickTaken(GamePlayScript& t, int winner) override {
        for (auto* o : mObservers) o->onTrickTaken(t, winner);
    }
    void onHandScored(GamePlayScript& t, const std::string& result) override {
        for (auto* o : mObservers) o->onHandScored(t, result);
    }
    void onMatchLeft(GamePlayScript& t) override {
        for (auto* o : mObservers) o->onMatchLeft(t);
    }
    void onMatchResumed(GamePlayScript& t, const SavedMatch& saved) override {
        for (auto* o : mObservers) o->onMatchResumed(t, saved);
    }
    void onNotification(GamePlayScript& t, const std::string& text) override {
        for (auto* o : mObservers) o->onNotification(t, text);
    }
    void onSound(GamePlayScript& t, int index) override {
        for (auto* o : mObservers) o->onSound(t, index);
    }

  private:
    // Must not grow while a step is being passed on: adding a listener from inside a callback
    // could invalidate the running loop's iterators.
    std::vector<TableObserver*> mObservers;
};
