#pragma once
// An object of the scene tree: a name, a tag, shown or hidden, a place (position, rotation,
// scale) relative to its parent, children in order, and components. Objects are made by a
// Scene (createObject, spawn) and destroyed through it; they are never copied.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/core/TypeName.h"
#include "host/core/Vec.h"
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {

class RectLayout;
class Canvas;

/// An object's place in the world (or in its canvas), with everything its parents add.
struct WorldPose {
  Vec3 position;
  float rotation = 0;  ///< degrees, counter-clockwise
  Vec2 scale{1, 1};
  float alpha = 1;     ///< product of the animation alphas of the object and its parents
};

/// The pose of a child, given its parent's world pose and its own local pose.
WorldPose composePose(const WorldPose& parent, const WorldPose& local);

class GameObject {
 public:
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  // --- identity ---------------------------------------------------------------------------
  /// The name given at creation; names need not be unique.
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  /// The tag ("" when none), used by Scene::findWithTag.
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  /// The names from the top-level object down to this one, joined by '/' (for log lines).
  std::string path() const;
  /// The scene that owns the object.
  Scene& scene() const { return *scene_; }
  /// A weak handle to this object.
  ObjectRef ref() { return ObjectRef(this); }

  // --- shown or hidden ----------------------------------------------------------------------
  /// The object's own flag, whatever its parents are.
  bool activeSelf() const { return activeSelf_; }
  /// True when the object and all its parents are active and it is not being destroyed.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Shows or hides the object; components that become live or stop being live get onShow or
  /// onHide at once (see the lifecycle in Component.h).
  void setActive(bool active);
  /// True from the destroy request (of the object or a parent) until the end-of-frame flush.
  bool isDestroying() const;

  // --- tree ---------------------------------------------------------------------------------
  /// The parent, or nullptr for a top-level object.
  GameObject* parent() const;
  /// Moves the object under `parent` (nullptr: top level), as its last child. With
  /// `keepWorldPlace` its world position and rotation stay; otherwise its local ones do.
  /// Refused (an error line) for a parent inside the object itself.
  void setParent(GameObject* parent, bool keepWorldPlace = true);
  /// Number of children, including ones whose destruction is pending.
  std::size_t childCount() const { return children_.size(); }
  /// Child `index` (0 = first); the index must be below childCount().
  GameObject& child(std::size_t index) const { return *children_[index]; }
  /// The position among its parent's children (0 = first, drawn first).
  std::size_t siblingIndex() const;
  /// Moves the object to `index` among its siblings (clamped to the last place).
  void setSiblingIndex(std::size_t index);
  /// The direct child with this name (any state); "a/b" walks down a path. nullptr if none.
  GameObject* findChild(std::string_view nameOrPath) const;
  /// The first object with this name below this one, depth first, shown or hidden.
  GameObject* findInDescendants(std::string_view name) const;
  /// True when `other` is this object or lies below it.
  bool isAncestorOf(const GameObject& other) const;
  /// Creates a child (Scene::createObject under this object).
  GameObject& addChild(std::string name);

  // --- place --------------------------------------------------------------------------------
  /// Position relative to the parent (for a widget: its pivot, in the parent rectangle's units).
  Vec3 localPosition() const { return localPosition_; }
  /// Sets the local position; on a widget this moves its RectLayout's anchored position.
  void setLocalPosition(Vec3 position);
  /// Rotation relative to the parent in degrees, counter-clockwise.
  float localRotation() const { return localRotation_; }
  /// Sets the local rotation in degrees.
  void setLocalRotation(float degrees);
  /// Scale relative to the parent.
  Vec2 localScale() const { return localScale_; }
  /// Sets the local scale (negative mirrors the pictures).
  void setLocalScale(Vec2 scale);
  /// The world position (canvas position under a screen canvas), animation offset included.
  Vec3 position() const { return worldPose().position; }
  /// Moves the object so that position() becomes `position`.
  void setPosition(Vec3 position);
  /// The world rotation in degrees.
  float rotation() const { return worldPose().rotation; }
  /// Turns the object so that rotation() becomes `degrees`.
  void setRotation(float degrees);
  /// The object's up axis in the world (0, 1) turned by its rotation; fish swim along it.
  Vec2 up() const;
  /// Position, rotation, scale and animation alpha with everything the parents add.
  WorldPose worldPose() const;
  /// The same for this object alone, relative to its parent (animation pose included).
  WorldPose localPose() const;

  /// The pose an Animator lays over the object: an offset added to the local position, a
  /// factor on the local scale and an alpha that multiplies down to the children's pictures.
  void setAnimationPose(Vec2 offset, Vec2 scale, float alpha);
  Vec2 animationOffset() const { return animOffset_; }
  Vec2 animationScale() const { return animScale_; }
  float animationAlpha() const { return animAlpha_; }

  // --- components ---------------------------------------------------------------------------
  /// Adds a component constructed from `args`; see the lifecycle for when onCreate runs.
  template <class T, class... Args>
  T& addComponent(Args&&... args);
  /// The first component of type T (or derived from it) on this object, or nullptr.
  template <class T>
  T* getComponent() const;
  /// The first component of type T here or below, depth first; hidden objects only when asked.
  template <class T>
  T* getComponentInChildren(bool includeHidden = false) const;
  /// The first component of type T here or on a parent.
  template <class T>
  T* getComponentInParent() const;
  /// Appends every component of type T on this object to `out`.
  template <class T>
  void getComponents(std::vector<T*>& out) const;
  /// The existing component of type T, or a new one.
  template <class T>
  T& ensureComponent();
  /// Number of components.
  std::size_t componentCount() const { return components_.size(); }
  /// Component `index` in the order they were added.
  Component& component(std::size_t index) const { return *components_[index]; }

  /// The widget layout of this object, when it has one.
  RectLayout* rectLayout() const { return rect_; }
  /// The canvas on this object, when it has one.
  Canvas* canvas() const { return canvas_; }
  /// The screen canvas this object is drawn on (itself or the nearest parent with a canvas in
  /// screen mode), or nullptr for an object of the world (world canvases are of the world).
  Canvas* screenCanvas() const;

 private:
  friend class Scene;
  friend class RectLayout;
  friend class Canvas;
  GameObject(Scene& scene, std::string name);
  void attachComponent(std::unique_ptr<Component> c, std::string typeName);
  void setLocalPositionDirect(Vec3 p);
  /// Marks this object's cached world pose, and those below it, as out of date.
  void poseChanged();

  Scene* scene_;
  std::string name_;
  std::string tag_;
  GameObject* parent_ = nullptr;  // the scene's hidden root for top-level objects
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  detail::AnchorPtr anchor_;
  Vec3 localPosition_;
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};
  Vec2 animOffset_;
  Vec2 animScale_{1, 1};
  float animAlpha_ = 1;
  RectLayout* rect_ = nullptr;
  Canvas* canvas_ = nullptr;
  // The world pose is asked for many times a frame (pictures, areas, widgets) and changes
  // rarely, so it is cached. A stale object's descendants are always stale too, which lets
  // poseChanged() stop at the first object already stale.
  mutable WorldPose pose_;
  mutable bool poseStale_ = true;
  int walking_ = 0;  // > 0 while the host walks children_; changes are refused then
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyRequested_ = false;
  bool dying_ = false;

  friend class ObjectRef;
  friend struct SceneTestAccess;
};

// --- templates --------------------------------------------------------------------------------

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from host::Component");
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *owned;
  attachComponent(std::move(owned), readableTypeName(typeid(T)));
  return ref;
}

template <class T>
T* GameObject::getComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeHidden) const {
  if (!includeHidden && !activeInHierarchy_) return nullptr;
  if (T* t = getComponent<T>()) return t;
  for (const auto& child : children_)
    if (T* t = child->getComponentInChildren<T>(includeHidden)) return t;
  return nullptr;
}

template <class T>
T* GameObject::getComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent())
    if (T* t = o->getComponent<T>()) return t;
  return nullptr;
}

template <class T>
void GameObject::getComponents(std::vector<T*>& out) const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <class T>
T& GameObject::ensureComponent() {
  if (T* t = getComponent<T>()) return *t;
  return addComponent<T>();
}

template <class T>
T* Component::getComponent() const {
  return object_->getComponent<T>();
}

}  // namespace host
