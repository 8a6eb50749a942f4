// 2D areas: overlap notifications between moving areas, the object at a point, and presses.
#include <gtest/gtest.h>

#include "host/HostPrinters.h"
#include "host/areas/BoxArea.h"
#include "host/areas/CircleArea.h"
#include "host/areas/Contact.h"
#include "host/areas/ContactSystem.h"
#include "host/areas/PressEvent.h"
#include "host/camera/Camera.h"
#include "host/render/SpriteRenderer.h"
#include "host/scene/Scene.h"
#include "host/ui/Canvas.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/RectLayout.h"
#include "support/EngineHarness.h"

namespace {

using Names = std::vector<std::string>;

// Writes down contacts and presses as "<object> begin <other>", "<object> press", ...
class Listener : public host::Component {
 public:
  explicit Listener(Names& log) : log_(&log) {}

 protected:
  void onContactBegin(const host::Contact& c) override {
    log_->push_back(object().name() + " begin " + c.otherObject().name());
  }
  void onContactEnd(const host::Contact& c) override {
    log_->push_back(object().name() + " end " + c.otherObject().name());
  }
  void onPress(const host::PressEvent&) override { log_->push_back(object().name() + " press"); }
  void onTap(const host::PressEvent&) override { log_->push_back(object().name() + " tap"); }

