/*
 * Moves a mine hook through a cycle controlled by two flags: it swings until Extender sets
 * extending, goes out while isMovingDown holds, and otherwise comes back. The distance limit or a
 * touched object turns it round. On arrival gold is paid to the score manager, while dynamite
 * starts a delayed routine that ends the level. collectedObject and hasTNT carry the catch from
 * the contact to the arrival.
 */
#include "minigames/mine/GanchoMov.h"

#include <cmath>

#include "host/Log.h"
#include "host/areas/Area.h"
#include "host/areas/Contact.h"
#include "host/audio/SoundSource.h"
#include "host/scene/Scene.h"
#include "host/time/Wait.h"
#include "host/ui/RectLayout.h"
#include "minigames/mine/ElegidorNivel.h"
#include "minigames/mine/ScoreMinaManager.h"
#include "minigames/mine/SumarScoreMina.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;
// Being this near counts as home, since a frame's step seldom lands exactly on the point.
constexpr float kArrivalDistance = 5.0f;

}  // namespace

host::GameObject* GanchoMov::hookObject() const {
  host::GameObject* h = hook.get();
  return h ? h : &object();
}

host::Vec2 GanchoMov::hookPosition() const {
  const host::GameObject* h = hookObject();
  // Reading and writing must use the same coordinates, because the home position, the range and
  // the rope are all measured from these values.
  if (const host::RectLayout* rect = h->rectLayout()) return rect->anchoredPosition();
  return h->localPosition().xy();
}

void GanchoMov::setHookPosition(host::Vec2 p) {
  host::GameObject* h = hookObject();
  if (host::RectLayout* rect = h->rectLayout())
    rect->setAnchoredPosition(p);
  else
    h->setLocalPosition({p.x, p.y, h->localPosition().z});
}

void GanchoMov::onStart() {
  host::SoundSource& source = object().ensureComponent<host::SoundSource>();
  audioSource = host::Handle<host::SoundSource>(&source);
  if (host::GameObject* level = scene().find("NivelMina")) juego = level->ref();
  if (host::GameObject* mine = scene().find("MinijuegoMina"))
    juegon = host::Handle<ElegidorNivel>(mine->getComponent<ElegidorNivel>());
  velocidadRecogida = hookSpeed;
  // Home for the range limit, the return and the rope, so it must be read before the hook first
  // moves.
  initialHookPosition = hookPosition();
}

void GanchoMov::Extender() {
  // A call during a trip is ignored, so the hook cannot be sent out again before it is home.
  if (extending) return;
  extending = true;
  isMovingDown = true;
}

void GanchoMov::onFrame(const host::FrameStep& step) {
  if (!extending)
    swing(step.step);
  else if (isMovingDown)
    goOut(step.step);
  else
    comeBack(step.step);
  // The carried object follows the hook's tip.
  if (host::GameObject* carried = collectedObject.get()) {
    // Taken after the hook has moved in this frame, so the load does not lag behind; its own depth
    // is kept.
    const host::Vec3 tip = hookObject()->position();
    carried->setPosition({tip.x + carryOffset_.x, tip.y + carryOffset_.y, carried->position().z});
  }
}

void GanchoMov::swing(float step) {
  if (hasTNT) return;  // frozen until the level ends
  // fmod keeps the sign, so a turn is added and the remainder taken again: -30 becomes 330.
  const float a = std::fmod(std::fmod(currentAngle, 360.0f) + 360.0f, 360.0f);
  // The swing turns at 90 and 270. Between them the last direction is kept, so from 271 the angle
  // falls through 180 until it is 90 or less, then rises again.
  if (a >= 270)
    sentidogiratorio = -1;
  else if (a <= 90)
    sentidogiratorio = 1;
  currentAngle += rotationSpeed * step * sentidogiratorio;
  hookObject()->setLocalRotation(currentAngle + 180);
}

void GanchoMov::goOut(float step) {
  // At mid-swing, 180, the heading is 270 degrees: cosine 0 and sine -1, toward negative y. At 90
  // it points to negative x, at 270 to positive x.
  const float rad = (currentAngle + 90) * kDegToRad;
  host::Vec2 p = hookPosition();
  p.x += std::cos(rad) * hookSpeed * step;
  p.y += std::sin(rad) * hookSpeed * step;
  setHookPosition(p);
  // Each axis has its own limit from home, so the reach is a box and whichever side is met first
  // turns the hook back.
  if (std::fabs(p.x - initialHookPosition.x) >= maxXDistance || std::fabs(p.y - initialHookPosition.y) >= maxYDistance)
    isMovingDown = false;
  UpdateRope();
}

