// The screen flags and the small screen components: delayed clears, the panel that closes on
// an outside press, the minigame entry, the HUD blocker, the pause screen and its back button,
// the shop menu.
#include <gtest/gtest.h>

#include <ostream>

#include "support/game/GameSceneTest.h"
#include "host/areas/BoxArea.h"
#include "host/scene/Scene.h"
#include "host/time/Time.h"
#include "host/ui/Canvas.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/RectLayout.h"
#include "shell/AbrirInterfazClick.h"
#include "shell/BloquearHUD.h"
#include "shell/ButtonActivator.h"
#include "shell/DesactivablePanel.h"
#include "shell/PauseMenu.h"
#include "shell/UIManager.h"
#include "shell/UI_Tienda.h"

namespace game_test {
namespace {

using Type = host::PointerEvent::Type;

// Common ground for the screen tests: one canvas to hang panels on and one manager. IsUIOpen and
// BlockMovement are static members of UIManager, so tests also set and read them directly, without
// going through manager_.
class ScreensTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    host::Time::setScale(1);  // 0.1 game seconds are 6 frames
    canvas_ = &scene().createObject("Pantallas");
    canvas_->addComponent<host::Canvas>();
    manager_ = &scene().createObject("UIManager").addComponent<UIManager>();
    frames(1);
  }
  host::GameObject* canvas_ = nullptr;
  UIManager* manager_ = nullptr;
};

// --- UIManager --------------------------------------------------------------------------------

TEST_F(ScreensTest, OpeningSetsAtOnceAndClosingClearsATenthOfAGameSecondLater) {
  // The callbacks are counted apart from the flags because their timing differs: OnUIClose is
  // raised within CloseUI, while IsUIOpen stays true until the delay has run out.
  int opened = 0, closed = 0;
  manager_->OnUIOpen.add([&] { ++opened; });
  manager_->OnUIClose.add([&] { ++closed; });
  manager_->OpenUI();
  manager_->LockMovUI();
  EXPECT_TRUE(UIManager::IsUIOpen);
  EXPECT_TRUE(UIManager::BlockMovement);
  EXPECT_EQ(opened, 1);
  manager_->CloseUI();
  manager_->UnlockMovUI();
  EXPECT_EQ(closed, 1);
  // Five frames are 0.083 game seconds, short of the delay; two more make 0.117. Stepping over the
  // sixth frame keeps the test clear of rounding at exactly 0.1.
  frames(5);
  EXPECT_TRUE(UIManager::IsUIOpen);
  EXPECT_TRUE(UIManager::BlockMovement);
  frames(2);
  EXPECT_FALSE(UIManager::IsUIOpen);
  EXPECT_FALSE(UIManager::BlockMovement);
}

// The screen clear starts at frame 0 and the movement clear at frame 2. OpenUI at frame 2 and
// LockMovUI at frame 4 set the flags again, but the clears already under way still run out at
// about frames 6 and 8 and win.
TEST_F(ScreensTest, AStartedClearIsNotCancelledByALaterOpen) {
  manager_->OpenUI();
  manager_->CloseUI();
  frames(2);
  manager_->OpenUI();
  manager_->LockMovUI();
  manager_->UnlockMovUI();
  frames(2);
  manager_->LockMovUI();
  frames(10);
  EXPECT_FALSE(UIManager::IsUIOpen);
  EXPECT_FALSE(UIManager::BlockMovement);
}

TEST_F(ScreensTest, AtTheFarmsTimeScaleTheClearEndsInTheNextFrame) {
  host::Time::setScale(60);
  frames(1);
  manager_->OpenUI();
  manager_->CloseUI();
  // At scale 60 one frame of 1/60 second is a whole game second, well past the delay of 0.1.
  frames(1);
  EXPECT_FALSE(UIManager::IsUIOpen);
}

TEST_F(ScreensTest, WhileTimeStandsStillTheClearsWait) {
  host::Time::setScale(0);
  frames(1);
  manager_->OpenUI();
  manager_->CloseUI();
  manager_->LockMovUI();
  manager_->UnlockMovUI();
  // Ten real seconds pass without any game time, so both clears stay pending. They are not lost:
  // once the scale is 1 again, eight frames, or 0.133 game seconds, finish them.
  frames(600);
  EXPECT_TRUE(UIManager::IsUIOpen);
  EXPECT_TRUE(UIManager::BlockMovement);
  host::Time::setScale(1);
  frames(8);
  EXPECT_FALSE(UIManager::IsUIOpen);
  EXPECT_FALSE(UIManager::BlockMovement);
}

