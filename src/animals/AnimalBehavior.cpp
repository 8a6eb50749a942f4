#include "animals/AnimalBehavior.h"

#include <algorithm>
#include <iterator>

#include <fmt/format.h>

#include "host/Log.h"
#include "host/animation/Animator.h"
#include "host/engine/Engine.h"
#include "host/render/SpriteRenderer.h"
#include "host/tilemap/Tilemap.h"
#include "host/time/Wait.h"

namespace {

bool Vecinas(const CellPos& a, const CellPos& b) {
  const int dx = a.x > b.x ? a.x - b.x : b.x - a.x;
  const int dy = a.y > b.y ? a.y - b.y : b.y - a.y;
  return (dx == 1 && dy == 0) || (dx == 0 && dy == 1);  // z is not compared
}

}  // namespace

void AnimalBehavior::onStart() {
  if (ValidTiles.empty()) {
    host::log::warning("AnimalBehavior: " + object().path() + " no tiene casillas (ValidTiles).");
  } else {
    const int i = engine().random().range(0, static_cast<int>(ValidTiles.size()));
    currentTilePosition = ValidTiles[static_cast<std::size_t>(i)];
    object().setPosition(CentreOf(currentTilePosition));
  }
  animator_ = host::Handle<host::Animator>(getComponent<host::Animator>());
  if (host::Animator* a = animator_.get()) a->play(kWalkUpRight, 1);
  picture_ = host::Handle<host::SpriteRenderer>(getComponent<host::SpriteRenderer>());
  neighbours_.reserve(4);
  StartWandering();
}

void AnimalBehavior::onShow() {
  // The first showing is followed by onStart, which starts the loop itself.
  if (!started()) return;
  if (host::Animator* a = animator_.get()) a->play(kWalkUpRight, 1);
  StartWandering();
}

void AnimalBehavior::onHide() {
  loop_.cancel();
  wandering_ = false;
  if (isMoving) {
    // The move is not resumed when the animal comes back: it stands on the cell it left,
    // free to move again.
    isMoving = false;
    object().setPosition(from_);
  }
}

void AnimalBehavior::StartWandering() {
  if (wandering_ && loop_.active()) return;  // one loop at a time
  loop_ = startRoutine(MoveRandomly());
  wandering_ = true;
}

host::Routine AnimalBehavior::MoveRandomly() {
  for (;;) {
    co_await host::waitSeconds(moveInterval);
    if (object().activeInHierarchy() && !isMoving) MoveToRandomTile();
  }
}

void AnimalBehavior::MoveToRandomTile() {
  if (ValidTiles.empty()) return;
  neighbours_.clear();
  for (const CellPos& c : ValidTiles)
    if (Vecinas(c, currentTilePosition)) neighbours_.push_back(c);
  if (neighbours_.empty()) return;
  const int i = engine().random().range(0, static_cast<int>(neighbours_.size()));
  const CellPos destino = neighbours_[static_cast<std::size_t>(i)];
  MoveToTarget(CentreOf(destino), destino);
}

void AnimalBehavior::MoveToTarget(host::Vec3 target, const CellPos& cell) {
  isMoving = true;
  from_ = object().position();
  to_ = target;
  target_ = cell;
  const host::Vec3 d = to_ - from_;
  // A reused buffer: a move allocates nothing once the first line was written.
  fmt::memory_buffer line;
  fmt::format_to(std::back_inserter(line), "Moving from ({}, {}, {}) to ({}, {}, {}) with direction ({}, {}, {})", from_.x,
                 from_.y, from_.z, cell.x, cell.y, cell.z, d.x, d.y, d.z);
  host::log::info(std::string_view(line.data(), line.size()));

  // Directions are taken in world space (up the screen is y > 0).
  const bool arriba = d.y > 0;
  if (host::Animator* a = animator_.get()) a->play(arriba ? kWalkUpRight : kWalkDownLeft, 0);
  if (host::SpriteRenderer* p = picture_.get()) p->flipX = arriba ? d.x > 0 : d.x < 0;
  t_ = 0;
  StepMove(engine().time().step());
}

void AnimalBehavior::onFrame(const host::FrameStep& step) {
  if (!isMoving) return;
  // The move's first step ran in the frame that started it; this is "the next frame".
  if (t_ < 1) {
    StepMove(step.step);
    return;
  }
  object().setPosition(to_);
  isMoving = false;
  currentTilePosition = target_;
}

void AnimalBehavior::StepMove(float paso) {
  const float t = std::clamp(t_, 0.0f, 1.0f);
  object().setPosition(from_ + (to_ - from_) * t);
  t_ += paso * (moveSpeed / 10.0f);
}

host::Vec3 AnimalBehavior::CentreOf(const CellPos& cell) const {
  if (const host::Tilemap* mapa = tilemap.get()) return mapa->cellCenter(host::Cell{cell.x, cell.y, cell.z});
  return object().position();
}
