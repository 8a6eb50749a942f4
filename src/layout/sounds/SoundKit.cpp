#include "layout/sounds/SoundKit.h"

#include <string>

#include "host/Log.h"

namespace layout::sounds {

double sequence(host::Synth& synth, std::string_view sound, const host::Instrument& instrument,
                std::string_view notes, double bpm, double startSeconds, double gate,
                float velocity) {
  const host::SequenceResult result =
      synth.addSequence(instrument, notes, bpm, startSeconds, gate, velocity);
  if (!result.ok) {
    host::log::error("Sound '" + std::string(sound) + "': " + result.error);
    return startSeconds;
  }
  return result.endSeconds;
}

}  // namespace layout::sounds
