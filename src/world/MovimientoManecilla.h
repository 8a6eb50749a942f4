#pragma once
// One hand of the clock dial. When first active it reads the saved time and points at it (the
// hour hand at the whole hour, without the share of the current hour's minutes); then it turns
// by every frame's game step: the minute hand 6 degrees a game minute, the hour hand 30 degrees
// a game hour, clockwise (negative angles). The dial shows 12 hours.
#include "host/scene/Component.h"

class PlayerEntityRepository;

enum class HandType { MinuteHand = 0, HourHand = 1 };

class MovimientoManecilla : public host::Component {
 public:
  static constexpr int MinutesInHour = 60;
  static constexpr int HoursInDay = 12;

  /// Which hand this is; any other value leaves the object untouched.
  HandType selectedHand = HandType::MinuteHand;
  /// Taken at creation.
  PlayerEntityRepository* playerEntityRepository = nullptr;

  /// The angle, in degrees (negative is clockwise), that a hand shows when first active at a
  /// saved time of `tiempo` game seconds.
  static double AnguloInicial(HandType hand, double tiempo);

 protected:
  void onCreate() override;
  void onStart() override;
  void onFrame(const host::FrameStep& step) override;

 private:
  // The angle is kept here, reduced to one turn, and handed to the object: a float sum of
  // small turns would drift from the clock after a long game.
  double angulo_ = 0;
  void Girar(double grados);
};
