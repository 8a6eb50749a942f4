#pragma once
// host::AudioDevice on SDL2_mixer, for the window. Voices are mixer channels. When the machine
// has no sound device (a server, CI) it writes one warning and plays into SDL's silent "dummy"
// driver instead, so clips still load, voices still last as long as their clips and the game
// never notices; if even that cannot start, it only keeps the books (voices end by advance()).
// Synthesised clips (loadScore) render off the frame (ScoreRenderer): a short clip played before
// it is ready is finished on the spot, a long one (music) holds its voice in silence and starts
// sounding on it when it is ready. One device per process: SDL2_mixer has a single output.
#include <SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/audio/AudioDevice.h"
#include "host/backend/ScoreRenderer.h"

namespace host::sdl {

class SdlMixerDevice final : public AudioDevice {
 public:
  static constexpr int kVoices = 32;
  enum class Output : std::uint8_t {
    Device,  ///< the machine's sound device
    Silent,  ///< SDL's dummy driver: mixed in real time, heard by nobody
    None,    ///< no mixer at all: clip lengths and voices are only counted
  };

  /// Where synthesised clips render: on a thread of their own, or a few milliseconds of each
  /// frame at a time (advance()); the browser build has no threads and always does the latter.
  enum class Rendering : std::uint8_t { OwnThread, BetweenFrames };

  explicit SdlMixerDevice(Rendering rendering = Rendering::OwnThread);
  ~SdlMixerDevice() override;
  SdlMixerDevice(const SdlMixerDevice&) = delete;
  SdlMixerDevice& operator=(const SdlMixerDevice&) = delete;

  ClipId loadClip(const PcmClip& clip) override;
  ClipId loadScore(SynthScore score) override;
  ClipId loadClipFile(const std::filesystem::path& file) override;
  double clipSeconds(ClipId clip) const override;
  VoiceId play(ClipId clip, float volume, bool loop) override;
  void stop(VoiceId voice) override;
  bool isPlaying(VoiceId voice) const override;
  void setMasterVolumeDb(float db) override;
  float masterVolumeDb() const override { return masterDb_; }
  void advance(double realSeconds) override;

  /// Holds every voice where it is (the window went to the background) or lets them go on.
  void setPaused(bool paused);

  Output output() const { return output_; }
  /// The chunk a loaded clip plays (nullptr while its score is still rendering, and without a
  /// mixer); what the tests compare.
  const Mix_Chunk* chunk(ClipId clip) const;
  /// True while some loaded score is still rendering.
  bool rendering() const { return renderer_ && renderer_->busy(); }

  /// The SDL audio driver playing ("pulseaudio", "alsa", "dummy", ...; "" for Output::None).
  std::string driverName() const;

 private:
  struct Clip {
    Mix_Chunk* chunk = nullptr;  // null for Output::None and while its score renders
    double seconds = 0;
    bool rendering = false;  // its score is with the renderer
  };
  struct Channel {
    std::uint32_t generation = 0;  // bumps on every play, so an old voice id goes stale
    double remaining = 0;          // Output::None only
    bool loop = false;
    bool counted = false;          // Output::None only: sounding by the books
    ClipId waitingFor = kNoClip;   // a voice held in silence until this clip is ready
  };

  bool openMixer();
  const Clip* clipOf(ClipId id) const;
  int channelOf(VoiceId voice) const;  // -1 when the voice is not (or no longer) that channel's
  ClipId keep(Mix_Chunk* chunk, double seconds);
  double chunkSeconds(const Mix_Chunk* chunk) const;
  Mix_Chunk* chunkOf(const PcmClip& clip) const;
  void takeRenderedClips();

  Output output_ = Output::None;
  bool audioStarted_ = false;
  int frequency_ = 0, deviceChannels_ = 0, bytesPerSample_ = 0;
  float masterDb_ = 0;
  std::vector<Clip> clips_;
  std::vector<Channel> channels_;
  Rendering rendering_;
  bool paused_ = false;
  std::vector<std::uint8_t> silence_;  // the looping chunk that holds a waiting voice's channel
  Mix_Chunk* silentChunk_ = nullptr;
  std::unique_ptr<ScoreRenderer> renderer_;  // made on the first score
};

}  // namespace host::sdl
