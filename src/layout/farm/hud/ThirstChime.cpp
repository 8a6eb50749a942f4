/*
 * Counts real time since the last chime and plays the sound when the farm controller reports a
 * crop asking for water, unless the gap is still running.
 */
#include "layout/farm/hud/ThirstChime.h"

#include "farm/TileMap_plant_controler.h"
#include "host/audio/SoundSource.h"
#include "host/scene/GameObject.h"
#include "layout/Scenes.h"

namespace layout::farm {

void ThirstChime::onStart() {
  if (TileMap_plant_controler* f = farm.get()) {
    // The callback holds a handle, not `this`, so a call finding the component gone does nothing.
    host::Handle<ThirstChime> self(*this);
    listener_ = f->OnPideAgua.add([self](const CellPos&) {
      if (ThirstChime* c = self.get()) c->Asked();
    });
  }
}

void ThirstChime::onDestroy() {
  if (TileMap_plant_controler* f = farm.get(); f && listener_) f->OnPideAgua.remove(listener_);
  listener_ = 0;
}

// Real time: the gap is what a listener hears, whatever the game's pace.
void ThirstChime::onFrame(const host::FrameStep& step) { sinceChime_ += step.realStep; }

void ThirstChime::Asked() {
  // Requests at 0, 1.0 and 1.6 seconds chime at 0 and 1.6: the dropped one doesn't restart the
  // gap.
  if (sinceChime_ < kGapSeconds) return;
  sinceChime_ = 0;
  if (host::SoundSource* s = sound.get()) s->play();
}

ThirstChime& buildThirstChime(host::GameObject& farmRoot, TileMap_plant_controler& farm, const SceneAssets& assets) {
  host::GameObject& o = farmRoot.addChild("SonidoPideAgua");
  auto& source = o.addComponent<host::SoundSource>(assets.sound("pide_agua"));
  auto& chime = o.addComponent<ThirstChime>();
  chime.farm = host::Handle<TileMap_plant_controler>(farm);
  chime.sound = host::Handle<host::SoundSource>(source);
  return chime;
}

}  // namespace layout::farm
