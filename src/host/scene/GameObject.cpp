/*
 * Keeps an object's place in the tree and works out its world pose. Changes to the tree or to the
 * shown state are handed to the scene, while position, rotation, scale and the animation pose are
 * stored here. A setter that really changes one of these calls poseChanged, which marks the cached
 * poses of the object and its descendants stale. The next worldPose call recomputes, asking the
 * parent first, so new code that writes these fields must mark the pose stale too.
 */
#include "host/scene/GameObject.h"

#include <cmath>

#include "host/scene/Scene.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectLayout.h"

namespace host {

ObjectRef::ObjectRef(GameObject* object) {
  if (object) {
    anchor_ = object->anchor_;
    ptr_ = object;
  }
}

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), anchor_(std::make_shared<detail::LifeAnchor>()) {}

GameObject::~GameObject() { anchor_->alive = false; }

std::string GameObject::path() const {
  std::vector<const GameObject*> chain;
  // The hidden root has no parent_, so the walk ends before adding it. Names are gathered from the
  // object upwards and joined in reverse.
  for (const GameObject* o = this; o && o->parent_; o = o->parent_) chain.push_back(o);
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!out.empty()) out += '/';
    out += (*it)->name_;
  }
  return out;
}

void GameObject::setActive(bool active) { scene_->setObjectActive(*this, active); }

bool GameObject::isDestroying() const {
  // A destroy request marks the whole subtree, and children made later inherit the mark.
  return destroyRequested_ || dying_;
}

GameObject* GameObject::parent() const {
  return parent_ && parent_->parent_ ? parent_ : nullptr;  // the hidden root is nobody's parent
}

void GameObject::setParent(GameObject* parent, bool keepWorldPlace) {
  scene_->reparent(*this, parent, keepWorldPlace);
}

std::size_t GameObject::siblingIndex() const {
  if (!parent_) return 0;
  const auto& sibs = parent_->children_;
  for (std::size_t i = 0; i < sibs.size(); ++i)
    if (sibs[i].get() == this) return i;
  return 0;
}

void GameObject::setSiblingIndex(std::size_t index) { scene_->moveSibling(*this, index); }

