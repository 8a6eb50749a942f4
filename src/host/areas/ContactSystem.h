#pragma once
// The scene's 2D areas: overlap tracking and point queries.
//
// Contacts are worked out once per frame (the engine's contact stage, before onFrame) from
// where the areas are at that moment: pairs that started overlapping get onContactBegin on
// both objects, pairs that stopped get onContactEnd (ends are sent before begins). A pair also
// ends when one of its areas is switched off, hidden or destroyed; the side that is still live
// is told. Areas on the same object never touch each other.
#include <cstdint>
#include <vector>

#include "host/areas/Area.h"
#include "host/core/Vec.h"

namespace host {

class Area;
class Canvas;
class GameObject;
class Scene;

class ContactSystem {
 public:
  /// The areas of `scene` (none yet).
  explicit ContactSystem(Scene& scene);

  /// Works out this frame's contacts and sends the notifications.
  void update();
  /// The object of the topmost live area containing the world point `p` (world areas only),
  /// or nullptr. Topmost is the one drawn last: the object's picture sorting first, then its
  /// height on screen, then the newest area.
  GameObject* objectAt(Vec2 p) const;
  /// Appends every live world area containing `p` to `out`, topmost first.
  void areasAt(Vec2 p, std::vector<Area*>& out) const;
  /// True when `a` and `b` were overlapping at the last update.
  bool touching(const Area& a, const Area& b) const;
  /// Number of overlapping pairs at the last update.
  std::size_t contactCount() const { return current_.size(); }

  // Areas register themselves.
  void add(Area* a);
  void remove(Area* a);

 private:
  struct Pair {
    std::uint64_t key;  // (smaller id << 32) | larger id; 0 marks an empty slot
    Area* a;            // the one with the smaller id
    Area* b;
  };
  /// The pairs touching at one update, in an open-addressing table: finding out what began
  /// and what ended is one lookup per pair, with no sorting. It grows only when more pairs
  /// touch at once than ever before.
  class PairSet {
   public:
    void clear();
    void reserveFor(std::size_t n);
    void insert(const Pair& p);
    bool contains(std::uint64_t key) const;
    std::size_t size() const { return count_; }
    const std::vector<Pair>& slots() const { return slots_; }

   private:
    std::vector<Pair> slots_;
    std::size_t count_ = 0;
  };
  struct Entry {
    Area* area;
    const GameObject* object;
    Canvas* space;
    Bounds bounds;
    AreaShape shape;
    bool live;
  };
  static std::uint64_t keyOf(const Area& a, const Area& b);
  void send(const Pair& p, bool begin);

  Scene* scene_;
  std::vector<Area*> areas_;
  bool areasChanged_ = true;
  std::vector<Entry> entries_;  // kept in last update's sweep order, which rarely changes
  std::vector<Pair> found_, ended_, begun_;
  PairSet current_, next_;
};

}  // namespace host
