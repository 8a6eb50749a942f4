/*
 * Builds the parts of the farm through which new land is bought and connects them. The land
 * controller comes first, with its ground pictures and a template for countdown signs; the unlock
 * panel is then built around it, and its confirm button runs the purchase. A purchase reads the
 * stored player, spends a token, reads the player again and starts construction only if the count
 * fell by one. Callbacks hold handles or refs instead of plain references, and check them before
 * use.
 */
#include "layout/farm/world/LandLayout.h"

#include <cmath>
#include <string>

#include "farm/TileMap_plant_controler.h"
#include "farm/TilemapGroupCreator.h"
#include "host/Log.h"
#include "host/audio/SoundSource.h"
#include "host/scene/Scene.h"
#include "host/tilemap/Tilemap.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "layout/Scenes.h"
#include "layout/content/FarmTemplates.h"
#include "layout/content/WorldPictures.h"
#include "layout/farm/FarmNames.h"
#include "layout/kit/NineSliceImage.h"
#include "layout/kit/UiBuilder.h"
#include "progression/FichasDisplayManager.h"
#include "progression/JugadorParaGuardar.h"
#include "shell/DesactivablePanel.h"
#include "store/PlayerEntityRepository.h"
#include "store/SaveScope.h"
#include "world/Timer.h"

