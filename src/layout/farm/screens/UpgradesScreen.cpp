/*
 * Builds the upgrades screen and connects its buttons to the well and to the boat and mine
 * upgrades. Each table row becomes a strip with stars, a price and a buy button, and the click
 * handlers are added once all the strips exist. A press reads the player's level, asks for
 * confirmation, then runs the upgrade and refreshes the price. Handlers hold handles and object
 * references, which they check at each press, so they do not rely on the built objects still being
 * there.
 */
#include "layout/farm/screens/UpgradesScreen.h"

#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "farm/SumarAgua.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "layout/Scenes.h"
#include "layout/farm/FarmNames.h"
#include "layout/farm/hud/FarmHud.h"
#include "layout/kit/NineSliceImage.h"
#include "layout/kit/PurchaseConfirmation.h"
#include "layout/kit/UiBuilder.h"
#include "progression/AnimSumOro.h"
#include "progression/FichasDisplayManager.h"
#include "progression/UpgradeCostDisplay.h"
#include "progression/UpgradeMinigamesButton.h"
#include "progression/UpgradeType.h"
#include "progression/UpgradesDisplay.h"
#include "shell/UIManager.h"
#include "shell/UI_Tienda.h"
#include "store/PlayerEntityRepository.h"

namespace layout::farm {
namespace {

using host::GameObject;

constexpr host::Vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kLeft{0, 0.5f}, kRight{1, 0.5f}, kTopRight{1, 1};

struct Row {
  UpgradeType type;
  const char* id;       // "Pozo" -> EstrellasPozo, PrecioPozo, BotonMejorarPozo
  const char* icon;
  const char* title;
  const char* effect;
  const char* what;     // the upgrade in the purchase question: "Mejora del pozo (nivel 1)"
};

// The order matters: buildUpgradesScreen connects rows[0] to the well, rows[1] to the boat and
// rows[2] to the mine by index. Reordering the table without those lines would make a button buy
// another row's upgrade.
constexpr Row kRows[] = {
    {UpgradeType::Agua, "Pozo", "icono_pozo", "Pozo", "Más agua cada vez que lo usas", "del pozo"},
    {UpgradeType::Barco, "Barco", "icono_barco", "Barco", "Menos espera entre partidas de pesca", "del barco"},
    {UpgradeType::Mina, "Mina", "icono_mina", "Mina", "Menos espera entre visitas a la mina", "de la mina"},
};

// Plain pointers for use during the build only; whatever outlives it, such as the click handlers,
// takes handles made from them.
struct BuiltRow {
  UpgradesDisplay* stars = nullptr;
  UpgradeCostDisplay* price = nullptr;
  host::Button* buy = nullptr;
};

// Builds one strip at offset `y` from the panel's top. The buy button gets an empty action here,
// because its real one needs the price component and the confirmation, and is added later by
// buyAfterAsking.
BuiltRow row(const UiBuilder& ui, GameObject& panel, const Row& r, float y) {
  BuiltRow b;
  GameObject& o = ui.group(panel, std::string("Mejora") + r.id, at(kTop, {0, y}, {700, 104}));
  ui.frame(o, "ui_contador", 8).color = {255, 255, 255, 200};
  ui.picture(o, std::string("Icono") + r.id, r.icon, Place{kLeft, kLeft, {12, 0}, {72, 72}});
  ui.label(o, std::string("Nombre") + r.id, r.title, 26, Place{kLeft, kLeft, {98, 28}, {236, 34}},
           host::TextAlign::Left);
  ui.label(o, std::string("Efecto") + r.id, ui.wrap(r.effect, 17, 236, true), 17,
           Place{kLeft, kLeft, {98, -10}, {236, 44}}, host::TextAlign::Left, true);

  GameObject& starsObject = ui.group(o, std::string("Estrellas") + r.id, Place{kLeft, kLeft, {340, 0}, {112, 37}});
  auto& image = starsObject.addComponent<host::ImageWidget>(ui.assets().sprite("estrellas_0"));
  // The stars are only a display, so they must not catch touches.
  image.raycastTarget = false;
  b.stars = &starsObject.addComponent<UpgradesDisplay>();
  b.stars->upgradeType = r.type;
  // Pushed in ascending order so that a sprite's index equals its level: index 0 holds
  // "estrellas_0" and index 3 holds "estrellas_3".
  for (int level = 0; level <= 3; ++level)
    b.stars->starSprites.push_back(ui.assets().sprite("estrellas_" + std::to_string(level)));

  host::Label& price = ui.label(o, std::string("Precio") + r.id, "", 24, Place{kRight, kRight, {-140, 0}, {104, 36}});
  b.price = &price.object().addComponent<UpgradeCostDisplay>();
  b.price->upgradeType = r.type;
  b.buy = &ui.textButton(o, std::string("BotonMejorar") + r.id, "Mejorar", Place{kRight, kRight, {-12, 0}, {124, 60}}, {}, 22);
  return b;
}

// A press asks "¿Comprar Mejora del pozo (nivel 1) por $2000?" with the next level's price;
// "Comprar" buys it, and the price label shows the next level's price at once. At the top level
// there is nothing to ask: the purchase itself says "Nivel máximo alcanzado.".
void buyAfterAsking(host::Button& buy, UpgradeCostDisplay& price, const Row& r, PurchaseConfirmation& purchase,
                    host::ObjectRef screen, std::function<void()> upgrade) {
  host::Handle<UpgradeCostDisplay> priceRef(price);
  host::Handle<PurchaseConfirmation> askRef(purchase);
  // The refresh comes after the upgrade, so that the label is worked out from the new level. It
  // also runs when the purchase did not go through, and then the level behind it has not changed.
  auto buyNow = [upgrade = std::move(upgrade), priceRef] {
    upgrade();
    if (UpgradeCostDisplay* p = priceRef.get()) p->UpdateCostDisplay();
  };
  // Level and price are looked up at each press, not when the screen is built, so a second
  // purchase asks with the new numbers. The row's type and text are copied into the handler.
  buy.onClick.add([buyNow, askRef, screen, type = r.type, what = std::string(r.what)] {
    const std::optional<Player> player = PlayerEntityRepository::Instance().GetOrCreatePlayer();
    // Without a player the level counts as the top one, which has no next price, so the press goes
    // on to the purchase itself instead of asking.
    const std::int32_t level = player ? Mejoras::NivelDe(*player, type) : Mejoras::kNivelMaximo;
    const std::optional<std::int32_t> cost = Mejoras::Precio(type, level);
    PurchaseConfirmation* ask = askRef.get();
    if (!cost || !ask) {
      buyNow();
      return;
    }
    // The question names the level being bought, not the one held: a player at level 0 is asked
    // about "nivel 1".
    ask->Ask(fmt::format("Mejora {} (nivel {})", what, level + 1), *cost, buyNow, screen);
  });
}

}  // namespace

// The screen stays active while its parts are added and is hidden at the end. `hud` must already
// have its root and coin counters, as they are used directly here.
GameObject& buildUpgradesScreen(GameObject& canvas, const UiBuilder& ui, const FarmHud& hud, SumarAgua& well,
                                UIManager& manager, std::function<void(GameObject&)> close,
                                PurchaseConfirmation& purchase) {
  // No shade of its own: the HUD blocker already dims the farm and takes the touches around
  // the panel while a screen is open (a second full-screen blend doubled the frame's cost).
  GameObject& screen = ui.group(canvas, names::kUpgradesScreen, Place{});
  screen.rectLayout()->fillParent();
  // Below the HUD's counters, so the coin counter's shake and the cost are seen over it.
  GameObject& panel = ui.panel(screen, "PanelTienda", at(kCentre, {0, -36}, {760, 560}));
  ui.label(panel, "TituloTienda", "Mejoras", 34, at(kTop, {0, -46}, {600, 44}));
  ui.label(panel, "ExplicacionTienda", "Cada mejora sube un nivel, hasta tres estrellas.", 19,
           at(kTop, {0, -88}, {640, 28}), host::TextAlign::Center, true);

  auto& minigames = screen.addComponent<UpgradeMinigamesButton>();
  minigames.AnimSumO = host::Handle<AnimSumOro>(hud.coinLabels);
  minigames.ContadorOro = host::Handle<AnimSumOro>(hud.coinCounter);

  std::vector<BuiltRow> rows;
  // `y` is the top edge of the next strip, and subtracting 52, half of the 104 height, gives the
  // offset passed to row. The strips land at -150, -262 and -374; the step of 112 leaves a gap of
  // 8 between them.
  float y = -98;
  for (const Row& r : kRows) {
    rows.push_back(row(ui, panel, r, y - 52));
    y -= 112;
  }
  host::Handle<SumarAgua> wellRef(well);
  host::Handle<UpgradeMinigamesButton> buyer(minigames);
  // The stars are handed to whichever component carries out the upgrade: the well for water, the
  // minigames component for the boat and the mine.
  well.waterUpgradeDisplay = host::Handle<UpgradesDisplay>(rows[0].stars);
  minigames.barcoUpgradeDisplay = host::Handle<UpgradesDisplay>(rows[1].stars);
  minigames.minaUpgradeDisplay = host::Handle<UpgradesDisplay>(rows[2].stars);
  // Passed along with each question to tell the confirmation which screen asked.
  const host::ObjectRef asker = screen.ref();
  buyAfterAsking(*rows[0].buy, *rows[0].price, kRows[0], purchase, asker, [wellRef] {
    if (SumarAgua* w = wellRef.get()) w->UpgradeWaterButton();
  });
  buyAfterAsking(*rows[1].buy, *rows[1].price, kRows[1], purchase, asker, [buyer] {
    if (UpgradeMinigamesButton* b = buyer.get()) b->UpgradeBarcoButton();
  });
  buyAfterAsking(*rows[2].buy, *rows[2].price, kRows[2], purchase, asker, [buyer] {
    if (UpgradeMinigamesButton* b = buyer.get()) b->UpgradeMinaButton();
  });

  // The tokens the player holds for new land.
  ui.picture(panel, "IconoFichasTienda", "icono_ficha", Place{{0, 0}, {0, 0}, {40, 30}, {44, 44}});
  host::Label& tokens = ui.label(panel, names::kShopTokens, "", 20, Place{{0, 0}, {0, 0}, {92, 34}, {600, 36}},
                                 host::TextAlign::Left, true);
  panel.addComponent<FichasDisplayManager>().fichasText = host::Handle<host::Label>(tokens);

  auto& shop = screen.addComponent<UI_Tienda>();
  shop.Tienda = screen.ref();
  host::Handle<UI_Tienda> shopRef(shop);
  host::ObjectRef self = screen.ref();
  ui.iconButton(panel, names::kCloseShop, "icono_cerrar", Place{kTopRight, kCentre, {-14, -14}, {60, 60}},
                [shopRef, self, close] {
                  // `close` still has to follow onTienda: hiding the screen alone would leave the
                  // screen flags set, and the shop button would then refuse to open it again.
                  if (UI_Tienda* s = shopRef.get()) s->onTienda();
                  if (GameObject* o = self.get()) close(*o);  // hidden already; clears the flags
                });
  screen.setActive(false);

  // The shop button, under the HUD blocker so that it rests while another screen is open.
  host::Handle<UIManager> managerRef(manager);
  host::Button& open = ui.pictureButton(*hud.root, names::kShopButton, "icono_tienda", 56,
                                        Place{{1, 0}, {1, 0}, {-16, 8}, {112, 96}}, [managerRef, self] {
                                          GameObject* s = self.get();
                                          UIManager* m = managerRef.get();
                                          // IsUIOpen is shared by the screens, so a press does
                                          // nothing while another one is open. The two calls below
                                          // set the flags that `close` clears, and both must stay
                                          // paired with it.
                                          if (!s || !m || UIManager::IsUIOpen) return;
                                          m->OpenUI();
                                          m->LockMovUI();
                                          s->setActive(true);
                                        });
  ui.label(open.object(), "TextoBotonTienda", "Tienda", 18, Place{{0.5f, 0}, {0.5f, 0}, {0, 12}, {104, 24}});
  // The button was created after the blocker, so it would otherwise be drawn and touched above it.
  // Taking the blocker's index puts it just before. If the HUD has no blocker, the order is left
  // alone.
  if (GameObject* blocker = hud.root->findChild(names::kHudBlocker)) open.object().setSiblingIndex(blocker->siblingIndex());
  return screen;
}

}  // namespace layout::farm
