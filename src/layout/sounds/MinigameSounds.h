#pragma once
// The minigames' sound effects, synthesised like the farm's (FarmSounds.h): mono, 44100 Hz,
// about -2 dBFS at their peak.
#include <vector>

#include "host/audio/Synth.h"

namespace layout::sounds {

/// "pesca_acierto": a fish caught, a quick splash and a bright blip (about 0.25 s).
host::SynthScore pesca_acierto();
/// "pesca_fallo": a fish got away, a dull falling plop (about 0.3 s).
host::SynthScore pesca_fallo();
/// "victoria": a round won, a short rising fanfare (about 1.2 s).
host::SynthScore victoria();
/// "derrota": a round lost, three sinking notes (about 1 s).
host::SynthScore derrota();
/// "oro_sube": gold being reeled in, a ratchet that ticks (about 1.5 s, loops cleanly).
host::SynthScore oro_sube();
/// "tnt_sube": dynamite coming up, the hiss of a burning fuse (about 1.5 s).
host::SynthScore tnt_sube();
/// "oro": a nugget banked, a bright ring (about 0.5 s).
host::SynthScore oro();
/// "explosion": the dynamite going off, a boom of low noise (about 0.9 s).
host::SynthScore explosion();

/// Every minigame effect above, in the order listed.
std::vector<host::SynthScore> minigameEffects();

}  // namespace layout::sounds
