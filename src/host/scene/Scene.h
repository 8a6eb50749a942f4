#pragma once
// The scene tree and its lifecycle. The Scene owns every object, carries out the lifecycle
// written down in Component.h, finds objects, spawns templates, defers destruction to the end
// of the frame, and keeps the per-scene systems (routines, areas) and the lists the frame's
// drawing walks (pictures, tile maps, canvases, cameras).
#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Vec.h"
#include "host/scene/Component.h"
#include "host/scene/GameObject.h"
#include "host/scene/ObjectRef.h"
#include "host/scene/Template.h"
#include "host/time/RoutineScheduler.h"

namespace host {

class Engine;
class ContactSystem;
class SpriteRenderer;
class Tilemap;
class Canvas;
class Camera;
class StackLayout;

/// Components of one kind in the order they were attached; host systems walk these lists.
template <class T>
class ComponentList {
 public:
  void add(T* c) { items_.push_back(c); }
  void remove(T* c) {
    auto it = std::find(items_.begin(), items_.end(), c);
    if (it != items_.end()) items_.erase(it);
  }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
};

class Scene {
 public:
  /// An empty scene of `engine`; nothing comes to life before start().
  explicit Scene(Engine& engine);
  /// Destroys every object (onHide and onDestroy run, children first).
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  /// The engine this scene runs in.
  Engine& engine() const { return *engine_; }

  // --- making and unmaking ------------------------------------------------------------------
  /// Creates an empty, active object as the last child of `parent` (top level for nullptr).
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  /// Spawns a copy of `tmpl` at a world position and rotation, under `parent` (top level for
  /// nullptr). Returns the copy's root, or nullptr (with an error line) when the template is
  /// empty or its build throws.
  GameObject* spawn(const Template& tmpl, Vec3 position, float rotationDeg = 0,
                    GameObject* parent = nullptr);
  /// Spawns a copy of `tmpl` as the last child of `parent`, keeping the local placement the
  /// template gave it (widgets keep their anchors).
  GameObject* spawnUnder(const Template& tmpl, GameObject& parent);
  /// Asks for `object` (and everything below it) to be destroyed at the end of the frame.
  /// Asking again, or for an object already gone, does nothing.
  void destroy(GameObject& object);
  /// destroy() through a weak handle; nothing happens when the object is already gone.
  void destroy(const ObjectRef& object);

  // --- finding ------------------------------------------------------------------------------
  /// The first shown object with this name, in tree order; "a/b/c" is a path from a top-level
  /// object. nullptr if none.
  GameObject* find(std::string_view nameOrPath) const;
  /// Like find(), but hidden objects count too.
  GameObject* findIncludingHidden(std::string_view nameOrPath) const;
  /// The first shown object with this tag, in tree order.
  GameObject* findWithTag(std::string_view tag) const;
  /// Appends every shown object with this tag to `out`, in tree order.
  void findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  /// Number of top-level objects.
  std::size_t topLevelCount() const;
  /// Top-level object `index`.
  GameObject& topLevel(std::size_t index) const;

  // --- running (the engine calls these; tests may too) --------------------------------------
  /// Brings everything built so far to life: onCreate, then onShow. Later additions come to
  /// life as they are made. Calling it again does nothing.
  void start();
  /// True once start() ran.
  bool started() const { return started_; }
  /// Runs the onStart of components that became live since the last call (children first).
  void processStarts();
  /// Calls onFrame of every live, started component in tree order.
  void runFrame(const FrameStep& step);
  /// Applies pending destroys and starts, looping until nothing new appears (at most
  /// kMaxFlushRounds rounds; what is left then waits for the next flush, with an error line).
  void flush();
  static constexpr int kMaxFlushRounds = 64;

  /// The routines of this scene.
  RoutineScheduler& routines() { return routines_; }
  /// The 2D areas of this scene.
  ContactSystem& contacts() { return *contacts_; }

  /// Pictures, tile maps, canvases, cameras and stack layouts, as attached.
  ComponentList<SpriteRenderer>& spriteRenderers() { return spriteRenderers_; }
  ComponentList<Tilemap>& tilemaps() { return tilemaps_; }
  ComponentList<Canvas>& canvases() { return canvases_; }
  ComponentList<Camera>& cameras() { return cameras_; }
  ComponentList<StackLayout>& stackLayouts() { return stackLayouts_; }

