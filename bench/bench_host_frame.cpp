// The host's own cost of one frame, without any real drawing: a scene of 1,000 objects of
// which 200 carry a component that works every frame, with pictures, a 143-cell tile map,
// areas, a screen canvas of labels, images and buttons, animators and waiting routines, run on
// a recording renderer. The goal is under 50 microseconds a frame.
//   HostFrame/full        everything above, the objects spread over the view as on the farm
//   HostFrame/logicOnly   the same objects and components without pictures or widgets
//   HostFrame/touching    "full" with one finger dragging and another tapping the map
//   HostFrame/crowded     "full" with all objects piled on a 7 x 7 patch, so that its 200
//                         areas keep some 400 contacts going: the worst case for areas
// Every benchmark also counts heap allocations in its timed loop (this binary replaces the
// global operator new) and fails when a steady frame allocates anything.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "host/DataFolder.h"
#include "host/animation/Animator.h"
#include "host/areas/BoxArea.h"
#include "host/areas/CircleArea.h"
#include "host/areas/ContactSystem.h"
#include "host/camera/Camera.h"
#include "host/engine/Engine.h"
#include "host/platform/ManualPlatform.h"
#include "host/render/SpriteRenderer.h"
#include "host/scene/Scene.h"
#include "host/tilemap/Tilemap.h"
#include "host/time/Time.h"
#include "host/time/Wait.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "host/ui/StackLayout.h"

#include "support/CountingAllocator.h"

namespace {

// What game code does every frame: reads the step, moves a little, counts, and sometimes
// writes a label; every fifth one also waits in a routine.
class Worker : public host::Component {
 public:
  host::Label* label = nullptr;
  bool waits = false;
  int counter = 0;
  host::Routine Wander() {
    for (;;) {
      co_await host::waitSeconds(2);
      co_await host::nextFrame();
    }
  }

 protected:
  void onStart() override {
    if (waits) startRoutine(Wander());
  }
  void onFrame(const host::FrameStep& step) override {
    host::Vec3 p = object().localPosition();
    p.x += (counter & 1 ? 1 : -1) * step.step * 0.001f;
    object().setLocalPosition(p);
    ++counter;
    if (label && counter % 30 == 0) label->format("${}", counter);
  }
};

struct Farm {
  host::ManualPlatform platform;
  std::unique_ptr<host::Engine> engine;

