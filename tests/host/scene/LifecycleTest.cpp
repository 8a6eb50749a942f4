// The lifecycle order written down in Component.h, checked hook by hook on one small tree:
//   Root
//   |- A
//   |  |- A1
//   |  `- A2
//   `- B
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "Recorder.h"
#include "host/Log.h"
#include "host/scene/Scene.h"
#include "support/EngineHarness.h"

namespace {

using hosttest::Journal;
using hosttest::only;
using hosttest::Recorder;
using Names = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
 protected:
  Lifecycle() {
    auto& s = h.scene();
    root = &s.createObject("Root");
    a = &root->addChild("A");
    a1 = &a->addChild("A1");
    a2 = &a->addChild("A2");
    b = &root->addChild("B");
    for (host::GameObject* o : {root, a, a1, a2, b}) rec[o->name()] = &o->addComponent<Recorder>(journal);
  }
  Journal journal;  // outlives the engine, whose teardown still writes to it
  testing_support::EngineHarness h;
  host::GameObject *root, *a, *a1, *a2, *b;
  std::map<std::string, Recorder*> rec;
};

TEST_F(Lifecycle, NothingHappensBeforeTheSceneStarts) {
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(rec["A"]->isLive());
}

TEST_F(Lifecycle, FirstFrameCreatesShowsStartsThenRunsInTreeOrder) {
  h.frames(1);
  EXPECT_EQ(only(journal, "create"), (Names{"Root", "A", "A1", "A2", "B"}));
  EXPECT_EQ(only(journal, "show"), (Names{"Root", "A", "A1", "A2", "B"}));   // parent first
  EXPECT_EQ(only(journal, "start"), (Names{"A1", "A2", "A", "B", "Root"}));  // children first
  EXPECT_EQ(only(journal, "frame"), (Names{"Root", "A", "A1", "A2", "B"}));  // tree order
  // Every onCreate of the batch comes before any onShow; every start before any frame.
  EXPECT_EQ(journal[4], "B.create");
  EXPECT_EQ(journal[5], "Root.show");
  EXPECT_EQ(journal[14], "Root.start");
  EXPECT_EQ(journal[15], "Root.frame");
}

TEST_F(Lifecycle, HidingGoesChildrenFirstAndShowingParentFirstWithoutASecondStart) {
  h.frames(1);
  journal.clear();
  a->setActive(false);
  EXPECT_EQ(journal, (Names{"A1.hide", "A2.hide", "A.hide"}));
  EXPECT_FALSE(a1->activeInHierarchy());
  EXPECT_TRUE(a1->activeSelf());
  h.frames(1);
  EXPECT_EQ(only(journal, "frame"), (Names{"Root", "B"}));
  journal.clear();
  a->setActive(true);
  EXPECT_EQ(journal, (Names{"A.show", "A1.show", "A2.show"}));
  h.frames(1);
  EXPECT_TRUE(only(journal, "start").empty());
}

TEST_F(Lifecycle, AChildHiddenOnItsOwnStaysHiddenWhenItsParentIsShown) {
  h.frames(1);
  a1->setActive(false);
  a->setActive(false);
  journal.clear();
  a->setActive(true);
  EXPECT_EQ(journal, (Names{"A.show", "A2.show"}));
  EXPECT_FALSE(a1->activeInHierarchy());
}

TEST_F(Lifecycle, AnObjectHiddenBeforeItsFirstFrameStartsWhenFirstShown) {
  a2->setActive(false);
  h.frames(2);
  EXPECT_EQ(only(journal, "start"), (Names{"A1", "A", "B", "Root"}));
  journal.clear();
  a2->setActive(true);
  h.frames(1);
  EXPECT_EQ(only(journal, "start"), (Names{"A2"}));
  EXPECT_EQ(rec["A2"]->frames, 1);  // started before its first frame, in the same frame
}

TEST_F(Lifecycle, DisablingAComponentHidesItButNotItsObject) {
  h.frames(1);
  journal.clear();
  rec["A"]->setEnabled(false);
  EXPECT_EQ(journal, (Names{"A.hide"}));
  h.frames(1);
  EXPECT_EQ(only(journal, "frame"), (Names{"Root", "A1", "A2", "B"}));
  journal.clear();
  rec["A"]->setEnabled(true);
  EXPECT_EQ(journal, (Names{"A.show"}));
}

TEST_F(Lifecycle, DestroyingHidesThenDestroysChildrenFirstAtTheEndOfTheFrame) {
  h.frames(1);
  journal.clear();
  rec["B"]->whenFrame = [&](const host::FrameStep&) { h.scene().destroy(*a); };
  h.frames(1);
  // A's subtree ran its frame (before B asked), then went at the flush.
  EXPECT_EQ(only(journal, "frame"), (Names{"Root", "A", "A1", "A2", "B"}));
  EXPECT_EQ(only(journal, "hide"), (Names{"A1", "A2", "A"}));
  EXPECT_EQ(only(journal, "destroy"), (Names{"A1", "A2", "A"}));
  EXPECT_EQ(root->childCount(), 1u);
}

TEST_F(Lifecycle, ShowingFromAHookDuringAnotherShowIsDeliveredOnce) {
  // B's onShow hides A while the first show pass is running: A's components must get either
  // nothing or a show followed by a hide, never a hide without a show.
  rec["Root"]->whenShown = [&] { a->setActive(false); };
  h.frames(1);
  const auto shown = only(journal, "show");
  const auto hidden = only(journal, "hide");
  for (const auto& name : hidden)
    EXPECT_NE(std::find(shown.begin(), shown.end(), name), shown.end()) << name;
  EXPECT_FALSE(a->activeInHierarchy());
  const auto started = only(journal, "start");
  EXPECT_EQ(std::count(started.begin(), started.end(), "A"), 0);
}

TEST_F(Lifecycle, MovingUnderAHiddenParentHidesAndBackShows) {
  h.frames(1);
  b->setActive(false);
  journal.clear();
  a1->setParent(b);
  EXPECT_EQ(journal, (Names{"A1.hide"}));
  EXPECT_EQ(&b->child(0), a1);
  journal.clear();
  a1->setParent(a);
  EXPECT_EQ(journal, (Names{"A1.show"}));
  EXPECT_EQ(a1->siblingIndex(), 1u);  // it went to the end
}

TEST_F(Lifecycle, AnObjectCannotBeMovedUnderItself) {
  host::LogCapture log;
  a->setParent(a1);
  EXPECT_EQ(a->parent(), root);
  EXPECT_TRUE(log.hasPrefix(host::LogLevel::Error, "setParent: 'Root/A' cannot be moved"));
}

TEST_F(Lifecycle, AComponentAddedToALiveObjectIsCreatedAndShownAtOnce) {
  h.frames(1);
  journal.clear();
  auto& c = b->addChild("C");
  c.addComponent<Recorder>(journal);
  EXPECT_EQ(journal, (Names{"C.create", "C.show"}));
  h.frames(1);
  EXPECT_EQ(only(journal, "start"), (Names{"C"}));
  EXPECT_EQ(only(journal, "frame").back(), "C");
}

}  // namespace
