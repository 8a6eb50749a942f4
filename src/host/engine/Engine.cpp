/*
 * Drives a scene through a platform one frame at a time, and lets a script act on the scene by
 * object name. Within a frame the platform fills frameInput_, input_ turns it into touches, the UI
 * and then the world presses handle those, components and routines run, and the resulting draw
 * list is rendered if needed. presses_ carries held touches from frame to frame, so that a release
 * can be matched to the object it began on. Scripted presses skip the touch state and flush the
 * scene themselves.
 */
#include "host/engine/Engine.h"

#include "host/Log.h"
#include "host/areas/Area.h"
#include "host/areas/ContactSystem.h"
#include "host/areas/PressEvent.h"
#include "host/camera/Camera.h"
#include "host/tilemap/Tilemap.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "host/ui/StackLayout.h"

namespace host {

Engine::Engine(Platform& platform, EngineOptions options)
    : platform_(&platform),
      settings_(options.settingsFile.empty() ? Settings::defaultFile() : options.settingsFile),
      audio_(platform.audio()),
      scene_(std::make_unique<Scene>(*this)) {
  time_.setMaxRealStep(options.maxRealStep);
  settings_.load();
  frameInput_.pointers.reserve(64);
  frameInput_.keys.reserve(8);
  presses_.reserve(16);
  drawList_.reserve(1024);
}

Engine::~Engine() { scene_.reset(); }

Camera* Engine::mainCamera() const {
  // A chosen camera that is not live is passed over but not forgotten, so it becomes the main one
  // again as soon as it is live.
  if (Camera* c = mainCamera_.get(); c && c->isLive()) return c;
  for (Camera* c : scene_->cameras().items())
    if (c->isLive()) return c;
  return nullptr;
}

void Engine::setMainCamera(Camera* camera) { mainCamera_ = Handle<Camera>(camera); }

Color Engine::clearColor() const {
  const Camera* c = mainCamera();
  return c ? c->background : Color{0, 0, 0, 255};
}

void Engine::syncScreen(SizeI screen) {
  // An empty size is ignored, so cameras and canvases keep the last usable one.
  if (screen.w <= 0 || screen.h <= 0) return;
  for (Camera* c : scene_->cameras().items()) c->setScreenSize(screen);
  for (Canvas* c : scene_->canvases().items()) c->updateScreen(screen);
}

void Engine::start() {
  syncScreen(renderer().outputSize());
  scene_->start();
}

bool Engine::runFrame() { return runFrame(*platform_); }

bool Engine::runFrame(Platform& platform) {
  if (!scene_->started()) start();
  frameInput_.clear();
  const double dt = platform.beginFrame(frameInput_);
  // Quitting does not cut the frame short: it runs to the end and only the return value changes.
  if (frameInput_.quitRequested) quit_ = true;
  SizeI screen = frameInput_.screen;
  if (screen.w <= 0 || screen.h <= 0) screen = platform.renderer().outputSize();

  time_.advance(dt);
  // Set after the time has advanced, so that the routines stepped below are judged by this frame's
  // clocks.
  scene_->routines().setClocks(time_.clock(), time_.realClock());
  input_.beginFrame(frameInput_.pointers, frameInput_.keys, screen, time_.realClock());
  syncScreen(input_.screenSize());

  scene_->processStarts();
  ui_.update(*scene_, input_);
  updatePresses();
  scene_->contacts().update();
  scene_->processStarts();
  scene_->runFrame(time_.frame());
  scene_->routines().step();
  scene_->flush();

  // The real step is used, so the time scale does not change how far the device advances.
  audio_.device().advance(time_.realStep());
  // A text size chosen in this frame is drawn in this frame (canvases lay out only on a change).
  syncScreen(input_.screenSize());
  // Arranging has to come before the build, which reads the poses the layouts set.
  for (StackLayout* s : scene_->stackLayouts().items())
    if (s->isLive()) s->arrange();
  drawer_.build(*scene_, mainCamera(), input_.screenSize(), defaultFont_, drawList_);
  // Must come before mustDraw, which would otherwise compare the new list with a picture that is
  // no longer on screen.
  if (frameInput_.pictureLost) changes_.invalidate();
  const Color clear = clearColor();
  // On a platform that draws every frame, the short circuit skips mustDraw altogether.
  const bool draw =
      platform.drawsEveryFrame() ||
      changes_.mustDraw(drawList_, clear, platform.renderer().outputSize(), time_.realClock());
  if (draw) {
    platform.renderer().render(drawList_, clear);
    ++framesDrawn_;
  }
  ++framesRun_;
  platform.endFrame(draw);
  return !quit_;
}

void Engine::updatePresses() {
  // Forgets presses whose touch is gone from the input. Touches that end in this frame are still
  // listed, so their presses survive to the loop below. This runs even when there is no camera.
  std::erase_if(presses_, [&](const HeldPress& p) { return input_.touchById(p.touchId) == nullptr; });
  Camera* cam = mainCamera();
  if (!cam) return;
  for (int i = 0; i < input_.touchCount(); ++i) {
    const Touch& t = input_.touch(i);
    if (t.phase == TouchPhase::Began) {
      if (t.overUI) continue;  // the UI took it
      const Vec3 world = cam->screenToWorld(t.position);
      GameObject* o = scene_->contacts().objectAt(world.xy());
      if (!o) continue;
      // The object is held by reference object, not by pointer, because it may be destroyed before
      // the touch ends.
      presses_.push_back(HeldPress{t.id, ObjectRef(o)});
      scene_->sendPress(*o, PressEvent{t.id, t.position, world}, false);
    } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      for (auto it = presses_.begin(); it != presses_.end(); ++it) {
        if (it->touchId != t.id) continue;
        GameObject* o = it->object.get();
        // The entry is removed first, so a canceled touch or a vanished object ends the press
        // without a tap. Erasing invalidates the iterator, hence each path leaves the loop.
        presses_.erase(it);
        if (!o || t.phase != TouchPhase::Ended) break;
        const Vec3 world = cam->screenToWorld(t.position);
        // The object under the release must be the one pressed: sliding from one object to another
        // and lifting there taps neither.
        if (scene_->contacts().objectAt(world.xy()) == o)
          scene_->sendPress(*o, PressEvent{t.id, t.position, world}, true);
        break;
      }
    }
  }
}

