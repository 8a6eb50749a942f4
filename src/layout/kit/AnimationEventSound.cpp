/*
 * Ties named animation events to one sound: a listener added at start is kept by its id until the
 * component is destroyed.
 */
#include "layout/kit/AnimationEventSound.h"

#include "host/Log.h"
#include "host/animation/Animator.h"
#include "host/audio/SoundSource.h"

namespace layout::farm {

void AnimationEventSound::onStart() {
  host::Animator* animator = getComponent<host::Animator>();
  if (!animator) {
    host::log::warning("AnimationEventSound: '" + object().path() + "' no tiene animación.");
    return;
  }
  animator_ = host::Handle<host::Animator>(animator);
  listener_ = animator->onEvent.add([this](const std::string& name) {
    if (name != event) return;
    if (host::SoundSource* s = source.get()) s->play();
  });
}

void AnimationEventSound::onDestroy() {
  // The animator may be gone first, so its handle is asked again; an id of 0 means nothing was
  // added.
  if (host::Animator* animator = animator_.get(); animator && listener_ != 0) animator->onEvent.remove(listener_);
  listener_ = 0;
}

}  // namespace layout::farm
