#pragma once
// The sounds of the pens, synthesised like the farm's effects (FarmSounds.h): mono, 44100 Hz,
// peaking at about -2 dBFS; the same recipe always gives the same samples.
#include <vector>

#include "host/audio/PcmClip.h"

namespace layout::sounds {

/// "comprar_animal": an animal bought, a gate creaking open and a bright welcome (about 0.55 s).
host::PcmClip comprar_animal();
/// "alimentar": feed poured into the trough and a happy munch (about 0.43 s).
host::PcmClip alimentar();
/// "liberar_animal": a grown animal released, a rising hop and a cheerful run (about 0.7 s).
host::PcmClip liberar_animal();

/// The three above, in the order listed.
std::vector<host::PcmClip> animalSounds();

}  // namespace layout::sounds
