#pragma once
// The sounds of the world events, the missions and the daily streak, synthesised like
// the farm's other effects (FarmSounds.h). Mono, 44100 Hz, peaking at about -2 dBFS.
#include <vector>

#include "host/audio/Synth.h"

namespace layout::sounds {

/// "lluvia": a shower on leaves, soft hiss with scattered drops; loops seamlessly (2 s).
host::SynthScore lluvia();
/// "sequia": a dry, hot gust rising and falling, with a cicada trill (about 1.6 s).
host::SynthScore sequia();
/// "migracion": a flock passing over, wing beats and three bird calls (about 1.2 s).
host::SynthScore migracion();
/// "mision_cumplida": a claimed mission, a bright rising fanfare of four notes (about 0.8 s).
host::SynthScore mision_cumplida();
/// "racha": the daily reward screen opening, a little bell tune (about 0.9 s).
host::SynthScore racha();

/// Every sound above, in the order listed.
std::vector<host::SynthScore> eventEffects();

}  // namespace layout::sounds
