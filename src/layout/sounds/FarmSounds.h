#pragma once
// The farm's sound effects, the recipes in FarmSounds.cpp (the game ships no sound files). Each
// function builds a fresh score named after the function, which the audio device renders when
// it has the time (SynthScore); the same recipe always gives the same samples. All are mono,
// 44100 Hz, peaking at about -2 dBFS.
#include <vector>

#include "host/audio/Synth.h"

namespace layout::sounds {

/// "plantar": a seed pushed into the soil, a soft dig and a rising pop (about 0.35 s).
host::SynthScore plantar();
/// "moneda_gana": the bright two-note coin chime of a gain (about 0.45 s).
host::SynthScore moneda_gana();
/// "moneda_pierde": coins handed over, a short falling pair (about 0.35 s).
host::SynthScore moneda_pierde();
/// "agua_gana": water poured into the stock, rising bubbles (about 0.6 s).
host::SynthScore agua_gana();
/// "agua_pierde": a splash of water on a plot (about 0.45 s).
host::SynthScore agua_pierde();
/// "rechazo": the low double buzz of a refused action, played with the counter's shake (about 0.35 s).
host::SynthScore rechazo();
/// "cosecha": a harvest, a quick happy arpeggio with a sparkle (about 0.7 s).
host::SynthScore cosecha();
/// "subir_nivel": the level-up fanfare (about 2.3 s).
host::SynthScore subir_nivel();
/// "pozo": the well's bucket wound up on its rope, a splash and water poured (about 0.8 s).
host::SynthScore pozo();
/// "parcela_lista": a block of land ready to plant, three hammer taps and a bright chime (about 0.9 s).
host::SynthScore parcela_lista();
/// "click": a button press, a short soft tick (about 0.06 s).
host::SynthScore click();
/// "pide_agua": a crop starts asking for water, two falling drops and a small rising call, heard
/// over the music when the sign is off screen (about 0.5 s).
host::SynthScore pide_agua();

/// Every sound effect above, in the order listed, then those of EventSounds.h.
std::vector<host::SynthScore> effects();
/// Every effect and every music loop (FarmMusic.h): what the game loads at start-up (as scores:
/// building them takes well under a millisecond, rendering them is the device's business).
std::vector<host::SynthScore> allSounds();

}  // namespace layout::sounds
