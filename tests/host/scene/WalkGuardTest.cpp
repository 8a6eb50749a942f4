// The scene's walk guard: while the host walks an object's children, every change to that list
// is refused with a loud error instead of corrupting the walk, and the tree and the scene stay
// as they were. The host's walks call no game code, so these tests stand in for a walk that
// called out by mistake (host::SceneTestAccess).
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Recorder.h"
#include "host/Log.h"
#include "host/scene/Scene.h"
#include "host/scene/SceneTestAccess.h"
#include "host/scene/Template.h"
#include "support/CaseNames.h"
#include "support/EngineHarness.h"

namespace {

using hosttest::Journal;
using hosttest::Recorder;
using Names = std::vector<std::string>;

constexpr const char* kRefusal = "the children of 'Padre' changed while the host was walking them";

// The tree of every case: Padre (A, B) and Otro (C), all live.
struct Tree {
  host::Scene& scene;
  host::GameObject& parent;
  host::GameObject& a;
  host::GameObject& b;
  host::GameObject& other;
  host::GameObject& c;
};

class WalkGuardTest : public ::testing::Test {
 protected:
  WalkGuardTest() {
    tree.a.addComponent<Recorder>(journal);
    tree.c.addComponent<Recorder>(journal);
    h.frames(1);
    journal.clear();
  }
  static Names children(const host::GameObject& o) {
    Names names;
    for (std::size_t i = 0; i < o.childCount(); ++i) names.push_back(o.child(i).name());
    return names;
  }
  // What `change`, made while the host walks Padre's children, threw ("" for nothing).
  std::string refusalOf(const std::function<void()>& change) {
    std::string what;
    host::SceneTestAccess::whileWalking(tree.parent, [&] {
      try {
        change();
      } catch (const std::logic_error& e) {
        what = e.what();
      }
    });
    return what;
  }

  Journal journal;  // outlives the engine, whose teardown still writes to it
  testing_support::EngineHarness h;
  Tree tree = makeTree(h.scene());

 private:
  static Tree makeTree(host::Scene& scene) {
    host::GameObject& parent = scene.createObject("Padre");
    host::GameObject& a = parent.addChild("A");
    host::GameObject& b = parent.addChild("B");
    host::GameObject& other = scene.createObject("Otro");
    return Tree{scene, parent, a, b, other, other.addChild("C")};
  }
};

struct Change {
  const char* name;
  void (*make)(Tree& t);
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class ChangeDuringAWalk : public WalkGuardTest, public ::testing::WithParamInterface<Change> {};

TEST_P(ChangeDuringAWalk, IsRefusedAndChangesNothing) {
  EXPECT_EQ(refusalOf([&] { GetParam().make(tree); }), kRefusal);
  EXPECT_EQ(children(tree.parent), (Names{"A", "B"}));
  EXPECT_EQ(children(tree.other), (Names{"C"}));
  EXPECT_EQ(tree.scene.objectCount(), 5u);
  // The scene goes on as before: what is made now comes to life at once, and the same change
  // is made once the walk is over.
  tree.scene.createObject("Despues").addComponent<Recorder>(journal);
  EXPECT_EQ(journal, (Names{"Despues.create", "Despues.show"}));
  GetParam().make(tree);
  EXPECT_NE(children(tree.parent), (Names{"A", "B"}));
}

const host::Template kCopy("Copia", [](host::GameObject& root) { root.addChild("Hijo"); });

INSTANTIATE_TEST_SUITE_P(
    EveryChange, ChangeDuringAWalk,
    ::testing::Values(Change{"add_a_child", [](Tree& t) { t.parent.addChild("Nuevo"); }},
                      Change{"create_under_it", [](Tree& t) { t.scene.createObject("Nuevo", &t.parent); }},
                      Change{"spawn_under_it", [](Tree& t) { t.scene.spawnUnder(kCopy, t.parent); }},
                      Change{"move_a_child_out", [](Tree& t) { t.a.setParent(&t.other); }},
                      Change{"move_an_object_in", [](Tree& t) { t.c.setParent(&t.parent); }},
                      Change{"reorder_them", [](Tree& t) { t.b.setSiblingIndex(0); }}),
    testing_support::ByName());

TEST_F(WalkGuardTest, ADestroyDuringAWalkOnlyMarksAndTheFlushAfterItRemoves) {
  EXPECT_EQ(refusalOf([&] { tree.scene.destroy(tree.a); }), "");
  EXPECT_TRUE(tree.a.isDestroying());
  EXPECT_EQ(children(tree.parent), (Names{"A", "B"}));
  tree.scene.flush();
  EXPECT_EQ(children(tree.parent), (Names{"B"}));
  EXPECT_EQ(journal, (Names{"A.hide", "A.destroy"}));
}

TEST_F(WalkGuardTest, ARefusalInsideAHookIsItsErrorLineAndTheFrameGoesOn) {
  host::LogCapture log;
  auto& hook = tree.c.addComponent<Recorder>(journal);
  hook.whenFrame = [&](const host::FrameStep&) {
    host::SceneTestAccess::whileWalking(tree.parent, [&] { tree.parent.addChild("Nuevo"); });
  };
  h.frames(2);
  EXPECT_EQ(log.texts(host::LogLevel::Error),
            (Names(2, std::string("Error in onFrame of hosttest::Recorder on 'Otro/C': ") + kRefusal)));
  EXPECT_EQ(children(tree.parent), (Names{"A", "B"}));
  EXPECT_EQ(tree.a.getComponent<Recorder>()->frames, 3);
}

}  // namespace
