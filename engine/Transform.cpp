/*
 * Computes world placement by walking up the parent chain on each call, and changes parents and
 * sibling order through GameObject and SceneManager. Conversions to world space apply the local
 * values and then recurse into the parent; conversions to local space recurse first and undo the
 * local values last. World setters convert into the parent's space and store only local values, so
 * moving an ancestor needs no update below it.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/core/Log.h"

// GCC's block vectoriser moves a rotation between its two argument or return
// registers and one wide register through the stack, and the wide load cannot
// be forwarded from the two narrow stores: a stall on every call of the world
// rotation's getter and setter (measured; the point functions gain from it).
#if defined(__GNUC__) && !defined(__clang__)
#define ENGINE_SCALAR_MATH [[gnu::optimize("no-tree-slp-vectorize")]]
#else
#define ENGINE_SCALAR_MATH
#endif

namespace Engine {
namespace {
// An axis scaled to 0 cannot be undone; it gives 0 instead of infinity or NaN.
Vector3 SafeDivide(Vector3 a, Vector3 b) {
  auto d = [](float x, float y) { return y != 0.0f ? x / y : 0.0f; };
  return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

Transform* Transform::parent() const {
  GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
  return p ? p->transform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  // Scale comes first, then rotation, then the offset. With scale 2, no rotation and position (5,
  // 0, 0), local (1, 0, 0) becomes (7, 0, 0) in the parent. The virtual localPosition() is used so
  // that an override counts.
  Vector3 inParent = localPosition() + localRotation_ * Vector3::Scale(localScale_, local);
  Transform* p = parent();
  return p ? p->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Transform* p = parent();
  Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
  // Undoes TransformPoint in reverse order: (7 - 5) / 2 gives back 1.
  return SafeDivide(Quaternion::Inverse(localRotation_) * (inParent - localPosition()), localScale_);
}

// Leaves out the offset, as a vector has no place; unlike TransformDirection it does apply scale.
Vector3 Transform::TransformVector(Vector3 v) const {
  Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, v);
  Transform* p = parent();
  return p ? p->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
  Transform* p = parent();
  Vector3 inParent = p ? p->InverseTransformVector(v) : v;
  return SafeDivide(Quaternion::Inverse(localRotation_) * inParent, localScale_);
}

Vector3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(localPosition()) : localPosition();
}

void Transform::SetPosition(Vector3 world) {
  Transform* p = parent();
  // Stores through the virtual setter, so a subclass that overrides it also receives world moves.
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

ENGINE_SCALAR_MATH Quaternion Transform::rotation() const {
  Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

ENGINE_SCALAR_MATH void Transform::SetRotation(Quaternion q) {
  Transform* p = parent();
  // World rotation is parent * local, so the parent's inverse goes on the left.
  const Quaternion local = p ? Quaternion::Inverse(p->rotation()) * q : q;
  // One division for the four components.
  const float m = Mathf::Sqrt(Quaternion::Dot(local, local));
  // A quaternion this short has no usable direction, and dividing by its length could give
  // infinities or NaN.
  if (m < 1e-6f) {
    localRotation_ = Quaternion::identity();
    return;
  }
  const float k = 1.0f / m;
  localRotation_ = {local.x * k, local.y * k, local.z * k, local.w * k};
}

Vector3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
  // The delta is rotated but not scaled, so its length is in world units in both modes.
  SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vector3 euler, bool worldSpace) {
  Quaternion q = Quaternion::Euler(euler);
  if (worldSpace) {
    // Multiplying on the left turns about the world axes, on the right about the object's own.
    SetRotation(q * rotation());
  } else {
    localRotation_ = (localRotation_ * q).normalized();
  }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* me = gameObject();
  if (!me) return;
  GameObject* target = newParent ? newParent->gameObject() : nullptr;
  // The same parent again changes nothing, not even the sibling order.
  if (target == me->parent()) return;
  // The walk starts at the target itself, so parenting to oneself is refused too. A cycle would
  // keep parent() walks such as root() and position() from ending.
  for (GameObject* p = target; p; p = p->parent()) {
    if (p == me) {
      Log::Error("transform: '" + me->name() + "' cannot become a child of its own descendant '" + target->name() + "'");
      return;
    }
  }
  // Read before detaching, since these values depend on the old chain of parents.
  Vector3 pos = position();
  Quaternion rot = rotation();
  Vector3 scale = lossyScale();

  me->DetachFromParent();
  if (target) {
    target->AttachChild(me, -1);
    if (me->sceneHandle_ != target->sceneHandle_) me->SetSceneRecursive(target->sceneHandle_);
  } else {
    SceneManager::NoteRoot(me->sceneHandle_, me, true);
  }
  // When false, the local values stay as they are and the object shifts with its new parent's
  // space.
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    Transform* p = parent();
    // A world scale of 6 under a parent of scale 2 becomes local 3; an axis where the parent's
    // scale is 0 becomes 0.
    localScale_ = p ? SafeDivide(scale, p->lossyScale()) : scale;
  }
  // Runs after the new parent and placement are set; a root has no parent to switch it off and
  // passes true.
  me->UpdateActiveInHierarchy(target ? target->activeInHierarchy() : true);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return const_cast<Transform*>(t);
}

int Transform::childCount() const { return gameObject() ? gameObject()->childCount() : 0; }

Transform* Transform::GetChild(int index) const {
  GameObject* c = gameObject() ? gameObject()->GetChild(index) : nullptr;
  return c ? c->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
  GameObject* me = gameObject();
  if (!me) return 0;
  if (GameObject* p = me->parent()) {
    const auto& sib = p->children();
    for (size_t i = 0; i < sib.size(); ++i) {
      if (sib[i] == me) return static_cast<int>(i);
    }
    return 0;
  }
  // A root has no parent list, so its index is its place among the scene's root objects.
  auto roots = me->scene().GetRootGameObjects();
  for (size_t i = 0; i < roots.size(); ++i) {
    if (roots[i] == me) return static_cast<int>(i);
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  GameObject* me = gameObject();
  if (!me) return;
  if (GameObject* p = me->parent()) {
    // Detaching first means the index applies to the list without this object.
    me->DetachFromParent();
    p->AttachChild(me, index < 0 ? 0 : index);
  } else {
    SceneManager::SetRootIndex(me->sceneHandle_, me, index);
  }
}

// Relies on AttachChild and SetRootIndex to accept an index past the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }

// Follows one name per round and takes the first child that matches, without going back: if two
// children are named "a", "a/b" looks only below the first. An empty path gives this transform,
// and "a/" gives the same as "a".
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    const Transform* next = nullptr;
    for (int i = 0; i < t->childCount(); ++i) {
      Transform* c = t->GetChild(i);
      if (c->gameObject()->name() == head) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    t = next;
    // Needed to end the loop: npos + 1 wraps to 0, so nothing would be removed and the last name
    // would be looked up again below its own match.
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(t);
}

// A transform counts as a child of itself; a null argument gives false.
bool Transform::IsChildOf(const Transform* p) const {
  for (const Transform* t = this; t; t = t->parent()) {
    if (t == p) return true;
  }
  return false;
}

// Each SetParent takes the first child out of the list, so index 0 is the next one each time. The
// children become roots and keep their world placement.
void Transform::DetachChildren() {
  while (childCount() > 0) GetChild(0)->SetParent(nullptr, true);
}

}  // namespace Engine
