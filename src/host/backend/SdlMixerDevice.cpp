#include "host/backend/SdlMixerDevice.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <mutex>
#include <system_error>

#include "host/Log.h"
#include "host/backend/SdlError.h"

#if !SDL_MIXER_VERSION_ATLEAST(2, 6, 0)
#error "Granja needs SDL2_mixer 2.6 or newer (Mix_MasterVolume)"
#endif

namespace host::sdl {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;
constexpr std::uint32_t kMaxGeneration = INT_MAX / SdlMixerDevice::kVoices - 1;
// A clip up to this long (every effect: the longest is about 2 s) renders in a few milliseconds,
// so one played before its turn is finished on the spot; a longer one (the music, half a minute,
// tens of milliseconds to render) keeps its voice in silence until it is ready.
constexpr double kFinishOnTheSpotSeconds = 5.0;
// Where there is no thread for the sounds, each frame gives them this much of its time.
constexpr auto kRenderPerFrame = std::chrono::milliseconds(3);
// The browser build without pthreads has a single thread.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHasThreads = false;
#else
constexpr bool kHasThreads = true;
#endif

int toMixVolume(float linear) {
  // Written as a negation so that NaN gives silence too. Loud values are clamped: 0.5 becomes 64
  // of 128, and 3.0 becomes 128.
  if (!(linear > 0)) return 0;
  return static_cast<int>(std::lround(std::min(linear, 1.0f) * MIX_MAX_VOLUME));
}

void putLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A PCM WAV file in memory, so SDL2_mixer converts the clip to the device's format itself.
std::vector<std::uint8_t> wavFile(const PcmClip& clip) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  std::vector<std::uint8_t> wav;
  wav.reserve(44 + dataBytes);
  auto tag = [&wav](const char* four) { wav.insert(wav.end(), four, four + 4); };
  tag("RIFF");
  // The RIFF size leaves out its own tag and size field, 8 of the header's 44 bytes.
  putLe(wav, 36 + dataBytes, 4);
  tag("WAVE");
  tag("fmt ");
  putLe(wav, 16, 4);
  putLe(wav, 1, 2);  // integer PCM
  putLe(wav, static_cast<std::uint32_t>(clip.channels), 2);
  putLe(wav, static_cast<std::uint32_t>(clip.sampleRate), 4);
  // Bytes per second here and bytes per frame next: 44100 Hz stereo gives 176400 and 4.
  putLe(wav, static_cast<std::uint32_t>(clip.sampleRate * clip.channels * 2), 4);
  putLe(wav, static_cast<std::uint32_t>(clip.channels * 2), 2);
  putLe(wav, 16, 2);
  tag("data");
  putLe(wav, dataBytes, 4);
  for (std::int16_t s : clip.samples) putLe(wav, static_cast<std::uint16_t>(s), 2);
  return wav;
}

}  // namespace

SdlMixerDevice::SdlMixerDevice(Rendering rendering)
    : channels_(kVoices), rendering_(kHasThreads ? rendering : Rendering::BetweenFrames) {
  if (openMixer()) {
    Uint16 format = 0;
    Mix_QuerySpec(&frequency_, &format, &deviceChannels_);
    bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
    Mix_AllocateChannels(kVoices);
    Mix_Init(MIX_INIT_OGG);  // OGG files; WAV needs nothing
    // Zeros are silence in the signed 16-bit format the mixer was opened with.
    silence_.assign(static_cast<std::size_t>(kChunkFrames * deviceChannels_ * bytesPerSample_), 0);
    silentChunk_ = Mix_QuickLoad_RAW(silence_.data(), static_cast<Uint32>(silence_.size()));
  }
}

bool SdlMixerDevice::openMixer() {
  std::string reason;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) == 0) {
      // Set before driverName() is called, which returns "" until then.
      audioStarted_ = true;
      output_ = driverName() == "dummy" ? Output::Silent : Output::Device;
      return true;
    }
    // Copied before the subsystem is shut down, as later SDL calls may replace the message.
    reason = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  } else {
    reason = sdlError();
  }
  log::warning(fmt::format("no sound device ({}); the game runs silent", reason));

  // The silent driver keeps real timing: a voice lasts as long as its clip.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (ok && Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ok = false;
  }
  // The override lasts only for this attempt, so a later audio start in the process is not forced
  // onto the dummy driver.
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  audioStarted_ = ok;
  output_ = ok ? Output::Silent : Output::None;
  return ok;
}

