#pragma once
// Plays a sound when this object's animation passes a named event: the counters' refusal shake
// carries an event "Rechazo" at its start, and this gives it its buzz (the shake itself only
// sets a trigger).
#include <cstdint>
#include <string>

#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Animator;
class SoundSource;
}  // namespace host

namespace layout::farm {

class AnimationEventSound : public host::Component {
 public:
  /// Plays `sound` whenever the object's Animator passes the event `eventName`.
  AnimationEventSound(std::string eventName, host::Handle<host::SoundSource> sound)
      : event(std::move(eventName)), source(std::move(sound)) {}

  std::string event;
  host::Handle<host::SoundSource> source;

 protected:
  /// Starts listening to the object's Animator (a warning when it has none).
  void onStart() override;
  /// Stops listening.
  void onDestroy() override;

 private:
  host::Handle<host::Animator> animator_;
  std::uint64_t listener_ = 0;
};

}  // namespace layout::farm
