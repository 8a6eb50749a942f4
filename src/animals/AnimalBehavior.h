#pragma once
// A pen animal walking about inside its pen. Every `moveInterval` game seconds the wandering
// loop (MoveRandomly) tries a step to a 4-neighbouring cell of the pen (x or y one apart, never
// diagonally), chosen at random; the step lasts about 10 / moveSpeed seconds of whole frames and
// plays the walking clip of its direction:
//   moving up the screen (y grows): "Walk_Up_Right", mirrored exactly when it moves right;
//   otherwise:                      "Walk_Down_Left", mirrored exactly when it moves left.
// So the unmirrored "Walk_Up_Right" clip is drawn facing up and to the LEFT, and the unmirrored
// "Walk_Down_Left" clip facing down and to the RIGHT: under the mirroring above the animal then
// always faces where it walks (the layout's art is drawn that way).
//
// Host calls: at start it stands on a random cell of ValidTiles, plays "Walk_Up_Right" at its
// last pose and starts the loop; each time it is shown again (a purchase) the loop starts anew,
// its first try one whole interval later. Hiding the object (a release) stops the loop; a step
// under way then ends on the cell it started from (the step is not resumed, and the animal is
// never left half-way with its steps blocked).
//
// The cell list is the pen: the pens controller builds each pen from it and keys the pen's
// record by its first cell. It must not be empty.
#include <vector>

#include "host/core/Vec.h"
#include "host/scene/Component.h"
#include "host/time/Routine.h"
#include "store/CellPos.h"

namespace host {
class Animator;
class SpriteRenderer;
class Tilemap;
}  // namespace host

class AnimalBehavior : public host::Component {
 public:
  /// The animal layer whose cell centres the animal walks between.
  host::Handle<host::Tilemap> tilemap;
  /// Game seconds between two move attempts.
  float moveInterval = 30;
  /// A move lasts about 10 / moveSpeed game seconds.
  float moveSpeed = 3;
  /// The pen's cells, in the layout's order; must not be empty.
  std::vector<CellPos> ValidTiles;
  /// The cell the animal stands on (or last stood on, during a move).
  CellPos currentTilePosition;
  /// A move is under way.
  bool isMoving = false;

  /// The names of the two walking states.
  static constexpr const char* kWalkUpRight = "Walk_Up_Right";
  static constexpr const char* kWalkDownLeft = "Walk_Down_Left";

  /// Chooses a random 4-neighbour of currentTilePosition in ValidTiles and walks to it;
  /// nothing when there is none. The wandering loop calls it.
  void MoveToRandomTile();
  /// Starts the move to world point `target` (the centre of cell `cell`); the frames that
  /// follow carry it out.
  void MoveToTarget(host::Vec3 target, const CellPos& cell);

 protected:
  void onStart() override;
  void onShow() override;
  void onHide() override;
  void onFrame(const host::FrameStep& step) override;

 private:
  host::Routine MoveRandomly();
  void StartWandering();
  void StepMove(float paso);
  host::Vec3 CentreOf(const CellPos& cell) const;

  host::Handle<host::Animator> animator_;
  host::Handle<host::SpriteRenderer> picture_;
  host::RoutineHandle loop_;
  // The move in progress: from, to, the cell it ends on, the elapsed fraction.
  host::Vec3 from_, to_;
  CellPos target_;
  float t_ = 0;
  bool wandering_ = false;
  // Reused so a move attempt allocates nothing.
  std::vector<CellPos> neighbours_;
};
