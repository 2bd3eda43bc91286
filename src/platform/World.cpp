/*
 * Runs a world of nodes and components frame by frame and owns their memory. A frame delivers
 * input, runs pending starts and updates, resumes sequences and timed work, advances tweens, then
 * carries out queued destructions and a scene load. Callbacks may add, disable or destroy things
 * along the way, so destroyed nodes, dropped components and cancelled sequences go to holding
 * lists that sweep() frees at the end of the frame. Lists that outlast a callback pair a raw
 * pointer with a weak life token, which tells whether the target is still alive.
 */
#include "platform/World.h"

#include <algorithm>
#include <cmath>

#include "platform/Collider.h"
#include "platform/Component.h"
#include "platform/LifeToken.h"
#include "platform/Log.h"
#include "platform/Widgets.h"

namespace eng {
namespace {
// Each thread has its own current world: the simulator plays tables on several threads.
thread_local World* gCurrent = nullptr;
// Absorbs rounding in added-up times: 0.1 + 0.2 gives slightly more than 0.3 in a double, and work
// due then must still run in a frame at 0.3.
constexpr double kTimeEpsilon = 1e-9;

// Makes `w` the current world for the duration of a frame or callback.
class CurrentGuard {
  public:
    // Guards nest: each remembers the world before it, so a world driven from inside another's
    // callback hands the outer one back.
    explicit CurrentGuard(World* w) : mPrevious(gCurrent) { gCurrent = w; }
    ~CurrentGuard() { gCurrent = mPrevious; }