TEST_F(ScreensTest, TheClearsBelongToTheManagersObject) {
  manager_->OpenUI();
  manager_->CloseUI();
  // Switching the object off stops the clear it had started, and the flag then stays set. Whoever
  // deactivates the manager soon after CloseUI leaves the game believing a screen is open.
  manager_->object().setActive(false);
  frames(10);
  EXPECT_TRUE(UIManager::IsUIOpen);
}

// --- DesactivablePanel -------------------------------------------------------------------------

struct EdgeCase {
  const char* name;
  host::Vec2 screen;  // pixels, y down; the canvas is 1280 x 720 at scale 1
  // The expected state of the panel and also of both flags, since a press that closes the panel
  // must clear them together.
  bool staysOpen;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class PanelEdgeTest : public ScreensTest, public ::testing::WithParamInterface<EdgeCase> {};

// The panel covers canvas x 100..300 and y 100..200 (y up): screen x 100..300, y 520..620.
TEST_P(PanelEdgeTest, ThePanelKeepsItsLeftAndBottomEdgesAndNotItsRightAndTop) {
  const EdgeCase& c = GetParam();
  host::GameObject& panelObject = canvas_->addChild("Panel");
  panelObject.addComponent<host::RectLayout>().place({0, 0}, {0, 0}, {100, 100}, {200, 100});
  DesactivablePanel& panel = panelObject.addComponent<DesactivablePanel>();
  frames(1);
  // The flags are set by hand, as if the panel had been opened in play. A closing press must clear
  // them within one frame, without the manager's delay of a tenth of a second.
  UIManager::IsUIOpen = true;
  UIManager::BlockMovement = true;
  pointer(Type::Down, c.screen);
  frames(1);
  EXPECT_EQ(panelObject.activeSelf(), c.staysOpen);
  EXPECT_EQ(UIManager::IsUIOpen, c.staysOpen);
  EXPECT_EQ(UIManager::BlockMovement, c.staysOpen);
  EXPECT_EQ(countInfo("Panel desactivado"), c.staysOpen ? 0 : 1);
  (void)panel;
}

// Both axes are half-open. Canvas y is 720 minus screen y, so screen y 620 is canvas y 100, the
// bottom edge, which counts as inside; screen y 520 is canvas y 200, the top edge, which counts as
// outside. Likewise x 100 is inside and x 300 is outside.
INSTANTIATE_TEST_SUITE_P(Bordes, PanelEdgeTest,
                         ::testing::Values(EdgeCase{"dentro", {200, 570}, true},
                                           EdgeCase{"bordeIzquierdo", {100, 570}, true},
                                           EdgeCase{"bordeInferior", {200, 620}, true},
                                           EdgeCase{"bordeDerecho", {300, 570}, false},
                                           EdgeCase{"bordeSuperior", {200, 520}, false},
                                           EdgeCase{"fuera", {900, 100}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreensTest, ThePanelOpensFromAButtonAndClosesOnlyOnAPressOutside) {
  host::GameObject& panelObject = canvas_->addChild("Panel");
  panelObject.addComponent<host::RectLayout>().place({0, 0}, {0, 0}, {100, 100}, {200, 100});
  DesactivablePanel& panel = panelObject.addComponent<DesactivablePanel>();
  // The panel is switched off before its first frame, so ActivarPanel is called on a component
  // whose object is inactive and must still work. The object is active as soon as the call
  // returns.
  panelObject.setActive(false);
  frames(1);
  panel.ActivarPanel();
  EXPECT_TRUE(panelObject.activeSelf());
  EXPECT_EQ(countInfo("Panel activado"), 1);
  frames(3);  // no press: it stays
  EXPECT_TRUE(panelObject.activeSelf());
  // The point lies well to the right of the panel, which ends at x 300. The finger is never
  // lifted, so closing must not wait for a release.
  pointer(Type::Down, {900, 100});
  frames(1);
  pointer(Type::Move, {910, 100});
  frames(1);
  EXPECT_FALSE(panelObject.activeSelf());
}

// --- AbrirInterfazClick ------------------------------------------------------------------------

class MinigameEntryTest : public ScreensTest {
 protected:
  // The entry is a child of the farm, so hiding the farm when the minigame opens hides the entry
  // with it. The minigame starts inactive and both objects are handed to the component before the
  // first frame.
  void SetUp() override {
    ScreensTest::SetUp();
    farm_ = &scene().createObject("Granja");
    minigame_ = &scene().createObject("MinijuegoMina");
    minigame_->setActive(false);
    entry_ = &farm_->addChild("EntradaMina");
    entry_->setPosition({3, 0, 0});
    entry_->addComponent<host::BoxArea>(2.0f, 2.0f);
    AbrirInterfazClick& open = entry_->addComponent<AbrirInterfazClick>();
    open.Minijuego = minigame_->ref();
    open.juego = farm_->ref();
    frames(1);
  }
  // Touches are given in screen pixels. Converting from world positions keeps the tests
  // independent of the camera's place and zoom.
  host::Vec2 screenOf(host::Vec3 world) const { return camera_->worldToScreen(world); }
  host::GameObject* farm_ = nullptr;
  host::GameObject* minigame_ = nullptr;
  host::GameObject* entry_ = nullptr;
};

// Only a Down is sent, so the minigame must open when the touch begins, not when it is lifted.
// Both flags are set in that same frame.
TEST_F(MinigameEntryTest, ATouchThatBeginsOnTheEntryOpensTheMinigame) {
  pointer(Type::Down, screenOf({3, 0, 0}));
  frames(1);
  EXPECT_TRUE(minigame_->activeSelf());
  EXPECT_FALSE(farm_->activeSelf());
  EXPECT_TRUE(UIManager::IsUIOpen);
  EXPECT_TRUE(UIManager::BlockMovement);
  EXPECT_EQ(countInfo("¡Botón 2D presionado en pantalla táctil!"), 1);
}

// The finger goes down six units to the left of the entry, then moves onto it and lifts there.
// Neither the move nor the lift may count, or a pan across the map could open the minigame.
TEST_F(MinigameEntryTest, ATouchThatSlidesOntoTheEntryDoesNotOpenIt) {
  pointer(Type::Down, screenOf({-3, 0, 0}));
  frames(1);
  pointer(Type::Move, screenOf({3, 0, 0}));
  frames(1);
  pointer(Type::Up, screenOf({3, 0, 0}));
  frames(1);
  EXPECT_FALSE(minigame_->activeSelf());
  EXPECT_TRUE(farm_->activeSelf());
}

TEST_F(MinigameEntryTest, AnOpenScreenOrADisabledEntryIgnoresTouches) {
  UIManager::IsUIOpen = true;
  tap(screenOf({3, 0, 0}));
  EXPECT_FALSE(minigame_->activeSelf());
  // The flag is cleared again so that the second tap is refused by the disabled component alone.
  UIManager::IsUIOpen = false;
  entry_->getComponent<AbrirInterfazClick>()->setEnabled(false);  // the cooldown runs
  tap(screenOf({3, 0, 0}));
  EXPECT_FALSE(minigame_->activeSelf());
}

// --- BloquearHUD --------------------------------------------------------------------------------

TEST_F(ScreensTest, TheHudBlockerImageFollowsTheScreenFlag) {
  host::GameObject& blocker = canvas_->addChild("Bloqueo");
  host::ImageWidget& image = blocker.addComponent<host::ImageWidget>();
  blocker.addComponent<BloquearHUD>();
  frames(1);
  EXPECT_FALSE(image.enabled());
  UIManager::IsUIOpen = true;
  frames(1);
  EXPECT_TRUE(image.enabled());
  EXPECT_TRUE(blocker.activeSelf());
  UIManager::IsUIOpen = false;
  frames(1);
  EXPECT_FALSE(image.enabled());
  EXPECT_TRUE(blocker.activeSelf());
}

// --- PauseMenu and ButtonActivator ----------------------------------------------------------

class PauseTest : public ScreensTest {
 protected:
  // The shop starts shown and the missions hidden, which the back button tests rely on. The two
  // counters tell which of the button's callbacks ran.
  void SetUp() override {
    ScreensTest::SetUp();
    shop_ = &canvas_->addChild("Tienda");
    missions_ = &canvas_->addChild("Misiones");
    missions_->setActive(false);
    pause_ = &canvas_->addChild("Pausa");
    menu_ = &pause_->addComponent<PauseMenu>();
    host::GameObject& back = pause_->addChild("Volver");
    activator_ = &back.addComponent<ButtonActivator>();
    activator_->checkObject1 = shop_->ref();
    activator_->checkObject2 = missions_->ref();
    activator_->onClickEvent1.add([this] { ++closed1_; });
    activator_->onClickEvent2.add([this] { ++closed2_; });
    menu_->buttonActivator = host::Handle<ButtonActivator>(activator_);
    // The pause screen is hidden before the first frame, so that the opening under test is the one
    // a test makes itself with setActive(true).
    pause_->setActive(false);
    frames(1);
  }
  host::GameObject* shop_ = nullptr;
  host::GameObject* missions_ = nullptr;
  host::GameObject* pause_ = nullptr;
  PauseMenu* menu_ = nullptr;
  ButtonActivator* activator_ = nullptr;
  int closed1_ = 0, closed2_ = 0;
};

TEST_F(PauseTest, PausingStopsGameTimeAndClosingPutsTheScaleBack) {
  host::Time::setScale(60);
  pause_->setActive(true);
  // No frame has run since setActive, so the scale is saved and set to zero during activation
  // itself.
  EXPECT_EQ(host::Time::scale(), 0.0f);
  EXPECT_EQ(menu_->previousTimeScale, 60.0f);
  EXPECT_EQ(countInfo("Activando ButtonActivator"), 1);
  const double clock = engine().time().clock();
  frames(5);
  // Exact equality is right here: at scale 0 each frame adds nothing to the game clock, so no
  // rounding can creep in.
  EXPECT_EQ(engine().time().clock(), clock);
  pause_->setActive(false);
  EXPECT_EQ(host::Time::scale(), 60.0f);
}

// The saved value is restored even when it is 0. Falling back to 1 instead would start the clock
// under something else that had stopped it.
TEST_F(PauseTest, PausingWhileTimeAlreadyStandsStillRestoresZero) {
  host::Time::setScale(0);
  pause_->setActive(true);
  pause_->setActive(false);
  EXPECT_EQ(host::Time::scale(), 0.0f);
}

TEST_F(PauseTest, TheBackButtonShowsOnlyWhileOneOfItsScreensIsOpen) {
  pause_->setActive(true);
  EXPECT_TRUE(activator_->object().activeSelf());  // the shop is shown
  pause_->setActive(false);
  // The shop is hidden while the pause screen is closed. The button's visibility must therefore be
  // worked out afresh at each opening, not remembered from the last one.
  shop_->setActive(false);
  pause_->setActive(true);
  EXPECT_FALSE(activator_->object().activeSelf());
}

// With both screens shown, the first call closes the shop and runs the first callback only, the
// second call does the same for the missions, and the third finds nothing shown and runs neither,
// so the sum stays at 2.
TEST_F(PauseTest, TheBackButtonClosesTheFirstShownScreenAndRunsItsCallbacks) {
  missions_->setActive(true);
  activator_->CheckAndActivate();
  EXPECT_FALSE(shop_->activeSelf());
  EXPECT_TRUE(missions_->activeSelf());
  EXPECT_EQ(closed1_, 1);
  activator_->CheckAndActivate();
  EXPECT_FALSE(missions_->activeSelf());
  EXPECT_EQ(closed2_, 1);
  activator_->CheckAndActivate();
  EXPECT_EQ(closed1_ + closed2_, 2);
}

// --- UI_Tienda ----------------------------------------------------------------------------------

enum class ShopButton { Cultivos, Mejoras, Tienda };

struct ShopCase {
  const char* name;
  ShopButton handler;
  const char* log;  // nullptr: none
};

void PrintTo(const ShopCase& c, std::ostream* os) { *os << c.name; }

class ShopTest : public ScreensTest, public ::testing::WithParamInterface<ShopCase> {};

TEST_P(ShopTest, EveryShopButtonClosesTheMenuAndLeavesTheFlags) {
  host::GameObject& menu = canvas_->addChild("Tienda");
  // The handlers sit on an object of their own, not inside the menu, so hiding the menu does not
  // switch them off.
  UI_Tienda& shop = scene().createObject("Botones").addComponent<UI_Tienda>();
  shop.Tienda = menu.ref();
  // The flag is raised beforehand to show that the handlers hide the menu without clearing it.
  UIManager::IsUIOpen = true;
  switch (GetParam().handler) {
    case ShopButton::Cultivos: shop.cultivosPresionado(); break;
    case ShopButton::Mejoras: shop.mejorasPresionado(); break;
    case ShopButton::Tienda: shop.onTienda(); break;
  }
  EXPECT_FALSE(menu.activeSelf());
  EXPECT_TRUE(UIManager::IsUIOpen);
  // The two messages are counted together, so a button that logs must produce exactly one of them.
  // With the check for its own text below, this rules out the other button's message as well.
  EXPECT_EQ(countInfo("Cultivos") + countInfo("Mejoras"), GetParam().log ? 1 : 0);
  if (GetParam().log) {
    EXPECT_EQ(countInfo(GetParam().log), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Botones, ShopTest,
                         ::testing::Values(ShopCase{"cultivos", ShopButton::Cultivos, "Cultivos"},
                                           ShopCase{"mejoras", ShopButton::Mejoras, "Mejoras"},
                                           ShopCase{"tienda", ShopButton::Tienda, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game_test
