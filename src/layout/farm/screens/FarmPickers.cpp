/*
 * Builds the seed picker and the fertilizer picker, two panels of cards whose presses act on the
 * farm. A seed card hands its crop to CurrentPlant, moves the gold mark and refreshes "Plantar",
 * which then plants and closes the panel. A fertilizer card goes through PurchaseConfirmation
 * before the plot is fertilized. The handlers keep handles and look them up at each press, since
 * the objects may be gone by then, and both panels close through the function the caller passes
 * in.
 */
#include "layout/farm/screens/FarmPickers.h"

#include <cmath>

#include <fmt/format.h>

#include "farm/ActualizarSemillasUIPlantado.h"
#include "farm/BotonSemilla.h"
#include "farm/CurrentPlant.h"
#include "farm/Fertilizante.h"
#include "farm/TileMap_plant_controler.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "layout/Scenes.h"
#include "layout/content/CropCatalogue.h"
#include "layout/farm/FarmNames.h"
#include "layout/farm/screens/SeedChoiceMarks.h"
#include "layout/kit/InteractableWhen.h"
#include "layout/kit/NineSliceImage.h"
#include "layout/kit/PurchaseConfirmation.h"
#include "layout/kit/UiBuilder.h"
#include "shell/DesactivablePanel.h"
#include "store/Semilla.h"

