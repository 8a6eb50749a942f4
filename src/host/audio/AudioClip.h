#pragma once
// A sound loaded into the audio device, shared by everything that plays it.
#include <memory>
#include <string>

#include "host/audio/AudioDevice.h"

namespace host {

struct AudioClip {
  std::string name;
  ClipId id = kNoClip;   ///< the device's handle
  double seconds = 0;    ///< length
};

/// How components hold clips; nullptr is "no clip".
using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace host
