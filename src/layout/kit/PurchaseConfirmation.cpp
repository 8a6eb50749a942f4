#include "layout/kit/PurchaseConfirmation.h"

#include <fmt/format.h>

#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "layout/kit/UiBuilder.h"
#include "shell/DesactivablePanel.h"

namespace layout::farm {

std::string PurchaseConfirmation::Question(std::string_view item, std::int32_t price) {
  return fmt::format("¿Comprar {} por ${}?", item, price);
}

void PurchaseConfirmation::Ask(std::string_view item, std::int32_t price, std::function<void()> buy,
                               host::ObjectRef over) {
  if (!buy) return;
  wakeScreenUnder();  // a question asked again over another screen: the first one wakes
  if (host::Label* text = question.get()) {
    const std::string line = Question(item, price);
    if (!fitText || fitText(line) == line) {
      text->setText(line);
    } else {
      // Too long for one line: the price goes on a line of its own, never split from "por".
      text->setText(fitText(fmt::format("¿Comprar {}", item)) + fmt::format("\npor ${}?", price));
    }
  }
  if (host::GameObject* screen = over.get()) {
    std::vector<DesactivablePanel*> panels;
    screen->getComponents(panels);
    for (DesactivablePanel* panel : panels) {
      if (!panel->enabled()) continue;
      panel->setEnabled(false);
      resting_.emplace_back(panel);
    }
  }
  // Shown before the purchase is kept: showing runs no hide, hiding later drops it.
  object().setActive(true);
  pending_ = std::move(buy);
}

void PurchaseConfirmation::Confirm() {
  std::function<void()> buy = std::move(pending_);
  pending_ = nullptr;
  object().setActive(false);  // first, so a purchase that opens or closes screens finds it gone
  if (buy) buy();
}

void PurchaseConfirmation::Cancel() {
  pending_ = nullptr;
  object().setActive(false);
}

void PurchaseConfirmation::onHide() {
  pending_ = nullptr;
  wakeScreenUnder();
}

void PurchaseConfirmation::wakeScreenUnder() {
  for (host::Handle<DesactivablePanel>& panel : resting_)
    if (DesactivablePanel* p = panel.get()) p->setEnabled(true);
  resting_.clear();
}

PurchaseConfirmation& buildPurchaseConfirmation(host::Scene& scene, const UiBuilder& ui) {
  constexpr host::Vec2 kCentre{0.5f, 0.5f}, kBottom{0.5f, 0};
  host::GameObject& canvas = scene.createObject(names::kPurchaseCanvas);
  // Over the farm's screens and the pens' panel, under the message box.
  canvas.addComponent<host::Canvas>().sortingOrder = 15;

  host::GameObject& root = ui.group(canvas, names::kPurchase, Place{});
  root.rectLayout()->fillParent();
  auto& confirmation = root.addComponent<PurchaseConfirmation>();
  host::Handle<PurchaseConfirmation> self(confirmation);

  // Clear and screen-wide, under the question: it takes every tap round the question (nothing
  // under it reacts, the counters stay in plain sight) and such a tap is a "no".
  host::GameObject& outside = root.addChild(names::kPurchaseOutside);
  outside.addComponent<host::ImageWidget>().color = {0, 0, 0, 0};
  outside.rectLayout()->fillParent();
  outside.addComponent<host::Button>().onClick.add([self] {
    if (PurchaseConfirmation* c = self.get()) c->Cancel();
  });

  // A shade over everything but the HUD's row of counters, so the question stands out from the
  // screen it was asked over while the coins stay as bright as ever.
  host::GameObject& shade = root.addChild("SombraConfirmarCompra");
  auto& dim = shade.addComponent<host::ImageWidget>();
  dim.color = {10, 16, 10, 90};
  dim.raycastTarget = false;
  host::RectLayout& shadeRect = *shade.rectLayout();
  shadeRect.setAnchors({0, 0}, {1, 1});
  shadeRect.setPivot({0.5f, 0});
  shadeRect.setSizeDelta({0, -80});
  shadeRect.setAnchoredPosition({0, 0});

  // Below the middle of the screen: well clear of the HUD's counters at the top.
  host::GameObject& panel = ui.panel(root, names::kPurchasePanel, at(kCentre, {0, -30}, {760, 250}));
  host::Label& text = ui.label(panel, names::kPurchaseText, "", 24, at(kCentre, {0, 46}, {700, 90}));
  text.valign = host::TextVAlign::Middle;
  confirmation.question = host::Handle<host::Label>(text);
  // The builder measures with the scene's fonts, which live as long as the scene.
  confirmation.fitText = [ui](std::string_view line) { return ui.wrap(line, 24, 700); };
  ui.textButton(panel, names::kPurchaseCancel, "Cancelar", Place{kBottom, kBottom, {-150, 30}, {260, 64}}, [self] {
    if (PurchaseConfirmation* c = self.get()) c->Cancel();
  });
  ui.textButton(panel, names::kPurchaseConfirm, "Comprar", Place{kBottom, kBottom, {150, 30}, {260, 64}}, [self] {
    if (PurchaseConfirmation* c = self.get()) c->Confirm();
  });
  root.setActive(false);
  return confirmation;
}

}  // namespace layout::farm
