#include "layout/farm/saves/RestoreSaveLayout.h"

#include "host/Log.h"
#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "layout/farm/saves/SaveNames.h"
#include "layout/kit/UiBuilder.h"
#include "store/DBConnection.h"
#include "store/PreviousSave.h"

namespace layout::farm {

namespace {

constexpr float kTextSize = 21, kTextWidth = 640;
constexpr const char* kQuestion =
    "¿Volver a la partida tal como estaba al empezar esta sesión? Lo jugado desde entonces no "
    "se pierde: la partida de ahora se guarda aparte, en la carpeta del juego.";

}  // namespace

void buildRestoreSave(host::Scene& scene, const UiBuilder& ui, host::GameObject& pauseButtons,
                      host::Date today, std::function<void()> reopenFarm) {
  host::GameObject& canvas = scene.createObject(names::kRestoreCanvas);
  canvas.addComponent<host::Canvas>().sortingOrder = 12;  // over the pause screen
  host::GameObject& box = ui.group(canvas, names::kRestoreConfirm, Place{{0, 0}, {0, 0}, {0, 0}, {0, 0}});
  box.rectLayout()->fillParent();
  host::GameObject& panel = ui.panel(box, "PanelConfirmarRestaurar", at({0.5f, 0.5f}, {0, 0}, {720, 400}));
  ui.label(panel, "TituloConfirmarRestaurar", "Partida anterior", 32, at({0.5f, 1}, {0, -48}, {640, 44}));
  host::Label& text = ui.label(panel, names::kRestoreText, ui.wrap(kQuestion, kTextSize, kTextWidth, true), kTextSize,
                               at({0.5f, 0.5f}, {0, 18}, {kTextWidth, 200}), host::TextAlign::Center, true);
  text.valign = host::TextVAlign::Middle;
  box.setActive(false);

  const host::ObjectRef boxRef = box.ref();
  const host::Handle<host::Label> textRef(text);
  ui.textButton(panel, names::kRestoreYes, "Sí, volver", Place{{0.5f, 0}, {0.5f, 0}, {-140, 30}, {240, 64}},
                [ui, textRef, today, reopenFarm] {
                  // The store is closed first: its log goes into the save that is kept aside.
                  DBConnection::CloseStore();
                  std::filesystem::path aside;
                  if (const std::string problem = store::PreviousSave::Restore(today, aside); !problem.empty()) {
                    if (host::Label* l = textRef.get())
                      l->setText(ui.wrap("No se pudo volver a la partida anterior: " + problem + ". Tu partida sigue como estaba.",
                                         kTextSize, kTextWidth, true));
                    return;
                  }
                  reopenFarm();
                });
  ui.textButton(panel, names::kRestoreNo, "Cancelar", Place{{0.5f, 0}, {0.5f, 0}, {140, 30}, {240, 64}}, [boxRef] {
    if (host::GameObject* b = boxRef.get()) b->setActive(false);
  });

  host::Button& open = ui.textButton(pauseButtons, names::kRestoreButton, "Partida anterior",
                                     at({0.5f, 1}, {0, 0}, {280, 60}), [boxRef, textRef, ui] {
                                       if (host::Label* l = textRef.get()) l->setText(ui.wrap(kQuestion, kTextSize, kTextWidth, true));
                                       if (host::GameObject* b = boxRef.get()) b->setActive(true);
                                     }, 22);
  // Only when there is a previous save to go back to.
  open.object().setActive(store::PreviousSave::Exists());
}

}  // namespace layout::farm
