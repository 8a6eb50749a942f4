#pragma once
// The farm's background music: three short cheerful loops in C major, synthesised from the
// scores in FarmMusic.cpp. Each loop ends exactly on its last bar and the notes that
// ring past it wrap round to its start, so it can be played over and over without a seam.
#include <vector>

#include "host/audio/Synth.h"

namespace layout::sounds {

/// "musica_1": "Mañana en la granja", 120 beats a minute, 16 bars (32 s).
host::SynthScore musica_1();
/// "musica_2": "Tarde tranquila", 100 beats a minute, 12 bars (28.8 s), gentler.
host::SynthScore musica_2();
/// "musica_3": "Día de mercado", 132 beats a minute, 16 bars (about 29.1 s), bouncy.
host::SynthScore musica_3();

/// The three loops, in order.
std::vector<host::SynthScore> music();

}  // namespace layout::sounds
