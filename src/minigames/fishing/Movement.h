#pragma once
// One step of a fishing round: a fish in the left lane, in the right lane, or both at once.
struct Movement {
  bool left = false;
  bool right = false;
  bool operator==(const Movement&) const = default;
  /// How many fish the movement releases (1 or 2).
  int fishCount() const { return (left ? 1 : 0) + (right ? 1 : 0); }
};
