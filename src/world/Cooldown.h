#pragma once
// The wait between two rounds of one minigame (the mine or the boat's fishing game). It counts
// the remaining game time down on a label over the minigame's entry on the map ("5:00", then
// "Listo"), saves it in the player record at the quarter-hour marks so that it survives a
// restart, and enables the entry again when it reaches zero. The wait is shorter at higher
// upgrade levels of that minigame (NivelMina, NivelBarco).
//
// A frame: a remaining time of exactly 0 shows "Listo" and enables the entry; otherwise the
// frame's game step is taken off (not below 0) and the label shows "H:MM". The label shows
// 0:00 in the frame the count reaches 0 and "Listo" from the next one. Saves happen on the
// first frame inside each minute 0, 15, 30 and 45 of the count; the final 0 is not saved, so a
// restart after the wait ended counts the last saved minute down again.
#include <cstdint>

#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Label;
}
class AbrirInterfazClick;
class PlayerEntityRepository;

class Cooldown : public host::Component {
 public:
  /// 1: the mine's cooldown; any other value: the boat's.
  int tipo = 1;
  /// The world-space text on the component's own object, taken at creation when not set.
  host::Handle<host::Label> clockText;
  /// Taken at creation.
  PlayerEntityRepository* playerEntityRepository = nullptr;
  /// Remaining game seconds; 0 is ready.
  float currentTimeInSeconds = 0;
  /// Latch: the current quarter-hour mark has already been saved.
  bool locked = false;
  /// The minigame entry: enabled when ready, disabled when a wait starts (layout).
  host::Handle<AbrirInterfazClick> objeto;

  /// The wait, in game seconds, for a minigame level: the mine (tipo 1) 18000, 15000, 10500,
  /// 7200 at levels 0 to 3; the boat 24000, 18000, 15000, 12000; any other level as level 0.
  static float Duracion(int tipo, std::int32_t nivel);

  /// Loads the remaining time from the player record (CooldownMina for tipo 1, else
  /// CooldownBarco).
  void Charge();
  /// Starts the wait: disables the entry, takes the length for the player's level of this
  /// minigame and saves it at once. The minigame's screens call it (a button or an event).
  /// Started inside an action (a won round) it is undone with it when the action's save fails.
  void ResetCooldown();
  /// Shows the remaining time and saves it at the quarter-hour marks.
  void UpdateClockText();

 protected:
  void onCreate() override;
  void onStart() override;
  void onFrame(const host::FrameStep& step) override;

 private:
  void Guardar(float segundos);
  // False after a failed read: the count runs for the eye but saves nothing over the stored one.
  bool guardar_ = true;
};
