#pragma once
// The volume slider and the stored setting "Volume" (0 to 1, 0.75 when never stored). The
// slider's value becomes the mixer's "Volume" attenuation, 20 x log10(max(value, 0.0001))
// decibels: 0 dB at 1, about -2.5 dB at 0.75, -80 dB (silence) at 0.0001 and below. Every
// change is stored and the settings file written at once.
#include <string_view>

#include "host/core/CallbackList.h"
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class AudioMixer;
class Slider;
}  // namespace host

class VolumeController : public host::Component {
 public:
  /// The key of the stored setting.
  static constexpr std::string_view VolumePrefKey = "Volume";
  /// The volume of a first run.
  static constexpr float kDefaultVolume = 0.75f;

  /// The game's mixer; the engine's when not set.
  host::AudioMixer* audioMixer = nullptr;
  /// The slider, 0 to 1 (layout).
  host::Handle<host::Slider> volumeSlider;

  /// Applies and stores a volume (also the slider's change listener).
  void SetVolume(float volume);

 protected:
  /// Reads the stored volume, puts the slider there, applies it, then listens to the slider.
  void onStart() override;
  void onDestroy() override;

 private:
  host::ListenerId listener_ = 0;
};
