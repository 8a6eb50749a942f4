/*
 * Keeps a tree of game objects under a hidden root and turns changes to it into hook calls on
 * components. Showing, hiding, starting and destroying first collect the affected components into
 * a pooled buffer, then call the hooks from it. New components wait in pendingCreate_ until the
 * scene has started and no template build is running; destroy requests wait in destroyQueue_, and
 * pendingStarts_ counts components still owed onStart. flush() drains all three in rounds, because
 * hooks can add more work. Changes to the tree, to visibility or to enabled flags raise version_,
 * which tells runFrame() to rebuild its flat call list.
 */
#include "host/scene/Scene.h"

#include <fmt/format.h>

#include <stdexcept>

#include "host/Log.h"
#include "host/areas/ContactSystem.h"
#include "host/areas/PressEvent.h"
#include "host/ui/RectLayout.h"

namespace host {

// Every walk below raises the walked object's `walking_` while it iterates its children and
// calls no game code meanwhile; game code runs only afterwards, over the collected snapshot.
// The `walking_` guard (checkNotWalking) turns any slip into a loud error instead of a
// corrupted iteration.
namespace {
// A count rather than a flag, so that a nested walk of the same object does not lift the outer
// walk's protection when it ends. The destructor lowers it on early returns and exceptions too.
struct WalkGuard {
  int& walking;
  explicit WalkGuard(int& field) : walking(field) { ++walking; }
  ~WalkGuard() { --walking; }
};
}  // namespace

// The root is made directly, not through createObject(), so its parent_ stays null; several
// methods below recognise it by that or by its address.
Scene::Scene(Engine& engine)
    : engine_(&engine),
      root_(new GameObject(*this, "")),
      contacts_(std::make_unique<ContactSystem>(*this)) {}

Scene::~Scene() {
  tearingDown_ = true;
  hookDepth_ = 0;
  // Hooks may spawn while the scene goes down; a few rounds catch that, then the rest goes
  // without hooks.
  for (int round = 0; round < kMaxFlushRounds && !root_->children_.empty(); ++round) {
    // destroy() only marks and queues, so the children list does not change under this loop.
    for (auto& c : root_->children_) destroy(*c);
    processDestroys();
  }
  // These leftovers get no onHide or onDestroy, but deleteSubtree() still runs onDetach on their
  // components.
  while (!root_->children_.empty()) {
    auto c = std::move(root_->children_.back());
    root_->children_.pop_back();
    deleteSubtree(std::move(c));
  }
  routines_.cancelAll();
}

// For example, a throw with the text "bad value" in onStart of a host::Label at Menu/Title gives:
// Error in onStart of host::Label on 'Menu/Title': bad value.
void Scene::reportHookError(const Component& c, const char* hook, const char* what) {
  log::error(fmt::format("Error in {} of {} on '{}': {}", hook, c.typeName(), c.object().path(),
                         what));
}

// Hands out buffers like a stack. If an onShow hides another object while buffer 0 is being read,
// the nested call gets buffer 1 and the outer list survives. Callers keep their reference across
// such calls, so growing buffers_ must not move existing elements, and each caller must release
// its buffer when done.
std::vector<Component*>& Scene::acquireBuffer() {
  if (buffersInUse_ == buffers_.size()) buffers_.emplace_back();
  auto& b = buffers_[buffersInUse_++];
  b.clear();
  return b;
}

// Called before a children list is changed, so the throw leaves that list as it was.
void Scene::checkNotWalking(const GameObject& parent) const {
  if (parent.walking_ > 0)
    throw std::logic_error("the children of '" + parent.path() +
                           "' changed while the host was walking them");
}

// --- making ---------------------------------------------------------------------------------

GameObject& Scene::createObject(std::string name, GameObject* parent) {
  GameObject* p = parent ? parent : root_.get();
  if (p->scene_ != this) {
    log::error("createObject: the parent '" + p->path() + "' belongs to another scene; '" + name +
               "' goes to the top level");
    p = root_.get();
  }
  checkNotWalking(*p);
  // make_unique cannot reach the private constructor; Scene can, as a friend of GameObject.
  std::unique_ptr<GameObject> obj(new GameObject(*this, std::move(name)));
  obj->parent_ = p;
  // The child takes over its parent's state. Under a parent already marked for destruction it
  // carries the same mark, so destroy() on it does nothing and it goes when the parent goes.
  obj->activeInHierarchy_ = p->activeInHierarchy_ && !p->dying_;
  obj->destroyRequested_ = p->destroyRequested_;
  obj->dying_ = p->dying_;
  GameObject& ref = *obj;
  p->children_.push_back(std::move(obj));
  ++objectCount_;
  ++version_;
  return ref;
}

GameObject* Scene::spawn(const Template& tmpl, Vec3 position, float rotationDeg, GameObject* parent) {
  return spawnCommon(tmpl, parent, true, position, rotationDeg);
}

// The zero position and rotation are not applied, because place is false; the copy keeps the local
// place its build gave it.
GameObject* Scene::spawnUnder(const Template& tmpl, GameObject& parent) {
  return spawnCommon(tmpl, &parent, false, {}, 0);
}

GameObject* Scene::spawnCommon(const Template& tmpl, GameObject* parent, bool place, Vec3 position,
                               float rotationDeg) {
  if (!tmpl) {
    log::error("Cannot spawn '" + tmpl.name() + "': the template has no build function");
    return nullptr;
  }
  // The root first: a refused parent (its children walked) throws before the build begins,
  // and must not leave the scene holding back every later creation.
  GameObject& root = createObject(tmpl.name(), parent);
  // While this is above 0, componentAttached() queues components instead of creating them, so the
  // copy comes to life as one batch. It is a count because a build function may spawn other
  // templates; only the outermost spawn lets the batch run.
  ++buildDepth_;
  const ObjectRef ref(root);
  bool built = true;
  try {
    tmpl.build(root);
  } catch (const std::exception& e) {
    log::error("Cannot spawn '" + tmpl.name() + "': " + e.what());
    built = false;
  } catch (...) {
    log::error("Cannot spawn '" + tmpl.name() + "': unknown exception");
    built = false;
  }
  --buildDepth_;
  if (!built) {
    // Nothing of the copy came to life yet, so it goes without hooks.
    if (GameObject* r = ref.get()) {
      // The parent is read from the object, not from the argument, because the build function may
      // have moved the root before it failed.
      GameObject* p = r->parent_;
      auto& sibs = p->children_;
      for (auto it = sibs.begin(); it != sibs.end(); ++it) {
        if (it->get() == r) {
          // Ownership is taken out first, so the erase drops only an empty pointer and
          // deleteSubtree() can still run onDetach on intact components.
          auto owned = std::move(*it);
          sibs.erase(it);
          deleteSubtree(std::move(owned));
          break;
        }
      }
      ++version_;
    }
    // The failed copy's own handles are dead by now and get skipped, but the build may have queued
    // components elsewhere in the scene, and those still need creating.
    processCreations();
    return nullptr;
  }
  // Placed before the creation hooks run, so onCreate and onShow already see the final position.
  if (place) {
    root.setPosition(position);
    root.setRotation(rotationDeg);
  }
  processCreations();
  return ref.get();
}

// The queue holds weak handles, so a component deleted before its turn is passed over rather than
// dereferenced.
void Scene::componentAttached(Component& c) {
  ++version_;
  if (!started_ || buildDepth_ > 0) {
    pendingCreate_.push_back(Handle<Component>(&c));
    return;
  }
  createNow(c);
}

void Scene::createNow(Component& c) {
  c.created_ = true;
  c.live_ = c.enabled_ && c.object_->activeInHierarchy_;
  guarded(c, "onCreate", [&] { c.onCreate(); });
  // Worked out again because onCreate may have disabled the component or hidden its object. If it
  // hid and showed the object again, onShow has already run and shownNotified_ prevents a second
  // one.
  c.live_ = c.enabled_ && c.object_->activeInHierarchy_;
  if (c.live_ && !c.shownNotified_) {
    c.shownNotified_ = true;
    guarded(c, "onShow", [&] { c.onShow(); });
  }
  // onShow may itself have ended liveness, hence the second test.
  if (c.live_) markStartPending(c);
}

void Scene::start() {
  if (started_) return;
  // Must be set before the call below, which returns at once while the scene is not started.
  started_ = true;
  processCreations();
}

void Scene::processCreations() {
  // A spawn from inside a hook of this batch ends up here with creating_ set and returns; the
  // outer loop then picks up what it queued.
  if (!started_ || buildDepth_ > 0 || creating_) return;
  creating_ = true;
  while (!pendingCreate_.empty()) {
    // Swapping leaves pendingCreate_ empty, so hooks can queue more components without disturbing
    // the list being iterated.
    creatingNow_.swap(pendingCreate_);
    for (auto& h : creatingNow_) {
      Component* c = h.get();
      if (!c || c->created_) continue;
      c->created_ = true;
      c->live_ = c->enabled_ && c->object_->activeInHierarchy_;
      guarded(*c, "onCreate", [&] { c->onCreate(); });
    }
    creatingNow_.clear();
    auto& buf = acquireBuffer();
    // Collecting from the root gives onShow in tree order, although onCreate ran in the order of
    // adding. Components that were told earlier are left out through shownNotified_.
    collectShown(*root_, buf);
    notifyShown(buf);
    releaseBuffer();
  }
  creating_ = false;
}

// --- shown and hidden -----------------------------------------------------------------------

void Scene::collectShown(GameObject& o, std::vector<Component*>& out) {
  // Each flag is derived from the parent's, so the parent has to be settled before its children
  // are visited. The root has no parent and counts as having an active one.
  const bool parentActive = !o.parent_ || o.parent_->activeInHierarchy_;
  o.activeInHierarchy_ = parentActive && o.activeSelf_ && !o.dying_;
  if (!o.activeInHierarchy_) return;  // its children stay hidden with it
  WalkGuard guard(o.walking_);
  for (auto& c : o.components_) {
    if (!c->created_ || !c->enabled_) continue;
    // Set during the walk, so the first onShow already finds the rest of the subtree live.
    c->live_ = true;
    if (!c->shownNotified_) out.push_back(c.get());
  }
  for (auto& child : o.children_) collectShown(*child, out);
}

void Scene::notifyShown(std::vector<Component*>& list) {
  for (Component* c : list) {
    // An earlier hook in the list may have hidden, disabled or already notified this component.
    if (c->live_ && !c->shownNotified_) {
      c->shownNotified_ = true;
      guarded(*c, "onShow", [&] { c->onShow(); });
    }
    if (c->live_) markStartPending(*c);
  }
}

void Scene::collectHidden(GameObject& o, std::vector<Component*>& out) {
  if (!o.activeInHierarchy_) return;  // already hidden below here
  {
    WalkGuard guard(o.walking_);
    for (auto& child : o.children_) collectHidden(*child, out);
  }
  // Cleared after the children, whose own calls would not be reached otherwise, and before any
  // onHide runs.
  o.activeInHierarchy_ = false;
  for (auto& c : o.components_) {
    c->live_ = false;
    clearStartPending(*c);
    // Disabled components are listed too: they get no onHide, but notifyHidden() must cancel their
    // routines.
    out.push_back(c.get());
  }
}

void Scene::notifyHidden(std::vector<Component*>& list) {
  // Routines of the whole list are cancelled before the first onHide runs.
  for (Component* c : list)
    if (c->routineCount_ > 0) routines_.cancelOwnedBy(c);
  for (Component* c : list) {
    // An earlier onHide may have shown the object again; a component that is live once more is
    // left alone.
    if (!c->live_ && c->shownNotified_) {
      c->shownNotified_ = false;
      guarded(*c, "onHide", [&] { c->onHide(); });
    }
  }
}

void Scene::showSubtree(GameObject& o) {
  auto& buf = acquireBuffer();
  collectShown(o, buf);
  notifyShown(buf);
  releaseBuffer();
  ++version_;
}

void Scene::hideSubtree(GameObject& o) {
  auto& buf = acquireBuffer();
  collectHidden(o, buf);
  notifyHidden(buf);
  releaseBuffer();
  ++version_;
}

void Scene::setObjectActive(GameObject& o, bool active) {
  if (&o == root_.get() || o.activeSelf_ == active) return;
  o.activeSelf_ = active;
  const bool shouldBe = o.parent_->activeInHierarchy_ && active && !o.dying_;
  // Setting an object active under a hidden parent stops here: only activeSelf_ is recorded, and
  // collectShown() reads it once the parent is shown.
  if (shouldBe == o.activeInHierarchy_) return;
  if (shouldBe)
    showSubtree(o);
  else
    hideSubtree(o);
}

void Scene::setComponentEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  ++version_;
  // Before creation only the flag is kept; createNow() and processCreations() read it when they
  // work out liveness.
  if (!c.created_) return;
  const bool live = enabled && c.object_->activeInHierarchy_;
  if (live == c.live_) return;
  c.live_ = live;
  if (live) {
    if (!c.shownNotified_) {
      c.shownNotified_ = true;
      guarded(c, "onShow", [&] { c.onShow(); });
    }
    if (c.live_) markStartPending(c);
  } else {
    clearStartPending(c);
    if (c.shownNotified_) {
      c.shownNotified_ = false;
      guarded(c, "onHide", [&] { c.onHide(); });
    }
  }
}

