/*
 * Plays a recording back through the engine and saves chosen frames as PNG files. Items are taken
 * in recorded order: input, resize and close items go to the platform, and a Frame item then sets
 * the time step and runs one engine frame, so whatever stands before it is in place when that
 * frame runs. Screenshots due at a frame are written before a stop or an early end of the game is
 * considered. Each way out reports how many frames were run.
 */
#include "host/backend/headless/ReplayRunner.h"

#include <fmt/format.h>

#include "host/Log.h"
#include "host/backend/HeadlessPlatform.h"
#include "host/backend/ImageFiles.h"
#include "host/engine/Engine.h"
#include "host/record/RecordingFormat.h"
#include "host/render/Image.h"

namespace host::headless {
namespace {

ReplayOutcome failed(std::string error, std::int64_t frames) {
  // Logged first, because the string is moved into the outcome on the way out.
  log::error(error);
  ReplayOutcome o;
  o.error = std::move(error);
  o.frames = frames;
  return o;
}

}  // namespace

ReplayRunner::ReplayRunner(Engine& engine, sdl::HeadlessPlatform& platform)
    : engine_(&engine), platform_(&platform) {}

ReplayOutcome ReplayRunner::run(const record::Recording& recording, const ReplayOptions& options) {
  // Input and steps go to platform_ while runFrame() uses the engine's own platform; were they two
  // objects, the recorded input would not reach the game.
  if (&engine_->platform() != platform_)
    return failed("the replay was given an engine that runs on another platform", 0);
  // Frames count from 1 and are checked before the engine starts: with 300 recorded frames, 300 is
  // accepted, 0 and 301 are refused.
  for (const ReplayOptions::Shot& shot : options.screenshots)
    if (shot.frame < 1 || shot.frame > recording.frames)
      return failed(fmt::format("--screenshot-at {}: the recording has frames 1 to {}", shot.frame,
                                recording.frames),
                    0);
  if (options.stopAt && (*options.stopAt < 1 || *options.stopAt > recording.frames))
    return failed(fmt::format("--stop-at {}: the recording has frames 1 to {}", *options.stopAt, recording.frames),
                  0);

  if (!engine_->scene().started()) engine_->start();
  ReplayOutcome outcome;
  std::int64_t frame = 0;
  for (const record::ReplayItem& item : recording.items) {
    switch (item.kind) {
      case record::ReplayItem::Kind::Pointer: platform_->inject(item.pointer); break;
      case record::ReplayItem::Kind::Key: platform_->inject(item.key); break;
      case record::ReplayItem::Kind::Resize: platform_->resize(item.size); break;
      case record::ReplayItem::Kind::Close: platform_->requestQuit(); break;
      case record::ReplayItem::Kind::Frame: {
        // Looked at only between frames, so the count reported is of completed frames. Relaxed
        // order is enough, as no other data is read on the strength of the flag.
        if (options.stop && options.stop->load(std::memory_order_relaxed)) {
          log::warning(fmt::format("replay stopped by a signal at frame {}", frame));
          outcome.interrupted = true;
          outcome.frames = frame;
          return outcome;
        }
        platform_->setNextStep(record::stepSeconds(item.micros));
        const bool goesOn = engine_->runFrame();
        ++frame;
        if (!afterFrame(frame, options, outcome)) return outcome;
        if (options.stopAt && frame == *options.stopAt) {
          log::info(fmt::format("replay stopped at frame {} of {}", frame, recording.frames));
          outcome.ok = true;
          outcome.frames = frame;
          return outcome;
        }
        // Ending on the last recorded frame is a normal finish: of 300 frames, an end at 300
        // passes and one at 299 fails.
        if (!goesOn && frame < recording.frames)
          return failed(fmt::format("recording line {}: the replayed game ended at frame {}, the recorded one "
                                    "went on to frame {}: it did not play the same",
                                    item.line, frame, recording.frames),
                        frame);
        break;
      }
    }
  }
  log::info(fmt::format("replay finished: {} frames", frame));
  outcome.ok = true;
  outcome.frames = frame;
  return outcome;
}

bool ReplayRunner::afterFrame(std::int64_t frame, const ReplayOptions& options, ReplayOutcome& outcome) {
  for (const ReplayOptions::Shot& shot : options.screenshots) {
    // The search goes on after a match, so several files can be asked for at one frame, in
    // whatever order the list has.
    if (shot.frame != frame) continue;
    Image picture;
    if (!engine_->renderer().readPixels(picture) || picture.empty()) {
      outcome = failed(fmt::format("the frame {} could not be read back", frame), frame);
      return false;
    }
    if (const std::string cause = sdl::writeImagePng(picture, shot.file); !cause.empty()) {
      outcome = failed(
          fmt::format("could not write the screenshot '{}': {}", shot.file.string(), cause), frame);
      return false;
    }
    log::info(fmt::format("screenshot {} at frame {} ({}x{})", shot.file.string(), frame, picture.width,
                          picture.height));
  }
  return true;
}

}  // namespace host::headless
