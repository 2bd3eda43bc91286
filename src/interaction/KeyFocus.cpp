// Keyboard play of a scene (see KeyFocus.h).
#include "interaction/KeyFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "interaction/UiParts.h"
#include "platform/Button.h"
#include "platform/Collider.h"
#include "platform/Node.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace {
// Targets whose centres lie closer than this in height share a row (world units).
constexpr float kRowTolerance = 0.06f;

eng::Vec2 centreOf(const eng::Node& node) {
    if (const auto* c = node.getComponent<eng::Collider>()) {
        const eng::Rect b = c->worldBounds();
        return {b.x + b.w / 2, b.y + b.h / 2};
    }
    const eng::Vec3 p = node.position();
    return {p.x, p.y};
}

int depthOf(const eng::Node& node) {
    const auto* w = node.getComponent<eng::Widget>();
    return w ? w->depth : 0;
}

bool readingOrder(const KeyFocus::Target& a, const KeyFocus::Target& b) {
    const eng::Vec2 pa = centreOf(*a.node), pb = centreOf(*b.node);
    if (std::fabs(pa.y - pb.y) > kRowTolerance) return pa.y > pb.y;
    return pa.x < pb.x;
}
}  // namespace

struct KeyFocus::Pick {
    std::vector<Target> targets;  // reading order
    int main = -1;                // what Enter presses with nothing focused
    bool modal = false;
    bool hasExtras = false;
    int indexOf(const eng::Node* node) const {
        for (int i = 0; i < int(targets.size()); ++i)
            if (targets[std::size_t(i)].node == node) return i;
        return -1;
    }
};

void KeyFocus::start() {
    mRing = &world().createNode("FocusRing");
    mRingSprite = &addSprite(*mRing, "focus", {1, 1}, 0);
    mRing->setActive(false);
}

KeyFocus::Pick KeyFocus::collect() const {
    std::vector<Target> base, modal;
    world().visitActive([&](eng::Node& n) {
        // Most nodes have no touch area: that test first, it is the cheapest.
        auto* area = n.getComponent<eng::Collider>();
        if (!area || !area->enabled()) return;
        auto* button = n.getComponent<eng::Button>();
        if (!button || !button->isActiveAndEnabled()) return;
        // Only what a tap on its middle would reach: a veil or a crossed-out value is not.
        if (world().hitTest(centreOf(n)) != area) return;
        Target t{&n, [button] { button->click(); }, depthOf(n) + 5, std::nullopt};
        (n.parent() == mBaseParent ? base : modal).push_back(std::move(t));
    });
    Pick pick;
    pick.modal = !modal.empty();
    if (pick.modal) {
        // A dialog is open: the keys stay in it; Enter takes its first open choice of the
        // top-most layer.
        int top = std::numeric_limits<int>::min();
        for (const Target& t : modal) top = std::max(top, depthOf(*t.node));
        std::sort(modal.begin(), modal.end(), readingOrder);
        pick.targets = std::move(modal);
        for (int i = 0; i < int(pick.targets.size()); ++i) {
            eng::Node& n = *pick.targets[std::size_t(i)].node;
            if (n.getComponent<eng::Button>()->focusFirst) {
                pick.main = i;
                break;
            }
            if (depthOf(n) == top && pick.main < 0) pick.main = i;
        }
        return pick;
    }
    std::vector<Target> extras = extraTargets ? extraTargets() : std::vector<Target>{};
    pick.hasExtras = !extras.empty();
    eng::Node* firstExtra = extras.empty() ? nullptr : extras.front().node;
    pick.targets = std::move(base);
    for (Target& t : extras) pick.targets.push_back(std::move(t));
    std::sort(pick.targets.begin(), pick.targets.end(), readingOrder);
    for (int i = 0; i < int(pick.targets.size()); ++i) {
        const Target& t = pick.targets[std::size_t(i)];
        if (!mMainButton.empty() && t.node->name() == mMainButton) pick.main = i;
    }
    if (pick.main < 0 && firstExtra) pick.main = pick.indexOf(firstExtra);
    return pick;
}

eng::Node* KeyFocus::focused() const {
    if (!mSettled) {
        auto* self = const_cast<KeyFocus*>(this);
        self->settle(collect());
        self->idleUntilInput(false);  // the next frame lets the settled focus go again
    }
    return current();
}

eng::Node* KeyFocus::current() const {
    return mFocusedLife.expired() ? nullptr : mFocused;
}

bool KeyFocus::ringShown() const {
    return mRing && mRing->activeSelf();
}

void KeyFocus::focus(eng::Node* node) {
    mFocused = node;
    mFocusedLife = node ? node->lifeToken() : std::weak_ptr<void>{};
}

