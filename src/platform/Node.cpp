/*
 * Keeps the node tree and derives world placement, activity and alpha from the local values along
 * the parent chain. Transforms are lazy: a change only marks the subtree dirty, and the next read
 * recomputes the node after its ancestors. Activity is eager instead, pushed down the subtree as
 * soon as a flag or parent changes. The world holds the list of roots and is told about activation
 * changes, new components and destruction.
 */
#include "platform/Node.h"

#include <algorithm>
#include <cmath>

#include "platform/Component.h"
#include "platform/World.h"

namespace eng {
namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}

// Applies o first and then this one, so a world transform is parent * local.
Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) det = det < 0 ? -1e-12f : 1e-12f;  // edge-on: keep it finite
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Node::Node(World& world, std::string name) : mWorld(world), mName(std::move(name)) {}
Node::~Node() = default;

Node& Node::createChild(std::string name) {
    return mWorld.createNode(std::move(name), this);
}

void Node::setParent(Node* newParent, bool keepWorld) {
    if (newParent == mParent || newParent == this) return;
    // Read before the parent changes, since these are computed through the parent chain.
    const Vec3 pos = position();
    const Vec3 rot = rotation();
    const Vec3 scale = lossyScale();
    const bool wasActive = mActiveInHierarchy;
    auto detachFrom = [this](std::vector<Node*>& list) {
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    };
    if (mParent)
        detachFrom(mParent->mChildren);
    else
        mWorld.detachRoot(*this);
    mParent = newParent;
    transformsChanged();
    if (mParent) {
        mParent->mChildren.push_back(this);
        // Only a root can be persistent, so gaining a parent drops the flag.
        mPersistent = false;
    } else {
        mWorld.addRoot(*this);
    }
    if (keepWorld) {
        setPosition(pos);
        setRotation(rot);
        const Vec3 ps = mParent ? mParent->lossyScale() : Vec3{1, 1, 1};
        // World scale 6 under a parent scale of 3 gives local 2; a parent factor near zero leaves
        // the value undivided, avoiding infinities.
        auto div = [](float v, float by) { return std::fabs(by) < 1e-9f ? v : v / by; };
        setLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    // The whole subtree's flags are settled before the world hears of the change, and it is told
    // once, for the top node.
    refreshActivation();
    if (wasActive != mActiveInHierarchy) mWorld.nodeActivated(*this, mActiveInHierarchy);
}

Node* Node::child(std::string_view name) const {
    for (Node* c : mChildren)
        if (!c->mDestroyed && c->mName == name) return c;
    return nullptr;
}

Node* Node::findDescendant(std::string_view name) const {
    for (Node* c : mChildren) {
        // Skips everything below a destroyed child as well.
        if (c->mDestroyed) continue;
        if (c->mName == name) return c;
        if (Node* d = c->findDescendant(name)) return d;
    }
    return nullptr;
}

int Node::siblingIndex() const {
    const auto& list = mParent ? mParent->mChildren : mWorld.roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : int(it - list.begin());
}

void Node::setAsLastSibling() {
    if (!mParent) {
        mWorld.detachRoot(*this);
        mWorld.addRoot(*this);
        return;
    }
    auto& list = mParent->mChildren;
    auto it = std::find(list.begin(), list.end(), this);
    // Shifts the later siblings down by one and keeps their order: moving B in A, B, C gives A, C,
    // B.
    if (it != list.end()) std::rotate(it, it + 1, list.end());
}

void Node::refreshActivation() {
    // Relies on the parent's cached flag, so a parent must be updated before its children, as the
    // recursion below does.
    const bool active = !mDestroyed && mActive && (!mParent || mParent->mActiveInHierarchy);
    // The children's states follow from this one's: unchanged, so are theirs.
    if (active == mActiveInHierarchy) return;
    mActiveInHierarchy = active;
    for (Node* c : mChildren) c->refreshActivation();
}

void Node::setActive(bool active) {
    if (active == mActive || mDestroyed) return;
    const bool was = mActiveInHierarchy;
    mActive = active;
    refreshActivation();
    // Under an inactive parent the flag is stored but nothing is reported; it takes effect when
    // the parent becomes active.
    if (was != mActiveInHierarchy) mWorld.nodeActivated(*this, mActiveInHierarchy);
}

Affine Node::localTransform() const {
    if (mLinearDirty) {
        const float rz = mLocalRotation.z * kDegToRad;
        const float cz = std::cos(rz), sz = std::sin(rz);
        // A turn about x or y shows the node edge-on, then mirrored (a card seen from behind).
        const float sx = mLocalScale.x * std::cos(mLocalRotation.y * kDegToRad);
        const float sy = mLocalScale.y * std::cos(mLocalRotation.x * kDegToRad);
        // The columns are the turned and scaled x and y axes: 90 degrees about z with scale (2, 3)
        // gives about a=0, b=2, c=-3, d=0.
        mLinear = {cz * sx, sz * sx, -sz * sy, cz * sy, 0, 0};
        mLinearDirty = false;
    }
    // Position is filled in on each call, so a plain move reuses the cached sines and cosines.
    Affine m = mLinear;
    m.tx = mLocalPosition.x;
    m.ty = mLocalPosition.y;
    return m;
}

const Affine& Node::recomputeWorld() const {
    // Asking the parent first cleans the ancestors, which keeps the rule that a clean node has
    // clean parents.
    mWorldCache = mParent ? mParent->worldTransform() * localTransform() : localTransform();
    mWorldDirty = false;
    ++mWorldVersion;
    return mWorldCache;
}

void Node::markSubtreeMoved() {
    // Set before visiting the children; a child already dirty ends the walk there, as its own
    // subtree is dirty too.
    mWorldDirty = true;
    for (Node* c : mChildren) c->transformsChanged();
}

void Node::recomputePlacement() const {
    worldTransform();
    // The version may turn out unchanged once the transform is up to date, and then the stored
    // inverse still holds.
    if (mPlacementVersion == mWorldVersion) return;
    mWorldInverse = mWorldCache.inverse();
    mWorldZ = position().z;
    mPlacementVersion = mWorldVersion;
}

Vec3 Node::position() const {
    const Affine& w = worldTransform();
    float z = 0;
    // z simply adds up along the chain, untouched by scale or rotation.
    for (const Node* n = this; n; n = n->mParent) z += n->mLocalPosition.z;
    return {w.tx, w.ty, z};
}

void Node::setPosition(Vec3 p) {
    if (!mParent) {
        setLocalPosition(p);
        return;
    }
    mParent->refreshPlacement();
    // Takes the world point into the parent's space; z is only a difference, so world z 5 under a
    // parent at 2 becomes local 3.
    const Vec2 local = mParent->mWorldInverse.apply({p.x, p.y});
    setLocalPosition({local.x, local.y, p.z - mParent->mWorldZ});
}

Vec3 Node::rotation() const {
    return mParent ? mParent->rotation() + mLocalRotation : mLocalRotation;
}

void Node::setRotation(Vec3 e) {
    // Undoes the adding in rotation(): 90 degrees wanted under a parent at 30 stores 60.
    setLocalRotation(mParent ? e - mParent->rotation() : e);
}

Vec3 Node::lossyScale() const {
    if (!mParent) return mLocalScale;
    const Vec3 p = mParent->lossyScale();
    return {p.x * mLocalScale.x, p.y * mLocalScale.y, p.z * mLocalScale.z};
}

float Node::worldAlpha() const {
    // Factors multiply: 0.5 under a parent at 0.5 gives 0.25.
    return mParent ? mParent->worldAlpha() * mAlpha : mAlpha;
}

void Node::attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    // Node and life token must be set before the world is told, so that the component can already
    // reach its world then.
    ref.mNode = this;
    ref.mLife =
        std::shared_ptr<char>(mLife, mLife.get());  // expires once node and all its parts let go
    mComponents.push_back(std::move(c));
    mWorld.componentAdded(ref);
}

void Node::setHasUpdate(Component& c, bool hasUpdate) {
    c.mHasUpdate = hasUpdate;
}

void Node::destroy() {
    mWorld.scheduleDestroy(*this);
}
void Node::destroyImmediate() {
    mWorld.destroyNow(*this);
}

void Node::dontDestroyOnLoad() {
    // Moves to the root without changing its world position, rotation or scale.
    if (mParent) setParent(nullptr, true);
    mPersistent = true;
}

}  // namespace eng