  private:
    World* mPrevious;
};
}  // namespace

World::World() : mPreviousCurrent(gCurrent) {
    gCurrent = this;
}

World::~World() {
    CurrentGuard guard(this);
    // Every component gets its onDisable/onDestroy, so class-wide events lose their handlers.
    auto roots = mRoots;
    for (Node* r : roots) destroyNow(*r);
    sweep();
    if (gCurrent == this) gCurrent = mPreviousCurrent;
    gCurrent = mPreviousCurrent;
}

World& World::current() {
    return *gCurrent;
}

// ---------------------------------------------------------------- scene graph

Node& World::createNode(std::string name, Node* parent) {
    auto owned = std::make_unique<Node>(*this, std::move(name));
    Node* n = owned.get();
    mNodes.emplace(n, std::move(owned));
    if (parent) {
        n->mParent = parent;
        parent->mChildren.push_back(n);
    } else {
        mRoots.push_back(n);
    }
    n->refreshActivation();
    return *n;
}

void World::detachRoot(Node& n) {
    mRoots.erase(std::remove(mRoots.begin(), mRoots.end(), &n), mRoots.end());
}
void World::addRoot(Node& n) {
    mRoots.push_back(&n);
}

Node* World::find(std::string_view name) const {
    for (Node* r : mRoots) {
        if (r->mDestroyed) continue;
        if (r->name() == name) return r;
        if (Node* d = r->findDescendant(name)) return d;
    }
    return nullptr;
}

void World::visitFrom(Node& n, const std::function<void(Node&)>& fn) {
    if (n.mDestroyed) return;
    fn(n);
    // By index: a callback may add children (visited) or destroy some (skipped).
    for (std::size_t i = 0; i < n.mChildren.size(); ++i) visitFrom(*n.mChildren[i], fn);
}

void World::visit(const std::function<void(Node&)>& fn) const {
    for (std::size_t i = 0; i < mRoots.size(); ++i) visitFrom(*mRoots[i], fn);
}

void World::visitActiveFrom(Node& n, const std::function<void(Node&)>& fn) {
    if (n.mDestroyed || !n.mActiveInHierarchy) return;
    fn(n);
    for (std::size_t i = 0; i < n.mChildren.size(); ++i) visitActiveFrom(*n.mChildren[i], fn);
}

void World::visitActive(const std::function<void(Node&)>& fn) const {
    for (std::size_t i = 0; i < mRoots.size(); ++i) visitActiveFrom(*mRoots[i], fn);
}

// ---------------------------------------------------------------- lifecycle

void World::componentAdded(Component& c) {
    if (c.mHasUpdate) mUpdaters.push_back({&c, c.mLife});
    if (c.mExactType == &typeid(Collider))
        mColliders.push_back({&c, c.mLife});  // Collider is final
    // While a scene builder runs, nothing is awoken: performSceneLoad goes through the queue
    // afterwards, so an awake() finds the whole scene built.
    if (mBuildingScene) {
        mBuildQueue.push_back({&c, c.mLife});
        return;
    }
    if (c.mNode->activeInHierarchy()) awakeAndEnable(c);
}

void World::awakeAndEnable(Component& c) {
    if (!c.mAwoken) {
        // Set before the call, so that a re-entry from awake(), say by enabling the component
        // there, does not awake it a second time.
        c.mAwoken = true;
        c.awake();
        // awake() may destroy its own component, as claimSingleton does with a duplicate under
        // DestroyAtOnce; the memory lasts until sweep(), so the flag can still be read.
        if (c.mDestroyed) return;
    }
    if (c.mEnabled && c.mNode->activeInHierarchy() && !c.mEnabledCalled) callEnable(c);
}

void World::callEnable(Component& c) {
    c.mEnabledCalled = true;
    c.onEnable();
    if (c.mStarted) return;
    // Starts are put off to runStarts. Switching a component off and on before then queues it
    // twice, and the mStarted test there ignores the second entry. Without a start() it counts as
    // started now, so runUpdates need not wait.
    if (c.mHasStart)
        mPendingStart.push_back({&c, c.mLife});
    else
        c.mStarted = true;
}

void World::callDisable(Component& c) {
    // Keeps the calls paired: a component that got no onEnable, or already had its onDisable, gets
    // none. The flag falls before the call, so a nested disable does nothing.
    if (!c.mEnabledCalled) return;
    c.mEnabledCalled = false;
    c.onDisable();
}

void World::componentEnabledChanged(Component& c) {
    if (c.mEnabled)
        awakeAndEnable(c);
    else
        callDisable(c);
}

void World::nodeActivated(Node& n, bool active) {
    activateSubtree(n, n, active);
}

// Visits the subtree whose own flags are on: exactly the nodes whose state just changed (the
// node that changed is visited whatever its own flag now says).
void World::activateSubtree(Node& node, const Node& changed, bool active) {
    if ((&node != &changed && !node.mActive) || node.mDestroyed) return;
    for (std::size_t i = 0; i < node.mComponents.size(); ++i) {
        Component& c = *node.mComponents[i];
        if (c.mDestroyed) continue;
        if (active) {
            if (!node.activeInHierarchy()) return;  // a callback switched it off again
            // Awake and enabled already, or switched off itself: nothing to call.
            if (c.mAwoken && (c.mEnabledCalled || !c.mEnabled)) continue;
            awakeAndEnable(c);
        } else if (c.mEnabledCalled) {
            callDisable(c);
        }
    }
    for (std::size_t i = 0; i < node.mChildren.size(); ++i) {
        Node& child = *node.mChildren[i];
        if (child.mActive && !child.mDestroyed) activateSubtree(child, changed, active);
    }
}

void World::scheduleDestroy(Node& n) {
    if (n.mDestroyed || n.mPendingDestroy) return;
    n.mPendingDestroy = true;
    mPendingDestroy.push_back(&n);
}

std::vector<Node*> World::takeSubtreeList() {
    // One list serves every destruction and renewal (a hand renews 32 cards); a call made
    // while another has it takes an empty one.
    std::vector<Node*> list = std::move(mSubtreeList);
    list.clear();
    return list;
}

// Works in passes: collect the subtree, unlink its top node, mark the nodes, run the callbacks,
// then move the nodes to the graveyard. Marking comes before the callbacks so that no handler
// takes a doomed node for a live one, and a nested destroyNow on one of them returns at once.
void World::destroyNow(Node& n) {
    if (n.mDestroyed) return;
    std::vector<Node*> subtree = takeSubtreeList();
    subtree.assign(1, &n);
    for (std::size_t i = 0; i < subtree.size(); ++i)  // breadth first, parents before children
        for (Node* c : subtree[i]->mChildren)
            if (!c->mDestroyed) subtree.push_back(c);
    // Unreachable from now on: no lookup finds it, no input reaches it.
    if (n.mParent) {
        auto& siblings = n.mParent->mChildren;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &n), siblings.end());
    } else {
        detachRoot(n);
    }
    for (Node* node : subtree) {
        node->mDestroyed = true;
        node->mActiveInHierarchy = false;
    }
    for (Node* node : subtree) {
        for (std::size_t i = 0; i < node->mComponents.size(); ++i) {
            Component& c = *node->mComponents[i];
            if (c.mDestroyed) continue;
            callDisable(c);
            if (c.mAwoken) c.onDestroy();
            c.mDestroyed = true;
            c.mLife.reset();
            mComponentsDied = true;
            // The component may be destroyed from inside its own running sequence, and the frame
            // of a running coroutine must not be freed, so sequences are cancelled here and freed
            // by sweep().
            for (auto& s : c.mSequences) retire(s);
            c.mSequences.clear();
            if (c.mWasSingleton) mSingletons.eraseIf([&c](const Component* s) { return s == &c; });
        }
        node->mLife.reset();
    }
    for (Node* node : subtree) {
        auto it = mNodes.find(node);
        if (it != mNodes.end()) {
            // Callers further up the stack, such as the loop in runUpdates, may still hold
            // pointers into these nodes, so the memory is kept until sweep().
            mGraveyard.push_back(std::move(it->second));
            mNodes.erase(it);
        }
    }
    mSubtreeList = std::move(subtree);
}