  Farm(bool withPictures, bool crowded) {
    host::setDataFolder(std::filesystem::temp_directory_path() / "granja-bench-host-frame");
    host::Time::setScale(60);
    engine = std::make_unique<host::Engine>(platform);
    host::Scene& scene = engine->scene();
    scene.createObject("Main Camera").addComponent<host::Camera>(7.0f);
    auto tile = host::makeSprite("tile", 1, {0, 0, 64, 32}, 32);
    auto sign = host::makeSprite("sign", 1, {64, 0, 32, 32}, 32);
    auto ctrl = std::make_shared<host::AnimatorController>("walk");
    ctrl->addState("Walk", host::share(host::AnimationClip::spriteFrames("w", {sign, tile, sign}, 6, true)));

    if (withPictures) {
      auto& map = scene.createObject("Suelo").addComponent<host::Tilemap>();
      for (int x = -7; x <= 3; ++x)
        for (int y = -6; y <= 6; ++y) map.setTile({x, y, 0}, tile);
    }
    host::GameObject* ui = nullptr;
    host::GameObject* list = nullptr;
    if (withPictures) {
      ui = &scene.createObject("UI");
      ui->addComponent<host::Canvas>();
      list = &ui->addChild("Lista");
      list->addComponent<host::RectLayout>().place({0, 1}, {0, 1}, {20, -20}, {300, 0});
      list->addComponent<host::StackLayout>();
    }

    // Exactly 1,000 objects: the fixed ones above, 20 groups, the list's entries and their
    // texts, and plain objects spread over the groups. 200 components work every frame:
    // workers, plus 30 animators when there are pictures.
    const int animatorsWanted = withPictures ? 30 : 0;
    const int workersWanted = 200 - animatorsWanted;
    std::vector<host::GameObject*> groups;
    for (int g = 0; g < 20; ++g) groups.push_back(&scene.createObject("Grupo"));
    int workers = 0, animators = 0, entries = 0;
    for (int i = 0; scene.objectCount() < 1000; ++i) {
      auto& o = groups[static_cast<std::size_t>(i % 20)]->addChild("Objeto");
      const int k = i / 20;
      if (crowded)
        o.setPosition({float(k % 7) - 3, float(k / 7) - 3 + (i % 20) * 0.1f, 0});
      else  // a 40 x 25 grid over the whole view
        o.setPosition({-11.7f + 0.6f * float(i % 40), -6.6f + 0.55f * float(i / 40), 0});
      if (withPictures && i % 3 == 0) o.addComponent<host::SpriteRenderer>(sign).sortingOrder = i % 4;
      if (i % 10 == 0) o.addComponent<host::BoxArea>(0.8f, 0.8f);
      if (i % 10 == 5) o.addComponent<host::CircleArea>(0.4f);
      if (i % 4 == 0 && workers < workersWanted) {
        auto& w = o.addComponent<Worker>();
        w.waits = workers % 5 == 0;
        ++workers;
        if (withPictures && entries < 20 && scene.objectCount() <= 998) {
          auto& entry = list->addChild("Entrada");
          entry.addComponent<host::ImageWidget>().fill = host::FillMethod::Horizontal;
          entry.getComponent<host::RectLayout>()->setSizeDelta({300, 28});
          entry.addComponent<host::Button>();
          w.label = &entry.addChild("Texto").addComponent<host::Label>("$0");
          ++entries;
        }
      } else if (i % 4 == 2 && animators < animatorsWanted) {
        o.addComponent<host::Animator>(ctrl);
        ++animators;
      }
    }
    for (int f = 0; f < 120; ++f) engine->runFrame();  // settle
  }
  ~Farm() { host::Time::setScale(1); }
};

void runFrames(benchmark::State& state, Farm& farm, bool touching) {
  int i = 0;
  auto frame = [&] {
    if (touching) {
      farm.platform.move(0, 600.0f + (i % 40), 500);
      if (i % 12 == 0) farm.platform.down(1, 640, 360);
      if (i % 12 == 6) farm.platform.up(1, 640, 360);
    }
    farm.engine->runFrame();
    ++i;
  };
  if (touching) farm.platform.down(0, 600, 500);
  for (int warm = 0; warm < 120; ++warm) frame();
  testing_support::allocationCount = 0;
  testing_support::countingAllocations = true;
  for (auto _ : state) frame();
  testing_support::countingAllocations = false;
  const double perFrame = double(testing_support::allocationCount.load()) / double(state.iterations());
  state.counters["allocs_per_frame"] = perFrame;
  state.counters["draw_commands"] = double(farm.engine->lastDrawList().size());
  state.counters["objects"] = double(farm.engine->scene().objectCount());
  state.counters["contacts"] = double(farm.engine->scene().contacts().contactCount());
  if (testing_support::allocationCount.load() != 0) state.SkipWithError("a steady frame allocated on the heap");
}

void HostFrameFull(benchmark::State& state) {
  Farm farm(true, false);
  runFrames(state, farm, false);
}
void HostFrameLogicOnly(benchmark::State& state) {
  Farm farm(false, false);
  runFrames(state, farm, false);
}
void HostFrameTouching(benchmark::State& state) {
  Farm farm(true, false);
  runFrames(state, farm, true);
}
void HostFrameCrowded(benchmark::State& state) {
  Farm farm(true, true);
  runFrames(state, farm, false);
}

BENCHMARK(HostFrameFull)->Name("HostFrame/full")->Unit(benchmark::kMicrosecond);
BENCHMARK(HostFrameLogicOnly)->Name("HostFrame/logicOnly")->Unit(benchmark::kMicrosecond);
BENCHMARK(HostFrameTouching)->Name("HostFrame/touching")->Unit(benchmark::kMicrosecond);
BENCHMARK(HostFrameCrowded)->Name("HostFrame/crowded")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
