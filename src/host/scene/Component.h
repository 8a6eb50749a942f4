#pragma once
// A component is a piece of behaviour attached to a GameObject. The host calls its hooks; game
// code overrides the ones it needs.
//
// THE LIFECYCLE (the one place it is written down; Scene keeps to it)
//
// A component is "live" while it has been created, is enabled, and its object is shown
// (active counting its parents) and not being destroyed.
//
//  onCreate   once, when the component's object is complete: at once for a component added to
//             an object of a running scene; after the build for a template's copy; at
//             Scene::start for everything the layout built before. Components of one batch
//             all get onCreate (in the order they were added) before any gets onShow.
//  onShow     every time the component becomes live: after onCreate when it is live then, when
//             its object (or a parent) is shown, when the component is enabled. Parent first,
//             then children in order; on one object, components in the order they were added.
//  onStart    once, the first time the component is live, at the next lifecycle point (the
//             frame's lifecycle stage, just before the frame stage, or the end-of-frame flush),
//             always before its first onFrame. Children first, then the parent.
//  onFrame    once per frame while live and started, in tree order (parent, then its children
//             in order), with the frame's step. A component shown during the frame stage waits
//             for the next frame.
//  onPress    a touch went down on one of the object's areas (see ContactSystem).
//  onTap      a touch went down and came up on the object's areas.
//  onContactBegin / onContactEnd
//             one of the object's areas started or stopped overlapping another area.
//  onHide     every time the component stops being live (object or parent hidden, component
//             disabled, object destroyed). Children first, then the parent.
//  onDestroy  once, when the object is destroyed at the end of the frame (after onHide when it
//             was live). Children first, then the parent.
//
// Routines (co_await waits) owned by a component are cancelled when its object stops being
// shown or is destroyed: they are stopped, not paused; showing the object again does not
// resume them. Disabling just the component does not stop them.
//
// Changes to the tree never happen while the host walks a children list: the host first takes
// a snapshot of whom to call, then calls. Spawned objects join their parent at once (so a
// query sees them) but get their first onFrame in the next frame; destroy only marks, and the
// end-of-frame flush applies destroys and pending starts, looping until nothing new appears.
//
// An exception thrown from any hook is caught and written as an error line naming the hook,
// the component's type and the object's path; the frame goes on.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "host/scene/FrameStep.h"
#include "host/scene/ObjectRef.h"
#include "host/time/Routine.h"

namespace host {

class Engine;
class GameObject;
class Scene;
class Area;
struct Contact;
struct PressEvent;

class Component {
 public:
  /// Kinds of host components that the frame's drawing and hit tests pick out quickly.
  enum class HostKind : std::uint8_t { Plain, Widget };

  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  /// The object this component is attached to (set before onAttach; not in a constructor).
  GameObject& object() const { return *object_; }
  /// False only inside the component's constructor.
  bool hasObject() const { return object_ != nullptr; }
  /// The scene of the object.
  Scene& scene() const;
  /// The engine running the scene (input, time, camera, audio, settings, randomness).
  Engine& engine() const;

  /// True while the component is enabled (disabled ones get no onFrame and are not drawn).
  bool enabled() const { return enabled_; }
  /// Enables or disables the component; runs onShow or onHide when that changes liveness.
  void setEnabled(bool enabled);
  /// True while created, enabled and on a shown object (see THE LIFECYCLE above).
  bool isLive() const { return live_; }
  /// True once onStart has run.
  bool started() const { return started_; }
  /// The component's type for log lines, e.g. "host::Label".
  const std::string& typeName() const { return typeName_; }
  /// Plain for game components.
  HostKind hostKind() const { return hostKind_; }

  /// Starts a routine owned by this component: it runs at once up to its first co_await and
  /// then resumes between frames. Refused (a warning, a cancelled handle) when the object is
  /// not shown.
  RoutineHandle startRoutine(Routine routine);
  /// Cancels every routine this component owns.
  void stopAllRoutines();
  /// Calls `fn` after `seconds` of game time (or real time), unless cancelled through the
  /// handle or stopped with the component's routines.
  RoutineHandle callAfter(double seconds, std::function<void()> fn, Clock clock = Clock::Game);
  /// Number of this component's routines still waiting or running.
  std::uint32_t routineCount() const { return routineCount_; }

  /// A weak handle to this component.
  Handle<Component> handle() { return Handle<Component>(this); }
  /// Shorthand for object().getComponent<T>().
  template <class T>
  T* getComponent() const;

 protected:
  /// See THE LIFECYCLE at the top of this file for when each hook runs.
  virtual void onCreate() {}
  virtual void onStart() {}
  virtual void onShow() {}
  virtual void onHide() {}
  /// Overriding it puts the component into the frame list; the base version takes it out.
  virtual void onFrame(const FrameStep& step);
  virtual void onPress(const PressEvent& press) { (void)press; }
  virtual void onTap(const PressEvent& press) { (void)press; }
  virtual void onContactBegin(const Contact& contact) { (void)contact; }
  virtual void onContactEnd(const Contact& contact) { (void)contact; }
  virtual void onDestroy() {}

  /// Host components only: runs right after the component is attached to its object (before
  /// onCreate), to register with the scene's systems.
  virtual void onAttach() {}
  /// Host components only: runs right before the component is deleted.
  virtual void onDetach() {}

  /// Host components only: marks the kinds the frame's drawing finds without a dynamic_cast.
  void setHostKind(HostKind kind) { hostKind_ = kind; }

 private:
  friend class GameObject;
  friend class Scene;
  friend class RoutineScheduler;
  friend class ContactSystem;
  template <class T>
  friend class Handle;

  GameObject* object_ = nullptr;
  std::string typeName_;
  detail::AnchorPtr anchor_;
  std::uint32_t routineCount_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool live_ = false;
  bool shownNotified_ = false;
  bool started_ = false;
  bool startPending_ = false;
  bool wantsFrame_ = true;
  HostKind hostKind_ = HostKind::Plain;
};

template <class T>
Handle<T>::Handle(T* component) {
  if (component) {
    anchor_ = static_cast<const Component*>(component)->anchor_;
    ptr_ = component;
  }
}

}  // namespace host

// Every user of a component also needs its object; GameObject.h defines getComponent<T>.
#include "host/scene/GameObject.h"