// Takes a subtree back to its state before awake() without rebuilding it: components that `keep`
// accepts are reset in place, the others dropped. The top node is left inactive, so the kept ones
// awake when it is next activated.
void World::renew(Node& n, const std::function<bool(const Component&)>& keep) {
    if (n.mDestroyed) return;
    n.setActive(false);  // every onDisable, as on destruction
    std::vector<Node*> subtree = takeSubtreeList();
    subtree.assign(1, &n);
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (Node* c : subtree[i]->mChildren)
            if (!c->mDestroyed) subtree.push_back(c);
    for (Node* node : subtree) {
        // A new life: whatever holds the old one (delayed calls, tweens, touches, the
        // component lists) lets go of it.
        node->mLife = newLifeToken();
        auto& components = node->mComponents;
        for (std::size_t i = 0; i < components.size();) {
            Component& c = *components[i];
            if (c.mDestroyed) {
                ++i;
                continue;
            }
            callDisable(c);
            if (c.mAwoken) c.onDestroy();
            for (auto& s : c.mSequences) retire(s);
            c.mSequences.clear();
            if (c.mWasSingleton) mSingletons.eraseIf([&c](const Component* s) { return s == &c; });
            c.mLife.reset();
            mComponentsDied = true;
            if (!keep(c)) {
                c.mDestroyed = true;
                mComponentGraveyard.push_back(std::move(components[i]));
                components.erase(components.begin() + std::ptrdiff_t(i));
                continue;
            }
            // The lifecycle starts over, with awake(), onEnable() and start() to come; the
            // component's own fields are not reset here, so its awake() must cope with what the
            // last life left.
            c.mAwoken = false;
            c.mStarted = false;
            c.mEnabledCalled = false;
            c.mIdleUntilInput = false;
            // Shares the node's reference count instead of allocating one; a weak reference to it
            // therefore expires once the node and the components sharing the count have all let
            // go.
            c.mLife = std::shared_ptr<char>(node->mLife, node->mLife.get());
            componentAdded(c);
            ++i;
        }
    }
    mSubtreeList = std::move(subtree);
}

void World::retire(SequenceHandle sequence) {
    if (!sequence) return;
    sequence->cancelled = true;
    mRetiredSequences.push_back(std::move(sequence));
}