// --- starting and the frame -----------------------------------------------------------------

void Scene::markStartPending(Component& c) {
  // This and clearStartPending() keep pendingStarts_ equal to the number of raised flags, so a
  // count of 0 lets processStartsOnce() skip its walk. A component that has started is not marked
  // again when it is shown later.
  if (c.started_ || c.startPending_) return;
  c.startPending_ = true;
  ++pendingStarts_;
}

void Scene::clearStartPending(Component& c) {
  if (!c.startPending_) return;
  c.startPending_ = false;
  --pendingStarts_;
}

void Scene::collectStarts(GameObject& o, std::vector<Component*>& out) {
  if (!o.activeInHierarchy_) return;
  WalkGuard guard(o.walking_);
  // Children are collected first, so a parent's onStart can rely on theirs having been called.
  for (auto& child : o.children_) collectStarts(*child, out);
  for (auto& c : o.components_)
    if (c->startPending_) out.push_back(c.get());
}

bool Scene::processStartsOnce() {
  if (pendingStarts_ == 0) return false;
  auto& buf = acquireBuffer();
  collectStarts(*root_, buf);
  for (Component* c : buf) {
    if (!c->startPending_ || !c->live_) continue;
    // Both flags change before the hook, so an onStart that disables and re-enables its own
    // component does not queue a second start.
    clearStartPending(*c);
    c->started_ = true;
    guarded(*c, "onStart", [&] { c->onStart(); });
  }
  releaseBuffer();
  return true;
}

