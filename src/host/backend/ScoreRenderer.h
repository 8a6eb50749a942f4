#pragma once
// Renders the synthesised clips handed to the window's mixer, away from the frame: on a thread
// of its own where the build has threads, else a few notes at a time in each frame's spare
// milliseconds (the browser build has one thread). Scores render in the order they came, and a
// clip that is wanted now (a short one played before its turn) is finished at once: taken from
// the thread if the thread has it, rendered on the spot if not.
#include <SDL_mixer.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "host/audio/AudioDevice.h"
#include "host/audio/Synth.h"

namespace host::sdl {

class ScoreRenderer {
 public:
  /// Turns a rendered clip into the mixer's chunk (nullptr when it cannot); it runs where the
  /// render ran, so the conversion stays off the frame as well.
  using MakeChunk = std::function<Mix_Chunk*(const PcmClip&)>;
  using Clock = std::chrono::steady_clock;

  /// With `threaded` false (or when no thread can be started) nothing renders until work() or
  /// finishNow() is called.
  ScoreRenderer(MakeChunk makeChunk, bool threaded);
  /// Stops the thread; scores not yet rendered are dropped, chunks not yet taken are freed.
  ~ScoreRenderer();
  ScoreRenderer(const ScoreRenderer&) = delete;
  ScoreRenderer& operator=(const ScoreRenderer&) = delete;

  /// Queues the score of clip `id`.
  void add(ClipId id, SynthScore score);
  /// Moves clip `id` to the front of the queue: a voice is waiting for it.
  void hurry(ClipId id);
  /// The chunk of clip `id`, rendered now if it is not yet (waiting for the thread if the thread
  /// is on it); nullptr when it was never added or its chunk was already taken.
  Mix_Chunk* finishNow(ClipId id);
  /// Without a thread: renders until `deadline`. With one: nothing.
  void work(Clock::time_point deadline);
  /// The chunks finished since the last call, with their clips.
  std::vector<std::pair<ClipId, Mix_Chunk*>> takeFinished();
  /// True while some score is not yet rendered.
  bool busy() const;
  bool threaded() const { return thread_.joinable(); }

 private:
  struct Job {
    ClipId id;
    SynthScore score;
  };
  void threadLoop();
  Mix_Chunk* renderNow(SynthScore score) const;
  Mix_Chunk* takeFinishedLocked(ClipId id);

  MakeChunk makeChunk_;
  mutable std::mutex mutex_;
  std::condition_variable jobAdded_, jobDone_;
  std::deque<Job> jobs_;
  ClipId rendering_ = kNoClip;  // the thread's job, out of the queue while it renders
  std::vector<std::pair<ClipId, Mix_Chunk*>> finished_;
  bool stopping_ = false;
  // Without a thread: the score being mixed a few notes at a time.
  std::optional<SynthRendering> slice_;
  ClipId sliceId_ = kNoClip;
  std::thread thread_;
};

}  // namespace host::sdl
