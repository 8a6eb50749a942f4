/*
 * Turns parsed script commands into pointer events on the platform and frames on the engine,
 * strictly in script order. run() hands each command to execute(), whose helpers answer with a
 * Step: Continue moves to the next command, and the other values end the loop and become the
 * ScriptEnd. Frames asked for by a command go through runFrames(), so the stop flag, the frame
 * count and a quitting game are handled in one place. A helper that refuses a command leaves its
 * reason in problem_ through fail(), and run() adds the line number and the quoted line. The
 * touches held down and the frame total live in the runner and carry over from one run() to the
 * next.
 */
#include "host/backend/headless/ScriptRunner.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "host/Log.h"
#include "host/backend/HeadlessPlatform.h"
#include "host/backend/ImageFiles.h"
#include "host/camera/Camera.h"
#include "host/engine/Engine.h"
#include "host/render/Image.h"
#include "host/script/ScriptParser.h"
#include "host/tilemap/Tilemap.h"
#include "host/ui/Label.h"

namespace host::headless {
namespace {

constexpr std::int64_t kTapTouch = 0;  // the mouse's id: a scripted tap is a click

// Also drops a trailing '\r', so a line from a file with CRLF endings is quoted without it. The
// result is a view into the caller's text and lives only as long as that text.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Line `number` (1-based) of `text`, trimmed, as the parser quotes lines.
std::string_view lineOf(std::string_view text, int number) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  for (int n = 1; !text.empty(); ++n) {
    const std::size_t end = text.find('\n');
    // On the last line `end` may be npos, and substr then takes the whole rest. For "a\nb" and
    // number 2, the first pass cuts "a\n" and the second returns "b".
    if (n == number) return trimmed(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return {};
}

// Stationary has no pointer event of its own, so it is sent as a Move carrying the command's
// coordinates.
PointerEvent::Type pointerType(ScriptTouchPhase phase) {
  switch (phase) {
    case ScriptTouchPhase::Began: return PointerEvent::Type::Down;
    case ScriptTouchPhase::Moved:
    case ScriptTouchPhase::Stationary: return PointerEvent::Type::Move;
    case ScriptTouchPhase::Ended: return PointerEvent::Type::Up;
    case ScriptTouchPhase::Cancelled: return PointerEvent::Type::Cancel;
  }
  return PointerEvent::Type::Move;
}

}  // namespace

// Keeps only pointers to the engine, the platform and the stream, so all three must outlive the
// runner.
ScriptRunner::ScriptRunner(Engine& engine, sdl::HeadlessPlatform& platform, std::ostream& out,
                           ScriptLimits limits)
    : engine_(&engine), platform_(&platform), out_(&out), limits_(limits) {}

ScriptOutcome ScriptRunner::run(std::string_view scriptText) {
  ScriptOutcome outcome;
  // frames_ counts over the runner's whole life. With 10 before this call and 14 after it, the
  // outcome reports 4.
  const std::int64_t framesBefore = frames_;
  const ParsedScript script = parseScript(scriptText);
  if (!script.ok()) {
    outcome.end = ScriptEnd::Failed;
    outcome.error = script.error;
    outcome.line = script.errorLine;
    log::error(outcome.error);
    return outcome;
  }
  // Touches are injected into platform_ while frames run on the engine's own platform; were they
  // two objects, the taps would never reach the game.
  if (&engine_->platform() != platform_) {
    outcome.end = ScriptEnd::Failed;
    outcome.error = "the script runner was given an engine that runs on another platform";
    log::error(outcome.error);
    return outcome;
  }

  // A press or a print before the first frame sees the scene as it starts, not one not yet
  // alive (no live camera, areas switched off).
  if (!engine_->scene().started()) engine_->start();

  for (const ScriptCommand& c : script.commands) {
    // problem_ belongs to one command; clearing it keeps an earlier reason out of a later message.
    problem_.clear();
    const Step step = execute(c);
    if (step == Step::Continue) continue;
    outcome.line = c.line;
    if (step == Step::Quit) {
      outcome.end = ScriptEnd::Quit;
    } else if (step == Step::Interrupted) {
      outcome.end = ScriptEnd::Interrupted;
      log::warning(fmt::format("script stopped by a signal at line {} (in \"{}\")", c.line,
                               lineOf(scriptText, c.line)));
    } else {
      outcome.end = ScriptEnd::Failed;
      outcome.error = fmt::format("script line {}: {} (in \"{}\")", c.line, problem_,
                                  lineOf(scriptText, c.line));
      log::error(outcome.error);
    }
    break;
  }
  if (outcome.end == ScriptEnd::Finished) outcome.line = 0;
  outcome.frames = frames_ - framesBefore;
  return outcome;
}

ScriptRunner::Step ScriptRunner::execute(const ScriptCommand& c) {
  switch (c.kind) {
    case ScriptCommandKind::Frames: return runFrames(c.frames);
    case ScriptCommandKind::Seconds: {
      // The small allowance keeps a decimal such as 0.05 s (3 frames) from rounding up to 4.
      const double frames = std::ceil(c.seconds * 60.0 - 1e-6);
      // A part of a frame counts as a whole one: 0.06 s is 3.6 frames and runs 4. The max turns a
      // negative count into no frames.
      return runFrames(static_cast<std::int64_t>(std::max(frames, 0.0)));
    }
    case ScriptCommandKind::GameSeconds: return runGameSeconds(c.seconds);
    case ScriptCommandKind::Tap:
      if (!onScreen({c.x, c.y})) return fail("the tap at " + outsideScreen({c.x, c.y}));
      return tapAt({c.x, c.y});
    case ScriptCommandKind::TapCell: return tapCell(c);
    case ScriptCommandKind::Touch: return touch(c);
    case ScriptCommandKind::Press: return press(c);
    case ScriptCommandKind::Print: return print(c);
    case ScriptCommandKind::Screenshot: return screenshot(c);
    case ScriptCommandKind::Quit: return Step::Quit;
  }
  return fail("this command is not known to the runner");
}

ScriptRunner::Step ScriptRunner::runFrames(std::int64_t n) {
  for (std::int64_t i = 0; i < n; ++i) {
    // Relaxed order is enough because the flag is only a signal and no other data is read on the
    // strength of it. With n at 0 the flag is not looked at.
    if (stop_ && stop_->load(std::memory_order_relaxed)) return Step::Interrupted;
    // Counted before it runs, so the frame in which the game quits is part of the total.
    ++frames_;
    if (!engine_->runFrame()) return Step::Quit;
  }
  return Step::Continue;
}

ScriptRunner::Step ScriptRunner::runGameSeconds(double seconds) {
  const double start = engine_->time().clock();
  // Game steps are floats summed into a double; the allowance absorbs their rounding so that
  // "game-seconds 1" at scale 1 is 60 frames, not 61.
  const double target = seconds - (1e-6 + 1e-7 * seconds);
  std::int64_t ran = 0;
  // The clock is read again after each frame because the time scale decides how far a frame moves
  // it. Zero seconds gives a target just below 0, so no frame runs.
  while (engine_->time().clock() - start < target) {
    // Tested before the next frame, so exactly the limit is run before giving up, and a target
    // reached on the last allowed frame still succeeds.
    if (ran == limits_.gameSecondsFrames)
      return fail(fmt::format("only {:.3f} of {} game seconds passed in {} frames (the time "
                              "scale is {})",
                              engine_->time().clock() - start, seconds, ran, Time::scale()));
    const Step step = runFrames(1);
    if (step != Step::Continue) return step;
    ++ran;
  }
  return Step::Continue;
}

// Expects a point already checked with onScreen(), as both callers do. The press and the release
// go into separate frames, so the game sees the touch held for one frame. The tap is not entered
// in down_, which tracks only `touch` commands.
ScriptRunner::Step ScriptRunner::tapAt(Vec2 screen) {
  if (isDown(kTapTouch))
    return fail(fmt::format("touch {0} is down ('tap' uses touch {0} too); end it first",
                            kTapTouch));
  platform_->inject(PointerEvent{kTapTouch, PointerEvent::Type::Down, screen.x, screen.y});
  if (const Step s = runFrames(1); s != Step::Continue) return s;
  platform_->inject(PointerEvent{kTapTouch, PointerEvent::Type::Up, screen.x, screen.y});
  return runFrames(1);
}

ScriptRunner::Step ScriptRunner::tapCell(const ScriptCommand& c) {
  GameObject* o = engine_->findObject(c.name);
  if (!o) return fail(fmt::format("no object named '{}'", c.name));
  if (!o->getComponent<Tilemap>()) return fail(fmt::format("'{}' is not a tile map", c.name));
  if (!o->activeInHierarchy()) return fail(fmt::format("'{}' is hidden", c.name));
  // A cell beyond the map is refused as an off-screen tap is: no tap lands on a cell it did not name.
  const Tilemap& map = *o->getComponent<Tilemap>();
  if (!map.covers(Cell{c.cellX, c.cellY, 0})) {
    const std::optional<Tilemap::CellRange> range = map.cellRange();
    if (!range) return fail(fmt::format("'{}' has no cells yet", c.name));
    return fail(fmt::format("cell ({}, {}) is outside the map '{}' (x {} to {}, y {} to {})", c.cellX, c.cellY,
                            c.name, range->minX, range->maxX, range->minY, range->maxY));
  }
  // The cell's place depends on the camera at this moment, so it is worked out when the command
  // runs, not when the script is parsed.
  const std::optional<Vec2> at = engine_->cellToScreen(c.name, c.cellX, c.cellY);
  if (!at) return fail("there is no camera to see the map through");
  if (!onScreen(*at))
    return fail(fmt::format("cell ({}, {}) of '{}' lies at {}", c.cellX, c.cellY, c.name,
                            outsideScreen(*at)));
  return tapAt(*at);
}

ScriptRunner::Step ScriptRunner::touch(const ScriptCommand& c) {
  const Vec2 p{c.x, c.y};
  if (!onScreen(p)) return fail("the touch at " + outsideScreen(p));
  const bool down = isDown(c.touchId);
  if (c.phase == ScriptTouchPhase::Began) {
    if (down) return fail(fmt::format("touch {} is already down", c.touchId));
    // down_ is updated as the event is queued, not when a frame delivers it, so `began` and
    // `ended` for one touch may follow each other with no frame between.
    down_.push_back(c.touchId);
  } else {
    if (!down)
      return fail(fmt::format("touch {0} is not down (begin it with 'touch {0} began X Y')",
                              c.touchId));
    if (c.phase == ScriptTouchPhase::Ended || c.phase == ScriptTouchPhase::Cancelled)
      std::erase(down_, c.touchId);
  }
  platform_->inject(PointerEvent{c.touchId, pointerType(c.phase), c.x, c.y});
  return Step::Continue;
}

ScriptRunner::Step ScriptRunner::press(const ScriptCommand& c) {
  const PressResult result = engine_->press(c.name);
  if (!result) return fail(result.error);
  // The pressed callbacks run without a frame, so a quit they ask for has to be looked up here
  // instead of coming from runFrames().
  return engine_->quitRequested() ? Step::Quit : Step::Continue;
}

ScriptRunner::Step ScriptRunner::print(const ScriptCommand& c) {
  const GameObject* o = engine_->findObject(c.name);
  if (!o) return fail(fmt::format("no object named '{}'", c.name));
  // Only the object's own label: a panel or a button with a caption answers shown/hidden.
  if (const Label* label = o->getComponent<Label>())
    *out_ << label->text() << '\n';
  else
    *out_ << (o->activeInHierarchy() ? "shown" : "hidden") << '\n';
  // Flushed per line so that a program reading the output through a pipe gets each answer as it is
  // printed.
  out_->flush();
  return Step::Continue;
}

ScriptRunner::Step ScriptRunner::screenshot(const ScriptCommand& c) {
  // Before the first frame nothing has been drawn yet: draw the scene as it starts.
  Step first = Step::Continue;
  if (engine_->time().frameCount() == 0) first = runFrames(1);
  // A game that quits in this first frame still gets its picture written; the Quit is returned at
  // the end. Only an interruption skips the picture.
  if (first == Step::Interrupted) return first;
  Image frame;
  if (!engine_->renderer().readPixels(frame) || frame.empty())
    return fail("the frame could not be read back");
  if (const std::string cause = sdl::writeImagePng(frame, c.name); !cause.empty())
    return fail(fmt::format("could not write the screenshot '{}': {}", c.name, cause));
  log::info(fmt::format("screenshot {} ({}x{})", c.name, frame.width, frame.height));
  return first;
}

// Lets a helper record its reason and return the Failed step in one statement.
ScriptRunner::Step ScriptRunner::fail(std::string problem) {
  problem_ = std::move(problem);
  return Step::Failed;
}

// The right and bottom edges are outside: at a width of 1280, x 1279.5 passes and 1280 does not. A
// NaN coordinate fails the comparisons and counts as off the screen.
bool ScriptRunner::onScreen(Vec2 p) const {
  const SizeI s = platform_->renderer().outputSize();
  return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(s.w) && p.y < static_cast<float>(s.h);
}

// Words the tail of a sentence that the caller begins, such as "the tap at ". The ranges name
// whole pixels, hence the minus 1.
std::string ScriptRunner::outsideScreen(Vec2 p) const {
  const SizeI s = platform_->renderer().outputSize();
  return fmt::format("({}, {}), which is outside the screen of {}x{} pixels (x 0 to {}, y 0 to {})",
                     p.x, p.y, s.w, s.h, s.w - 1, s.h - 1);
}

bool ScriptRunner::isDown(std::int64_t id) const {
  return std::find(down_.begin(), down_.end(), id) != down_.end();
}

}  // namespace host::headless
