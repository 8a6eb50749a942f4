// Deferred destruction, weak handles, templates and spawning during a frame.
#include <gtest/gtest.h>

#include <stdexcept>

#include "host/Log.h"
#include "host/scene/Scene.h"
#include "host/scene/Template.h"
#include "Recorder.h"
#include "support/EngineHarness.h"

namespace {

using hosttest::Journal;
using hosttest::only;
using hosttest::Recorder;
using Names = std::vector<std::string>;

// Recorders given the journal note their hook calls in it, and `only` picks one kind of call, so
// the tests can compare names in order.
class DestroyAndSpawn : public ::testing::Test {
 protected:
  Journal journal;  // outlives the engine, whose teardown still writes to it
  testing_support::EngineHarness h;
  host::Scene& scene() { return h.scene(); }
};

TEST_F(DestroyAndSpawn, DestroyIsDeferredAndHandlesTellWhenTheTargetIsGone) {
  auto& parent = scene().createObject("Parent");
  auto& child = parent.addChild("Child");
  auto& rec = child.addComponent<Recorder>(journal);
  h.frames(1);
  host::ObjectRef parentRef(parent), childRef(child);
  host::Handle<Recorder> recHandle(rec);

  scene().destroy(parent);
  EXPECT_TRUE(parentRef.alive());  // still there until the flush
  // Destroying the parent marks the child at once, though `find` still returns it until the flush.
  EXPECT_TRUE(child.isDestroying());
  EXPECT_EQ(scene().find("Child"), &child);
  scene().destroy(parent);  // asking twice is harmless
  scene().flush();
  EXPECT_FALSE(parentRef.alive());
  EXPECT_FALSE(childRef.alive());
  EXPECT_FALSE(recHandle.alive());
  EXPECT_EQ(recHandle.get(), nullptr);
  EXPECT_EQ(scene().find("Child"), nullptr);
  scene().destroy(childRef);  // through a dead handle: nothing
  // One entry although destroy was asked twice. Parent carries no Recorder and so leaves no trace
  // here.
  EXPECT_EQ(only(journal, "destroy"), (Names{"Child"}));
}

TEST_F(DestroyAndSpawn, AnObjectDestroyedInTheFrameGetsNoMoreFramesButStaysReadable) {
  auto& victim = scene().createObject("Victim");
  auto& vr = victim.addComponent<Recorder>(journal);
  auto& killer = scene().createObject("Killer").addComponent<Recorder>(journal);
  auto& doomed = scene().createObject("Doomed");
  doomed.addComponent<Recorder>(journal);
  auto& observer = scene().createObject("Observer").addComponent<Recorder>(journal);
  h.frames(1);  // everything comes to life
  // Drops the entries of the first frame. The Recorder's own counter is not reset, which is why
  // `vr.frames` is 2 below.
  journal.clear();

  const host::ObjectRef victimRef(victim);
  // The order of creation matters: Victim runs its frame before Killer, and Observer comes after
  // both, so it sees the state in between.
  killer.whenFrame = [&](const host::FrameStep&) { scene().destroy(victimRef); };
  bool observed = false;
  observer.whenFrame = [&](const host::FrameStep&) {
    // Destroyed in this frame but not gone yet: still in the tree, still readable.
    observed = true;
    // Doomed still counts as well; both marked objects leave at the end of the frame, which brings
    // 4 down to 2.
    EXPECT_EQ(scene().topLevelCount(), 4u);
    EXPECT_TRUE(victimRef->isDestroying());
    EXPECT_EQ(victimRef->name(), "Victim");
    EXPECT_EQ(vr.frames, 2);  // its frame ran before the killer asked
  };
  // Asked before the frame begins, so Doomed gets no frame at all, unlike Victim.
  scene().destroy(doomed);
  h.frames(1);
  // Without this flag the checks inside the hook would pass unnoticed if the hook never ran.
  EXPECT_TRUE(observed);
  EXPECT_EQ(only(journal, "frame"), (Names{"Victim", "Killer", "Observer"}));  // no Doomed
  EXPECT_FALSE(victimRef.alive());
  EXPECT_EQ(scene().topLevelCount(), 2u);
}

TEST_F(DestroyAndSpawn, TheFlushLoopsUntilDestroysMadeByOnDestroyAreDoneToo) {
  auto& first = scene().createObject("First");
  auto& second = scene().createObject("Second");
  auto& third = scene().createObject("Third");
  // Each hook destroys the next object while the flush is under way, so one flush must work
  // through First, Second and Third.
  second.addComponent<Recorder>(journal).whenDestroyed = [&] { scene().destroy(third); };
  first.addComponent<Recorder>(journal).whenDestroyed = [&] { scene().destroy(second); };
  third.addComponent<Recorder>(journal);
  h.frames(1);
  scene().destroy(first);
  scene().flush();
  EXPECT_EQ(only(journal, "destroy"), (Names{"First", "Second", "Third"}));
  EXPECT_EQ(scene().topLevelCount(), 0u);
}

TEST_F(DestroyAndSpawn, ASpawnedCopyIsCompleteAtOnceAndJoinsItsParentImmediately) {
  auto& container = scene().createObject("Container");
  // The function runs at each spawn, not when the template is made, so what it captures must still
  // exist then.
  const host::Template fish("Fish", [&](host::GameObject& root) {
    root.setTag("Pez");
    root.addComponent<Recorder>(journal);
    root.addChild("Fin").addComponent<Recorder>(journal);
  });
  auto& spawner = scene().createObject("Spawner");
  host::GameObject* spawned = nullptr;
  spawner.addComponent<Recorder>(journal).whenFrame = [&](const host::FrameStep&) {
    // The hook runs again in the second frame; without this return it would spawn a second fish.
    if (spawned) return;
    spawned = scene().spawn(fish, {3, 4, 0}, 0, &container);
    // Part of the tree at once, complete (created and shown), but not yet started.
    EXPECT_EQ(container.childCount(), 1u);
    EXPECT_NE(spawned->findChild("Fin"), nullptr);
    // Creation goes parent first, Fish before Fin, while starting goes children first.
    EXPECT_EQ(only(journal, "create"), (Names{"Spawner", "Fish", "Fin"}));
    EXPECT_EQ(only(journal, "start"), (Names{"Spawner"}));
  };
  h.frames(1);
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->position(), (host::Vec3{3, 4, 0}));
  EXPECT_EQ(spawned->tag(), "Pez");
  // Started in the end-of-frame flush (children first), first frame in the next frame.
  EXPECT_EQ(only(journal, "start"), (Names{"Spawner", "Fin", "Fish"}));
  EXPECT_EQ(only(journal, "frame"), (Names{"Spawner"}));
  h.frames(1);
  // The leading Spawner is left from the first frame. In the second, Container's tree runs before
  // Spawner because Container was created earlier.
  EXPECT_EQ(only(journal, "frame"), (Names{"Spawner", "Fish", "Fin", "Spawner"}));
}

