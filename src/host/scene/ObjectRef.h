#pragma once
// Weak handles. A handle to an object or a component tells whether its target still exists:
// it turns empty when the target is actually destroyed (at the end of the frame in which
// destroy was asked for), never earlier and never dangling.
#include <memory>

namespace host {

class GameObject;
class Component;

namespace detail {
/// Shared by a target and all handles to it; `alive` goes false when the target is deleted.
struct LifeAnchor {
  bool alive = true;
};
using AnchorPtr = std::shared_ptr<LifeAnchor>;
}  // namespace detail

/// A weak handle to a GameObject.
class ObjectRef {
 public:
  ObjectRef() = default;
  /// A handle to `object` (empty for nullptr).
  ObjectRef(GameObject* object);  // NOLINT: converting on purpose, handles stand in for pointers
  ObjectRef(GameObject& object) : ObjectRef(&object) {}

  /// The object, or nullptr once it has been destroyed (or for an empty handle).
  GameObject* get() const { return anchor_ && anchor_->alive ? ptr_ : nullptr; }
  GameObject* operator->() const { return get(); }
  GameObject& operator*() const { return *get(); }
  /// True while the object exists.
  explicit operator bool() const { return get() != nullptr; }
  /// True while the object exists.
  bool alive() const { return get() != nullptr; }
  /// Forgets the target.
  void reset() { anchor_.reset(); ptr_ = nullptr; }
  /// Same target (two empty or destroyed handles compare equal only if they had one target).
  bool operator==(const ObjectRef& o) const { return ptr_ == o.ptr_ && anchor_ == o.anchor_; }

 private:
  detail::AnchorPtr anchor_;
  GameObject* ptr_ = nullptr;
};

/// A weak handle to a component of type T (a Component or a class derived from it).
template <class T>
class Handle {
 public:
  Handle() = default;
  /// A handle to `component` (empty for nullptr).
  Handle(T* component);  // NOLINT: converting on purpose
  Handle(T& component) : Handle(&component) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Handle(const Handle<U>& other) : anchor_(other.anchor_), ptr_(other.ptr_) {}

  /// The component, or nullptr once it (or its object) has been destroyed.
  T* get() const { return anchor_ && anchor_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  /// True while the component exists.
  explicit operator bool() const { return get() != nullptr; }
  /// True while the component exists.
  bool alive() const { return get() != nullptr; }
  /// Forgets the target.
  void reset() { anchor_.reset(); ptr_ = nullptr; }
  bool operator==(const Handle& o) const { return ptr_ == o.ptr_ && anchor_ == o.anchor_; }

 private:
  template <class U>
  friend class Handle;
  detail::AnchorPtr anchor_;
  T* ptr_ = nullptr;
};

}  // namespace host