GameObject* GameObject::findChild(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    // The first child with a matching name wins and there is no going back: with two children "a",
    // "a/b" searches only the first. An empty path gives nullptr.
    for (const auto& c : at->children_) {
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return at == this ? nullptr : const_cast<GameObject*>(at);
}

GameObject* GameObject::findInDescendants(std::string_view name) const {
  for (const auto& c : children_) {
    // A child's whole subtree is searched before its next sibling, so a deep match under the first
    // child beats a direct second child.
    if (c->name_ == name) return c.get();
    if (GameObject* found = c->findInDescendants(name)) return found;
  }
  return nullptr;
}

bool GameObject::isAncestorOf(const GameObject& other) const {
  for (const GameObject* o = &other; o; o = o->parent_)
    if (o == this) return true;
  return false;
}

GameObject& GameObject::addChild(std::string name) { return scene_->createObject(std::move(name), this); }

void GameObject::poseChanged() {
  if (poseStale_) return;
  poseStale_ = true;
  for (auto& c : children_) c->poseChanged();
}

void GameObject::setLocalPositionDirect(Vec3 p) {
  if (p == localPosition_) return;
  localPosition_ = p;
  poseChanged();
}

void GameObject::setLocalPosition(Vec3 position) {
  if (rect_) {
    // The layout handles x and y. z is written afterwards with x and y read back, so that the
    // layout's result is kept.
    rect_->setPivotPosition(position.xy());
    setLocalPositionDirect(Vec3{localPosition_.x, localPosition_.y, position.z});
  } else {
    setLocalPositionDirect(position);
  }
}

void GameObject::setLocalRotation(float degrees) {
  if (degrees == localRotation_) return;
  localRotation_ = degrees;
  poseChanged();
}

void GameObject::setLocalScale(Vec2 scale) {
  if (scale == localScale_) return;
  localScale_ = scale;
  poseChanged();
}

// Scales, then turns, then moves. With the parent at (10, 0), turned 90 degrees and scaled by 2,
// local (2, 0) becomes (4, 0), then (0, 4), and ends at (10, 4). z is only added, neither scaled
// nor turned.
WorldPose composePose(const WorldPose& parent, const WorldPose& local) {
  WorldPose w;
  const Vec2 scaled{local.position.x * parent.scale.x, local.position.y * parent.scale.y};
  const Vec2 turned = rotateDegrees(scaled, parent.rotation);
  w.position = Vec3{parent.position.x + turned.x, parent.position.y + turned.y,
                    parent.position.z + local.position.z};
  w.rotation = parent.rotation + local.rotation;
  w.scale = Vec2{parent.scale.x * local.scale.x, parent.scale.y * local.scale.y};
  w.alpha = parent.alpha * local.alpha;
  return w;
}

namespace {
// A screen canvas defines its own space: its object sits at the origin of it, whatever the
// object's transform says.
bool isScreenCanvasRoot(const GameObject& o) { return o.canvas() && o.canvas()->isScreenSpace(); }
}  // namespace

WorldPose GameObject::localPose() const {
  WorldPose local;
  local.alpha = animAlpha_;
  // The alpha is already set here, so a screen canvas still fades although its transform is
  // ignored.
  if (isScreenCanvasRoot(*this)) return local;
  local.position = Vec3{localPosition_.x + animOffset_.x, localPosition_.y + animOffset_.y,
                        localPosition_.z};
  local.rotation = localRotation_;
  local.scale = Vec2{localScale_.x * animScale_.x, localScale_.y * animScale_.y};
  return local;
}

WorldPose GameObject::worldPose() const {
  if (!poseStale_) return pose_;
  const WorldPose local = localPose();
  const GameObject* p = parent();
  pose_ = (!p || isScreenCanvasRoot(*this)) ? local : composePose(p->worldPose(), local);
  poseStale_ = false;
  return pose_;
}

void GameObject::setPosition(Vec3 world) {
  if (isScreenCanvasRoot(*this)) return;
  const GameObject* p = parent();
  const WorldPose pp = p ? p->worldPose() : WorldPose{};
  // Undoes composePose in reverse order: move, turn back, then divide by the scale. With the same
  // parent, world (10, 4) gives (0, 4), then (4, 0), then local (2, 0).
  Vec2 d = rotateDegrees(Vec2{world.x - pp.position.x, world.y - pp.position.y}, -pp.rotation);
  // A zero scale squashes everything onto the parent; there is no place to solve for then.
  d.x = pp.scale.x != 0 ? d.x / pp.scale.x : 0;
  d.y = pp.scale.y != 0 ? d.y / pp.scale.y : 0;
  // localPose adds the animation offset, so it is taken off here; otherwise an object in
  // mid-animation would land beside the requested place.
  setLocalPosition(Vec3{d.x - animOffset_.x, d.y - animOffset_.y, world.z - pp.position.z});
}

void GameObject::setRotation(float degrees) {
  const GameObject* p = parent();
  setLocalRotation(degrees - (p ? p->worldPose().rotation : 0.0f));
}

Vec2 GameObject::up() const { return rotateDegrees(Vec2{0, 1}, rotation()); }

void GameObject::setAnimationPose(Vec2 offset, Vec2 scale, float alpha) {
  if (offset == animOffset_ && scale == animScale_ && alpha == animAlpha_) return;
  animOffset_ = offset;
  animScale_ = scale;
  animAlpha_ = alpha;
  poseChanged();
}

Canvas* GameObject::screenCanvas() const {
  // World canvases are passed over, so an object inside one can still find a screen canvas further
  // up.
  for (const GameObject* o = this; o; o = o->parent_)
    if (o->canvas_ && o->canvas_->isScreenSpace()) return o->canvas_;
  return nullptr;
}

void GameObject::attachComponent(std::unique_ptr<Component> c, std::string typeName) {
  Component& ref = *c;
  // object_ and the type name must be set before onAttach, because hooks such as SpriteRenderer's
  // reach the scene through object_. `ref` stays valid after the move, since only the pointer's
  // ownership changes.
  ref.object_ = this;
  ref.typeName_ = std::move(typeName);
  components_.push_back(std::move(c));
  ref.onAttach();
  scene_->componentAttached(ref);
}

}  // namespace host