void Scene::processStarts() {
  if (hookDepth_ > 0) return;  // the engine's stages only; a hook must not start others early
  // An onStart can make further components live, so passes repeat up to the limit; any still
  // pending keep their mark for a later call.
  for (int round = 0; round < kMaxFlushRounds && processStartsOnce(); ++round) {
  }
}

void Scene::rebuildFrameList(GameObject& o) {
  if (!o.activeInHierarchy_) return;
  WalkGuard guard(o.walking_);
  // Components that have not started are listed as well: starting does not raise version_, so
  // runFrame() has to test started_ itself.
  for (auto& c : o.components_)
    if (c->live_ && c->wantsFrame_) frameList_.push_back(c.get());
  for (auto& child : o.children_) rebuildFrameList(*child);
}

void Scene::runFrame(const FrameStep& step) {
  if (frameListVersion_ != version_) {
    frameList_.clear();
    rebuildFrameList(*root_);
    frameListVersion_ = version_;
  }
  // frameList_ is not touched while this loop runs: changes made by onFrame bump version_
  // and the list is rebuilt in the next frame.
  for (std::size_t i = 0; i < frameList_.size(); ++i) {
    Component* c = frameList_[i];
    // Tested per call because an earlier onFrame may have hidden, disabled or doomed this one. A
    // doomed object is still live until the flush, so its mark needs its own test.
    if (!c->live_ || !c->started_ || !c->wantsFrame_ || c->object_->destroyRequested_) continue;
    guarded(*c, "onFrame", [&] { c->onFrame(step); });
  }
}