TEST_F(DestroyAndSpawn, ATemplateThatThrowsLeavesNothingBehind) {
  host::LogCapture log;
  h.frames(1);
  // Making the template does not throw; the exception rises inside `spawn`, which turns it into a
  // null result and a log line.
  const host::Template broken("Broken", [&](host::GameObject& root) {
    root.addComponent<Recorder>(journal);
    root.addChild("Part");
    throw std::runtime_error("sin textura");
  });
  EXPECT_EQ(scene().spawn(broken, {0, 0, 0}), nullptr);
  EXPECT_EQ(scene().topLevelCount(), 0u);
  // Not even the Recorder on the root was created or destroyed: the half-built object is dropped
  // before any hook runs.
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(log.has(host::LogLevel::Error, "Cannot spawn 'Broken': sin textura"));
  // A template without a function gives null too, not an exception.
  EXPECT_EQ(scene().spawn(host::Template{}, {0, 0, 0}), nullptr);
}

TEST_F(DestroyAndSpawn, SpawnUnderKeepsTheTemplatesLocalPlacement) {
  auto& parent = scene().createObject("Parent");
  parent.setPosition({10, 0, 0});
  const host::Template label("Label", [](host::GameObject& root) { root.setLocalPosition({1, 2, 0}); });
  host::GameObject* copy = scene().spawnUnder(label, parent);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->localPosition(), (host::Vec3{1, 2, 0}));
  // The parent's 10 plus the local 1 gives 11; the placement set by the template is kept as local.
  EXPECT_EQ(copy->position(), (host::Vec3{11, 2, 0}));
}

TEST_F(DestroyAndSpawn, FindingByNamePathTagAndChildName) {
  auto& farm = scene().createObject("Farm");
  auto& sign1 = farm.addChild("Sign");
  sign1.setTag("Señal");
  auto& hidden = farm.addChild("Hidden");
  // The second Sign is never switched off itself; its parent hides it, and that is enough for
  // `find` and the tag search to skip it.
  hidden.setActive(false);
  auto& sign2 = hidden.addChild("Sign");
  sign2.setTag("Señal");
  auto& deep = farm.addChild("Group").addChild("Deep");

  EXPECT_EQ(scene().find("Sign"), &sign1);
  EXPECT_EQ(scene().find("Farm/Group/Deep"), &deep);
  EXPECT_EQ(scene().find("Farm/Hidden/Sign"), nullptr);  // hidden objects are not found
  // The counterpart of the line above: same path, hidden objects included.
  EXPECT_EQ(scene().findIncludingHidden("Farm/Hidden/Sign"), &sign2);
  EXPECT_EQ(farm.findChild("Hidden/Sign"), &sign2);  // by child name, any state
  EXPECT_EQ(farm.findInDescendants("Deep"), &deep);
  EXPECT_EQ(farm.findChild("Deep"), nullptr);  // not a direct child
  std::vector<host::GameObject*> tagged;
  scene().findAllWithTag("Señal", tagged);
  // Both signs carry the tag, but the one under Hidden is left out.
  EXPECT_EQ(tagged, (std::vector<host::GameObject*>{&sign1}));
  EXPECT_EQ(scene().findWithTag("nada"), nullptr);
}

TEST_F(DestroyAndSpawn, HooksMayChangeTheTreeAtEveryStage) {
  auto& root = scene().createObject("Root");
  auto& rec = root.addComponent<Recorder>(journal);
  // The hooks are set after addComponent returns and still fire, since showing and starting come
  // later, with the first frame.
  rec.whenShown = [&] { root.addChild("FromShow"); };
  rec.whenStarted = [&] { root.addChild("FromStart"); };
  rec.whenFrame = [&](const host::FrameStep&) {
    // Keeps the count at three; otherwise the second frame would add a fourth child.
    if (root.childCount() < 3) root.addChild("FromFrame");
    // The first frame turns FromShow, FromStart, FromFrame into FromStart, FromFrame, FromShow;
    // the second moves FromStart to the end. Index 2 is valid because the line above has made sure
    // of three children.
    root.child(0).setSiblingIndex(2);
  };
  h.frames(2);
  ASSERT_EQ(root.childCount(), 3u);
  EXPECT_EQ(root.child(2).name(), "FromStart");  // each frame the first child went to the end
}

}  // namespace
