// Every field as a little-endian 32-bit integer, lists after their length; a trick as its
// leader and cards, replayed on decoding so that it is built only through its own rules.
#include "ai/ThinkRequest.h"

namespace ai {

namespace {

class Writer {
  public:
    // Keeps the low 32 bits, lowest byte first: 258 goes out as the bytes 2, 1, 0, 0. The wide
    // parameter lets sizes and unsigned seed halves pass through with their bit pattern intact.
    void put(std::int64_t value) {
        const auto v = std::uint32_t(std::int32_t(value));
        for (int shift = 0; shift < 32; shift += 8) mBytes.push_back(char((v >> shift) & 0xff));
    }
    void putCard(rules::Card card) { put(card.index()); }
    void putSuit(std::optional<rules::Suit> suit) { put(suit ? int(*suit) : -1); }
    // The seats of the cards are not written: getTrick adds the cards in the same order to a trick
    // with the same leader.
    void putTrick(const rules::Trick& trick) {
        put(trick.leader());
        put(trick.size());
        for (int i = 0; i < trick.size(); ++i) putCard(trick[i].card);
    }
    std::string take() { return std::move(mBytes); }

  private:
    std::string mBytes;
};

// The first bad value latches mOk to false, and later reads then consume nothing and return their
// lowest allowed value. A decoder can so run straight on and test ok() once at the end, as long as
// its loops stop on failure.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : mBytes(bytes) {}
    bool ok() const { return mOk; }
    bool atEnd() const { return mAt == mBytes.size(); }
    int get(int lowest, int highest) {
        // mAt never passes the size, so the subtraction cannot wrap.
        if (!mOk || mBytes.size() - mAt < 4) return fail(lowest);
        std::uint32_t v = 0;
        // Without the cast through uint8_t, a byte of 0x80 or more could sign-extend where char is
        // signed and overwrite the higher bytes.
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(std::uint8_t(mBytes[mAt++])) << (8 * i);
        const auto value = std::int32_t(v);
        if (value < lowest || value > highest) return fail(lowest);
        return value;
    }
    rules::Card getCard() { return rules::Card::fromIndex(get(0, rules::kDeckSize - 1)); }
    std::optional<rules::Suit> getSuit() {
        const int suit = get(-1, rules::kSuits - 1);
        return suit < 0 ? std::nullopt : std::optional(rules::Suit(suit));
    }
    rules::Trick getTrick() {
        rules::Trick trick(get(0, rules::kSeats - 1));
        const int size = get(0, rules::kSeats);
        for (int i = 0; i < size && mOk; ++i) trick.add(getCard());
        return trick;
    }

  private:
    // Returning the lowest allowed value keeps casts to a card, suit or seat in range even after a
    // failure.
    int fail(int lowest) {
        mOk = false;
        return lowest;
    }
    std::string_view mBytes;
    std::size_t mAt = 0;
    bool mOk = true;
};

// Longest auction the decoder accepts; a larger count fails the whole request.
constexpr int kMostBidAnswers = 64;

}  // namespace

// The fields carry no tags, so their order here is the format: decodeThinkRequest must read them
// in exactly this order, and a change to one needs the same change in the other.
std::string encodeThinkRequest(const ThinkRequest& request) {
    Writer w;
    w.put(int(request.level));
    // put keeps only 32 bits, so the seed goes as two halves, low first: 0x100000002 is written as
    // 2, then 1.
    w.put(std::int64_t(request.seed & 0xffffffffu));
    w.put(std::int64_t(request.seed >> 32));
    const SeatView& view = request.view;
    w.put(view.seat);
    w.put(std::int64_t(view.hand.size()));
    for (rules::Card card : view.hand) w.putCard(card);
    w.putSuit(view.trump);
    const rules::PublicRecord& r = view.record;
    w.put(r.dealer);
    w.put(std::int64_t(r.auction.size()));
    for (const rules::Bid& bid : r.auction) {
        w.put(bid.seat);
        w.put(bid.amount);
    }
    w.put(r.forcedBid);
    w.put(r.bidder);
    w.put(r.bid);
    w.putSuit(r.trump);
    w.put(r.revealedBy);
    w.put(r.revealedInTrick);
    w.put(std::int64_t(r.tricks.size()));
    for (const rules::TakenTrick& taken : r.tricks) {
        w.putTrick(taken.trick);
        w.put(taken.winner);
    }
    w.putTrick(r.current);
    return w.take();
}

std::optional<ThinkRequest> decodeThinkRequest(std::string_view bytes) {
    Reader in(bytes);
    ThinkRequest request;
    request.level = Level(in.get(int(Level::Classic), int(Level::Strong)));
    // Any 32 bits are valid here. The cast to unsigned matters: a low half of 0xffffffff is read
    // as -1 and would otherwise set every high bit of the joined seed.
    const auto low = std::uint32_t(in.get(INT32_MIN, INT32_MAX));
    const auto high = std::uint32_t(in.get(INT32_MIN, INT32_MAX));
    request.seed = std::uint64_t(high) << 32 | low;
    SeatView& view = request.view;
    view.seat = in.get(0, rules::kSeats - 1);
    const int handSize = in.get(0, rules::kTricksPerHand);
    for (int i = 0; i < handSize && in.ok(); ++i) view.hand.push_back(in.getCard());
    view.trump = in.getSuit();
    rules::PublicRecord& r = view.record;
    r.dealer = in.get(0, rules::kSeats - 1);
    const int answers = in.get(0, kMostBidAnswers);
    for (int i = 0; i < answers && in.ok(); ++i) {
        rules::Bid bid;
        bid.seat = in.get(0, rules::kSeats - 1);
        bid.amount = in.get(INT32_MIN, INT32_MAX);
        r.auction.push_back(bid);
    }
    r.forcedBid = in.get(0, 1) != 0;
    r.bidder = in.get(0, rules::kSeats - 1);
    r.bid = in.get(INT32_MIN, INT32_MAX);
    r.trump = in.getSuit();
    r.revealedBy = in.get(-1, rules::kSeats - 1);
    r.revealedInTrick = in.get(-1, rules::kTricksPerHand - 1);
    const int tricks = in.get(0, rules::kTricksPerHand);
    for (int i = 0; i < tricks && in.ok(); ++i) {
        rules::TakenTrick taken;
        taken.trick = in.getTrick();
        taken.winner = in.get(0, rules::kSeats - 1);
        r.tricks.push_back(taken);
    }
    r.current = in.getTrick();
    // ok() catches short input and values out of range, atEnd() catches bytes left over.
    if (!in.ok() || !in.atEnd()) return std::nullopt;
    return request;
}

std::string encodeThinkAnswer(rules::Card card) {
    return std::string(1, char(card.index()));
}

std::optional<rules::Card> decodeThinkAnswer(std::string_view bytes) {
    if (bytes.size() != 1) return std::nullopt;
    // Read as unsigned, so that a byte of 0xff becomes 255 and is refused below instead of passing
    // as -1.
    const int index = std::uint8_t(bytes[0]);
    if (index >= rules::kDeckSize) return std::nullopt;
    return rules::Card::fromIndex(index);
}

}  // namespace ai
