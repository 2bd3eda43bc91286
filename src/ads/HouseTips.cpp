// Rules tips shown by the house ads in place of advertising.
#include "ads/HouseTips.h"

// Supplies fixed rules texts from two tables, each built on its first call and kept until the
// program ends, so the returned references stay valid. The texts must agree with one another: four
// Jacks at 3, four Nines at 2 and eight Aces and Tens at 1 make the 28 points they quote.
const std::vector<std::string>& houseBannerTips() {
    static const std::vector<std::string> tips = {
        "Tip: the Jack is the highest card of a suit",  "Tip: the Nine ranks just below the Jack",
        "Tip: Jacks 3, Nines 2, Aces and Tens 1",       "Tip: bids run from 15 up to 28",
        "Tip: you must follow the suit led if you can", "Tip: your partner sits opposite you",
        "Tip: the trump stays hidden until needed",     "Tip: take all 28 points to score two",
    };
    return tips;
}

// Each inner list is one tip with one string per row; the panel builder numbers its row nodes from
// 0 and shrinks a row wider than 620.
const std::vector<std::vector<std::string>>& housePanelTips() {
    static const std::vector<std::vector<std::string>> tips = {
        {"Within a suit the cards rank", "Jack, Nine, Ace, Ten, King, Queen, Eight, Seven."},
        {"The pack holds 28 card points:", "each Jack 3, each Nine 2, each Ace and Ten 1."},
        {"The highest bidder names the trump,", "which stays hidden until a seat cannot follow."},
        {"Cannot follow suit? The trump is revealed", "before you play, but you need not trump."},
        {"Your side scores a game point when it takes",
         "at least its bid, and two when it takes all 28."},
        {"The match ends once either side's score", "goes beyond five points either way."},
        {"Nobody bid? The dealer is held", "to the lowest bid of 15."},
    };
    return tips;
}