// --- destroying -----------------------------------------------------------------------------

void Scene::markDoomed(GameObject& o) {
  // Only the request is noted; the subtree stays shown and live until destroyNow() handles it.
  o.destroyRequested_ = true;
  WalkGuard guard(o.walking_);
  for (auto& c : o.children_) markDoomed(*c);
}

void Scene::destroy(GameObject& object) {
  // Asked already, or a parent's destruction takes it along.
  if (&object == root_.get() || object.scene_ != this || object.destroyRequested_) return;
  markDoomed(object);
  destroyQueue_.push_back(ObjectRef(object));
}

void Scene::destroy(const ObjectRef& object) {
  if (GameObject* o = object.get()) destroy(*o);
}

void Scene::markDying(GameObject& o) {
  // Unlike the request mark, this one is final: setObjectActive() and collectShown() no longer
  // show the object, and reparent() refuses to move it.
  o.dying_ = true;
  o.destroyRequested_ = true;
  WalkGuard guard(o.walking_);
  for (auto& c : o.children_) markDying(*c);
}

void Scene::collectAll(GameObject& o, std::vector<Component*>& out) {
  {
    WalkGuard guard(o.walking_);
    for (auto& child : o.children_) collectAll(*child, out);
  }
  for (auto& c : o.components_) out.push_back(c.get());
}

