#include "host/areas/ContactSystem.h"

#include <algorithm>
#include <functional>

#include "host/areas/Area.h"
#include "host/areas/Contact.h"
#include "host/render/SpriteRenderer.h"
#include "host/scene/Scene.h"

namespace host {
namespace {

// What "drawn last" means for areas: the object's picture order, then lower on screen, then
// the newer area. Returns true when `a` is above `b`.
bool above(const Area& a, const Area& b) {
  const SpriteRenderer* ra = a.object().getComponent<SpriteRenderer>();
  const SpriteRenderer* rb = b.object().getComponent<SpriteRenderer>();
  const int la = ra ? ra->sortingLayer : 0, lb = rb ? rb->sortingLayer : 0;
  if (la != lb) return la > lb;
  const int oa = ra ? ra->sortingOrder : 0, ob = rb ? rb->sortingOrder : 0;
  if (oa != ob) return oa > ob;
  const float ya = a.object().position().y, yb = b.object().position().y;
  if (ya != yb) return ya < yb;
  return a.id() > b.id();
}

}  // namespace

ContactSystem::ContactSystem(Scene& scene) : scene_(&scene) {}

// --- the pair set -----------------------------------------------------------------------------

namespace {
std::size_t slotOf(std::uint64_t key, std::size_t mask) {
  key ^= key >> 33;
  key *= 0xff51afd7ed558ccdull;
  key ^= key >> 33;
  return static_cast<std::size_t>(key) & mask;
}
}  // namespace

void ContactSystem::PairSet::clear() {
  if (count_ == 0) return;
  for (auto& s : slots_) s.key = 0;
  count_ = 0;
}

void ContactSystem::PairSet::reserveFor(std::size_t n) {
  if (n * 2 <= slots_.size()) return;
  std::size_t cap = 64;
  while (cap < n * 2) cap *= 2;
  std::vector<Pair> old;
  old.swap(slots_);
  slots_.assign(cap, Pair{0, nullptr, nullptr});
  count_ = 0;
  for (const Pair& p : old)
    if (p.key) insert(p);
}

void ContactSystem::PairSet::insert(const Pair& p) {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = slotOf(p.key, mask);; i = (i + 1) & mask) {
    if (slots_[i].key == p.key) return;
    if (slots_[i].key == 0) {
      slots_[i] = p;
      ++count_;
      return;
    }
  }
}

bool ContactSystem::PairSet::contains(std::uint64_t key) const {
  if (slots_.empty()) return false;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = slotOf(key, mask);; i = (i + 1) & mask) {
    if (slots_[i].key == key) return true;
    if (slots_[i].key == 0) return false;
  }
}

// --- the system -------------------------------------------------------------------------------

// Two 32-bit halves: area ids would have to pass four billion before two pairs could share a key.
std::uint64_t ContactSystem::keyOf(const Area& a, const Area& b) {
  const std::uint64_t x = a.id() & 0xffffffffu, y = b.id() & 0xffffffffu;
  return x < y ? (x << 32 | y) : (y << 32 | x);
}

void ContactSystem::add(Area* a) {
  areas_.push_back(a);
  areasChanged_ = true;
}

void ContactSystem::remove(Area* a) {
  std::erase(areas_, a);
  std::erase_if(entries_, [&](const Entry& e) { return e.area == a; });
  // Whoever still touches the departing area is told it is gone; the set is rebuilt without it.
  ended_.clear();
  found_.clear();
  for (const Pair& p : current_.slots()) {
    if (!p.key) continue;
    if (p.a == a || p.b == a)
      ended_.push_back(p);
    else
      found_.push_back(p);
  }
  if (ended_.empty()) return;
  current_.clear();
  for (const Pair& p : found_) current_.insert(p);
  found_.clear();
  for (const Pair& p : ended_) {
    Area* other = p.a == a ? p.b : p.a;
    const Contact c{other, a};
    scene_->sendContact(other->object(), c, false);
  }
  ended_.clear();
}

void ContactSystem::update() {
  if (areasChanged_) {
    entries_.clear();
    for (Area* a : areas_) entries_.push_back(Entry{a, &a->object(), nullptr, {}, {}, false});
    areasChanged_ = false;
  }
  for (Entry& e : entries_) {
    e.live = e.area->isLive();
    if (!e.live) continue;
    e.shape = e.area->shape();
    e.bounds = e.shape.bounds();
    e.space = e.area->space();
  }
  // Sorted by space, then left edge, then id. Last update's order is nearly right, so an
  // insertion sort puts it back in order in about one pass.
  auto before = [](const Entry& x, const Entry& y) {
    if (x.live != y.live) return x.live;
    if (x.space != y.space) return std::less<const Canvas*>()(x.space, y.space);
    if (x.bounds.minX != y.bounds.minX) return x.bounds.minX < y.bounds.minX;
    return x.area->id() < y.area->id();
  };
  for (std::size_t i = 1; i < entries_.size(); ++i)
    for (std::size_t j = i; j > 0 && before(entries_[j], entries_[j - 1]); --j)
      std::swap(entries_[j - 1], entries_[j]);

  // Sweep along x: only boxes whose x ranges overlap are tested further.
  found_.clear();
  for (std::size_t i = 0; i < entries_.size() && entries_[i].live; ++i) {
    const Entry& e = entries_[i];
    for (std::size_t j = i + 1; j < entries_.size() && entries_[j].live; ++j) {
      const Entry& f = entries_[j];
      if (f.space != e.space || f.bounds.minX > e.bounds.maxX) break;
      if (f.bounds.minY > e.bounds.maxY || e.bounds.minY > f.bounds.maxY) continue;
      if (e.object == f.object) continue;
      if (!AreaShape::overlap(e.shape, f.shape)) continue;
      const bool eFirst = e.area->id() < f.area->id();
      found_.push_back(Pair{keyOf(*e.area, *f.area), eFirst ? e.area : f.area, eFirst ? f.area : e.area});
    }
  }
  next_.clear();
  next_.reserveFor(found_.size());
  begun_.clear();
  for (const Pair& p : found_) {
    next_.insert(p);
    if (!current_.contains(p.key)) begun_.push_back(p);
  }
  ended_.clear();
  for (const Pair& p : current_.slots())
    if (p.key && !next_.contains(p.key)) ended_.push_back(p);
  std::swap(current_, next_);
  // Areas are deleted only in the end-of-frame flush, so the pointers stay good while the
  // hooks below run whatever they do.
  for (const Pair& p : ended_) send(p, false);
  for (const Pair& p : begun_) send(p, true);
  ended_.clear();
  begun_.clear();
}

void ContactSystem::send(const Pair& p, bool begin) {
  const Contact forA{p.a, p.b};
  scene_->sendContact(p.a->object(), forA, begin);
  const Contact forB{p.b, p.a};
  scene_->sendContact(p.b->object(), forB, begin);
}

bool ContactSystem::touching(const Area& a, const Area& b) const {
  return current_.contains(keyOf(a, b));
}

void ContactSystem::areasAt(Vec2 p, std::vector<Area*>& out) const {
  const std::size_t first = out.size();
  for (Area* a : areas_)
    if (a->isLive() && !a->space() && a->contains(p)) out.push_back(a);
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
            [](const Area* x, const Area* y) { return above(*x, *y); });
}

GameObject* ContactSystem::objectAt(Vec2 p) const {
  Area* best = nullptr;
  for (Area* a : areas_) {
    if (!a->isLive() || a->space() || !a->contains(p)) continue;
    if (!best || above(*a, *best)) best = a;
  }
  return best ? &best->object() : nullptr;
}

}  // namespace host
