// A picker's tint on a button: it lands on the image that shows the button's looks (its target,
// else its own image), and the button's looks still lay their tint over it.
#include <gtest/gtest.h>

#include "host/HostPrinters.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/ButtonTint.h"
#include "host/ui/Canvas.h"
#include "host/ui/ImageWidget.h"
#include "support/EngineHarness.h"

namespace {

constexpr host::Color kWhite{255, 255, 255, 255};
constexpr host::Color kRed{255, 0, 0, 255};

class ButtonTint : public ::testing::Test {
 protected:
  ButtonTint() { ui.addComponent<host::Canvas>(); }
  testing_support::EngineHarness h;
  host::GameObject& ui = h.scene().createObject("UI");
};

TEST_F(ButtonTint, GoesToTheTargetImageWhenSetElseToTheButtonsOwn) {
  auto& framed = ui.addChild("Marco");
  auto& frame = framed.addComponent<host::ImageWidget>();
  auto& picture = framed.addChild("Dibujo").addComponent<host::ImageWidget>();
  auto& withTarget = framed.addComponent<host::Button>();
  withTarget.target = host::Handle<host::ImageWidget>(&picture);
  auto& plain = ui.addChild("Simple");
  auto& own = plain.addComponent<host::ImageWidget>();
  auto& withoutTarget = plain.addComponent<host::Button>();
  h.frames(1);

  host::tintButton(&withTarget, kRed);
  host::tintButton(&withoutTarget, kRed);
  EXPECT_EQ(picture.color, kRed);
  EXPECT_EQ(frame.color, kWhite) << "the object's own image is not the one that shows the looks";
  EXPECT_EQ(own.color, kRed);
  host::tintButton(nullptr, kRed);  // no button chosen yet: nothing to tint
}

TEST_F(ButtonTint, TheButtonsDisabledLookStillLiesOverIt) {
  auto& o = ui.addChild("Boton");
  auto& image = o.addComponent<host::ImageWidget>();
  auto& button = o.addComponent<host::Button>();
  h.frames(1);
  host::tintButton(&button, kRed);
  button.setInteractable(false);
  EXPECT_EQ(image.color, kRed);
  EXPECT_EQ(image.stateTint, button.disabledTint);
  button.setInteractable(true);
  EXPECT_EQ(image.color, kRed) << "the look changes; the picker's tint stays";
  EXPECT_EQ(image.stateTint, button.normalTint);
}

}  // namespace