// --- for the headless driver -----------------------------------------------------------------

GameObject* Engine::findObject(std::string_view name) const {
  if (GameObject* o = scene_->find(name)) return o;
  return scene_->findIncludingHidden(name);
}

PressResult Engine::press(std::string_view name) {
  const std::string quoted = "'" + std::string(name) + "'";
  GameObject* o = findObject(name);
  if (!o) return {false, "no object named " + quoted};
  if (!o->activeInHierarchy()) return {false, quoted + " is hidden"};
  if (Button* b = o->getComponent<Button>()) {
    if (!b->enabled() || !b->interactable()) return {false, quoted + " is disabled"};
    b->click();
    // A scripted press may come between frames, so the destroys and starts its callbacks ask for
    // are settled before returning.
    scene_->flush();
    return {true, {}};
  }
  std::vector<Area*> areas;
  o->getComponents(areas);
  if (areas.empty()) return {false, quoted + " has no button and no area to press"};
  bool anyOn = false;
  // One live area is enough; the object counts as disabled only when none of them is.
  for (Area* a : areas) anyOn = anyOn || a->isLive();
  if (!anyOn) return {false, quoted + " is disabled"};
  const Vec3 world = o->position();
  Vec2 screen;
  // Without a camera the press still goes through, with the screen point left at (0, 0).
  if (const Camera* cam = mainCamera()) screen = cam->worldToScreen(world);
  // Both events carry id -1 instead of a touch's id, and nothing enters presses_, so updatePresses
  // takes no part in this press.
  const PressEvent ev{-1, screen, world};
  scene_->sendPress(*o, ev, false);
  scene_->sendPress(*o, ev, true);
  scene_->flush();
  return {true, {}};
}

std::optional<std::string> Engine::labelText(std::string_view name) const {
  GameObject* o = findObject(name);
  if (!o) return std::nullopt;
  const Label* l = o->getComponent<Label>();
  // A label on the object itself wins over those below it.
  if (!l) l = o->getComponentInChildren<Label>(true);
  if (!l) return std::nullopt;
  return l->text();
}

std::optional<bool> Engine::isShown(std::string_view name) const {
  GameObject* o = findObject(name);
  if (!o) return std::nullopt;
  return o->activeInHierarchy();
}

std::optional<Vec2> Engine::cellToScreen(std::string_view tilemapObject, int x, int y) const {
  GameObject* o = findObject(tilemapObject);
  const Tilemap* map = o ? o->getComponent<Tilemap>() : nullptr;
  const Camera* cam = mainCamera();
  // A missing object, an object without a tile map and a missing camera all give the same empty
  // result.
  if (!map || !cam) return std::nullopt;
  return cam->worldToScreen(map->cellCenter(Cell{x, y, 0}));
}

std::optional<Vec2> Engine::screenPointOf(std::string_view name) const {
  GameObject* o = findObject(name);
  if (!o) return std::nullopt;
  // A widget's rectangle is already in screen units, so this path works without a camera: x 100
  // and width 40 give 120.
  if (const RectLayout* r = o->rectLayout()) {
    const RectF s = r->screenRect();
    return Vec2{s.x + s.w * 0.5f, s.y + s.h * 0.5f};
  }
  const Camera* cam = mainCamera();
  if (!cam) return std::nullopt;
  return cam->worldToScreen(o->position());
}

}  // namespace host
