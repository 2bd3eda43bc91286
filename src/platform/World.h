// The engine's world: the scene graph, the frame loop, time, timed work, tweens, scenes,
// singletons and the platform seams. Every test builds a fresh one; nothing is global.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/Audio.h"
#include "platform/Collider.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Platform.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "platform/Tween.h"
#include "platform/TypeTable.h"

namespace eng {

class Component;
class Collider;
using SceneBuilder = std::function<void(World&)>;

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world whose frame or callback is running (the last one created otherwise).
    static World& current();

    // --- scene graph ---
    Node& createNode(std::string name, Node* parent = nullptr);
    const std::vector<Node*>& roots() const { return mRoots; }
    // First active-or-not, live node with this name, depth first over all roots.
    Node* find(std::string_view name) const;
    template <class T>
    T* findComponent() const {
        T* found = nullptr;
        visit([&](Node& n) {
            if (!found) found = n.getComponent<T>();
        });
        return found;
    }
    void visit(const std::function<void(Node&)>& fn) const;
    // The same over the nodes active in the hierarchy only: an inactive subtree is skipped
    // whole.
    void visitActive(const std::function<void(Node&)>& fn) const;

    // --- frame loop (the order of one frame) ---
    // 1 input, 2 starts, 3 updates, 4 due delayed calls / sequence wake-ups / tween begins and
    // ends in due-time order, 5 tweens advance, 6 end-of-frame destruction and scene loads.
    void frame(double time);
    double time() const { return mLogicalTime; }  // game time of the running work
    double frameTime() const { return mFrameTime; }
    double deltaTime() const { return mDeltaTime; }
    std::uint64_t frameCount() const { return mFrameCount; }
    // Grows with every piece of work a frame runs besides the updates (input, starts, delayed
    // calls, sequence steps, tween events, scene loads): unchanged, nothing has happened.
    std::uint64_t workCount() const { return mWorkCount; }
    // Work that needs the next frame (a started component, a one-frame wait, queued input,
    // a pending destruction or scene load). Without it time may jump to nextDueTime().
    bool wantsFrame() const;
    std::optional<double> nextDueTime();

    // --- timed work ---
    void invoke(const Component& owner, Callback fn, double seconds);
    void startSequence(Component& owner, Sequence sequence);
    TweenHandle tween(Node& node, TweenProperty property, Vec3 to, double duration);
    TweenHandle tweenPosition(Node& n, Vec3 to, double d) {
        return tween(n, TweenProperty::Position, to, d);
    }
    TweenHandle tweenLocalPosition(Node& n, Vec3 to, double d) {
        return tween(n, TweenProperty::LocalPosition, to, d);
    }
    TweenHandle tweenRotation(Node& n, Vec3 to, double d) {
        return tween(n, TweenProperty::Rotation, to, d);
    }
    TweenHandle tweenScale(Node& n, Vec3 to, double d) {
        return tween(n, TweenProperty::Scale, to, d);
    }
    TweenHandle tweenAlpha(Node& n, float to, double d) {
        return tween(n, TweenProperty::Alpha, {to, to, to}, d);
    }
    TweenSystem& tweens() { return mTweens; }
    std::uint64_t nextSeq() { return ++mSeq; }