void World::sweep() {
    // Run while a callback is still on the stack, this would free objects that callback is using,
    // hence its place as the last step of a frame.
    mGraveyard.clear();
    mComponentGraveyard.clear();
    mRetiredSequences.clear();
    if (!mComponentsDied) return;
    mComponentsDied = false;
    auto dead = [](const ComponentRef& r) { return r.life.expired(); };
    mUpdaters.erase(std::remove_if(mUpdaters.begin(), mUpdaters.end(), dead), mUpdaters.end());
    mColliders.erase(std::remove_if(mColliders.begin(), mColliders.end(), dead), mColliders.end());
}

// ---------------------------------------------------------------- frame

void World::frame(double time) {
    CurrentGuard guard(this);
    // Time never runs backwards: after a frame at 1.5, one at 1.2 has a delta of 0 and leaves the
    // frame time at 1.5. The delta is taken first, as the next line overwrites the old time.
    mDeltaTime = mFrameCount == 0 ? 0 : std::max(0.0, time - mFrameTime);
    mFrameTime = std::max(mFrameTime, time);
    mLogicalTime = mFrameTime;
    ++mFrameCount;
    // Taken before any callback runs, so a sequence that awaits nextFrame() during this frame
    // lands in the scheduler's emptied list and is not resumed again until the next one.
    mScheduler.takeNextFrame(mNextFrameWaiters);
    mInputThisFrame = mInput.hasQueued();
    mWorkCount += mNextFrameWaiters.size() + (mInputThisFrame ? 1 : 0) +
                  (mPendingStart.empty() ? 0 : 1) + (mPendingLoad.empty() ? 0 : 1);

    deliverInput();  // 1
    runStarts();     // 2
    runUpdates();    // 3
    mLogicalTime = mFrameTime;
    for (auto& w : mNextFrameWaiters) resumeSequence(w);  // 4: one-frame waits, then due work
    mNextFrameWaiters.clear();
    runDue();
    // runDue leaves the logical time at the due time of the last event it ran, which may lie
    // before the frame's.
    mLogicalTime = mFrameTime;
    mTweens.advance(mFrameTime);  // 5
    endOfFrame();                 // 6
    mInput.mBackDown = false;
    mInput.mOverlayBackDown = false;
    mInput.mKeysDown.clear();
    mInput.mKeysUp.clear();
    mInput.mPointerDown = false;
}

void World::runStarts() {
    // A start() that enables further components queues them for the next frame, as this one works
    // on the list moved out here.
    auto pending = std::move(mPendingStart);
    mPendingStart.clear();
    for (auto& ref : pending) {
        if (ref.life.expired()) continue;
        Component& c = *ref.component;
        // One disabled since it was queued is passed over with mStarted still false, so its next
        // callEnable queues it again.
        if (!c.mStarted && c.isActiveAndEnabled()) {
            c.mStarted = true;
            c.start();
        }
    }
}

void World::runUpdates() {
    // This runs for every updater every frame. Every listed component's memory lasts until the
    // end-of-frame sweep, so its flags are read before its life. An onEnable without its
    // onDisable means enabled, alive and active in the hierarchy.
    const bool input = mInputThisFrame;
    std::size_t count = mUpdaters.size();
    for (std::size_t i = 0; i < count; ++i) {
        const ComponentRef& ref = mUpdaters[i];
        Component& c = *ref.component;
        if ((c.mIdleUntilInput && !input) || !c.mStarted || !c.mEnabledCalled || ref.life.expired())
            continue;
        c.update();
        count = mUpdaters.size();  // an update may add updaters: they run too, once started
    }
}

const Scheduler::Due* World::nextDue() {
    while (const Scheduler::Due* d = mScheduler.top()) {
        // The scheduler itself drops calls and wake-ups whose target has died, but cannot judge a
        // tween's entry: a tween that was delayed again, or whose slot was reused, leaves its old
        // entry in the queue.
        if (d->kind != Scheduler::Kind::Tween || mTweens.stillDue(d->slot, d->due, d->seq))
            return d;
        mScheduler.dropTop();
    }
    return nullptr;
}

