// The sounds the game plays are rendered when the audio device has the time, not at start-up
// (host::SynthScore): whichever way they are rendered, whole or a few notes at a time, they are
// the samples the recipes have always given. Each clip's fingerprint below was taken from the
// game that rendered every sound at start-up; a recipe changed on purpose changes its line.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "layout/sounds/FarmSounds.h"

namespace {

struct Fingerprint {
  std::size_t samples;
  std::uint64_t hash;  ///< FNV-1a of the samples, low byte first
};

std::uint64_t fnv1a(const std::vector<std::int16_t>& samples) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::int16_t s : samples) {
    const auto u = static_cast<std::uint16_t>(s);
    h = (h ^ (u & 0xffu)) * 1099511628211ull;
    h = (h ^ (u >> 8)) * 1099511628211ull;
  }
  return h;
}

const std::map<std::string, Fingerprint>& fingerprints() {
  // One clip a line, so a changed recipe changes one line.
  // clang-format off
  static const std::map<std::string, Fingerprint> known = {
      {"plantar", {13671, 0x8dc2bd433441a807ull}},
      {"moneda_gana", {20066, 0x067ea0fa029ce1d1ull}},
      {"moneda_pierde", {14994, 0x5f6bc3f5a1d821d2ull}},
      {"agua_gana", {25137, 0x074e68070c320279ull}},
      {"agua_pierde", {16317, 0x8089492bef68fe28ull}},
      {"rechazo", {12789, 0x35a0ef0e9122c02dull}},
      {"cosecha", {26019, 0x7c3113536333eb17ull}},
      {"subir_nivel", {96469, 0x1f459242cb726fb0ull}},
      {"pozo", {35280, 0x42ff9073ae1fe4b3ull}},
      {"parcela_lista", {41265, 0x7aa5b1ab21852c17ull}},
      {"click", {1412, 0x2899609dbd2e062dull}},
      {"pide_agua", {26166, 0xa33bb4c4c0141793ull}},
      {"lluvia", {88200, 0xbcd4f6076c3532a1ull}},
      {"sequia", {68355, 0x67a95ccd3dd952e9ull}},
      {"migracion", {42336, 0xe9a2f82976e08840ull}},
      {"mision_cumplida", {30870, 0x79936b97a2af79f0ull}},
      {"racha", {34398, 0x46f4f0c814eda2d1ull}},
      {"comprar_animal", {24255, 0xccdbcdd47f9a9e10ull}},
      {"alimentar", {18963, 0x5cfb1e9f727fcde3ull}},
      {"liberar_animal", {30870, 0x8552f08e96a3cf00ull}},
      {"pesca_acierto", {7938, 0x5fb08499598cece9ull}},
      {"pesca_fallo", {12348, 0x5a75642b080766e6ull}},
      {"victoria", {70285, 0xc0e01d1f9df176cbull}},
      {"derrota", {76860, 0x4da55d88c230b332ull}},
      {"oro_sube", {62843, 0xd864575685daf171ull}},
      {"tnt_sube", {66150, 0x138e36143826f710ull}},
      {"oro", {24696, 0x0cddb67101515754ull}},
      {"explosion", {39690, 0xcb1ba1d92bd3c7dbull}},
      {"musica_1", {1411200, 0x0db379a25dd8a580ull}},
      {"musica_2", {1270080, 0x5e078c65e8e1f238ull}},
      {"musica_3", {1282910, 0x4e8586b9ed627205ull}},
  };
  // clang-format on
  return known;
}

TEST(SoundSamples, EverySoundIsTheSamplesItAlwaysWas) {
  for (const host::SynthScore& score : layout::sounds::allSounds()) {
    SCOPED_TRACE(score.name);
    const auto known = fingerprints().find(score.name);
    ASSERT_NE(known, fingerprints().end()) << "a new sound: add its fingerprint";
    // The length a device is told before any sample exists is the rendered clip's.
    EXPECT_EQ(score.sampleCount(), known->second.samples);
    const host::PcmClip clip = score.render();
    EXPECT_EQ(clip.samples.size(), known->second.samples);
    EXPECT_DOUBLE_EQ(score.seconds(), clip.seconds());
    EXPECT_EQ(fnv1a(clip.samples), known->second.hash);
  }
  EXPECT_EQ(layout::sounds::allSounds().size(), fingerprints().size());
}

TEST(SoundSamples, RenderedANoteAtATimeTheyAreTheSameSamples) {
  // As the browser renders them, between frames.
  for (const host::SynthScore& score : layout::sounds::allSounds()) {
    SCOPED_TRACE(score.name);
    host::SynthRendering rendering(score);
    while (!rendering.mixNotes(1)) {
    }
    const host::PcmClip clip = rendering.finish();
    EXPECT_EQ(clip.name, score.name);
    EXPECT_EQ(fnv1a(clip.samples), fingerprints().at(score.name).hash);
  }
}

}  // namespace
