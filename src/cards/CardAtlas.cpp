// Sprite names of the card atlas.
#include "cards/CardAtlas.h"

// Builds the set of sprite names on the first call and returns that same object ever after. The
// names must agree with those CardManager composes.
const eng::Atlas& cardAtlas() {
    static const eng::Atlas atlas = [] {
        eng::Atlas a;
        a.name = "cards";
        a.spriteNames = {"front_02_1", "back5"};
        // Eight ranks in two colours give sixteen names, such as "7_black_n".
        for (const char* rank : {"7", "8", "9", "10", "jack", "queen", "king", "ace"})
            for (const char* colour : {"red", "black"})
                a.spriteNames.insert(std::string(rank) + "_" + colour + "_n");
        for (const char* centre :
             {"heart_01", "spade_01", "diamond_01", "club_01", "jack_01", "queen_01", "king_01"})
            a.spriteNames.insert(centre);
        for (const char* suit : {"heart", "spade", "diamond", "club"})
            a.spriteNames.insert(std::string("symbol_") + suit + "_1");
        return a;
    }();
    return atlas;
}