  /// Changes whenever the tree's shape or anything's liveness changes (the frame list and the
  /// draw caches rebuild on it).
  std::uint64_t version() const { return version_; }
  /// Number of objects in the scene, pending destroys included.
  std::size_t objectCount() const { return objectCount_; }

 private:
  friend class GameObject;
  friend class Component;

  // Called by GameObject and Component.
  void componentAttached(Component& c);
  void setObjectActive(GameObject& o, bool active);
  void setComponentEnabled(Component& c, bool enabled);
  void reparent(GameObject& o, GameObject* newParent, bool keepWorldPlace);
  void moveSibling(GameObject& o, std::size_t index);
  void checkNotWalking(const GameObject& parent) const;

  // The lifecycle.
  void processCreations();
  void createNow(Component& c);
  void showSubtree(GameObject& o);
  void hideSubtree(GameObject& o);
  void collectShown(GameObject& o, std::vector<Component*>& out);
  void collectHidden(GameObject& o, std::vector<Component*>& out);
  void collectStarts(GameObject& o, std::vector<Component*>& out);
  void collectAll(GameObject& o, std::vector<Component*>& out);
  void rebuildFrameList(GameObject& o);
  void markDying(GameObject& o);
  void markDoomed(GameObject& o);
  bool processStartsOnce();
  void notifyShown(std::vector<Component*>& list);
  void notifyHidden(std::vector<Component*>& list);
  void markStartPending(Component& c);
  void clearStartPending(Component& c);
  void processDestroys();
  void destroyNow(GameObject& o);
  void deleteSubtree(std::unique_ptr<GameObject> o);
  GameObject* spawnCommon(const Template& tmpl, GameObject* parent, bool place, Vec3 position,
                          float rotationDeg);
  std::vector<Component*>& acquireBuffer();
  void releaseBuffer() { --buffersInUse_; }

  template <class F>
  void guarded(Component& c, const char* hook, F&& f);

  Engine* engine_;
  std::unique_ptr<GameObject> root_;
  RoutineScheduler routines_;
  std::unique_ptr<ContactSystem> contacts_;
  ComponentList<SpriteRenderer> spriteRenderers_;
  ComponentList<Tilemap> tilemaps_;
  ComponentList<Canvas> canvases_;
  ComponentList<Camera> cameras_;
  ComponentList<StackLayout> stackLayouts_;

  std::vector<Handle<Component>> pendingCreate_;
  std::vector<Handle<Component>> creatingNow_;
  std::vector<ObjectRef> destroyQueue_;
  std::vector<ObjectRef> destroyingNow_;
  std::vector<Component*> frameList_;
  std::deque<std::vector<Component*>> buffers_;  // a deque: references survive growth
  std::size_t buffersInUse_ = 0;
  std::uint64_t version_ = 1;
  std::uint64_t frameListVersion_ = 0;
  std::size_t pendingStarts_ = 0;
  std::size_t objectCount_ = 0;
  int buildDepth_ = 0;
  int hookDepth_ = 0;
  bool started_ = false;
  bool creating_ = false;
  bool tearingDown_ = false;

 public:
  /// Host systems: call a hook of `c` with the scene's exception guard.
  template <class F>
  void callHook(Component& c, const char* hook, F&& f) {
    guarded(c, hook, std::forward<F>(f));
  }
  /// Host systems: sends onPress (or onTap) to the live components of `o`.
  void sendPress(GameObject& o, const PressEvent& press, bool tap);
  /// Host systems: sends onContactBegin (or onContactEnd) to the live components of `o`.
  void sendContact(GameObject& o, const Contact& contact, bool begin);
  /// Host systems: writes the error line of a hook that threw.
  static void reportHookError(const Component& c, const char* hook, const char* what);
};

template <class F>
void Scene::guarded(Component& c, const char* hook, F&& f) {
  struct Depth {
    int& d;
    explicit Depth(int& v) : d(v) { ++d; }
    ~Depth() { --d; }
  } depth(hookDepth_);
  try {
    f();
  } catch (const std::exception& e) {
    reportHookError(c, hook, e.what());
  } catch (...) {
    reportHookError(c, hook, "unknown exception");
  }
}

}  // namespace host