    // --- scenes ---
    void registerScene(const std::string& name, SceneBuilder builder);
    // At the end of this frame / at the end of the next frame ("in the background").
    void loadScene(const std::string& name);
    void loadSceneAsync(const std::string& name);
    // Builds a scene now (outside a frame): for start-up and tests.
    void loadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return mActiveScene; }
    std::function<void(const std::string&)> onSceneLoaded;  // front ends hook their layout here

    // --- singletons (one component per type, surviving scene loads) ---
    Component* singleton(const std::type_info& type) const;
    // Changes whenever a singleton is registered or forgotten (see TypeTable::revision).
    std::uint64_t singletonsRevision() const { return mSingletons.revision(); }
    void setSingleton(const std::type_info& type, Component* c);

    // --- input ---
    Input& input() { return mInput; }
    void setDragLayer(Node* layer) {
        mDragLayer = layer;
        mDragLayerLife = layer ? layer->lifeToken() : std::weak_ptr<void>{};
    }
    Node* dragLayer() const;
    // The overlay: a node whose subtree is drawn and touched above everything else, the drag
    // layer included (the full-screen advertisements). While an enabled collider in it is up,
    // it also takes the back key.
    void setOverlay(Node* overlay) {
        mOverlay = overlay;
        mOverlayLife = overlay ? overlay->lifeToken() : std::weak_ptr<void>{};
    }
    Node* overlay() const { return mOverlayLife.expired() ? nullptr : mOverlay; }
    // The stacking layer of a node's widgets and colliders: 0 for the scene, 1 for the drag
    // layer's subtree, 2 for the overlay's. Drawing and touches go by (layer, depth).
    int stackLayer(const Node& n) const;
    // Whether an enabled collider of the overlay is up (it then takes every touch).
    bool overlayTakesInput() const;
    // How the screen shows the world: the world units its height spans (2 unless a scene
    // picks a taller view, as the portrait table does) and the narrowest width/height ratio
    // the scene is laid out for (front ends letterbox a narrower window to it). Every scene
    // load starts from the default view.
    struct View {
        float height = 2;
        float narrowestAspect = 16.0f / 9.0f;
    };
    void setView(View v) { mView = v; }
    const View& view() const { return mView; }
    float viewHeight() const { return mView.height; }
    // Screen pixels (origin top-left) to world units (origin at the centre, y up, the view's
    // height).
    Vec2 screenToWorld(Vec2 px) const;
    Vec2 worldToScreen(Vec2 world) const;
    // Top-most enabled collider under a world point, or nullptr.
    Collider* hitTest(Vec2 worldPoint) const;

    // --- seams (null or fake back ends until a front end installs real ones) ---
    PreferenceStore& preferences() { return *mPreferences; }
    AudioOutput& audio() { return *mAudio; }
    LinkOpener& links() { return *mLinks; }
    Screen& screen() { return *mScreen; }
    const Screen& screen() const { return *mScreen; }
    const TextMeasurer& textMeasurer() const { return *mTextMeasurer; }
    Random& random() { return mRandom; }
    void setPreferences(PreferenceStore* s) { mPreferences = s ? s : &mDefaultPreferences; }
    void setAudio(AudioOutput* a) { mAudio = a ? a : &mDefaultAudio; }
    void setLinks(LinkOpener* l) { mLinks = l ? l : &mDefaultLinks; }
    void setScreen(Screen* s) { mScreen = s ? s : &mDefaultScreen; }
    void setTextMeasurer(const TextMeasurer* m) { mTextMeasurer = m ? m : &mDefaultMeasurer; }
    // Further seams (the ad networks) by type.
    template <class T>
    void provide(T* service) {
        mServices.set(typeid(T), service);
    }
    template <class T>
    T* service() const {
        void* const* found = mServices.find(typeid(T));
        return found ? static_cast<T*>(*found) : nullptr;
    }

    void requestQuit() { mQuitRequested = true; }
    bool quitRequested() const { return mQuitRequested; }
    // A program in a browser tab has nothing to quit to: it offers no quit at all.
    void setCanQuit(bool can) { mCanQuit = can; }
    bool canQuit() const { return mCanQuit; }

    // --- used by Node and Component ---
    void componentAdded(Component& c);
    void scheduleDestroy(Node& n);
    void destroyNow(Node& n);
    // Ends the life of a subtree as destroyNow would (it is switched off, every component
    // disabled and destroyed, and the delayed work, sequences, tweens and touches that refer
    // to it die) but keeps the nodes and the components `keep` accepts, which start over as
    // new ones (awoken and enabled again when the node is next switched on). The others are
    // removed. Lets a caller reuse objects it would otherwise destroy and build again.
    void renew(Node& n, const std::function<bool(const Component&)>& keep);
    void nodeActivated(Node& n, bool active);
    void retire(SequenceHandle sequence);
    void resumeSequence(const std::weak_ptr<SequenceState>& s);
    Scheduler& scheduler() { return mScheduler; }
    void detachRoot(Node& n);
    void addRoot(Node& n);
    void componentEnabledChanged(Component& c);

  private:
    // The kept work list for a subtree walk, emptied.
    std::vector<Node*> takeSubtreeList();
    void deliverInput();
    void runStarts();
    void runUpdates();
    // The earliest timed work still to run (stale tween begins and ends dropped), or nullptr.
    const Scheduler::Due* nextDue();
    void runDue();
    void endOfFrame();
    void performSceneLoad(const std::string& name);
    void callEnable(Component& c);
    void callDisable(Component& c);
    void awakeAndEnable(Component& c);
    void sweep();
    static void visitFrom(Node& n, const std::function<void(Node&)>& fn);
    static void visitActiveFrom(Node& n, const std::function<void(Node&)>& fn);
    void activateSubtree(Node& node, const Node& changed, bool active);

    struct Capture {
        std::weak_ptr<void> life;
        Node* node;
        Vec2 lastPx;
        std::vector<std::pair<PointerHandler*, std::weak_ptr<void>>>
            handlers;  // found at the press
    };

    std::unordered_map<const Node*, std::unique_ptr<Node>> mNodes;  // owns every live node
    std::vector<Node*> mRoots;
    std::vector<std::unique_ptr<Node>> mGraveyard;
    std::vector<std::unique_ptr<Component>> mComponentGraveyard;
    std::vector<SequenceHandle> mRetiredSequences;
    std::vector<Node*> mSubtreeList;  // destroyNow's and renew's work list, kept for its room
    struct ComponentRef {
        Component* component;
        std::weak_ptr<void> life;
    };
    std::vector<ComponentRef> mPendingStart;
    std::vector<ComponentRef> mUpdaters;   // components that define update(), in creation order
    std::vector<ComponentRef> mColliders;  // every collider, in creation order (for hit tests)
    std::vector<Node*> mPendingDestroy;
    std::vector<ComponentRef> mBuildQueue;
    bool mBuildingScene = false;
    std::map<std::string, SceneBuilder> mScenes;
    std::string mActiveScene;
    std::string mPendingLoad;
    int mPendingLoadFrames = -1;
    TypeTable<Component*> mSingletons;
    TypeTable<void*> mServices;
    std::map<int, Capture> mCaptures;
    Node* mDragLayer = nullptr;
    std::weak_ptr<void> mDragLayerLife;
    Node* mOverlay = nullptr;
    std::weak_ptr<void> mOverlayLife;

    Scheduler mScheduler;
    std::vector<std::weak_ptr<SequenceState>> mNextFrameWaiters;  // this frame's, kept for its room
    TweenSystem mTweens{mScheduler};
    Input mInput;
    Random mRandom;
    double mFrameTime = 0;
    double mLogicalTime = 0;
    double mDeltaTime = 0;
    std::uint64_t mFrameCount = 0;
    std::uint64_t mWorkCount = 0;
    std::uint64_t mSeq = 0;
    bool mInputThisFrame = false;  // the frame started with input queued
    bool mQuitRequested = false;
    bool mCanQuit = true;
    bool mComponentsDied = false;  // the component lists need compacting

    MemoryPreferenceStore mDefaultPreferences;
    RecordingAudio mDefaultAudio;
    RecordingLinkOpener mDefaultLinks;
    FakeScreen mDefaultScreen;
    EstimatingTextMeasurer mDefaultMeasurer;
    PreferenceStore* mPreferences = &mDefaultPreferences;
    AudioOutput* mAudio = &mDefaultAudio;
    LinkOpener* mLinks = &mDefaultLinks;
    Screen* mScreen = &mDefaultScreen;
    View mView;
    const TextMeasurer* mTextMeasurer = &mDefaultMeasurer;

    World* mPreviousCurrent = nullptr;
};

}  // namespace eng
