/*
 * Each frame keeps the notice's active flag opposite to the level's, and lets the space bar shoot
 * only while the level is active; a missing level counts as ended.
 */
#include "layout/minigames/MineShootKey.h"

#include "host/engine/Engine.h"
#include "minigames/mine/GanchoMov.h"

namespace layout::minigames {

void MineShootKey::onFrame(const host::FrameStep&) {
  host::GameObject* screen = level.get();
  const bool playing = screen && screen->activeSelf();
  if (host::GameObject* notice = endNotice.get(); notice && notice->activeSelf() == playing) notice->setActive(!playing);
  if (playing && engine().input().keyPressed(host::Key::Space))
    if (GanchoMov* h = hook.get()) h->Extender();
}

}  // namespace layout::minigames
