#include "layout/farm/hud/FirstStepsGuide.h"

#include <cmath>
#include <algorithm>
#include <cstring>
#include <utility>

#include <fmt/format.h>

#include "farm/Celdas.h"
#include "farm/SecuenciaParcelas.h"
#include "farm/SumarAgua.h"
#include "farm/TileMap_plant_controler.h"
#include "host/Log.h"
#include "host/camera/Camera.h"
#include "host/engine/Engine.h"
#include "host/render/Geometry.h"
#include "host/render/SpriteRenderer.h"
#include "host/scene/Scene.h"
#include "host/tilemap/Tilemap.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "layout/content/CropCatalogue.h"
#include "layout/content/FarmTemplates.h"
#include "layout/content/WorldPictures.h"
#include "layout/farm/FarmNames.h"
#include "layout/kit/NineSliceImage.h"
#include "layout/kit/UiBuilder.h"
#include "shell/UIManager.h"
#include "store/MisionRepository.h"
#include "store/PlayerEntityRepository.h"
#include "store/PrimerosPasosRepository.h"
#include "store/SaveScope.h"

namespace layout::farm {
namespace {

using host::GameObject;
using Paso = GuiaPrimerosPasos::Paso;

// The pointer bobs about once a second: far enough to catch the eye, never off its target.
constexpr double kBobPerSecond = 1.1;
constexpr float kBobWorld = 0.18f, kBobCanvas = 10.0f;
// Where the fingertip stands: on a plot, just below its centre, the glove turned to point up
// at the crop from the front, so the crop's sign above it stays in view; over a button, a
// little inside its top edge.
constexpr host::Vec3 kTipOnPlot{0, -0.1f, 0};
constexpr float kTipIntoButton = 0.2f;
// The line's box: above the help line at the foot of the screen.
constexpr float kBoxBottom = 72, kBoxHeight = 64, kBoxWidth = 760;
// The line's room beside "Saltar", and its size.
constexpr float kLineWidth = 604, kLineSize = 21;  // one line at the smallest text size
// Room kept between the line and what it stands beside, and half a plot's width on screen.
constexpr float kBoxGap = 16, kPlotHalfWidth = 48;
// Beside a panel that leaves less room than the box needs (a phone's screen, a large text
// size), the box narrows down to this and grows to three lines' height instead of covering it.
constexpr float kNarrowBoxWidth = 380, kNarrowBoxHeight = 112;
// What the box keeps beside its line: the margin on the left and "Saltar" with its margins.
constexpr float kBoxBesideLine = kBoxWidth - kLineWidth;

bool shown(const host::ObjectRef& o) { return o && o->activeInHierarchy(); }

bool isPanelStep(Paso p) { return p == Paso::BotonPlantar || p == Paso::Semilla || p == Paso::Confirmar; }

bool pointsAtPlot(Paso p) {
  return p == Paso::Parcela || p == Paso::Regar || p == Paso::Cosechar || p == Paso::Limpiar;
}

bool named(const host::GameObject* o, const char* name) {
  return o && !o->isDestroying() && std::strcmp(o->name().c_str(), name) == 0;
}

}  // namespace

FirstStepsGuide::ThirstFigures FirstStepsGuide::CarrotThirst() {
  ThirstFigures t;
  const CropContent* carrot = nullptr;
  for (const CropContent& crop : cropCatalogue())
    if (std::strcmp(crop.button, "BotonZanahoria") == 0) carrot = &crop;
  if (!carrot) return t;
  constexpr float scale = TileMap_plant_controler::kEscalaTiempoGranja;
  const float phase = carrot->tiempoDeEspera / scale;
  t.asksAfter = static_cast<int>(std::lround(phase));
  // Rounded down: the line never promises more time than the crop has.
  t.withersAfter = static_cast<int>(std::floor(TileMap_plant_controler::kGraciaMarchitar / scale));
  // The new farm's well, used whenever it is ready, against one watering a phase per carrot.
  const float wellPerSecond =
      static_cast<float>(SumarAgua::RendimientoSinLluvia(0)) / (SumarAgua::kEsperaInicial / scale);
  const float carrotPerSecond = static_cast<float>(TileMap_plant_controler::kCosteRiego) / phase;
  t.plotsTheWellWaters = std::max(1, static_cast<int>(std::floor(wellPerSecond / carrotPerSecond + 1e-3f)));
  return t;
}

std::string FirstStepsGuide::Line(Paso paso) {
  static const ThirstFigures thirst = CarrotThirst();
  switch (paso) {
    case Paso::Parcela: return "Toca una parcela de tierra para plantar.";
    // The panel's step and the picker's two share one line: read once, it holds for the three
    // taps the pointer then shows one after the other, so the first crop is in sooner.
    case Paso::BotonPlantar:
    case Paso::Semilla:
    case Paso::Confirmar: return "Toca «Plantar», elige la zanahoria y siémbrala.";
    case Paso::Crecer:
      return fmt::format("Crece: pedirá agua en {} s. El pozo da agua para unas {} parcelas.", thirst.asksAfter,
                         thirst.plotsTheWellWaters);
    case Paso::Regar: return fmt::format("Pide agua: riégalo antes de {} s o se secará.", thirst.withersAfter);
    case Paso::Cosechar: return "¡Está maduro! Tócalo para cosecharlo.";
    case Paso::Limpiar: return "Se secó: tócalo para limpiar la parcela.";
    case Paso::Terminado:
    case Paso::Saltado: return "";
  }
  return "";
}

void FirstStepsGuide::onStart() {
  Hide();
  if (TileMap_plant_controler* f = farm.get()) {
    host::Handle<FirstStepsGuide> self(*this);
    harvestListener_ = f->OnCosechada.add([self](const CellPos&) {
      // Inside the harvest's save scope: the finished guide commits with the harvest.
      FirstStepsGuide* g = self.get();
      if (!g) return;
      // A harvest undone (its save failed) did not finish the guide either.
      store::SaveScope::OnUndo([self, antes = g->guia_] {
        if (FirstStepsGuide* guide = self.get()) guide->guia_ = antes;
      });
      if (g->guia_.Cosechado()) {
        g->Save();
        g->Hide();
      }
    });
  }
}

void FirstStepsGuide::onDestroy() {
  if (TileMap_plant_controler* f = farm.get(); f && harvestListener_) f->OnCosechada.remove(harvestListener_);
  harvestListener_ = 0;
}

bool FirstStepsGuide::SaveShowsProgress() {
  const ReadResult<Player> player = PlayerEntityRepository::Instance().TryGetPlayer(PlayerEntityRepository::DefaultPlayerId);
  if (player.failed()) return true;  // cannot tell: never risk showing it to an old player
  if (player.found() && (player.record->Level > 1 || player.record->Experience > 0)) return true;
  if (const TileMap_plant_controler* f = farm.get()) {
    for (std::size_t i = 0; i < ParcelaMap::kCapacity; ++i) {
      const ParcelaMap::Entrada& e = f->parcelas.slot(i);
      const bool seed = e.parcela.SemillaPlantadaJson && !e.parcela.SemillaPlantadaJson->empty();
      if (e.presente && (seed || (!e.parcela.Libre && e.parcela.Desbloqueado && !e.parcela.Construyendo))) return true;
    }
  }
  // Plantings and harvests counted by the missions, also of crops long gone.
  for (const std::int32_t id : {TileMap_plant_controler::kMisionCosechas, TileMap_plant_controler::kMisionPlantaciones}) {
    const ReadResult<Mision> m = MisionRepository::Instance().TryGetMision(id);
    if (m.failed()) return true;
    if (m.found() && (m.record->ProgresoAcumulado > 0 || m.record->NivelEscaladoActual.value_or(0) > 0 ||
                      m.record->Estado == Mision::EstadoCompletada))
      return true;
  }
  return false;
}

GuiaPrimerosPasos::Vista FirstStepsGuide::Look(std::optional<CellPos>& free, std::optional<CellPos>& asking) const {
  GuiaPrimerosPasos::Vista v;
  const TileMap_plant_controler* f = farm.get();
  if (!f) return v;
  v.panelPlantar = shown(f->UIPlantarOFertilizar);
  v.selectorSemillas = shown(f->seleccionadorsemilla);
  v.zanahoriaElegida = f->planta == carrotId;
  const host::Tilemap* map = plotMap.get();
  std::optional<CellPos> ripe, thirsty, withered;
  for (std::size_t i = 0; i < ParcelaMap::kCapacity; ++i) {
    const ParcelaMap::Entrada& e = f->parcelas.slot(i);
    if (!e.presente) continue;
    if (!free && SecuenciaParcelas::Cumple(e, SecuenciaParcelas::Filtro::SinSemilla) && !e.parcela.Construyendo &&
        map && map->tile(Celdas::AHost(e.celda)) == f->greenTile)
      free = e.celda;
    if (!SecuenciaParcelas::Cumple(e, SecuenciaParcelas::Filtro::ConSemilla)) continue;
    // What the crop asks for is what its sign shows.
    bool sign = false;
    for (const host::ObjectRef& s : e.señales) {
      const host::GameObject* o = s.get();
      if (named(o, harvestSign)) {
        if (!ripe) ripe = e.celda;
      } else if (named(o, waterSign)) {
        if (!thirsty) thirsty = e.celda;
      } else if (named(o, witheredSign)) {
        if (!withered) withered = e.celda;
      } else {
        continue;
      }
      sign = true;
    }
    if (!sign) v.creciendo = true;
  }
  v.maduro = ripe.has_value();
  v.sediento = thirsty.has_value();
  v.marchito = withered.has_value();
  asking = ripe ? ripe : thirsty ? thirsty : withered;
  return v;
}

void FirstStepsGuide::onFrame(const host::FrameStep& step) {
  if (!decided_) {
    decided_ = true;
    const ReadResult<PrimerosPasos> stored = PrimerosPasosRepository::Instance().TryGetPrimerosPasos();
    if (stored.found()) saved_ = stored.record->paso;
    guia_ = GuiaPrimerosPasos(GuiaPrimerosPasos::AlEmpezar(stored, stored.absent() && SaveShowsProgress()));
    if (!guia_.activa()) {
      if (stored.failed()) host::log::warning("PrimerosPasos: no se pudo leer la guía; se da por terminada.");
      return;
    }
  }
  if (!guia_.activa()) return;

  std::optional<CellPos> free, asking;
  guia_.Mirar(Look(free, asking));
  const Paso p = guia_.paso();
  const bool covered = !shown(farmRoot) || shown(pause) || shown(notice) || shown(dailyReward);
  const bool visible = !covered && (isPanelStep(p) || !UIManager::IsUIOpen);
  if (!visible) {
    Hide();
    return;
  }
  if (saved_ != p) Save();  // the step is reached when the player first sees it
  bobClock_ += step.realStep;
  const float bob = static_cast<float>(std::sin(bobClock_ * kBobPerSecond * 2 * 3.14159265358979));
  Show(p == Paso::Parcela ? free : asking, bob);
}

void FirstStepsGuide::Save() {
  PrimerosPasos record;
  record.paso = guia_.paso();
  if (PrimerosPasosRepository::Instance().SavePrimerosPasos(record)) saved_ = record.paso;
}

void FirstStepsGuide::Skip() {
  if (!guia_.Saltar()) return;
  host::log::info("PrimerosPasos: guía saltada.");
  Save();
  Hide();
}

void FirstStepsGuide::Hide() {
  if (GameObject* r = root.get(); r && r->activeSelf()) r->setActive(false);
  if (host::SpriteRenderer* w = worldPointer.get(); w && w->enabled()) w->setEnabled(false);
}

const host::ObjectRef* FirstStepsGuide::ButtonOfStep() const {
  switch (guia_.paso()) {
    case Paso::BotonPlantar: return &plantChoice;
    case Paso::Semilla: return &carrotCard;
    case Paso::Confirmar: return &confirmPlanting;
    default: return nullptr;
  }
}

void FirstStepsGuide::Show(const std::optional<CellPos>& cell, float bob) {
  GameObject* r = root.get();
  if (!r) return;
  if (!r->activeSelf()) r->setActive(true);
  const Paso p = guia_.paso();
  const host::Canvas* canvas = r->getComponent<host::Canvas>();
  const host::Camera* camera = engine().mainCamera();
  const float scale = canvas && canvas->scale() > 0 ? canvas->scale() : 1;
  const host::Vec2 canvasSize = canvas ? canvas->size() : host::Vec2{1280, 720};
  // Screen pixels (y down) to the canvas's units (from its lower-left corner, y up).
  auto toCanvas = [&](host::Vec2 px) { return host::Vec2{px.x / scale, canvasSize.y - px.y / scale}; };

  // Over a plot: the world's pointer, which pans and zooms with the farm.
  std::optional<host::Vec2> target;  // in canvas units, for the line's place
  host::SpriteRenderer* world = worldPointer.get();
  const host::Tilemap* map = plotMap.get();
  const bool onPlot = pointsAtPlot(p) && cell && map && world;
  if (onPlot) {
    const host::Vec3 centre = map->cellCenter(Celdas::AHost(*cell));
    world->object().setPosition(centre + kTipOnPlot - host::Vec3{0, kBobWorld * (bob + 1) / 2, 0});
    if (camera) target = toCanvas(camera->worldToScreen(centre));
  }
  if (world && world->enabled() != onPlot) world->setEnabled(onPlot);

  // Over a button: the canvas's pointer.
  GameObject* hand = screenPointer.get();
  const host::ObjectRef* button = ButtonOfStep();
  const host::RectLayout* buttonRect = button && shown(*button) ? (*button)->rectLayout() : nullptr;
  if (hand) {
    if (hand->activeSelf() != (buttonRect != nullptr)) hand->setActive(buttonRect != nullptr);
    if (buttonRect) {
      const host::RectF px = buttonRect->screenRect();
      const host::Vec2 top = toCanvas({px.x + px.w / 2, px.y});
      // It bobs further into the button, never out of it: a tap at the fingertip is on it.
      const host::Vec2 tip{top.x, top.y - kTipIntoButton * px.h / scale - kBobCanvas * (bob + 1) / 2};
      if (host::RectLayout* h = hand->rectLayout(); h && !(h->anchoredPosition() == tip)) h->setAnchoredPosition(tip);
      target = toCanvas({px.x + px.w / 2, px.y + px.h / 2});
    }
  }

  // The line stands at the foot of the screen, clear of the HUD. When that would cover the
  // panel the pointer is in, or a plot low on the screen, it moves to the middle of the other
  // half, where only the farm lies.
  if (host::RectLayout* b = box ? box->rectLayout() : nullptr) {
    // What to keep clear of, from left to right in canvas units.
    std::optional<std::pair<float, float>> avoid;
    const TileMap_plant_controler* f = farm.get();
    for (const host::ObjectRef* panel : {f ? &f->UIPlantarOFertilizar : nullptr, f ? &f->seleccionadorsemilla : nullptr})
      if (panel && shown(*panel) && (*panel)->rectLayout()) {
        const host::RectF px = (*panel)->rectLayout()->screenRect();
        avoid = std::pair{px.x / scale, (px.x + px.w) / scale};
      }
    if (!avoid && target && target->y < kBoxBottom + kBoxHeight + 120)
      avoid = std::pair{target->x - kPlotHalfWidth, target->x + kPlotHalfWidth};
    host::Vec2 at{0, kBoxBottom};
    host::Vec2 size{kBoxWidth, kBoxHeight};
    if (avoid) {
      // Beside it on the wider side, as close as it goes, inside the screen; narrower and
      // taller when the room there is less than the box's width.
      const float w = canvasSize.x;
      const bool right = w - avoid->second >= avoid->first;
      const float room = (right ? w - avoid->second : avoid->first) - 2 * kBoxGap;
      if (room < kBoxWidth) size = {std::max(room, kNarrowBoxWidth), kNarrowBoxHeight};
      const float half = size.x / 2;
      const float centre = right ? std::min(avoid->second + kBoxGap + half, w - kBoxGap - half)
                                 : std::max(avoid->first - kBoxGap - half, kBoxGap + half);
      at = {centre - w / 2, canvasSize.y / 2 - size.y / 2};
    }
    if (!(b->sizeDelta() == size)) b->setSizeDelta(size);
    if (!(b->anchoredPosition() == at)) b->setAnchoredPosition(at);
    if (host::Label* l = text.get()) {
      const float lineWidth = size.x - kBoxBesideLine;
      if (host::RectLayout* r = l->object().rectLayout(); r && !(r->sizeDelta().x == lineWidth)) {
        r->setSizeDelta({lineWidth, size.y - 12});
      }
      if (shownLine_ != p || shownLineWidth_ != lineWidth) {
        // (Broken with a margin: glyphs drawn larger on a big screen come out a little wider.)
        l->setText(fitLine ? fitLine(Line(p), lineWidth - 40) : std::string(Line(p)));
        shownLine_ = p;
        shownLineWidth_ = lineWidth;
      }
    }
  }
}

FirstStepsGuide& buildFirstStepsGuide(host::Scene& scene, const UiBuilder& ui, const WorldPictures& pictures,
                                      const FirstStepsTargets& t) {
  // The canvas over the farm's screens (it points into them), under the message box.
  host::GameObject& canvasObject = scene.createObject(names::kFirstSteps);
  canvasObject.addComponent<host::Canvas>().sortingOrder = 15;

  host::GameObject& box = ui.group(canvasObject, names::kFirstStepsBox,
                                   Place{{0.5f, 0}, {0.5f, 0}, {0, kBoxBottom}, {kBoxWidth, kBoxHeight}});
  ui.frame(box, "ui_contador", 8).raycastTarget = false;  // the line never takes a tap
  host::Label& line = ui.label(box, names::kFirstStepsText, "", kLineSize,
                               Place{{0, 0}, {0, 0}, {18, 6}, {kLineWidth, kBoxHeight - 12}}, host::TextAlign::Left);
  line.valign = host::TextVAlign::Middle;
  host::ImageWidget& hand =
      ui.picture(canvasObject, names::kFirstStepsPointer, "mano_guia", Place{{0, 0}, {0.5f, 0}, {0, 0}, {48, 60}});

  // The pointer over plots lives in the farm's world, over everything drawn there.
  host::GameObject& worldHand = t.farmRoot.addChild(names::kFirstStepsPlotPointer);
  auto& worldPicture = worldHand.addComponent<host::SpriteRenderer>(pictures.sprite("mano_guia"));
  worldPicture.sortingLayer = kCoinLayer + 1;
  worldPicture.setEnabled(false);
  worldHand.setLocalScale({1.5f, 1.5f});  // as big as a crop: found at a glance at any zoom
  worldHand.setLocalRotation(180);        // pointing up at the crop

  auto& guide = scene.createObject(names::kFirstStepsGuide).addComponent<FirstStepsGuide>();
  host::Handle<FirstStepsGuide> guideRef(guide);
  ui.textButton(box, names::kSkipFirstSteps, "Saltar", Place{{1, 0.5f}, {1, 0.5f}, {-8, 0}, {120, 46}}, [guideRef] {
    if (FirstStepsGuide* g = guideRef.get()) g->Skip();
  }, 20);

  guide.farm = host::Handle<TileMap_plant_controler>(t.farm);
  guide.plotMap = host::Handle<host::Tilemap>(t.plotMap);
  guide.root = canvasObject.ref();
  guide.text = host::Handle<host::Label>(line);
  // A line too long for its room (a larger text size, a narrow box) goes on more lines.
  guide.fitLine = [ui](std::string_view t, float width) { return ui.wrap(t, kLineSize, width); };
  guide.box = box.ref();
  guide.screenPointer = hand.object().ref();
  guide.worldPointer = host::Handle<host::SpriteRenderer>(worldPicture);
  guide.plantChoice = host::ObjectRef(t.plantPanel.findInDescendants(names::kPlantChoice));
  guide.confirmPlanting = host::ObjectRef(t.seedPicker.findInDescendants(names::kConfirmPlanting));
  guide.pause = t.pause.ref();
  guide.notice = t.notice.ref();
  guide.dailyReward = t.dailyReward.ref();
  guide.farmRoot = t.farmRoot.ref();
  guide.waterSign = kWaterSignName;
  guide.harvestSign = kHarvestSignName;
  guide.witheredSign = kWitheredSignName;
  for (const CropContent& crop : cropCatalogue()) {
    if (std::strcmp(crop.button, "BotonZanahoria") != 0) continue;
    guide.carrotId = crop.id;
    guide.carrotCard = host::ObjectRef(t.seedPicker.findInDescendants(crop.button));
  }
  if (!guide.plantChoice || !guide.confirmPlanting || !guide.carrotCard)
    host::log::warning("PrimerosPasos: falta un botón al que apuntar; ese paso se muestra sin mano.");
  canvasObject.setActive(false);
  return guide;
}

}  // namespace layout::farm
