#include "host/input/Input.h"

#include <algorithm>

namespace host {

Input::Input() {
  touches_.reserve(16);
  deferred_.reserve(16);
  carry_.reserve(64);
  deferIds_.reserve(16);
  keys_.reserve(8);
}

Touch* Input::find(std::int64_t id) {
  for (auto& t : touches_)
    if (t.id == id) return &t;
  return nullptr;
}

const Touch* Input::touchById(std::int64_t id) const {
  for (const auto& t : touches_)
    if (t.id == id) return &t;
  return nullptr;
}

Touch* Input::touchByIdMutable(std::int64_t id) { return find(id); }

bool Input::deferredAlready(std::int64_t id) const {
  return std::find(deferIds_.begin(), deferIds_.end(), id) != deferIds_.end();
}

bool Input::keyPressed(Key key) const {
  return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

void Input::reset() {
  touches_.clear();
  deferred_.clear();
}

void Input::beginFrame(const std::vector<PointerEvent>& events, const std::vector<Key>& keys,
                       SizeI screen, double realClock) {
  if (screen.w > 0 && screen.h > 0) screen_ = screen;
  keys_.assign(keys.begin(), keys.end());

  // Last frame's ended touches are gone; the rest stand still until an event moves them.
  std::erase_if(touches_, [](const Touch& t) { return !t.down(); });
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.delta = Vec2{};
  }

  carry_.clear();
  carry_.insert(carry_.end(), deferred_.begin(), deferred_.end());
  carry_.insert(carry_.end(), events.begin(), events.end());
  deferred_.clear();
  deferIds_.clear();

  for (const PointerEvent& e : carry_) {
    if (deferredAlready(e.id)) {  // keep the order of one finger's events
      deferred_.push_back(e);
      continue;
    }
    const Vec2 pos{e.x, e.y};
    Touch* t = find(e.id);
    switch (e.type) {
      case PointerEvent::Type::Down: {
        if (t && !t->down()) {  // the same id is ending in this frame: press again next frame
          deferred_.push_back(e);
          deferIds_.push_back(e.id);
          break;
        }
        if (t) {  // a second Down without Up: treat it as a move of the touch that is down
          if (t->phase != TouchPhase::Began) {
            t->delta += pos - t->position;
            if (t->delta.x != 0 || t->delta.y != 0) t->phase = TouchPhase::Moved;
          }
          t->position = pos;
          break;
        }
        Touch n;
        n.id = e.id;
        n.phase = TouchPhase::Began;
        n.position = pos;
        n.startPosition = pos;
        n.startRealTime = realClock;
        touches_.push_back(n);
        break;
      }
      case PointerEvent::Type::Move: {
        if (!t || !t->down()) break;  // hover, or a finger already lifted
        if (t->phase == TouchPhase::Began) {
          t->position = pos;  // still Began; movement counts from the next frame
        } else {
          t->delta += pos - t->position;
          t->position = pos;
          t->phase = (t->delta.x != 0 || t->delta.y != 0) ? TouchPhase::Moved
                                                          : TouchPhase::Stationary;
        }
        break;
      }
      case PointerEvent::Type::Up:
      case PointerEvent::Type::Cancel: {
        if (!t || !t->down()) break;
        if (t->phase == TouchPhase::Began) {  // down and up in one frame: up next frame
          deferred_.push_back(e);
          deferIds_.push_back(e.id);
          break;
        }
        t->delta += pos - t->position;
        t->position = pos;
        t->phase = e.type == PointerEvent::Type::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        break;
      }
    }
  }
  if (!touches_.empty()) lastPrimary_ = touches_[0].position;
}

}  // namespace host