namespace layout::farm {
namespace {

using host::GameObject;
using host::Vec2;

// Fractions of a rectangle: x goes from 0 at the left to 1 at the right, y from 0 at the bottom to
// 1 at the top.
constexpr Vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kTopRight{1, 1};

// A seed card and the grid they stand in: three to a row, two rows.
// Wide enough for "+$380 y +10 XP" at the smallest text size.
constexpr Vec2 kSeedCard{206, 210};
constexpr float kSeedGap = 2;

// One decimal at most, with the decimal comma the game writes.
std::string tenths(float value) {
  // Rounds to whole tenths, then drops a zero decimal: 2.04 gives t = 20 and "2", 1.25 gives t =
  // 13 and "1,3". Expects zero or more, as the remainder takes the sign of t.
  const long t = std::lround(value * 10.0f);
  if (t % 10 == 0) return fmt::format("{}", t / 10);
  return fmt::format("{},{}", t / 10, t % 10);
}

// What a close control does: hide `screen` and clear the flags (when it still exists).
std::function<void()> closing(host::ObjectRef screen, std::function<void(GameObject&)> close) {
  // The handler owns its copy of close and looks the screen up only when it runs, so a late press
  // on a destroyed screen does nothing.
  return [screen, close = std::move(close)] {
    if (GameObject* o = screen.get()) close(*o);
  };
}

void closeButton(const UiBuilder& ui, GameObject& panel, const char* name, std::function<void()> fn) {
  // The button's centre lies 14 inside the corner both ways, so its 60-wide square reaches 16
  // beyond the panel's edges.
  ui.iconButton(panel, name, "icono_cerrar", Place{kTopRight, kCentre, {-14, -14}, {60, 60}}, std::move(fn));
}

// The gold outline round the card and the check mark in its corner, hidden until chosen.
GameObject& choiceMark(const UiBuilder& ui, GameObject& card, const std::string& id) {
  GameObject& mark = ui.group(card, "Elegida" + id, Place{});
  mark.rectLayout()->fillParent(-4);
  auto& outline = mark.addComponent<NineSliceImage>(ui.assets().sprite("ui_marco_elegido"), 10, 1.0f);
  // The outline spreads over the whole card, so it must not catch the presses meant for the button
  // under it.
  outline.raycastTarget = false;
  ui.picture(mark, "Marca" + id, "icono_elegido", Place{kTopRight, kCentre, {-26, -26}, {40, 40}});
  mark.setActive(false);
  return mark;
}

void seedCard(const UiBuilder& ui, GameObject& grid, const CropContent& crop, int index, CurrentPlant& selection,
              SeedChoiceMarks& marks, std::function<void()> afterChoosing) {
  // Cards fill from left to right, then down: index 4 is column 1 of the second row, so x = 208
  // and y = -212. Any index from 3 up gets the second row, so the grid has room for six crops and
  // a seventh would land on the fourth.
  const float x = static_cast<float>(index % 3) * (kSeedCard.x + kSeedGap);
  const float y = index < 3 ? 0 : -(kSeedCard.y + kSeedGap);
  host::Button& b = ui.pictureButton(grid, crop.button, "semilla_bloqueada", 56, Place{{0, 1}, {0, 1}, {x, y}, kSeedCard}, {});
  GameObject& o = b.object();
  // Every button name must begin with the five letters of "Boton"; substr throws on a name shorter
  // than that.
  const std::string id = std::string(crop.button).substr(5);  // "BotonZanahoria" -> "Zanahoria"
  // The lines stand clear of the card's bottom border, also when a phone draws the text larger.
  ui.label(o, "Nombre" + id, crop.name, 19, Place{kBottom, kCentre, {0, 132}, {196, 26}});
  ui.label(o, "Precio" + id, "", 24, Place{kBottom, kCentre, {0, 106}, {196, 30}}).format("${}", crop.precio);
  ui.label(o, "Fase" + id, realSecondsText(crop.tiempoDeEspera) + " por fase", 16,
           Place{kBottom, kCentre, {0, 80}, {200, 24}}, host::TextAlign::Center, true);
  // What one harvest pays: the crop's coins and the experience a new seed carries.
  ui.label(o, "Cosecha" + id, "", 16, Place{kBottom, kCentre, {0, 56}, {200, 24}}, host::TextAlign::Center, true)
      .format("+${} y +{} XP", crop.ganancia, Semilla(crop.id, "Default").ExperienciaPorCosecha);
  ui.label(o, "Nivel" + id, "", 15, Place{kBottom, kCentre, {0, 31}, {200, 22}}, host::TextAlign::Center, true)
      .format("nivel {}", crop.nivelRequerido);

  // The picture is what the level unlocks and what the selection tints.
  auto* image = o.findChild(std::string("Imagen") + crop.button)->getComponent<host::ImageWidget>();
  // Relies on pictureButton making a child called "Imagen" plus the button's name, with an
  // ImageWidget on it. The lookup above is used without a null test, so the two names have to
  // change together.
  b.target = host::Handle<host::ImageWidget>(image);
  auto& seed = o.addComponent<BotonSemilla>();
  seed.nivelRequerido = crop.nivelRequerido;
  seed.button = host::Handle<host::Button>(b);
  seed.imagenSemilla = ui.assets().sprite(crop.seedPicture);
  marks.cards.push_back({host::Handle<host::Button>(b), choiceMark(ui, o, id).ref()});

  host::Handle<CurrentPlant> keeper(selection);
  host::Handle<SeedChoiceMarks> marksRef(marks);
  host::Handle<host::Button> self(b);
  // Copied out so that the handler does not depend on how long the catalogue entry lives.
  const std::int32_t cropId = crop.id;
  b.onClick.add([keeper, marksRef, cropId, self, afterChoosing] {
    CurrentPlant* k = keeper.get();
    host::Button* button = self.get();
    if (!k || !button) return;
    // The crop changes first, so that the tint, the mark and the refresh of "Plantar" after it all
    // work from the new choice.
    k->CambiarValor(cropId);
    k->ActualizarEstadoVisual(button);
    if (SeedChoiceMarks* m = marksRef.get()) m->Refresh();  // the mark moves with the press
    afterChoosing();
  });
}

// The id is part of the sprite's name as well as the labels', so a new fertilizer needs a picture
// called "icono_fertilizante_" plus its id.
void fertilizerCard(const UiBuilder& ui, GameObject& panel, const char* name, const Fertilizante& f, const char* title,
                    float x, std::function<void()> fn) {
  const std::string n = std::to_string(f.id);
  host::Button& b = ui.pictureButton(panel, name, "icono_fertilizante_" + n, 80,
                                     Place{kBottom, kBottom, {x, 40}, {282, 236}}, std::move(fn));
  GameObject& o = b.object();
  ui.label(o, "NombreFertilizante" + n, title, 20, Place{kBottom, kCentre, {0, 118}, {274, 30}});
  ui.label(o, "PrecioFertilizante" + n, "", 28, Place{kBottom, kCentre, {0, 84}, {274, 34}}).format("${}", f.precio);
  ui.label(o, "EfectoFertilizante" + n, "crece " + factorText(f.multiplicador) + " más deprisa", 18,
           Place{kBottom, kCentre, {0, 50}, {274, 26}}, host::TextAlign::Center, true);
  ui.label(o, "DuracionFertilizante" + n, "durante " + realSecondsText(f.duracion), 18,
           Place{kBottom, kCentre, {0, 24}, {274, 26}}, host::TextAlign::Center, true);
}

}  // namespace

// Crop and fertilizer times are in game seconds; dividing by the farm's time scale gives what the
// player waits. At a scale of 2, 45 would read "22,5 s".
std::string realSecondsText(float gameSeconds) {
  return tenths(gameSeconds / TileMap_plant_controler::kEscalaTiempoGranja) + " s";
}

// A factor of 1.5 reads "×1,5" and one of 2 reads "×2".
std::string factorText(float factor) { return "×" + tenths(factor); }

// The order of building matters: the selection and the marks exist before the cards that keep
// handles to them, and "Plantar" comes before the cards because each press on a card refreshes it.
GameObject& buildSeedPicker(GameObject& canvas, const UiBuilder& ui, TileMap_plant_controler& farm,
                            const std::function<void(GameObject&)>& close) {
  // Three cards of 206 and two gaps of 2 make 622, inside the panel's 650. Two rows make 422;
  // starting 126 down, they end at 548 of the panel's 568.
  constexpr Vec2 grid{3 * kSeedCard.x + 2 * kSeedGap, 2 * kSeedCard.y + kSeedGap};
  // "Plantar" stands in the title row, so that the whole picker fits under the counters of a
  // phone at the default text size.
  GameObject& panel = ui.panel(canvas, names::kSeedPicker, Place{kTop, kTop, {0, kPickerTop}, {650, 568}});
  ui.label(panel, "TituloSemillas", "Elige una semilla", 28, at(kTop, {0, -26}, {300, 36}));
  ui.label(panel, "ExplicacionSemillas", "Luego, cada parcela libre que toques\nse planta con ella.", 17,
           at(kTop, {0, -72}, {600, 30}), host::TextAlign::Center, true);  // the block of two lines round it

  auto& selection = panel.addComponent<CurrentPlant>();
  selection.tileMap_Plant_Controler = host::Handle<TileMap_plant_controler>(farm);
  auto& marks = panel.addComponent<SeedChoiceMarks>();
  marks.selection = host::Handle<CurrentPlant>(selection);
  GameObject& row = ui.group(panel, names::kSeedButtons, Place{kTop, kTop, {0, -126}, grid});

  host::Handle<TileMap_plant_controler> farmRef(farm);
  // Shared by "Plantar" and the close button, so both ways out do the same.
  const std::function<void()> closeThis = closing(panel.ref(), close);
  host::Button& confirm = ui.textButton(panel, names::kConfirmPlanting, "Plantar",
                                        Place{{0, 1}, {0, 1}, {20, -12}, {150, 48}}, [farmRef, closeThis] {
                                          TileMap_plant_controler* f = farmRef.get();
                                          // A planta of 0 means no seed is chosen. It is tested
                                          // again here, besides the check that greys the button,
                                          // and the picker then stays open. Planting comes before
                                          // closing, because the close function also clears flags.
                                          if (!f || f->planta == 0) return;
                                          f->PlantarSemilla();
                                          closeThis();
                                        });
  auto& confirmWhenChosen = confirm.object().addComponent<InteractableWhen>(host::Handle<host::Button>(confirm), [farmRef] {
    const TileMap_plant_controler* f = farmRef.get();
    return f && f->planta != 0;
  });
  // Choosing a seed makes "Plantar" pressable at once, not one frame later.
  host::Handle<InteractableWhen> confirmRef(confirmWhenChosen);
  auto refreshConfirm = [confirmRef] {
    if (InteractableWhen* c = confirmRef.get()) c->Refresh();
  };
  int index = 0;
  for (const CropContent& crop : cropCatalogue()) seedCard(ui, row, crop, index++, selection, marks, refreshConfirm);
  auto& refresher = panel.addComponent<ActualizarSemillasUIPlantado>();
  refresher.contentviewport = row.ref();
  closeButton(ui, panel, names::kCloseSeedPicker, closeThis);
  panel.addComponent<DesactivablePanel>();
  return panel;
}

GameObject& buildFertilizerPicker(GameObject& canvas, const UiBuilder& ui, TileMap_plant_controler& farm,
                                  const std::function<void(GameObject&)>& close, PurchaseConfirmation& purchase) {
  GameObject& panel = ui.panel(canvas, names::kFertilizerPicker, Place{kTop, kTop, {0, kPickerTop}, {640, 430}});
  ui.label(panel, "TituloFertilizante", "Elige un fertilizante", 30, at(kTop, {0, -46}, {560, 40}));
  ui.label(panel, "ExplicacionFertilizante", "Lo que crece en esta parcela crece más deprisa.", 20, at(kTop, {0, -82}, {560, 30}),
           host::TextAlign::Center, true);
  host::Handle<TileMap_plant_controler> farmRef(farm);
  host::Handle<PurchaseConfirmation> askRef(purchase);
  const std::function<void()> closeThis = closing(panel.ref(), close);
  const host::ObjectRef self = panel.ref();
  // A press asks first; "Comprar" fertilizes the plot (or shakes the coin counter) and closes
  // the picker. "Cancelar" leaves the picker open for another choice.
  auto fertilize = [farmRef, askRef, closeThis, self](const Fertilizante& f, std::string title) {
    // The id and the price are copied because f refers to a variable of the loop below, which is
    // gone by the time of a press.
    return [farmRef, askRef, closeThis, self, id = f.id, price = f.precio, title = std::move(title)] {
      PurchaseConfirmation* ask = askRef.get();
      if (!ask) return;
      // Runs once the purchase is confirmed. The picker closes whether or not the farm still
      // exists, and whatever FertilizarParcela did.
      ask->Ask(title, price, [farmRef, closeThis, id] {
        if (TileMap_plant_controler* farm = farmRef.get()) farm->FertilizarParcela(id);
        closeThis();
      }, self);
    };
  };
  constexpr const char* kTitles[] = {"Fertilizante", "Fertilizante de oro"};
  const char* buttons[] = {names::kFertilizer1, names::kFertilizer2};
  for (int id = 1; id <= 2; ++id) {
    // Both ids must be known to Buscar, as its result is dereferenced untested. Ids start at 1 and
    // the arrays at 0, hence id - 1.
    const Fertilizante f = *Fertilizante::Buscar(id);
    const char* title = kTitles[id - 1];
    // Cards 282 wide centred at -146 and 146 end at -5 and begin at 5, which leaves a gap of 10 in
    // the middle.
    fertilizerCard(ui, panel, buttons[id - 1], f, title, id == 1 ? -146.0f : 146.0f, fertilize(f, title));
  }
  closeButton(ui, panel, names::kCloseFertilizerPicker, closeThis);
  panel.addComponent<DesactivablePanel>();
  return panel;
}

}  // namespace layout::farm
