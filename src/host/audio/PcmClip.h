#pragma once
// A sound in memory: 16-bit signed PCM. Synthesised sounds and decoded files both become one.
#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct PcmClip {
  std::string name;        ///< how logs and the silent mixer's record call it
  int sampleRate = 44100;
  int channels = 1;
  std::vector<std::int16_t> samples;  ///< interleaved when channels > 1
  double seconds() const {
    return sampleRate > 0 && channels > 0 ? double(samples.size()) / channels / sampleRate : 0.0;
  }
};

}  // namespace host
