#pragma once
// The engine: one scene and the services its components use, driven frame by frame by a
// Platform (the window or the headless driver).
//
// One frame (runFrame), in this order:
//   1. the platform's input and real step; time advances by real step x time scale
//   2. the touch state (Input) from the pointer events; cameras and canvases learn the size
//   3. lifecycle: pending onStart
//   4. screen widgets: touches that begin on a widget are taken by the UI (buttons, sliders)
//   5. presses: a touch that begins on a world area presses its object; one that ends on it
//      taps it
//   6. area contacts (onContactBegin, onContactEnd)
//   7. onStart of anything shown by the steps above, then onFrame of every live component
//      in tree order
//   8. routines due this frame
//   9. the end-of-frame flush: destroys and starts, until nothing new appears
//  10. the audio device advances by the real step; stack layouts arrange; the frame's
//      DrawList is built (world through the main camera, then screen canvases) and rendered,
//      unless it is the picture already on screen (host::FrameChanges: a frame equal to the
//      last one drawn is not drawn again; the platform's pictureLost and a redraw every
//      FrameChanges::kSafetyRedrawSeconds draw it anyway). The platform hears which (endFrame).
//
// Components reach the services through Component::engine(); no global is needed, apart from
// the process-wide time scale (Time::scale), which the game itself defines as one value.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/audio/AudioMixer.h"
#include "host/core/Calendar.h"
#include "host/core/Random.h"
#include "host/engine/FrameDrawer.h"
#include "host/input/Input.h"
#include "host/platform/Platform.h"
#include "host/render/DrawList.h"
#include "host/render/FrameChanges.h"
#include "host/scene/ObjectRef.h"
#include "host/scene/Scene.h"
#include "host/settings/Settings.h"
#include "host/time/Time.h"
#include "host/ui/UiInput.h"

namespace host {

class Camera;

struct EngineOptions {
  /// The settings file; empty: host::dataFolder()/settings.json (read when the engine starts).
  std::filesystem::path settingsFile;
  /// The longest real step one frame counts, in seconds.
  double maxRealStep = Time::kDefaultMaxRealStep;
};

/// The result of a scripted press: ok, or why not.
struct PressResult {
  bool ok = false;
  std::string error;  ///< empty when ok
  explicit operator bool() const { return ok; }
};

class Engine {
 public:
  /// An engine on `platform` with an empty scene; reads the settings file at once.
  explicit Engine(Platform& platform, EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Scene& scene() { return *scene_; }
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Calendar& calendar() { return calendar_; }
  Settings& settings() { return settings_; }
  AudioMixer& audio() { return audio_; }
  Platform& platform() { return *platform_; }
  Renderer& renderer() { return platform_->renderer(); }
  UiInput& ui() { return ui_; }

  /// The camera the world is drawn and touched through: the one set with setMainCamera, else
  /// the first live camera, else nullptr.
  Camera* mainCamera() const;
  /// Makes `camera` the main one (nullptr: back to the first live camera).
  void setMainCamera(Camera* camera);

  /// The font of labels that have none of their own.
  FontId defaultFont() const { return defaultFont_; }
  void setDefaultFont(FontId font) { defaultFont_ = font; }
  /// The colour the frame is cleared with (the main camera's background when there is one).
  Color clearColor() const;

  /// Passes frame pacing on to the platform (vsync count 0 = off, fps <= 0 = free).
  void setFramePacing(int vsyncCount, int targetFps) { platform_->setFramePacing(vsyncCount, targetFps); }

  /// Brings the scene built so far to life; the first frame does it when not called.
  void start();
  /// Runs one frame (see the top of this file). Returns false once quitting was asked for.
  bool runFrame();
  /// Runs one frame with `platform`'s input and renderer (normally the engine's own).
  bool runFrame(Platform& platform);
  /// True once the window was closed or requestQuit() was called.
  bool quitRequested() const { return quit_; }
  void requestQuit() { quit_ = true; }
  /// The list built for the last frame.
  const DrawList& lastDrawList() const { return drawList_; }
  /// Frames run so far, and those of them that were drawn (the others showed the picture
  /// already on screen).
  std::uint64_t framesRun() const { return framesRun_; }
  std::uint64_t framesDrawn() const { return framesDrawn_; }

  // --- for the headless driver ---------------------------------------------------------------
  /// The first shown object with this name, else the first hidden one; nullptr if none.
  GameObject* findObject(std::string_view name) const;
  /// Presses the object named `name`: a Button runs its press callbacks; any other object
  /// with an area gets onPress and then onTap, as a touch would give them. Errors (nothing
  /// happens): no such object, hidden, disabled (button not interactable or disabled, area
  /// switched off), nothing to press.
  PressResult press(std::string_view name);
  /// The text of the Label on the named object (or the first one below it).
  std::optional<std::string> labelText(std::string_view name) const;
  /// Whether the named object is shown (counting its parents).
  std::optional<bool> isShown(std::string_view name) const;
  /// The screen point over the centre of cell (x, y, 0) of the tile map on the named object,
  /// through the main camera.
  std::optional<Vec2> cellToScreen(std::string_view tilemapObject, int x, int y) const;
  /// The screen point of the named object: a widget's rectangle centre, or a world object's
  /// position through the main camera.
  std::optional<Vec2> screenPointOf(std::string_view name) const;

 private:
  void updatePresses();
  void syncScreen(SizeI screen);

  struct HeldPress {
    std::int64_t touchId;
    ObjectRef object;
  };

  Platform* platform_;
  Time time_;
  Input input_;
  Random random_;
  Calendar calendar_;
  Settings settings_;
  AudioMixer audio_;
  UiInput ui_;
  FrameDrawer drawer_;
  DrawList drawList_;
  FrameChanges changes_;
  std::uint64_t framesRun_ = 0;
  std::uint64_t framesDrawn_ = 0;
  FrameInput frameInput_;
  Handle<Camera> mainCamera_;
  FontId defaultFont_ = kNoFont;
  std::vector<HeldPress> presses_;
  bool quit_ = false;
  std::unique_ptr<Scene> scene_;  // last: goes first, while the services above still exist
};

}  // namespace host
