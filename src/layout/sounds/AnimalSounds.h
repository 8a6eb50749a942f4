#pragma once
// The sounds of the pens, synthesised like the farm's effects (FarmSounds.h): mono, 44100 Hz,
// peaking at about -2 dBFS; the same recipe always gives the same samples.
#include <vector>

#include "host/audio/Synth.h"

namespace layout::sounds {

/// "comprar_animal": an animal bought, a gate creaking open and a bright welcome (about 0.55 s).
host::SynthScore comprar_animal();
/// "alimentar": feed poured into the trough and a happy munch (about 0.43 s).
host::SynthScore alimentar();
/// "liberar_animal": a grown animal released, a rising hop and a cheerful run (about 0.7 s).
host::SynthScore liberar_animal();

/// The three above, in the order listed.
std::vector<host::SynthScore> animalSounds();

}  // namespace layout::sounds
