/*
 * Renders queued scores into mixer chunks, on a worker thread or in slices inside work(). A job
 * moves from the queue to the worker (`rendering_`) or to the slice (`slice_`), and its chunk then
 * waits in `finished_` until takeFinished() or finishNow() hands it, with its ownership, to the
 * caller. The mutex guards the queue, `rendering_`, `finished_` and the stop flag; the slice is
 * used only when there is no thread.
 */
#include "host/backend/ScoreRenderer.h"

#include <algorithm>
#include <system_error>

#include "host/Log.h"

namespace host::sdl {

ScoreRenderer::ScoreRenderer(MakeChunk makeChunk, bool threaded)
    : makeChunk_(std::move(makeChunk)) {
  if (!threaded) return;
  try {
    thread_ = std::thread([this] { threadLoop(); });
  } catch (const std::system_error& e) {
    // A build or machine without threads: the frames render the sounds instead.
    log::info(std::string("sounds render between frames (no thread for them: ") + e.what() + ")");
  }
}

// The flag is set under the lock so that the worker cannot miss it between testing its condition
// and going to sleep. A render in progress is completed before join() returns.
ScoreRenderer::~ScoreRenderer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  jobAdded_.notify_all();
  if (thread_.joinable()) thread_.join();
  for (auto& [id, chunk] : finished_)
    if (chunk) Mix_FreeChunk(chunk);
}

void ScoreRenderer::add(ClipId id, SynthScore score) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(Job{id, std::move(score)});
  }
  jobAdded_.notify_one();
}

// Does nothing if the clip is already first, being rendered, or not queued. The other jobs keep
// their order.
void ScoreRenderer::hurry(ClipId id) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = std::find_if(jobs_.begin(), jobs_.end(), [id](const Job& j) { return j.id == id; });
  if (found == jobs_.end() || found == jobs_.begin()) return;
  Job job = std::move(*found);
  jobs_.erase(found);
  jobs_.push_front(std::move(job));
}

// Called without the lock, from the worker and from finishNow()'s caller, possibly at the same
// time, so `makeChunk_` must cope with concurrent calls.
Mix_Chunk* ScoreRenderer::renderNow(SynthScore score) const { return makeChunk_(score.render()); }

// The caller must hold the mutex. A stored nullptr, from a failed conversion, looks the same as no
// entry.
Mix_Chunk* ScoreRenderer::takeFinishedLocked(ClipId id) {
  auto found = std::find_if(finished_.begin(), finished_.end(),
                            [id](const auto& f) { return f.first == id; });
  if (found == finished_.end()) return nullptr;
  Mix_Chunk* chunk = found->second;
  finished_.erase(found);
  return chunk;
}

// Looks for the clip in each place it can be: the slice, the worker, the finished list, then the
// queue. Rendering happens after unlocking, so the worker is not held up.
Mix_Chunk* ScoreRenderer::finishNow(ClipId id) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (sliceId_ == id && slice_) {
    PcmClip clip = slice_->finish();
    slice_.reset();
    sliceId_ = kNoClip;
    lock.unlock();
    return makeChunk_(clip);
  }
  // The worker stores the chunk and clears `rendering_` under one lock, so after this wait the
  // chunk is ready to be taken.
  if (rendering_ == id) jobDone_.wait(lock, [&] { return rendering_ != id; });
  if (Mix_Chunk* chunk = takeFinishedLocked(id)) return chunk;
  auto found = std::find_if(jobs_.begin(), jobs_.end(), [id](const Job& j) { return j.id == id; });
  if (found == jobs_.end()) return nullptr;
  SynthScore score = std::move(found->score);
  jobs_.erase(found);
  lock.unlock();
  return renderNow(std::move(score));
}

// Takes no lock, since it returns at once if a worker exists. The clock is read only between
// batches, so the last batch, or a clip's final conversion, can run past the deadline.
void ScoreRenderer::work(Clock::time_point deadline) {
  if (thread_.joinable()) return;
  // A handful of notes between looks at the clock: a music note is a fraction of a millisecond.
  constexpr std::size_t kNotesPerLook = 4;
  while (Clock::now() < deadline) {
    // An unfinished slice survives between calls and is resumed before another job is started.
    if (!slice_) {
      if (jobs_.empty()) return;
      sliceId_ = jobs_.front().id;
      slice_.emplace(std::move(jobs_.front().score));
      jobs_.pop_front();
    }
    if (slice_->mixNotes(kNotesPerLook)) {
      finished_.emplace_back(sliceId_, makeChunk_(slice_->finish()));
      slice_.reset();
      sliceId_ = kNoClip;
    }
  }
}

// Leaves the list empty. The caller must free the chunks, and has to expect nullptr for a clip
// whose conversion failed.
std::vector<std::pair<ClipId, Mix_Chunk*>> ScoreRenderer::takeFinished() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(finished_, {});
}

// Finished chunks that nobody has taken yet do not count as work.
bool ScoreRenderer::busy() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return !jobs_.empty() || rendering_ != kNoClip || slice_.has_value();
}

void ScoreRenderer::threadLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    jobAdded_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    // Stopping wins over jobs still queued, which are dropped.
    if (stopping_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // Set before unlocking, so finishNow() never finds the clip missing from both the queue and
    // `rendering_`.
    rendering_ = job.id;
    lock.unlock();
    Mix_Chunk* chunk = renderNow(std::move(job.score));
    lock.lock();
    finished_.emplace_back(job.id, chunk);
    rendering_ = kNoClip;
    jobDone_.notify_all();
  }
}

}  // namespace host::sdl
