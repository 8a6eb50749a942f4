#pragma once
// The game's audio mixer: loads clips into the device and exposes named float parameters.
// "Volume" is built in: an attenuation in decibels (clamped to -80..20) that sets the device's
// master volume. Further parameters can be exposed with a setter of their own.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/audio/AudioClip.h"
#include "host/audio/AudioDevice.h"

namespace host {

class AudioMixer {
 public:
  /// A mixer on `device`, with "Volume" at the device's current master volume.
  explicit AudioMixer(AudioDevice& device);

  /// The device the mixer plays through.
  AudioDevice& device() { return *device_; }

  /// Loads a clip from memory; nullptr (the device logged why) on failure.
  AudioClipRef loadClip(const PcmClip& clip);
  /// Loads a synthesised clip to be rendered when the device has the time (AudioDevice::loadScore);
  /// nullptr (the device logged why) on failure.
  AudioClipRef loadScore(SynthScore score);
  /// Loads a sound file; nullptr (the device logged why) on failure.
  AudioClipRef loadClipFile(const std::filesystem::path& file);

  /// Sets an exposed parameter; false (and a warning) when there is no such parameter or the
  /// value is not a finite number.
  bool setFloat(std::string_view name, float value);
  /// Reads an exposed parameter into `value`; false when there is no such parameter.
  bool getFloat(std::string_view name, float& value) const;
  /// Exposes another parameter; `apply` receives every value set.
  void expose(std::string name, float initial, std::function<void(float)> apply);

  /// The decibels for a linear volume: 20 x log10(max(volume, 0.0001)), so 1 is 0 dB and
  /// 0.0001 or less is -80 dB (silence).
  static float linearToDecibels(float volume);

 private:
  struct Parameter {
    std::string name;
    float value;
    std::function<void(float)> apply;
  };
  AudioDevice* device_;
  std::vector<Parameter> parameters_;
};

}  // namespace host