void Scene::destroyNow(GameObject& o) {
  if (o.dying_) return;
  markDying(o);
  if (o.activeInHierarchy_) hideSubtree(o);
  auto& buf = acquireBuffer();
  collectAll(o, buf);
  // An object that was already hidden skipped hideSubtree(), so its routines are cancelled here.
  for (Component* c : buf)
    if (c->routineCount_ > 0) routines_.cancelOwnedBy(c);
  for (Component* c : buf) {
    // A component that never got onCreate gets no onDestroy either.
    if (!c->created_) continue;
    c->created_ = false;  // onDestroy runs once
    guarded(*c, "onDestroy", [&] { c->onDestroy(); });
  }
  releaseBuffer();

  GameObject* p = o.parent_;
  checkNotWalking(*p);
  auto& sibs = p->children_;
  for (auto it = sibs.begin(); it != sibs.end(); ++it) {
    if (it->get() == &o) {
      auto owned = std::move(*it);
      sibs.erase(it);
      deleteSubtree(std::move(owned));
      break;
    }
  }
  ++version_;
}

// Takes an already unlinked object apart from the bottom up: children from last to first, then its
// components in reverse order of adding.
void Scene::deleteSubtree(std::unique_ptr<GameObject> o) {
  while (!o->children_.empty()) {
    auto c = std::move(o->children_.back());
    o->children_.pop_back();
    deleteSubtree(std::move(c));
  }
  for (auto it = o->components_.rbegin(); it != o->components_.rend(); ++it) {
    Component& c = **it;
    if (c.routineCount_ > 0) routines_.cancelOwnedBy(&c);
    guarded(c, "onDetach", [&] { c.onDetach(); });
    // Handles to the component still resolve during its onDetach and turn empty right after it.
    c.anchor_->alive = false;
  }
  // Components are deleted only after the loop, so an onDetach can still reach the others on the
  // same object.
  o->components_.clear();
  o->anchor_->alive = false;
  --objectCount_;
}