void World::runDue() {
    // Work added by a callback joins the same loop if it is due by now: in a frame at 1.5, a call
    // due at 1.2 that invokes itself again after 0.1 runs at 1.2, 1.3, 1.4 and 1.5.
    while (const Scheduler::Due* d = nextDue()) {
        if (d->due > mFrameTime + kTimeEpsilon) break;
        // Work runs at its own due time, so the same events happen at the same game times
        // whether frames are fixed steps or jumps.
        mLogicalTime = d->due;
        ++mWorkCount;
        switch (d->kind) {
            case Scheduler::Kind::Call:
                if (Scheduler::Call c = mScheduler.takeCall(); !c.owner.expired()) c.fn();
                break;
            case Scheduler::Kind::Wake:
                resumeSequence(mScheduler.takeWake());
                break;
            case Scheduler::Kind::Tween: {
                // `d` points into the queue and is not valid after dropTop, hence the copy.
                const std::uint32_t slot = d->slot;
                mScheduler.dropTop();
                mTweens.fire(slot);
                break;
            }
        }
    }
}

void World::endOfFrame() {
    // Moved out first: an onDestroy that schedules more nodes fills the emptied list, and those go
    // at the end of the next frame.
    auto doomed = std::move(mPendingDestroy);
    mPendingDestroy.clear();
    mWorkCount += doomed.size();
    for (Node* n : doomed)
        if (!n->mDestroyed) destroyNow(*n);
    if (!mPendingLoad.empty()) {
        // loadScene sets the count to 0 and loads at the end of the current frame; loadSceneAsync
        // sets 1, which is counted down here, and loads one frame later.
        if (mPendingLoadFrames <= 0) {
            // Taken and cleared before the load, so that a load requested by the new scene's
            // builder or an awake() is kept for a later frame, not wiped.
            std::string name = std::move(mPendingLoad);
            mPendingLoad.clear();
            ++mWorkCount;
            performSceneLoad(name);
        } else {
            --mPendingLoadFrames;
        }
    }
    sweep();
}

bool World::wantsFrame() const {
    return !mPendingStart.empty() || mScheduler.hasNextFrameWaiters() || mInput.hasQueued() ||
           !mPendingDestroy.empty() || !mPendingLoad.empty();
}

std::optional<double> World::nextDueTime() {
    if (const Scheduler::Due* d = nextDue()) return d->due;
    return std::nullopt;
}

// ---------------------------------------------------------------- timed work

void World::invoke(const Component& owner, Callback fn, double seconds) {
    if (owner.mDestroyed) return;
    // Counted from the logical time, not the frame's: a call running at 1.2 in a frame at 1.5 that
    // asks for 0.5 more gets 1.7, so chains do not drift with the frame rate. The sequence number
    // keeps calls of equal due time in the order they were made.
    mScheduler.addCall(owner.mLife, std::move(fn), mLogicalTime + std::max(0.0, seconds),
                       nextSeq());
}

void World::startSequence(Component& owner, Sequence sequence) {
    if (owner.mDestroyed) return;
    auto handle = sequence.release();
    if (!handle) return;
    auto state = std::make_shared<SequenceState>();
    state->handle = handle;
    handle.promise().world = this;
    // A weak reference, as the state owns the frame this promise lives in: a shared one would keep
    // both alive for good.
    handle.promise().self = state;
    auto& list = owner.mSequences;
    // A finished coroutine stays suspended at its end, so its frame lasts until its state is let
    // go; the owner's finished ones are cleared whenever it starts another.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const SequenceHandle& s) { return s->handle.done(); }),
               list.end());
    list.push_back(state);
    resumeSequence(state);
}

void World::resumeSequence(const std::weak_ptr<SequenceState>& weak) {
    // The locked pointer keeps the state and its frame alive through resume(), even if the
    // sequence destroys its own component.
    auto s = weak.lock();
    if (!s || s->cancelled || !s->handle || s->handle.done()) return;
    CurrentGuard guard(this);
    s->handle.resume();
}

TweenHandle World::tween(Node& node, TweenProperty property, Vec3 to, double duration) {
    TweenRecord r;
    r.seq = nextSeq();
    r.nodeLife = node.lifeToken();
    r.node = &node;
    r.property = property;
    r.to = to;
    r.createdAt = mLogicalTime;
    r.duration = std::max(0.0, duration);
    return mTweens.add(*this, std::move(r));
}