void GanchoMov::comeBack(float step) {
  host::Vec2 p = hookPosition();
  const host::Vec2 d = initialHookPosition - p;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  // Already at home there is no direction to follow, and the division below would be by zero.
  if (length > 0.00001f) {
    p += d * (velocidadRecogida * step / length);
    setHookPosition(p);
  }
  // The flag starts the sound once per trip instead of every frame; arrive clears it.
  if (collectedObject && !isPlayingReturningSound) {
    isPlayingReturningSound = true;
    play(hasTNT ? tntReturningSound : goldReturningSound);
  }
  // Measured again because the hook has just moved, so arrival is noticed in the same frame.
  const host::Vec2 left = initialHookPosition - hookPosition();
  if (std::sqrt(left.x * left.x + left.y * left.y) <= kArrivalDistance) arrive();
  UpdateRope();
}

void GanchoMov::arrive() {
  extending = false;
  isMovingDown = true;
  isPlayingReturningSound = false;
  if (host::SoundSource* source = audioSource.get()) source->stop();
  host::GameObject* carried = collectedObject.get();
  if (!carried) {
    // Nothing home (or what was carried went with the level when its time ran out).
    collectedObject = {};
    if (!hasTNT) velocidadRecogida = hookSpeed;
    return;
  }
  if (hasTNT) {
    if (explosionPrefab) {
      const host::Vec2 start = initialHookPosition;
      if (host::GameObject* boom = scene().spawnUnder(explosionPrefab, *hookObject())) {
        if (host::RectLayout* rect = boom->rectLayout())
          rect->setAnchoredPosition(start);
        else
          boom->setLocalPosition({start.x, start.y, 0});
      }
      if (explosionSound) play(explosionSound);
    }
    scene().destroy(*carried);
    collectedObject = {};
    // hasTNT stays set during these 18 seconds, which keeps swing frozen until the routine clears
    // it.
    startRoutine(GameOverDelay(18));
    return;
  }
  // Gold sets its own return speed in grab, so the normal one is restored for the next trip.
  velocidadRecogida = hookSpeed;
  scene().destroy(*carried);
  collectedObject = {};
  play(goldSound);
  // The points were copied into valor when the gold was grabbed, so they outlast the object
  // destroyed above.
  if (ScoreMinaManager* score = ScoreMinaManager::Instance.get()) score->AddScore(valor);
}

void GanchoMov::onContactBegin(const host::Contact& contact) {
  if (collectedObject) return;  // one thing at a time
  host::GameObject& other = contact.otherObject();
  if (other.tag() == "Gold") {
    host::log::info("Oro recogido");
    grab(other, false);
  } else if (other.tag() == "tnt") {
    host::log::info("TNT recogida");
    grab(other, true);
  }
}

void GanchoMov::grab(host::GameObject& other, bool dynamite) {
  isMovingDown = false;
  collectedObject = other.ref();
  const host::Vec3 tip = hookObject()->position();
  const host::Vec3 at = other.position();
  // Keeps the load where it was touched instead of jumping to the tip: an object at (12, 5) with
  // the tip at (10, 8) is carried at (2, -3) from it.
  carryOffset_ = {at.x - tip.x, at.y - tip.y};
  std::vector<host::Area*> areas;
  other.getComponents(areas);
  // Switches off all the load's areas, so it takes no further part in contacts on the way home.
  for (host::Area* area : areas) area->setEnabled(false);
  if (dynamite) {
    hasTNT = true;
    velocidadRecogida = hookSpeed;
    return;
  }
  if (const SumarScoreMina* gold = other.getComponent<SumarScoreMina>()) {
    valor = gold->scoreValue;
    velocidadRecogida = gold->velocidad;
  } else {
    host::log::warning("GanchoMov: al objeto '" + other.name() + "' le falta su componente de oro (SumarScoreMina).");
  }
  hasTNT = false;
}

void GanchoMov::UpdateRope() {
  host::GameObject* r = rope.get();
  if (!r) return;
  const host::Vec2 d = initialHookPosition - hookPosition();
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  if (host::RectLayout* rect = r->rectLayout()) {
    // The rope's height becomes the distance from home to hook, while its width is kept.
    rect->setSize({rect->size().x, length});
    rect->setAnchoredPosition(initialHookPosition);
  } else {
    r->setLocalPosition({initialHookPosition.x, initialHookPosition.y, r->localPosition().z});
  }
  // The angle is that of the line from hook to home, less 90 because an unrotated rope is upright:
  // with the hook straight below, 90 - 90 gives 0.
  r->setLocalRotation(std::atan2(d.y, d.x) / kDegToRad - 90.0f);
}

host::Routine GanchoMov::GameOverDelay(float delay) {
  co_await host::waitSeconds(delay);
  // Both references are looked up only after the wait, since either object may have gone in the
  // meantime. The level is removed before its screen is hidden, and only then may the hook swing
  // again.
  if (ElegidorNivel* chooser = juegon.get()) chooser->destroylvl();
  if (host::GameObject* level = juego.get()) level->setActive(false);
  hasTNT = false;
}

void GanchoMov::play(const host::AudioClipRef& clip) {
  host::SoundSource* source = audioSource.get();
  // Clips are optional, so an empty one is skipped quietly.
  if (!clip || !source) return;
  source->play(clip);
}