void Scene::processDestroys() {
  // Destroys requested by hooks during this pass land in the emptied queue and wait for the next
  // round.
  destroyingNow_.swap(destroyQueue_);
  // A target can be gone already: if P is queued, then C, and C is then moved under P, deleting P
  // takes C along and C's handle is empty.
  for (auto& r : destroyingNow_)
    if (GameObject* o = r.get()) destroyNow(*o);
  destroyingNow_.clear();
}

void Scene::flush() {
  if (hookDepth_ > 0) {
    log::error("Scene::flush was called from inside a hook and did nothing");
    return;
  }
  for (int round = 0;; ++round) {
    // Before start() queued creations do not count as work, since processCreations() would leave
    // them and the loop would spin to its limit.
    const bool creations = started_ && !pendingCreate_.empty();
    if (destroyQueue_.empty() && pendingStarts_ == 0 && !creations) return;
    if (round == kMaxFlushRounds) {
      log::error(fmt::format("The end-of-frame flush did not settle after {} rounds; the rest "
                             "waits for the next frame",
                             kMaxFlushRounds));
      return;
    }
    // The order matters: hiding a doomed object clears its pending start, so an object destroyed
    // before its first start never gets onStart.
    processCreations();
    processDestroys();
    processStartsOnce();
  }
}

// --- moving in the tree ---------------------------------------------------------------------

void Scene::reparent(GameObject& o, GameObject* newParent, bool keepWorldPlace) {
  if (&o == root_.get()) return;
  GameObject* np = newParent ? newParent : root_.get();
  if (np->scene_ != this) {
    log::error("setParent: '" + np->path() + "' belongs to another scene");
    return;
  }
  // isAncestorOf() is also true for the object itself, so this rules out every cycle.
  if (o.isAncestorOf(*np)) {
    log::error("setParent: '" + o.path() + "' cannot be moved under itself");
    return;
  }
  if (o.dying_ || np->dying_) return;
  if (o.parent_ == np) return;
  // Taken before unlinking, while the old parent still contributes to the pose.
  const WorldPose before = o.worldPose();
  GameObject* old = o.parent_;
  // Both lists are checked before either changes, so a throw cannot leave the object without an
  // owner.
  checkNotWalking(*old);
  checkNotWalking(*np);
  std::unique_ptr<GameObject> owned;
  for (auto it = old->children_.begin(); it != old->children_.end(); ++it) {
    if (it->get() == &o) {
      owned = std::move(*it);
      old->children_.erase(it);
      break;
    }
  }
  np->children_.push_back(std::move(owned));
  o.parent_ = np;
  o.poseChanged();
  ++version_;
  // Only position and rotation are restored; the local scale stays, so the world scale can change
  // with the new parent.
  if (keepWorldPlace) {
    o.setPosition(before.position);
    o.setRotation(before.rotation);
  } else if (o.rect_) {
    o.rect_->applyLayout();
  }
  if (np->destroyRequested_ && !o.destroyRequested_) markDoomed(o);
  const bool shouldBe = np->activeInHierarchy_ && o.activeSelf_ && !o.dying_;
  if (shouldBe != o.activeInHierarchy_) {
    if (shouldBe)
      showSubtree(o);
    else
      hideSubtree(o);
  }
}

