/*
 * Puts named clips and named float parameters on top of an audio device. The loaders turn a device
 * handle into a shared clip record, or nullptr when the device refuses. Parameters sit in a list
 * searched by name, and a value that is set is stored first and then handed to that parameter's
 * setter.
 */
#include "host/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "host/Log.h"

namespace host {

AudioMixer::AudioMixer(AudioDevice& device) : device_(&device) {
  // The setter captures this, so the mixer has to stay at the same address while it is in use.
  parameters_.push_back(Parameter{"Volume", device.masterVolumeDb(), [this](float db) {
                                    device_->setMasterVolumeDb(std::clamp(db, -80.0f, 20.0f));
                                  }});
}

AudioClipRef AudioMixer::loadClip(const PcmClip& clip) {
  const ClipId id = device_->loadClip(clip);
  if (id == kNoClip) return nullptr;
  return std::make_shared<const AudioClip>(AudioClip{clip.name, id, device_->clipSeconds(id)});
}

AudioClipRef AudioMixer::loadScore(SynthScore score) {
  // Copied before the score is moved into the device, because the clip record still needs the
  // name.
  std::string name = score.name;
  const ClipId id = device_->loadScore(std::move(score));
  if (id == kNoClip) return nullptr;
  return std::make_shared<const AudioClip>(
      AudioClip{std::move(name), id, device_->clipSeconds(id)});
}

AudioClipRef AudioMixer::loadClipFile(const std::filesystem::path& file) {
  const ClipId id = device_->loadClipFile(file);
  if (id == kNoClip) return nullptr;
  return std::make_shared<const AudioClip>(
      AudioClip{file.stem().string(), id, device_->clipSeconds(id)});
}

bool AudioMixer::setFloat(std::string_view name, float value) {
  if (!std::isfinite(value)) {
    log::warning("Audio mixer: the value for '" + std::string(name) + "' is not a number");
    return false;
  }
  for (auto& p : parameters_) {
    if (p.name != name) continue;
    // Clamped before storing, so getFloat reports what the device was given: setting 35 reads back
    // as 20.
    if (p.name == "Volume") value = std::clamp(value, -80.0f, 20.0f);
    p.value = value;
    if (p.apply) p.apply(value);
    return true;
  }
  log::warning("Audio mixer: no parameter '" + std::string(name) + "'");
  return false;
}

bool AudioMixer::getFloat(std::string_view name, float& value) const {
  for (const auto& p : parameters_) {
    if (p.name == name) {
      value = p.value;
      return true;
    }
  }
  return false;
}

void AudioMixer::expose(std::string name, float initial, std::function<void(float)> apply) {
  // Exposing a known name replaces its value and setter in place. The initial value is only
  // recorded; apply first runs on the next setFloat.
  for (auto& p : parameters_) {
    if (p.name == name) {
      p.value = initial;
      p.apply = std::move(apply);
      return;
    }
  }
  parameters_.push_back(Parameter{std::move(name), initial, std::move(apply)});
}

float AudioMixer::linearToDecibels(float volume) {
  // NaN and infinities count as silence. The floor below keeps log10 away from zero and negatives:
  // 0.5 gives about -6 dB, 0 gives -80.
  if (!std::isfinite(volume)) volume = 0;
  return 20.0f * std::log10(std::max(volume, 0.0001f));
}

}  // namespace host
