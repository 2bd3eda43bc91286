// Name look-up of every picture: card atlas, UI atlas and image resources.
#include "art/Art.h"

#include <cctype>
#include <set>

#include "cards/CardAtlas.h"
#include "interaction/UiAtlas.h"

namespace eng::art {

namespace {

// The order must match the Suit enum in Art.h, because suitFromText casts the index found here
// straight to a Suit.
const char* const kSuits[4] = {"heart", "spade", "diamond", "club"};

// Leaves `out` untouched when the text is no suit, so callers may read it only after a true
// result.
bool suitFromText(const std::string& s, Suit& out) {
    for (int i = 0; i < 4; ++i)
        if (s == kSuits[i]) {
            out = Suit(i);
            return true;
        }
    return false;
}

// Only the four named ranks become letters; other text passes through, so "10" stays "10".
std::string indexText(const std::string& rank) {
    if (rank == "jack") return "J";
    if (rank == "queen") return "Q";
    if (rank == "king") return "K";
    if (rank == "ace") return "A";
    return rank;
}

// The atlases' sprites and the image resources the scenes show.
std::vector<std::string> buildNames() {
    std::vector<std::string> n(cardAtlas().spriteNames.begin(), cardAtlas().spriteNames.end());
    n.insert(n.end(), uiAtlas().spriteNames.begin(), uiAtlas().spriteNames.end());
    for (const char* s : kSuits) n.push_back(std::string("suits/") + s);
    for (const char* i : {"cards/highlight", "cards/overlay", "cards/deck"}) n.push_back(i);
    return n;
}

}  // namespace

const std::vector<std::string>& ArtPainter::names() {
    static const std::vector<std::string> all = buildNames();
    return all;
}

// The set is built once from names(), so later look-ups need not scan the whole vector.
bool ArtPainter::knows(const std::string& name) {
    static const std::set<std::string> all(names().begin(), names().end());
    return all.count(name) != 0;
}

bool ArtPainter::isFlat(const std::string& name) {
    return name == "white" || name == "dim";
}

bool ArtPainter::paint(const std::string& name, Canvas& canvas) {
    // The patterns in paintCard accept more names than the list holds, so unlisted names are
    // turned away before any pattern is tried.
    if (!knows(name)) return false;
    // paintCard returns false only before drawing anything, so paintUi then starts on an untouched
    // canvas.
    return paintCard(name, canvas) || paintUi(name, canvas);
}

bool ArtPainter::paintCard(const std::string& name, Canvas& c) {
    Suit suit{};
    if (name == "front_02_1") {
        paintCardFront(c);
    } else if (name == "back5") {
        paintCardBack(c, mGlyphs);
    } else if (name == "jack_01" || name == "queen_01" || name == "king_01") {
        paintCourt(c, mGlyphs, char(std::toupper(name[0])));
    } else if (name.size() > 3 && name.compare(name.size() - 3, 3, "_01") == 0 &&
               suitFromText(name.substr(0, name.size() - 3), suit)) {
        paintSuitSymbol(c, suit, 0.04f, true);
    } else if (name.rfind("symbol_", 0) == 0 && name.size() > 9 &&
               suitFromText(name.substr(7, name.size() - 9), suit)) {
        // The name is cut by length: seven characters of "symbol_" in front and two at the end,
        // whatever those two are.
        paintSuitSymbol(c, suit, 0.02f, false);
    } else if (name.rfind("suits/", 0) == 0 && suitFromText(name.substr(6), suit)) {
        paintSuitPicture(c, suit);
    } else if (name.size() > 2 && name.compare(name.size() - 2, 2, "_n") == 0) {
        // "10_red_n" loses its ending to give "10_red", and the last underscore splits that into
        // rank "10" and colour "red". A colour other than "red" is passed on as not red.
        std::string body = name.substr(0, name.size() - 2);
        auto us = body.rfind('_');
        if (us == std::string::npos) return false;
        paintIndex(c, mGlyphs, indexText(body.substr(0, us)), body.substr(us + 1) == "red");
    } else if (name == "cards/highlight") {
        paintHighlight(c);
    } else if (name == "cards/overlay") {
        paintOverlay(c);
    } else if (name == "cards/deck") {
        paintDeck(c, mGlyphs);
    } else {
        return false;
    }
    return true;
}

}  // namespace eng::art