SdlMixerDevice::~SdlMixerDevice() {
  if (!audioStarted_) return;
  Mix_HaltChannel(-1);
  renderer_.reset();  // its thread stops; what it rendered and nobody took it frees itself
  for (Clip& clip : clips_)
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
  if (silentChunk_) Mix_FreeChunk(silentChunk_);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlMixerDevice::driverName() const {
  const char* name = audioStarted_ ? SDL_GetCurrentAudioDriver() : nullptr;
  return name ? name : "";
}

double SdlMixerDevice::chunkSeconds(const Mix_Chunk* chunk) const {
  // With 44100 Hz, 2 channels and 2 bytes a sample this is 176400, so a chunk of 352800 bytes
  // lasts 2 seconds.
  const int bytesPerSecond = frequency_ * deviceChannels_ * bytesPerSample_;
  return bytesPerSecond > 0 ? static_cast<double>(chunk->alen) / bytesPerSecond : 0.0;
}

ClipId SdlMixerDevice::keep(Mix_Chunk* chunk, double seconds) {
  clips_.push_back(Clip{chunk, seconds});
  // The id is the position plus one, so the first clip gets 1; clipOf() subtracts it again.
  return static_cast<ClipId>(clips_.size());
}

// SDL's audio conversion sets itself up on first use without a lock, so two loads at once (the
// renderer's thread and the frame thread) can see it half made ("No conversion from source
// format to float available"): every load into a chunk takes this lock.
namespace {
std::mutex& chunkLoading() {
  static std::mutex m;
  return m;
}
}  // namespace

Mix_Chunk* SdlMixerDevice::chunkOf(const PcmClip& clip) const {
  const std::vector<std::uint8_t> wav = wavFile(clip);
  std::unique_lock<std::mutex> loading(chunkLoading());
  Mix_Chunk* chunk =
      Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  loading.unlock();
  if (!chunk) log::error(fmt::format("could not load sound '{}': {}", clip.name, Mix_GetError()));
  return chunk;
}

ClipId SdlMixerDevice::loadClip(const PcmClip& clip) {
  if (clip.sampleRate <= 0 || clip.channels <= 0 || clip.channels > 8 || clip.samples.empty() ||
      clip.samples.size() % static_cast<std::size_t>(clip.channels) != 0 ||
      clip.samples.size() > (std::size_t(1) << 30)) {
    log::error(fmt::format("could not load sound '{}': it has no usable samples ({} samples, {} "
                           "channels, {} Hz)",
                           clip.name, clip.samples.size(), clip.channels, clip.sampleRate));
    return kNoClip;
  }
  if (output_ == Output::None) return keep(nullptr, clip.seconds());
  Mix_Chunk* chunk = chunkOf(clip);
  if (!chunk) return kNoClip;
  return keep(chunk, chunkSeconds(chunk));
}

ClipId SdlMixerDevice::loadScore(SynthScore score) {
  if (score.sampleCount() == 0) {
    log::error(fmt::format("could not load sound '{}': it has no notes to render", score.name));
    return kNoClip;
  }
  // Without a mixer nothing is heard: the length is all that counts.
  if (output_ == Output::None) return keep(nullptr, score.seconds());
  if (!renderer_)
    renderer_ = std::make_unique<ScoreRenderer>(
        [this](const PcmClip& clip) { return chunkOf(clip); }, rendering_ == Rendering::OwnThread);
  const ClipId id = keep(nullptr, score.seconds());
  clips_[id - 1].rendering = true;
  renderer_->add(id, std::move(score));
  return id;
}

const Mix_Chunk* SdlMixerDevice::chunk(ClipId clip) const {
  const Clip* c = clipOf(clip);
  return c ? c->chunk : nullptr;
}

void SdlMixerDevice::takeRenderedClips() {
  if (!renderer_) return;
  for (auto [id, chunk] : renderer_->takeFinished()) {
    Clip& clip = clips_[id - 1];
    clip.chunk = chunk;
    clip.rendering = false;
    for (int channel = 0; channel < kVoices; ++channel) {
      Channel& ch = channels_[channel];
      if (ch.waitingFor != id) continue;
      ch.waitingFor = kNoClip;
      // Still held (not stopped since): the clip starts sounding on the voice it was given.
      if (chunk && Mix_Playing(channel) && Mix_PlayChannel(channel, chunk, ch.loop ? -1 : 0) >= 0 &&
          paused_)
        Mix_Pause(channel);
    }
  }
}

ClipId SdlMixerDevice::loadClipFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    log::error(fmt::format("could not load sound '{}': file not found", file.string()));
    return kNoClip;
  }
  if (output_ == Output::None) {
    // No decoder without a mixer: WAV files are still measured, the rest cannot be.
    SDL_AudioSpec wavFormat;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &wavFormat, &buffer, &length)) {
      log::error(fmt::format("could not load sound '{}': {}", file.string(), sdlError()));
      return kNoClip;
    }
    SDL_FreeWAV(buffer);
    const double bytesPerSecond = double(wavFormat.freq) * wavFormat.channels * SDL_AUDIO_BITSIZE(wavFormat.format) / 8;
    return keep(nullptr, bytesPerSecond > 0 ? length / bytesPerSecond : 0.0);
  }
  std::unique_lock<std::mutex> loading(chunkLoading());
  Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
  loading.unlock();
  if (!chunk) {
    log::error(fmt::format("could not load sound '{}': {}", file.string(), Mix_GetError()));
    return kNoClip;
  }
  return keep(chunk, chunkSeconds(chunk));
}

