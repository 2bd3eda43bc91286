// A named scene object: parent, children, active flag, local transform and its components.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Vec.h"

namespace eng {

class Component;
class World;

// 2D affine transform of the table plane (z is carried along, never projected).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a*x + c*y + tx; y' = b*x + d*y + ty
    Affine operator*(const Affine& o) const;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine inverse() const;
};

class Node {
  public:
    Node(World& world, std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    World& world() const { return mWorld; }
    const std::string& name() const { return mName; }
    void setName(std::string name) { mName = std::move(name); }

    // --- hierarchy ---
    Node* parent() const { return mParent; }
    const std::vector<Node*>& children() const { return mChildren; }
    // Creates a new child node (active) under this one.
    Node& createChild(std::string name);
    // Moves this node under newParent (nullptr: the scene root). With keepWorld the world
    // position, rotation and scale stay as they were.
    void setParent(Node* newParent, bool keepWorld = true);
    // Direct child by name, or nullptr.
    Node* child(std::string_view name) const;
    // Depth-first search of the subtree below this node (not the node itself).
    Node* findDescendant(std::string_view name) const;
    int siblingIndex() const;
    // Moves this node to the end of its parent's children (or of the roots).
    void setAsLastSibling();

    // --- activity ---
    bool activeSelf() const { return mActive; }
    bool activeInHierarchy() const { return mActiveInHierarchy; }
    void setActive(bool active);
    bool isDestroyed() const { return mDestroyed; }

    // --- transform (rotation in Euler degrees; world rotation composes by adding angles) ---
    Vec3 localPosition() const { return mLocalPosition; }
    Vec3 localRotation() const { return mLocalRotation; }
    Vec3 localScale() const { return mLocalScale; }
    void setLocalPosition(Vec3 p) {
        mLocalPosition = p;
        transformsChanged();
    }
    void setLocalRotation(Vec3 r) {
        mLocalRotation = r;
        mLinearDirty = true;
        transformsChanged();
    }
    void setLocalScale(Vec3 s) {
        mLocalScale = s;
        mLinearDirty = true;
        transformsChanged();
    }
    Vec3 position() const;  // world
    void setPosition(Vec3 worldPosition);
    Vec3 rotation() const;  // world Euler angles
    void setRotation(Vec3 worldEuler);
    Vec3 lossyScale() const;
    // Local-to-world 2D transform (rotation about z; a turn of 180 degrees about x or y
    // mirrors the node, as a card shown from behind).
    const Affine& worldTransform() const { return mWorldDirty ? recomputeWorld() : mWorldCache; }
    // Changes whenever the world transform does (to cache what is derived from it).
    std::uint64_t worldVersion() const {
        worldTransform();
        return mWorldVersion;
    }
    Affine localTransform() const;
    // Multiplies alpha of every widget drawn at or below this node.
    float alpha() const { return mAlpha; }
    void setAlpha(float a) { mAlpha = a; }
    float worldAlpha() const;

    // --- components ---
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        // Only components that define update() are visited every frame.
        setHasUpdate(ref, !std::is_same_v<decltype(&T::update), void (Component::*)()>);
        // A component without start() needs no start frame.
        ref.mHasStart = !std::is_same_v<decltype(&T::start), void (Component::*)()>;
        ref.mExactType = &typeid(T);
        attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        // Most look-ups name the exact type: a pointer compare spares the dynamic_cast.
        for (auto& c : mComponents)
            if (c->mExactType == &typeid(T)) return static_cast<T*>(c.get());
        // A final type is only ever added as itself.
        if constexpr (!std::is_final_v<T>)
            for (auto& c : mComponents)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInParents() const {
        for (const Node* n = this; n; n = n->mParent)
            if (auto* t = n->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return mComponents; }

    // --- lifetime ---
    // Destroyed at the end of the current frame.
    void destroy();
    // Destroyed now: detached from the scene, callbacks run, unreachable from here on.
    // (Memory is released at the end of the frame, so a caller on the stack stays valid.)
    void destroyImmediate();
    // Keeps this root node when another scene is loaded (moves it to the root if needed).
    void dontDestroyOnLoad();
    bool persistent() const { return mPersistent; }
    // Expires when the node is destroyed; lets delayed work test for a dead node.
    std::weak_ptr<void> lifeToken() const { return mLife; }

  private:
    friend class World;
    void attach(std::unique_ptr<Component> c);
    static void setHasUpdate(Component& c, bool hasUpdate);
    void refreshActivation();

    World& mWorld;
    std::string mName;
    Node* mParent = nullptr;
    std::vector<Node*> mChildren;
    std::vector<std::unique_ptr<Component>> mComponents;
    bool mActive = true;
    bool mActiveInHierarchy = true;  // cached: own flag and every parent's
    bool mDestroyed = false;
    bool mPendingDestroy = false;
    bool mPersistent = false;
    Vec3 mLocalPosition{};
    Vec3 mLocalRotation{};
    Vec3 mLocalScale{1, 1, 1};
    float mAlpha = 1;
    // The rotation-and-scale part of the local transform, kept until either changes.
    mutable Affine mLinear;
    mutable bool mLinearDirty = true;
    // The world transform as last computed, kept until this node or one above it moves.
    // A node is only ever clean below clean parents, so marking stops at a dirty one.
    void transformsChanged() {
        if (!mWorldDirty) markSubtreeMoved();
    }
    void markSubtreeMoved();  // out of line, so the setters stay small
    const Affine& recomputeWorld() const;
    mutable Affine mWorldCache;
    mutable bool mWorldDirty = true;
    mutable std::uint64_t mWorldVersion = 0;
    // The inverse of the world transform and the world z, for placing children by world
    // position (a tween does every frame), kept while the world transform stays the same
    // version (z changes only with a position, which marks the transform).
    void refreshPlacement() const {
        if (mWorldDirty || mPlacementVersion != mWorldVersion) recomputePlacement();
    }
    void recomputePlacement() const;
    mutable Affine mWorldInverse;
    mutable float mWorldZ = 0;
    mutable std::uint64_t mPlacementVersion = 0;
    std::shared_ptr<char> mLife = std::make_shared<char>(0);
};

}  // namespace eng
