// Points are in the page's CSS pixels, as pointer events carry them; "" when there is none.
#include "web/PageProbe.h"

#include <emscripten.h>

#include <cmath>
#include <string>

#include "cards/RulesCard.h"
#include "interaction/DragDropItemEx.h"
#include "interaction/LabelEx.h"
#include "platform/Collider.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/sdl/DesktopApp.h"
#include "rules/Card.h"
#include "table/GamePlayScript.h"

namespace {

eng::sdl::DesktopApp* gApp = nullptr;
std::string gAnswer;

std::string text(eng::Vec2 worldPoint) {
    const eng::Vec2 at = gApp->windowPointOf(worldPoint);
    return std::to_string(int(std::lround(at.x))) + " " + std::to_string(int(std::lround(at.y)));
}

std::string pointOf(const eng::Node& node) {
    const eng::Vec3 p = node.position();
    return text({p.x, p.y});
}

// A point where a touch reaches `node` itself and no other control drawn over it (the cards of
// a hand overlap), looked for along its middle; its centre when there is none.
std::string reachablePointOf(const eng::Node& node) {
    const auto* collider = node.getComponent<eng::Collider>();
    if (!collider) return pointOf(node);
    const eng::Rect box = collider->worldBounds();
    for (int i = 1; i < 20; ++i) {
        const eng::Vec2 p{box.x + box.w * float(i) / 20, box.y + box.h / 2};
        const eng::Collider* top = gApp->world().hitTest(p);
        if (top && &top->node() == &node) return text(p);
    }
    return pointOf(node);
}

}  // namespace

void probeApp(eng::sdl::DesktopApp* app) {
    gApp = app;
}

// "x y" of the active node called `name`.
extern "C" EMSCRIPTEN_KEEPALIVE const char* twentynineWhere(const char* name) {
    gAnswer.clear();
    if (!gApp) return "";
    if (eng::Node* n = gApp->world().find(name); n && n->activeInHierarchy()) gAnswer = pointOf(*n);
    return gAnswer.c_str();
}

// "x y;x y;..." of the cards in your hand that you may play now.
extern "C" EMSCRIPTEN_KEEPALIVE const char* twentyninePlayableCards() {
    gAnswer.clear();
    if (!gApp) return "";
    gApp->world().visit([](eng::Node& n) {
        auto* drag = n.getComponent<DragDropItemEx>();
        if (!drag || !drag->mIsActive || !n.activeInHierarchy()) return;
        gAnswer += (gAnswer.empty() ? "" : ";") + reachablePointOf(n);
    });
    return gAnswer.c_str();
}

// The text of the label on the node called `name` (or on its child "note").
extern "C" EMSCRIPTEN_KEEPALIVE const char* twentynineText(const char* name) {
    gAnswer.clear();
    if (!gApp) return "";
    eng::Node* n = gApp->world().find(name);
    for (int i = 0; n && i < 2; ++i) {
        if (auto* label = n->getComponent<eng::Label>()) return (gAnswer = label->text()).c_str();
        if (auto* label = n->getComponent<LabelEx>()) return (gAnswer = label->text).c_str();
        n = n->findDescendant("note");
    }
    return "";
}

// The names of the cards in your hand ("Jack of Hearts,Seven of Clubs"), at the table.
extern "C" EMSCRIPTEN_KEEPALIVE const char* twentynineHand() {
    gAnswer.clear();
    GamePlayScript* table = gApp ? gApp->world().findComponent<GamePlayScript>() : nullptr;
    if (!table) return "";
    for (eng::Node* card : table->player(0).getCards())
        gAnswer += (gAnswer.empty() ? "" : ",") + rules::cardName(rulesCard(card));
    return gAnswer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* twentynineScene() {
    gAnswer = gApp ? gApp->world().activeSceneName() : "";
    return gAnswer.c_str();
}
