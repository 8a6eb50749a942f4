#pragma once
// Every input the newcomer gives goes through here: taps on plots, pens and screen points, presses
// of named buttons, and the two thumbs of the fishing round. A farm tap takes a person's time
// (PersonPace: 0.3 to 0.5 s): the hands say how many frames are left of it, and the newcomer
// waits them before its next input.
//
// Tending one plot (watering, harvesting, clearing) is a tap on it; tending several that lie
// in a row is the farm's tending drag: the finger goes down on the first, moves across the
// others at kDragSecondsPerPlot each, one move a frame, and lifts on the last.
#include <string>
#include <vector>

#include "BalanceGame.h"
#include "PersonPace.h"
#include "store/CellPos.h"

namespace balance {

class NewcomerHands {
 public:
  NewcomerHands(BalanceGame& game, PersonPace& pace) : game_(game), pace_(pace) {}

  static constexpr double kDragSecondsPerPlot = 0.3;

  /// Tends the plots in order: a tap for one, a drag for more. Returns the frames still owed
  /// of the gesture's time, or -1 when it could not be given (the first plot not in sight).
  std::int64_t tend(const std::vector<CellPos>& plots);
  /// One tap on a plot, at a screen point, or a press of a named button: the frames still
  /// owed of the tap's time, or -1 when it could not be given (off the screen, hidden).
  std::int64_t tapPlot(const CellPos& plot);
  /// A tap on a pen (any of its cells).
  std::int64_t tapPen(const CellPos& pen);
  std::int64_t tapAt(host::Vec2 point);
  std::int64_t press(const std::string& button);

  /// A thumb comes down at a point now and lifts at the next frame (the minigames' taps,
  /// timed by the game, not by the tap's time). Thumb 1 and 2 are the left and right ones.
  bool thumbDown(int thumb, host::Vec2 point);
  /// Lifts the thumbs that are down.
  void liftThumbs();

  int taps() const { return taps_; }

 private:
  std::int64_t rest(std::int64_t ran);
  std::int64_t drag(const std::vector<CellPos>& plots);

  BalanceGame& game_;
  PersonPace& pace_;
  std::vector<std::pair<int, host::Vec2>> down_;
  int taps_ = 0;
};

}  // namespace balance