void KeyFocus::update() {
    eng::Input& input = world().input();
    if (input.pointerWentDown()) mKeyUsed = false;
    // Until a key is used nothing here shows: finding the targets, a walk over the whole
    // scene, waits until a key comes or someone asks what is focused (the simulator never).
    if (!mKeyUsed && input.keysDown().empty()) {
        mSettled = false;
        if (mRing && mRing->activeSelf()) mRing->setActive(false);
        // The next frames would find the same until a key comes or someone asks.
        idleUntilInput(true);
        return;
    }
    idleUntilInput(false);
    Pick pick = collect();
    settle(pick);
    for (const eng::KeyPress& key : input.keysDown()) {
        mKeyUsed = true;
        if (onKey && onKey(key)) {
            pick = collect();
            continue;
        }
        handle(key, pick);
        pick = collect();
        if (pick.indexOf(current()) < 0)
            focus(pick.main >= 0 ? pick.targets[std::size_t(pick.main)].node : nullptr);
    }
    placeRing(pick);
}

void KeyFocus::settle(const Pick& pick) {
    // A dialog that opens or closes, or the user's turn coming round, starts the focus on
    // the natural choice again.
    if (pick.modal != mWasModal || (pick.hasExtras && !mHadExtras) || pick.indexOf(current()) < 0)
        focus(pick.main >= 0 ? pick.targets[std::size_t(pick.main)].node : nullptr);
    mWasModal = pick.modal;
    mHadExtras = pick.hasExtras;
    mSettled = true;
}

void KeyFocus::handle(const eng::KeyPress& key, const Pick& pick) {
    switch (key.key) {
        case eng::Key::Enter:
        case eng::Key::Space: {
            const int i = pick.indexOf(current());
            const int chosen = i >= 0 ? i : pick.main;
            if (chosen < 0) return;
            // Copied: pressing may rebuild what the pick refers to.
            const std::function<void()> activate = pick.targets[std::size_t(chosen)].activate;
            if (activate) activate();
            return;
        }
        case eng::Key::Tab:
        case eng::Key::BackTab: {
            if (pick.targets.empty()) return;
            const int n = int(pick.targets.size());
            const int i = pick.indexOf(current());
            const int step = key.key == eng::Key::Tab ? 1 : n - 1;
            const int next = i < 0 ? (pick.main >= 0 ? pick.main : 0) : (i + step) % n;
            focus(pick.targets[std::size_t(next)].node);
            return;
        }
        case eng::Key::Left:
        case eng::Key::Right:
        case eng::Key::Up:
        case eng::Key::Down:
            move(key, pick);
            return;
        default:
            return;
    }
}

void KeyFocus::move(const eng::KeyPress& key, const Pick& pick) {
    if (pick.targets.empty()) return;
    const int i = pick.indexOf(current());
    if (i < 0) {
        // The first arrow shows where the focus is before moving it.
        focus(pick.targets[std::size_t(pick.main >= 0 ? pick.main : 0)].node);
        return;
    }
    const eng::Vec2 from = centreOf(*pick.targets[std::size_t(i)].node);
    const bool sideways = key.key == eng::Key::Left || key.key == eng::Key::Right;
    const float sign = (key.key == eng::Key::Right || key.key == eng::Key::Up) ? 1.0f : -1.0f;
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    int wrap = -1;
    float wrapAlong = 0;
    for (int j = 0; j < int(pick.targets.size()); ++j) {
        if (j == i) continue;
        const eng::Vec2 to = centreOf(*pick.targets[std::size_t(j)].node);
        const float dx = to.x - from.x, dy = to.y - from.y;
        const float along = (sideways ? dx : dy) * sign;
        const float across = std::fabs(sideways ? dy : dx);
        if (sideways && across > kRowTolerance) continue;  // left and right stay in the row
        if (along > 1e-4f) {
            const float score = along + 2 * across;
            if (score < bestScore) {
                bestScore = score;
                best = j;
            }
        } else if (sideways && -along > wrapAlong) {
            // Past the end of a row the focus comes round to its other end.
            wrapAlong = -along;
            wrap = j;
        }
    }
    if (best < 0) best = wrap;
    if (best >= 0) focus(pick.targets[std::size_t(best)].node);
}

void KeyFocus::placeRing(const Pick& pick) {
    if (!mRing) return;
    const int i = pick.indexOf(current());
    if (!mKeyUsed || i < 0) {
        mRing->setActive(false);
        return;
    }
    const Target& t = pick.targets[std::size_t(i)];
    const auto* area = t.node->getComponent<eng::Collider>();
    if (!area) {
        mRing->setActive(false);
        return;
    }
    const eng::Rect b = t.frame ? *t.frame : area->worldBounds();
    mRing->setPosition({b.x + b.w / 2, b.y + b.h / 2, 0});
    mRingSprite->size = {b.w + 2 * kRingMargin, b.h + 2 * kRingMargin};
    mRingSprite->depth = t.ringDepth;
    mRing->setActive(true);
}
