/*
 * Does the bookkeeping of a sound device without any output. Loading keeps a clip's name and
 * length, play() fills a voice slot and appends to the record, and advance() moves the clock and
 * counts voices down. A clip id is its position in the list plus one, which leaves 0 for "no clip"
 * and relies on clips never being removed.
 */
#include "host/audio/SilentMixer.h"

#include <cstring>
#include <fstream>

#include "host/Log.h"

namespace host {
namespace {

// Assembled byte by byte, so the host's own byte order does not matter: 44 AC 00 00 gives 44100.
std::uint32_t le32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}

// The length of a RIFF/WAVE file from its fmt and data chunks; a negative number when the
// header does not make sense.
double wavSeconds(std::istream& in) {
  unsigned char head[12];
  if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) != 0 ||
      std::memcmp(head + 8, "WAVE", 4) != 0)
    return -1;
  std::uint32_t byteRate = 0;
  // The limit on chunks bounds the walk through a damaged file.
  for (int chunks = 0; chunks < 64; ++chunks) {
    unsigned char ch[8];
    if (!in.read(reinterpret_cast<char*>(ch), 8)) return -1;
    const std::uint32_t size = le32(ch + 4);
    if (std::memcmp(ch, "fmt ", 4) == 0) {
      if (size < 16) return -1;
      unsigned char fmt[16];
      if (!in.read(reinterpret_cast<char*>(fmt), 16)) return -1;
      // Bytes 8 to 11 of the fmt chunk hold the bytes per second.
      byteRate = le32(fmt + 8);
      // Skips what is left of the chunk, plus the pad byte RIFF adds after an odd size: 18 skips
      // 2, 19 skips 4.
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(ch, "data", 4) == 0) {
      // The samples are not read; 176400 bytes at 88200 per second make 2 seconds. A data chunk
      // ahead of fmt finds no rate and fails.
      return byteRate > 0 ? double(size) / byteRate : -1;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
    if (!in) return -1;
  }
  return -1;
}

}  // namespace

SilentMixer::SilentMixer() {
  voices_.reserve(32);
  plays_.reserve(256);
}

ClipId SilentMixer::loadClip(const PcmClip& clip) {
  if (clip.sampleRate <= 0 || clip.channels <= 0) {
    log::error("Sound '" + clip.name + "' has no valid sample rate or channel count");
    return kNoClip;
  }
  clips_.push_back(Clip{clip.name, clip.seconds()});
  return static_cast<ClipId>(clips_.size());
}

ClipId SilentMixer::loadScore(SynthScore score) {
  clips_.push_back(Clip{std::move(score.name), score.seconds()});
  return static_cast<ClipId>(clips_.size());
}

ClipId SilentMixer::loadClipFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log::error("Sound file not found: " + file.string());
    return kNoClip;
  }
  const double seconds = wavSeconds(in);
  if (seconds < 0) {
    log::error("Sound file is not a readable WAV file: " + file.string());
    return kNoClip;
  }
  clips_.push_back(Clip{file.stem().string(), seconds});
  return static_cast<ClipId>(clips_.size());
}

double SilentMixer::clipSeconds(ClipId clip) const {
  return clip >= 1 && clip <= clips_.size() ? clips_[clip - 1].seconds : 0.0;
}

const std::string& SilentMixer::clipName(ClipId clip) const {
  static const std::string kNone;
  return clip >= 1 && clip <= clips_.size() ? clips_[clip - 1].name : kNone;
}

VoiceId SilentMixer::play(ClipId clip, float volume, bool loop) {
  if (clip < 1 || clip > clips_.size()) return kNoVoice;
  // Ids are not reused although slots are, so a caller holding the id of a finished voice cannot
  // stop or query the voice that took its slot.
  const VoiceId id = nextVoice_++;
  // Finished voices leave their slot to the next one, so a long session does not grow this.
  Voice v{id, clip, clips_[clip - 1].seconds, loop, true};
  bool placed = false;
  for (auto& slot : voices_) {
    if (!slot.playing) {
      slot = v;
      placed = true;
      break;
    }
  }
  if (!placed) voices_.push_back(v);
  plays_.push_back(PlayRecord{clips_[clip - 1].name, volume, loop, clock_, id});
  return id;
}

void SilentMixer::stop(VoiceId voice) {
  for (auto& v : voices_)
    if (v.id == voice) v.playing = false;
}

bool SilentMixer::isPlaying(VoiceId voice) const {
  // A finished voice gives false whether its slot still holds it or has been overwritten.
  for (const auto& v : voices_)
    if (v.id == voice) return v.playing;
  return false;
}

std::size_t SilentMixer::playingCount() const {
  std::size_t n = 0;
  for (const auto& v : voices_) n += v.playing ? 1 : 0;
  return n;
}

void SilentMixer::advance(double realSeconds) {
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(realSeconds > 0)) return;
  clock_ += realSeconds;
  for (auto& v : voices_) {
    if (!v.playing || v.loop) continue;
    // With steps of 0.2, a clip of 0.5 seconds ends on the third call.
    v.remaining -= realSeconds;
    if (v.remaining <= 0) v.playing = false;
  }
}

}  // namespace host