// ---------------------------------------------------------------- scenes

void World::registerScene(const std::string& name, SceneBuilder builder) {
    mScenes[name] = std::move(builder);
}

void World::loadScene(const std::string& name) {
    mPendingLoad = name;
    mPendingLoadFrames = 0;
}

void World::loadSceneAsync(const std::string& name) {
    mPendingLoad = name;
    mPendingLoadFrames = 1;
}

void World::loadSceneNow(const std::string& name) {
    CurrentGuard guard(this);
    performSceneLoad(name);
}

void World::performSceneLoad(const std::string& name) {
    auto it = mScenes.find(name);
    if (it == mScenes.end()) {
        Log::error("no scene named " + name);
        return;
    }
    auto roots = mRoots;
    for (Node* r : roots)
        if (!r->mPersistent) destroyNow(*r);
    mActiveScene = name;
    mView = View{};
    mBuildingScene = true;
    it->second(*this);
    mBuildingScene = false;
    // An interface root that outlives the load (the advertisements') follows the new view now,
    // not at the next frame, which a still screen may never ask for.
    for (Node* r : mRoots)
        if (r->mPersistent)
            if (auto* ui = r->getComponent<UIRoot>(); ui && ui->mStarted) ui->update();
    // Every awake/onEnable of the new scene runs before any of its starts (next frame).
    auto queue = std::move(mBuildQueue);
    mBuildQueue.clear();
    // An awake() earlier in the queue may have destroyed this component; one on an inactive node
    // is left until its node is activated.
    for (auto& ref : queue)
        if (!ref.life.expired() && ref.component->mNode->activeInHierarchy())
            awakeAndEnable(*ref.component);
    if (onSceneLoaded) onSceneLoaded(name);
}

Component* World::singleton(const std::type_info& type) const {
    Component* const* found = mSingletons.find(type);
    return found ? *found : nullptr;
}

void World::setSingleton(const std::type_info& type, Component* c) {
    if (c) {
        // Lets destroyNow and renew leave the table alone for components that were not registered:
        // each erase changes its revision and makes findSingleton look up again.
        c->mWasSingleton = true;
        mSingletons.set(type, c);
    } else {
        mSingletons.erase(type);
    }
}

// ---------------------------------------------------------------- input

Node* World::dragLayer() const {
    return mDragLayerLife.expired() ? nullptr : mDragLayer;
}

Vec2 World::screenToWorld(Vec2 px) const {
    // The view is centred on the world's origin, and y turns from down to up. On a 1440x720 screen
    // with a view height of 12, the top right pixel corner (1440, 0) becomes (12, 6). The height
    // is at least 1, so a screen without size does not divide by zero.
    const float w = float(screen().widthPx()), h = float(std::max(1, screen().heightPx()));
    const float units = mView.height;
    return {(px.x - w / 2) * units / h, (h / 2 - px.y) * units / h};
}

Vec2 World::worldToScreen(Vec2 p) const {
    const float w = float(screen().widthPx()), h = float(std::max(1, screen().heightPx()));
    const float pxPerUnit = h / mView.height;
    return {p.x * pxPerUnit + w / 2, h / 2 - p.y * pxPerUnit};
}

static bool underNode(const Node* n, const Node* ancestor) {
    for (; n; n = n->parent())
        if (n == ancestor) return true;
    return false;
}

int World::stackLayer(const Node& n) const {
    if (const Node* top = overlay(); top && underNode(&n, top)) return 2;
    if (const Node* drag = dragLayer(); drag && underNode(&n, drag)) return 1;
    return 0;
}

bool World::overlayTakesInput() const {
    const Node* top = overlay();
    if (!top) return false;
    // An overlay without an enabled collider on an active node does not claim the back key.
    for (const ComponentRef& ref : mColliders) {
        if (ref.life.expired()) continue;
        auto* c = static_cast<Collider*>(ref.component);
        if (c->enabled() && c->node().activeInHierarchy() && underNode(&c->node(), top))
            return true;
    }
    return false;
}

