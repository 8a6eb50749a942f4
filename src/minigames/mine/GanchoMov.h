#pragma once
// The mine's hook. It hangs from a fixed point at the top of the mine panel and swings between
// 90 and 270 degrees; Extender() shoots it out along its direction; it grabs the first nugget
// ("Gold") or dynamite stick ("tnt") it touches and reels it home. A nugget pays its value
// into the level's score when it arrives; dynamite explodes there and ends the level
// GameOverDelay(18) game seconds later, the hook frozen until then.
//
// Positions are in the mine panel's units, angles in degrees counter-clockwise, speeds per
// game second (the mine keeps the farm's time scale).
#include "host/audio/AudioClip.h"
#include "host/core/Vec.h"
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"
#include "host/scene/Template.h"

namespace host {
class SoundSource;
}
class ElegidorNivel;

class GanchoMov : public host::Component {
 public:
  float hookSpeed = 5;
  float maxXDistance = 550;
  float maxYDistance = 350;
  /// Degrees per game second.
  float rotationSpeed = 100;
  /// The hook element; this component's own object when left empty (its area does the
  /// grabbing, so it must be the object the contacts reach).
  host::ObjectRef hook;
  /// The rope element, stretched from the start point to the hook; its pivot is at its top.
  host::ObjectRef rope;
  /// Shown where dynamite arrives; may stay empty.
  host::Template explosionPrefab;
  /// The hook's own sound player (one is added when the object has none).
  host::Handle<host::SoundSource> audioSource;
  host::AudioClipRef goldSound, tntReturningSound, goldReturningSound, explosionSound;

  host::Vec2 initialHookPosition;
  bool extending = false;
  bool isMovingDown = true;
  float currentAngle = 90;
  float sentidogiratorio = 1;
  /// What the hook carries, if anything.
  host::ObjectRef collectedObject;
  int valor = 0;
  float velocidadRecogida = 1;
  bool hasTNT = false;
  bool isPlayingReturningSound = false;
  /// The level screen ("NivelMina") and the level chooser (on "MinijuegoMina").
  host::ObjectRef juego;
  host::Handle<ElegidorNivel> juegon;

  /// Shoots the hook; nothing while it is already out.
  void Extender();
  /// Lays the rope between the start point and the hook.
  void UpdateRope();
  /// Ends the level `delay` game seconds after a dynamite explosion.
  host::Routine GameOverDelay(float delay);

 protected:
  void onStart() override;
  void onFrame(const host::FrameStep& step) override;
  void onContactBegin(const host::Contact& contact) override;

 private:
  host::GameObject* hookObject() const;
  host::Vec2 hookPosition() const;
  void setHookPosition(host::Vec2 p);
  void swing(float step);
  void goOut(float step);
  void comeBack(float step);
  void arrive();
  void grab(host::GameObject& other, bool dynamite);
  void play(const host::AudioClipRef& clip);
  host::Vec2 carryOffset_;
};
