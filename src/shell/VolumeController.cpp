#include "shell/VolumeController.h"

#include <algorithm>
#include <cmath>

#include "host/Log.h"
#include "host/audio/AudioMixer.h"
#include "host/engine/Engine.h"
#include "host/ui/Slider.h"

void VolumeController::onStart() {
  if (!audioMixer) audioMixer = &engine().audio();
  float volume = engine().settings().getFloat(VolumePrefKey, kDefaultVolume);
  // A hand-edited file may hold anything: the slider only goes from 0 to 1, and so does the
  // sound, so that the slider's top is never quieter than what plays.
  if (!std::isfinite(volume)) volume = kDefaultVolume;
  volume = std::clamp(volume, 0.0f, 1.0f);
  host::Slider* slider = volumeSlider.get();
  if (slider)
    slider->setValue(volume);
  else
    host::log::warning("VolumeController: falta el deslizador del volumen.");
  SetVolume(volume);
  if (slider) {
    listener_ = slider->onValueChanged.add([this](float v) { SetVolume(v); });
  }
}

void VolumeController::onDestroy() {
  if (listener_ == 0) return;
  if (host::Slider* slider = volumeSlider.get()) slider->onValueChanged.remove(listener_);
}

void VolumeController::SetVolume(float volume) {
  if (!std::isfinite(volume)) return;
  if (audioMixer) audioMixer->setFloat("Volume", host::AudioMixer::linearToDecibels(volume));
  host::Settings& settings = engine().settings();
  settings.setFloat(VolumePrefKey, volume);
  settings.save();
}