Collider* World::hitTest(Vec2 p) const {
    Collider* best = nullptr;
    std::pair<int, int> bestKey{};
    for (const ComponentRef& ref : mColliders) {
        // Its memory lasts until the end-of-frame sweep: the cheap flags first.
        auto* c = static_cast<Collider*>(ref.component);
        if (!c->enabled() || !c->node().activeInHierarchy() || ref.life.expired() ||
            !c->containsWorldPoint(p))
            continue;
        // On equal depth the later one wins, as it is drawn later.
        const std::pair<int, int> key{stackLayer(c->node()), c->effectiveDepth()};
        // Pairs compare by layer first: depth 0 in the drag layer, {1, 0}, beats depth 50 in the
        // ordinary scene, {0, 50}.
        if (!best || key >= bestKey) {
            best = c;
            bestKey = key;
        }
    }
    return best;
}

void World::deliverInput() {
    // Most frames bring no input: what a frame with none would leave is already there, as
    // the end of every frame clears it.
    if (!mInput.hasQueued()) return;
    // A full-screen overlay takes the back key as it takes every touch.
    const bool overlaid = mInput.mBackQueued && overlayTakesInput();
    mInput.mBackDown = mInput.mBackQueued && !overlaid;
    mInput.mOverlayBackDown = overlaid;
    mInput.mBackQueued = false;
    mInput.mKeysDown = std::move(mInput.mKeyQueue);
    mInput.mKeyQueue.clear();
    mInput.mKeysUp = std::move(mInput.mKeyUpQueue);
    mInput.mKeyUpQueue.clear();
    mInput.mPointerDown = false;
    // Events that a handler queues go into the emptied queue and wait for the next frame.
    auto events = std::move(mInput.mQueue);
    mInput.mQueue.clear();
    auto handlersOf = [](Node& n) {
        std::vector<std::pair<PointerHandler*, std::weak_ptr<void>>> out;
        for (auto& c : n.components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()))
                out.push_back({h, c->lifeToken()});
        return out;
    };
    for (const PointerEvent& e : events) {
        mInput.mCurrentTouch = e.touchId;
        const Vec2 p = screenToWorld(e.screenPx);
        if (e.phase == PointerPhase::Down) {
            mInput.mPointerDown = true;
            Collider* hit = hitTest(p);
            if (!hit) continue;
            Node& n = hit->node();
            // The press binds this touch to the node: later moves and the release go to these
            // handlers wherever the pointer is. Each is paired with its component's token, since
            // an earlier handler may destroy it.
            Capture& cap = mCaptures[e.touchId] =
                Capture{n.lifeToken(), &n, e.screenPx, handlersOf(n)};
            const auto handlers = cap.handlers;  // the press may start another capture
            for (auto& [h, life] : handlers)
                if (!life.expired()) h->onPointerPress(true);
            continue;
        }
        auto it = mCaptures.find(e.touchId);
        if (it == mCaptures.end()) continue;
        if (it->second.life.expired()) {
            mCaptures.erase(it);
            continue;
        }
        if (e.phase == PointerPhase::Move) {
            // In screen pixels, but with y turned upwards: moving from (100, 200) to (110, 190)
            // gives (10, 10).
            const Vec2 delta{e.screenPx.x - it->second.lastPx.x,
                             it->second.lastPx.y - e.screenPx.y};
            it->second.lastPx = e.screenPx;
            const auto handlers = it->second.handlers;
            for (auto& [h, life] : handlers)
                if (!life.expired()) h->onPointerDrag(delta);
        } else {
            Capture cap = std::move(it->second);
            mCaptures.erase(it);
            for (auto& [h, life] : cap.handlers)
                if (!life.expired()) h->onPointerPress(false);
            // The release handlers may have destroyed or moved the node, so the hit is tested
            // afresh: a click needs the release to be over the node that took the press.
            Collider* over = cap.life.expired() ? nullptr : hitTest(p);
            if (over && &over->node() == cap.node)
                for (auto& [h, life] : cap.handlers)
                    if (!life.expired()) h->onPointerClick();
        }
    }
    mInput.mCurrentTouch = 0;
}

}  // namespace eng