 private:
  Names* log_;
};

class Areas : public ::testing::Test {
 protected:
  Areas() {
    auto& camObj = h.scene().createObject("Main Camera");
    camObj.addComponent<host::Camera>(5.0f);  // 72 pixels per world unit on 1280 x 720
  }
  host::GameObject& box(const char* name, host::Vec3 at, float w = 1, float hgt = 1) {
    auto& o = h.scene().createObject(name);
    o.setPosition(at);
    o.addComponent<host::BoxArea>(w, hgt);
    o.addComponent<Listener>(log);
    return o;
  }
  host::GameObject& circle(const char* name, host::Vec3 at, float r) {
    auto& o = h.scene().createObject(name);
    o.setPosition(at);
    o.addComponent<host::CircleArea>(r);
    o.addComponent<Listener>(log);
    return o;
  }
  Names log;
  testing_support::EngineHarness h;
};

TEST_F(Areas, MovingAreasBeginAndEndOnBothSides) {
  auto& fish = circle("Fish", {0, -5, 0}, 0.25f);
  box("Zone", {0, 0, 0}, 2, 1);
  h.frames(1);
  EXPECT_TRUE(log.empty());
  fish.setPosition({0, -0.7f, 0});  // circle edge at -0.45, box bottom at -0.5: overlapping
  h.frames(1);
  EXPECT_EQ(log, (Names{"Fish begin Zone", "Zone begin Fish"}));
  log.clear();
  h.frames(3);
  EXPECT_TRUE(log.empty());  // staying inside says nothing more
  fish.setPosition({0, 2, 0});
  h.frames(1);
  EXPECT_EQ(log, (Names{"Fish end Zone", "Zone end Fish"}));
}

TEST_F(Areas, TurnedBoxesOnlyTouchWhereTheyReallyOverlap) {
  auto& a = box("A", {0, 0, 0}, 2, 0.2f);
  a.setRotation(45);
  box("B", {0.6f, -0.6f, 0}, 0.2f, 0.2f);  // inside A's bounding box, outside the turned bar
  h.frames(1);
  EXPECT_TRUE(log.empty());
  a.setRotation(-45);  // now the bar runs through B
  h.frames(1);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(Areas, SwitchingAnAreaOffHidingOrDestroyingEndsItsContacts) {
  auto& hook = box("Hook", {0, 0, 0});
  auto& gold = box("Gold", {0.5f, 0, 0});
  auto& tnt = box("Tnt", {-0.6f, 0, 0});
  h.frames(1);
  log.clear();
  gold.getComponent<host::BoxArea>()->setEnabled(false);  // a grabbed nugget stops detecting
  h.frames(1);
  EXPECT_EQ(log, (Names{"Hook end Gold", "Gold end Hook"}));
  log.clear();
  h.scene().destroy(tnt);
  h.frames(1);
  EXPECT_EQ(log, (Names{"Hook end Tnt"}));  // the destroyed side gets nothing
  EXPECT_EQ(h.scene().contacts().contactCount(), 0u);
  (void)hook;
}

TEST_F(Areas, TheObjectAtAPointIsTheTopmostOne) {
  auto& back = box("Back", {0, 0, 0}, 4, 4);
  auto& front = box("Front", {0, 0, 0}, 1, 1);
  back.addComponent<host::SpriteRenderer>().sortingOrder = 5;
  front.addComponent<host::SpriteRenderer>().sortingOrder = 1;
  h.frames(1);
  auto& areas = h.scene().contacts();
  EXPECT_EQ(areas.objectAt({0, 0}), &back);  // higher sorting order wins
  back.getComponent<host::SpriteRenderer>()->sortingOrder = 0;
  EXPECT_EQ(areas.objectAt({0, 0}), &front);
  EXPECT_EQ(areas.objectAt({1.5f, 0}), &back);
  EXPECT_EQ(areas.objectAt({3, 3}), nullptr);
  std::vector<host::Area*> all;
  areas.areasAt({0, 0}, all);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(&all[0]->object(), &front);
}

TEST_F(Areas, APressNeedsTheTouchToBeginOnTheObjectAndATapToEndOnIt) {
  box("Pozo", {0, 0, 0});                // screen (640, 360)
  box("Lejos", {5, 0, 0});               // screen (1000, 360)
  h.frames(1);
  h.tap(640, 360);
  EXPECT_EQ(log, (Names{"Pozo press", "Pozo tap"}));
  log.clear();
  // A touch that begins elsewhere and moves onto the object presses nothing.
  h.platform.down(1, 1000, 360);
  h.frames(1);
  h.platform.move(1, 640, 360);
  h.frames(1);
  h.platform.up(1, 640, 360);
  h.frames(1);
  EXPECT_EQ(log, (Names{"Lejos press"}));  // and no tap: it ended on another object
}

TEST_F(Areas, ATouchTakenByAWidgetPressesNothingInTheWorld) {
  box("Pozo", {0, 0, 0});
  auto& ui = h.scene().createObject("UI");
  ui.addComponent<host::Canvas>();
  auto& panel = ui.addChild("Panel");
  panel.addComponent<host::ImageWidget>();
  panel.getComponent<host::RectLayout>()->fillParent();
  h.frames(1);
  h.tap(640, 360);
  EXPECT_TRUE(log.empty());
  panel.getComponent<host::ImageWidget>()->raycastTarget = false;  // a picture that lets touches through
  h.tap(640, 360);
  EXPECT_EQ(log, (Names{"Pozo press", "Pozo tap"}));
}

TEST_F(Areas, AreasOnAScreenCanvasTouchOnlyEachOther) {
  auto& ui = h.scene().createObject("Mina");
  ui.addComponent<host::Canvas>();
  auto& hookObj = ui.addChild("Gancho");
  hookObj.addComponent<host::RectLayout>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
  hookObj.addComponent<host::BoxArea>(40, 40);
  hookObj.addComponent<Listener>(log);
  auto& nugget = ui.addChild("Oro");
  nugget.addComponent<host::RectLayout>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {30, 0}, {40, 40});
  nugget.addComponent<host::CircleArea>(20);
  nugget.addComponent<Listener>(log);
  box("World", {0, 0, 0}, 1000, 1000);  // covers every canvas unit too, but lives in the world
  h.frames(1);
  EXPECT_EQ(log, (Names{"Gancho begin Oro", "Oro begin Gancho"}));
}

}  // namespace