const SdlMixerDevice::Clip* SdlMixerDevice::clipOf(ClipId id) const {
  // The pointer leads into clips_, so it must not be kept across another load.
  return id == kNoClip || id > clips_.size() ? nullptr : &clips_[id - 1];
}

double SdlMixerDevice::clipSeconds(ClipId clip) const {
  const Clip* c = clipOf(clip);
  return c ? c->seconds : 0.0;
}

int SdlMixerDevice::channelOf(VoiceId voice) const {
  if (voice < 0) return -1;
  const int channel = voice % kVoices;
  // The id splits back into channel and generation: 35 is channel 3, generation 1. After channel 3
  // plays again its generation is 2, and 35 no longer matches.
  return channels_[channel].generation == static_cast<std::uint32_t>(voice / kVoices) ? channel : -1;
}

VoiceId SdlMixerDevice::play(ClipId clip, float volume, bool loop) {
  Clip* c = clip == kNoClip || clip > clips_.size() ? nullptr : &clips_[clip - 1];
  if (!c) return kNoVoice;
  takeRenderedClips();
  if (c->rendering && c->seconds <= kFinishOnTheSpotSeconds) {
    c->chunk = renderer_->finishNow(clip);
    c->rendering = false;
  }
  if (!c->rendering && !c->chunk && output_ != Output::None) return kNoVoice;  // it failed to load
  int channel = -1;
  ClipId waitingFor = kNoClip;
  if (output_ == Output::None) {
    for (int i = 0; i < kVoices && channel < 0; ++i) {
      const Channel& ch = channels_[i];
      if (!ch.counted || (!ch.loop && ch.remaining <= 0)) channel = i;
    }
    if (channel < 0) return kNoVoice;
    channels_[channel].counted = true;
    channels_[channel].remaining = c->seconds;
  } else {
    channel = Mix_GroupAvailable(-1);
    if (channel < 0) return kNoVoice;  // every voice busy: this sound is dropped
    Mix_Volume(channel, toMixVolume(volume));
    Mix_Chunk* chunk = c->chunk;
    if (c->rendering) {
      chunk = silentChunk_;
      waitingFor = clip;
      renderer_->hurry(clip);
    }
    // The silence that holds a waiting voice loops until the clip comes, whatever the clip does.
    if (Mix_PlayChannel(channel, chunk, loop || waitingFor != kNoClip ? -1 : 0) < 0)
      return kNoVoice;
  }
  Channel& ch = channels_[channel];
  ch.waitingFor = waitingFor;
  ch.loop = loop;
  ch.generation = ch.generation % kMaxGeneration + 1;
  return static_cast<VoiceId>(ch.generation) * kVoices + channel;
}

void SdlMixerDevice::stop(VoiceId voice) {
  const int channel = channelOf(voice);
  if (channel < 0) return;
  channels_[channel].waitingFor = kNoClip;
  if (output_ == Output::None) channels_[channel].counted = false;
  else Mix_HaltChannel(channel);
}

bool SdlMixerDevice::isPlaying(VoiceId voice) const {
  const int channel = channelOf(voice);
  if (channel < 0) return false;
  if (output_ != Output::None) return Mix_Playing(channel) != 0;
  const Channel& ch = channels_[channel];
  return ch.counted && (ch.loop || ch.remaining > 0);
}

void SdlMixerDevice::setMasterVolumeDb(float db) {
  if (std::isnan(db)) return;
  masterDb_ = db;
  // -20 dB gives 0.1, or 13 of 128 mixer steps. Values above 0 dB sound like 0 dB, though
  // masterVolumeDb() returns them as given.
  const float linear = db <= -80.0f ? 0.0f : std::pow(10.0f, db / 20.0f);
  if (output_ != Output::None) Mix_MasterVolume(toMixVolume(linear));
}

void SdlMixerDevice::setPaused(bool paused) {
  paused_ = paused;
  if (output_ == Output::None) return;  // counted voices stand still with a step of 0
  if (paused) Mix_Pause(-1);
  else Mix_Resume(-1);
}

void SdlMixerDevice::advance(double realSeconds) {
  if (renderer_) {
    renderer_->work(ScoreRenderer::Clock::now() + kRenderPerFrame);
    takeRenderedClips();
  }
  if (output_ != Output::None || !(realSeconds > 0)) return;
  for (Channel& ch : channels_)
    if (ch.counted && !ch.loop) ch.remaining -= realSeconds;
}

}  // namespace host::sdl
