// The engine's frame: time, what gets drawn in which order, and the headless driver's API.
#include <gtest/gtest.h>

#include "host/HostPrinters.h"
#include "host/areas/BoxArea.h"
#include "host/areas/PressEvent.h"
#include "host/camera/Camera.h"
#include "host/render/SpriteRenderer.h"
#include "host/scene/Scene.h"
#include "host/tilemap/Tilemap.h"
#include "host/time/Time.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "support/EngineHarness.h"

namespace {

// The camera shows 5 units above and below its centre, so 10 units fill 720 pixels. World (0, 0)
// is pixel (640, 360), and world y grows upward while pixel y grows downward; the expected
// rectangles below rest on this.
class Engine : public ::testing::Test {
 protected:
  Engine() {
    auto& cam = h.scene().createObject("Main Camera");
    camera = &cam.addComponent<host::Camera>(5.0f);  // 72 px per unit on 1280 x 720
  }
  host::SpritePtr sprite(const char* name, host::TextureId tex) {
    return host::makeSprite(name, tex, {0, 0, 32, 32}, 32);
  }
  // Gives each picture a texture id of its own, by which drawnTextures can tell later which one
  // was drawn and when.
  host::SpriteRenderer& picture(const char* name, host::Vec3 at, host::TextureId tex, int order = 0) {
    auto& o = h.scene().createObject(name);
    o.setPosition(at);
    auto& r = o.addComponent<host::SpriteRenderer>(sprite(name, tex));
    r.sortingOrder = order;
    return r;
  }
  // Lists the sprites of the last frame in drawing order, back to front; text commands are left
  // out.
  std::vector<host::TextureId> drawnTextures() {
    std::vector<host::TextureId> out;
    for (const auto& c : h.platform.recorder().lastFrame())
      if (c.kind == host::DrawKind::Sprite) out.push_back(c.texture);
    return out;
  }
  testing_support::EngineHarness h;
  // Points into the scene that h holds, so it must not be used after h is gone.
  host::Camera* camera;
};

TEST_F(Engine, GameTimeIsRealTimeTimesTheScaleAndAStallIsCapped) {
  host::Time::setScale(60);
  h.frames(1);
  // A frame of 1/60 second at scale 60 is one second of game time.
  EXPECT_FLOAT_EQ(h.engine.time().step(), 1.0f);
  EXPECT_FLOAT_EQ(h.engine.time().realStep(), 1.0f / 60);
  h.platform.setStep(5.0);  // the phone slept
  h.frames(1);
  // The 5 second stall counts as a third of a second. The cap comes before the scale, so game time
  // moves 1/3 x 60 = 20 seconds and not 300.
  EXPECT_FLOAT_EQ(h.engine.time().realStep(), 1.0f / 3);
  EXPECT_FLOAT_EQ(h.engine.time().step(), 20.0f);
  // A negative scale becomes 0: game time can stop but not run backwards.
  host::Time::setScale(-3);
  EXPECT_EQ(host::Time::scale(), 0.0f);
}

TEST_F(Engine, WorldPicturesSortByLayerOrderAndHeightTileMapsFirstWidgetsLast) {
  picture("High", {0, 1, 0}, 1);
  picture("Low", {0, -1, 0}, 2);  // lower on screen: drawn after High
  picture("OnTop", {0, 3, 0}, 3, 1);  // higher order beats height
  auto& mapObj = h.scene().createObject("Suelo");
  auto& map = mapObj.addComponent<host::Tilemap>();
  map.setTile({0, 0, 0}, sprite("tile", 4));
  auto& ui = h.scene().createObject("UI");
  ui.addComponent<host::Canvas>();
  auto& img = ui.addChild("Image");
  img.addComponent<host::ImageWidget>(sprite("ui", 5));
  auto& hidden = picture("Hidden", {0, 0, 0}, 6);
  hidden.object().setActive(false);
  h.frames(1);
  // The tile (4) comes first. High (1) and Low (2) share order 0, so the higher one is drawn
  // first; OnTop (3) has order 1 and follows them although it stands highest. The widget (5)
  // closes the frame, and the hidden picture (6) sends nothing.
  EXPECT_EQ(drawnTextures(), (std::vector<host::TextureId>{4, 1, 2, 3, 5}));
}

TEST_F(Engine, APictureIsPlacedByItsPivotMirroredAndFadedByItsAnimation) {
  auto& r = picture("Sign", {1, 1, 0}, 1);
  r.sprite = host::makeSprite("sign", 1, {0, 0, 32, 64}, 32);  // 1 x 2 units, pivot centre
  r.flipX = true;
  r.object().setAnimationPose({0, 0}, {1, 1}, 0.5f);
  h.frames(1);
  const auto& c = h.platform.recorder().lastFrame().at(0);
  // The centre (1, 1) is pixel (712, 288). At 32 texture pixels a unit the sprite is 1 x 2 units,
  // or 72 x 144 pixels, so its top left corner is (712 - 36, 288 - 72) = (676, 216).
  EXPECT_EQ(c.dst, (host::RectF{640 + 72 - 36, 360 - 72 - 72, 72, 144}));
  EXPECT_TRUE(c.flipX);
  // Half of 255 is 127.5, which rounds up to 128.
  EXPECT_EQ(c.color.a, 128);
  EXPECT_EQ(h.platform.recorder().lastClear(), camera->background);
}

TEST_F(Engine, PicturesOffTheScreenAreNotSent) {
  // The screen reaches 640 / 72, about 8.9 units, to each side, so x = 100 is far outside.
  picture("Far", {100, 0, 0}, 1);
  picture("Near", {0, 0, 0}, 2);
  h.frames(1);
  EXPECT_EQ(drawnTextures(), (std::vector<host::TextureId>{2}));
}

TEST_F(Engine, LabelsOnAWorldCanvasFollowTheCamera) {
  auto& canvasObj = h.scene().createObject("Reloj");
  canvasObj.setPosition({2, 0, 0});
  canvasObj.setLocalScale({0.01f, 0.01f});  // 100 canvas units per world unit
  canvasObj.addComponent<host::Canvas>(host::CanvasMode::World, host::SizeI{200, 100});
  auto& text = canvasObj.addChild("Texto");
  auto& label = text.addComponent<host::Label>("12:00 AM\nDía 1");
  label.fontSize = 50;
  text.getComponent<host::RectLayout>()->fillParent();
  h.engine.setDefaultFont(7);
  h.frames(1);
  const auto& c = h.platform.recorder().lastFrame().at(0);
  EXPECT_EQ(c.kind, host::DrawKind::Text);
  EXPECT_EQ(*c.text, "12:00 AM\nDía 1");
  EXPECT_EQ(c.font, 7u);
  EXPECT_EQ(c.pixelSize, 36);  // half a world unit at 72 pixels a unit
  // The canvas is 200 x 100 units at scale 0.01, so 2 x 1 world units or 144 x 72 pixels. Its
  // centre at x = 2 is pixel (784, 360), and the label fills it from (712, 324).
  EXPECT_EQ(c.dst, (host::RectF{640 + 144 - 72, 360 - 36, 144, 72}));
}

TEST_F(Engine, AComponentShownByAPressStartsBeforeItsFirstFrame) {
  struct Late : host::Component {
    bool startedFirst = false;
    int frames = 0;
    // True only if no frame was counted before the start.
    void onStart() override { startedFirst = frames == 0; }
    void onFrame(const host::FrameStep&) override { ++frames; }
  };
  struct Opener : host::Component {
    host::GameObject* target = nullptr;
    void onPress(const host::PressEvent&) override { target->setActive(true); }
  };
  auto& panel = h.scene().createObject("Panel");
  auto& late = panel.addComponent<Late>();
  panel.setActive(false);
  auto& button = h.scene().createObject("Boton");
  button.addComponent<host::BoxArea>(1, 1);
  button.addComponent<Opener>().target = &panel;
  // Runs once with the panel hidden; if hidden components got frames, the count at the end would
  // be 2.
  h.frames(1);
  // The middle of the screen is world (0, 0), inside the button's 1 x 1 area. The press activates
  // the panel, which must then get its start and its first frame within this same frame.
  h.platform.down(0, 640, 360);
  h.frames(1);
  EXPECT_TRUE(late.startedFirst);
  EXPECT_EQ(late.frames, 1);
}

// Adds objects to find by name: a button on a canvas, a label, a pressable area and a tile map.
// The base fixture is built first, so the camera is already there.
class DriverApi : public Engine {
 protected:
  DriverApi() {
    auto& ui = h.scene().createObject("UI");
    ui.addComponent<host::Canvas>();
    auto& b = ui.addChild("BotonComprar");
    b.addComponent<host::ImageWidget>();
    button = &b.addComponent<host::Button>();
    button->onClick.add([this] { ++clicks; });
    auto& label = ui.addChild("TextLevel");
    label.addComponent<host::Label>("Nivel 3");
    auto& pozo = h.scene().createObject("Pozo");
    pozo.addComponent<host::BoxArea>(1, 1);
    struct Counter : host::Component {
      int* presses;
      void onPress(const host::PressEvent&) override { ++*presses; }
    };
    // The component counts through a pointer into the fixture, which has to be set before the
    // first press, as onPress does not check it.
    pozo.addComponent<Counter>().presses = &presses;
    auto& map = h.scene().createObject("Suelo").addComponent<host::Tilemap>();
    (void)map;
    h.frames(1);
  }
  host::Button* button;
  int clicks = 0, presses = 0;
};

TEST_F(DriverApi, PressRunsButtonsAndAreasAndSaysWhyWhenItCannot) {
  EXPECT_TRUE(h.engine.press("BotonComprar"));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(h.engine.press("Pozo"));
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(h.engine.press("Nadie").error, "no object named 'Nadie'");
  EXPECT_EQ(h.engine.press("TextLevel").error, "'TextLevel' has no button and no area to press");
  button->setInteractable(false);
  EXPECT_EQ(h.engine.press("BotonComprar").error, "'BotonComprar' is disabled");
  // Enabled again first, so the next refusal can only come from being hidden.
  button->setInteractable(true);
  button->object().setActive(false);
  EXPECT_EQ(h.engine.press("BotonComprar").error, "'BotonComprar' is hidden");
  h.scene().find("Pozo")->getComponent<host::BoxArea>()->setEnabled(false);
  EXPECT_EQ(h.engine.press("Pozo").error, "'Pozo' is disabled");
  // None of the refused presses reached a handler, so both counts stand where the two accepted
  // ones left them.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(presses, 1);
}

TEST_F(DriverApi, LabelsShownStateAndCellPositions) {
  EXPECT_EQ(h.engine.labelText("TextLevel"), "Nivel 3");
  EXPECT_EQ(h.engine.labelText("UI"), "Nivel 3");  // the first label below it
  EXPECT_EQ(h.engine.labelText("Pozo"), std::nullopt);
  EXPECT_EQ(h.engine.isShown("Pozo"), true);
  h.scene().find("Pozo")->setActive(false);
  EXPECT_EQ(h.engine.isShown("Pozo"), false);  // hidden objects are still found
  EXPECT_EQ(h.engine.isShown("Nadie"), std::nullopt);
  // Cell (1, 1) lies straight above the origin: the sideways parts of its x and y steps cancel
  // out, and the upward parts add up to one unit, 72 pixels.
  EXPECT_EQ(h.engine.cellToScreen("Suelo", 1, 1), (host::Vec2{640, 360 - 72}));
  // The object exists but has no tile map, so there is no cell to place.
  EXPECT_EQ(h.engine.cellToScreen("Pozo", 0, 0), std::nullopt);
  EXPECT_EQ(h.engine.screenPointOf("BotonComprar"), (host::Vec2{640, 360}));
}

TEST_F(DriverApi, QuittingStopsTheLoop) {
  EXPECT_TRUE(h.engine.runFrame());
  h.platform.requestQuit();
  EXPECT_FALSE(h.engine.runFrame());
  EXPECT_TRUE(h.engine.quitRequested());
}

TEST_F(DriverApi, FramePacingGoesToThePlatform) {
  h.engine.setFramePacing(0, 120);
  EXPECT_EQ(h.platform.vsyncCount(), 0);
  EXPECT_EQ(h.platform.targetFps(), 120);
}

}  // namespace