void Scene::moveSibling(GameObject& o, std::size_t index) {
  GameObject* p = o.parent_;
  if (!p) return;
  checkNotWalking(*p);
  auto& sibs = p->children_;
  const std::size_t from = o.siblingIndex();
  // The index is the final place, counted after removal. Moving A to 2 in A B C D leaves B C D,
  // then gives B C A D; an index of 9 becomes 3, which appends.
  if (index >= sibs.size()) index = sibs.size() - 1;
  if (from == index) return;
  auto owned = std::move(sibs[from]);
  sibs.erase(sibs.begin() + static_cast<std::ptrdiff_t>(from));
  sibs.insert(sibs.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
  ++version_;
}

// --- finding --------------------------------------------------------------------------------

namespace {

// Depth first: everything below one child is searched before its next sibling, so a deep match can
// win over a later top-level one. With shownOnly, a hidden object hides its whole subtree from the
// search.
GameObject* findByName(const GameObject& o, std::string_view name, bool shownOnly) {
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    GameObject& c = o.child(i);
    if (shownOnly && !c.activeInHierarchy()) continue;
    if (c.name() == name) return &c;
    if (GameObject* f = findByName(c, name, shownOnly)) return f;
  }
  return nullptr;
}

// With `all` set, every shown match is appended, including matches below other matches. Otherwise
// the first one goes to `*first`, which must start as null because it also stops the recursion.
void findByTag(const GameObject& o, std::string_view tag, std::vector<GameObject*>* all,
               GameObject** first) {
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    GameObject& c = o.child(i);
    if (!c.activeInHierarchy()) continue;
    if (c.tag() == tag) {
      if (all) {
        all->push_back(&c);
      } else {
        *first = &c;
        return;
      }
    }
    findByTag(c, tag, all, first);
    if (!all && *first) return;
  }
}

}  // namespace

GameObject* Scene::find(std::string_view nameOrPath) const {
  const std::size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) return findByName(*root_, nameOrPath, true);
  // A path is anchored at the top level: "Menu/Title" looks for Title directly under a top-level
  // Menu, while a plain name is searched at any depth.
  GameObject* top = root_->findChild(nameOrPath.substr(0, slash));
  if (!top || !top->activeInHierarchy()) return nullptr;
  GameObject* found = top->findChild(nameOrPath.substr(slash + 1));
  return found && found->activeInHierarchy() ? found : nullptr;
}

GameObject* Scene::findIncludingHidden(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') == std::string_view::npos) return findByName(*root_, nameOrPath, false);
  return root_->findChild(nameOrPath);
}

GameObject* Scene::findWithTag(std::string_view tag) const {
  GameObject* first = nullptr;
  findByTag(*root_, tag, nullptr, &first);
  return first;
}

// Appends to `out` without clearing it.
void Scene::findAllWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  findByTag(*root_, tag, &out, nullptr);
}

std::size_t Scene::topLevelCount() const { return root_->childCount(); }

GameObject& Scene::topLevel(std::size_t index) const { return root_->child(index); }

// --- sending --------------------------------------------------------------------------------

void Scene::sendPress(GameObject& o, const PressEvent& press, bool tap) {
  const std::size_t count = o.components_.size();  // components added meanwhile wait
  // Indexed because a hook may add components and reallocate the vector. With two components, one
  // added by the first hook gets index 2 and is not called for this press.
  for (std::size_t i = 0; i < count && i < o.components_.size(); ++i) {
    Component* c = o.components_[i].get();
    if (!c->live_) continue;
    if (tap)
      guarded(*c, "onTap", [&] { c->onTap(press); });
    else
      guarded(*c, "onPress", [&] { c->onPress(press); });
  }
}

void Scene::sendContact(GameObject& o, const Contact& contact, bool begin) {
  const std::size_t count = o.components_.size();
  for (std::size_t i = 0; i < count && i < o.components_.size(); ++i) {
    Component* c = o.components_[i].get();
    // A component that was hidden or disabled in the meantime does not hear the end of a contact
    // it saw begin.
    if (!c->live_) continue;
    if (begin)
      guarded(*c, "onContactBegin", [&] { c->onContactBegin(contact); });
    else
      guarded(*c, "onContactEnd", [&] { c->onContactEnd(contact); });
  }
}

}  // namespace host