namespace layout::farm {
namespace {

using host::GameObject;

constexpr host::Vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kTopRight{1, 1};
// The world is drawn at 48 screen pixels per unit on a 720-pixel screen: a label laid out in
// canvas units of 1/48 world unit reads like a HUD text of the same size.
constexpr float kCanvasUnit = 1.0f / 48.0f;

// The picture and font are captured by value, so the template can build signs after this function
// has returned. The 76 by 34 canvas, scaled by 1/48, covers about 1.58 by 0.71 world units.
host::Template countdownTemplate(host::SpritePtr pill, host::FontId font) {
  return host::Template(names::kCountdown, [pill, font](GameObject& root) {
    auto& canvas = root.addComponent<host::Canvas>(host::CanvasMode::World, host::SizeI{76, 34});
    canvas.sortingLayer = kSignLayer;
    root.setLocalScale({kCanvasUnit, kCanvasUnit});
    GameObject& back = root.addChild("Fondo");
    auto& image = back.addComponent<NineSliceImage>(pill, 8, 1.0f);
    image.raycastTarget = false;
    back.rectLayout()->fillParent();
    GameObject& text = root.addChild(names::kCountdownText);
    auto& label = text.addComponent<host::Label>();
    label.font = font;
    label.fontSize = 22;
    label.color = UiBuilder::kInk;
    text.rectLayout()->fillParent(2);
    root.addComponent<Timer>().texto = host::Handle<host::Label>(label);
  });
}

}  // namespace

// The tile pictures, the countdown template and the finishing sound are set here; the panel, its
// button and the reload callback are added later by buildUnlockPanel, which needs this controller.
TilemapGroupCreator& buildLandController(GameObject& farmRoot, host::Tilemap& plots, const WorldPictures& pictures,
                                         const SceneAssets& assets) {
  GameObject& o = farmRoot.addChild(names::kGroundPainter);
  auto& land = o.addComponent<TilemapGroupCreator>();
  land.tilemap = host::Handle<host::Tilemap>(plots);
  land.greenTile = pictures.sprite("suelo_tierra");
  land.greyTile = pictures.sprite("suelo_bloqueado");
  land.buildTile = pictures.sprite("suelo_obra");
  land.textoprefab = countdownTemplate(assets.sprite("ui_contador"), assets.boldFont);
  land.sonidoTerminado = host::Handle<host::SoundSource>(
      o.addChild("SonidoParcelaLista").addComponent<host::SoundSource>(assets.sound("parcela_lista")));
  return land;
}

// Checks come before the spending: a block that cannot start, a player that cannot be read or a
// count of zero or less returns with no token taken.
void comprarBloque(TilemapGroupCreator& land, FichasDisplayManager& fichas) {
  if (!land.PuedeEmpezar()) return;
  store::SaveScope compra;  // the token and the construction: one commit
  PlayerEntityRepository& players = PlayerEntityRepository::Instance();
  // The value read here is the count before spending, and the check after gastar() compares
  // against it.
  const std::optional<Player> player = JugadorParaGuardar(players, "PanelDesbloqueo");
  if (!player || player->PiezasDes <= 0) return;
  fichas.gastar();
  // A token that could not be taken buys nothing: the land is not a gift of a store failure.
  const ReadResult<Player> after = players.TryGetPlayer(PlayerEntityRepository::DefaultPlayerId);
  // With 3 tokens before, only a fresh read of exactly 2 lets the construction start; a failed
  // read, or a count still at 3, logs a warning and stops.
  if (!after.found() || after.record->PiezasDes != player->PiezasDes - 1) {
    host::log::warning("PanelDesbloqueo: no se pudo gastar la ficha; el terreno no se desbloquea.");
    return;
  }
  land.EmpezarUnlock();
}

GameObject& buildUnlockPanel(GameObject& canvas, const UiBuilder& ui, TilemapGroupCreator& land,
                             TileMap_plant_controler& farm, std::function<void(GameObject&)> close) {
  GameObject& panel = ui.panel(canvas, names::kUnlockPanel, at(kCentre, {0, 0}, {600, 420}));
  ui.label(panel, "TituloDesbloqueo", "Terreno a la venta", 30, at(kTop, {0, -46}, {520, 40}));
  // The build time as the player waits it, from the land controller's own constant.
  const long buildSeconds =
      std::lround(TilemapGroupCreator::kTiempoConstruccion / TileMap_plant_controler::kEscalaTiempoGranja);
  // buildSeconds is the controller's constant divided by the farm's time scale and rounded to the
  // nearest whole second.
  ui.label(panel, "ExplicacionDesbloqueo",
           ui.wrap("Cuatro parcelas nuevas, listas para plantar en " + std::to_string(buildSeconds) + " segundos.", 20,
                   520, true),
           20, at(kTop, {0, -100}, {520, 56}), host::TextAlign::Center, true);
  // What it costs, said before "Desbloquear" is pressed: that button is the one question asked.
  ui.label(panel, names::kUnlockPrice, "Precio: 1 ficha de desbloqueo", 24, at(kCentre, {0, 34}, {520, 34}));
  ui.picture(panel, "IconoFichas", "icono_ficha", at(kCentre, {-214, -14}, {48, 48}));
  host::Label& tokens = ui.label(panel, names::kUnlockTokens, "", 24, at(kCentre, {24, -14}, {420, 36}),
                                 host::TextAlign::Left);
  ui.label(panel, "ComoGanarFichas", ui.wrap("Las fichas se ganan pescando: gana una ronda en el barco.", 18, 520, true),
           18, at(kCentre, {0, -58}, {520, 30}), host::TextAlign::Center, true);

  auto& fichas = panel.addComponent<FichasDisplayManager>();
  fichas.fichasText = host::Handle<host::Label>(tokens);
  // The callbacks outlive this function, so they capture handles and a ref by value and look up
  // each object when pressed; one that is gone yields null and its step is skipped.
  host::Handle<TilemapGroupCreator> landRef(land);
  host::Handle<FichasDisplayManager> fichasRef(fichas);
  host::ObjectRef self = panel.ref();
  // The panel closes after a press whether or not the purchase went through, since comprarBloque
  // reports no result.
  host::Button& confirm = ui.textButton(panel, names::kConfirmUnlock, "Desbloquear", Place{kBottom, kBottom, {0, 30}, {280, 64}},
                                        [landRef, fichasRef, self, close] {
                                          TilemapGroupCreator* l = landRef.get();
                                          FichasDisplayManager* f = fichasRef.get();
                                          if (l && f) comprarBloque(*l, *f);
                                          // The panel's controls clear the flags it set.
                                          if (GameObject* p = self.get()) close(*p);
                                        });
  fichas.objetoADesactivar = confirm.object().ref();
  ui.iconButton(panel, names::kCloseUnlockPanel, "icono_cerrar", Place{kTopRight, kCentre, {-14, -14}, {60, 60}},
                [self, close] {
                  if (GameObject* p = self.get()) close(*p);
                });
  panel.addComponent<DesactivablePanel>();
  panel.setActive(false);

  land.unlockPanel = self;
  land.unlockButton = host::Handle<host::Button>(confirm);
  host::Handle<TileMap_plant_controler> farmRef(farm);
  // When the controller raises this event the farm controller sets up its plots again; the handle
  // makes it a no-op if that controller is gone.
  land.reiniciarparcelas.add([farmRef] {
    if (TileMap_plant_controler* f = farmRef.get()) f->InitializeParcelas();
  });
  return panel;
}

}  // namespace layout::farm
