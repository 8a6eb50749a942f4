#include "layout/farm/saves/RestoreSaveLayout.h"

#include <filesystem>
#include <string>
#include <system_error>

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
#include "store/SaveFileTransfer.h"

namespace layout::farm {

namespace {

constexpr float kTextSize = 21, kTextWidth = 640;

// One save kept aside that the pause screen can go back to: the objects' names, the texts and
// where the save lies.
struct RestoreChoice {
  const char* button;
  const char* canvas;
  const char* confirm;
  const char* text;
  const char* yes;
  const char* no;
  const char* label;  ///< the button's
  const char* title;  ///< the box's
  const char* question;
  std::filesystem::path (*file)();
  bool (*available)();  ///< whether there is such a save to go back to (or one on its way)
};

const RestoreChoice kChoices[] = {
    {names::kRestoreButton, names::kRestoreCanvas, names::kRestoreConfirm, names::kRestoreText, names::kRestoreYes,
     names::kRestoreNo, "Partida anterior", "Partida anterior",
     "¿Volver a la partida tal como estaba al empezar esta sesión? Lo jugado desde entonces no "
     "se pierde: la partida de ahora se guarda aparte, en la carpeta del juego.",
     store::PreviousSave::File, store::PreviousSave::Exists},
    // Kept by an import ("Importar partida", in the browser): the farm it replaced.
    {names::kRestoreImportButton, names::kRestoreImportCanvas, names::kRestoreImportConfirm, names::kRestoreImportText,
     names::kRestoreImportYes, names::kRestoreImportNo, "Antes de importar", "Partida antes de importar",
     "¿Volver a la partida que tenías antes de importar un archivo? La partida de ahora no se "
     "pierde: se guarda aparte, en la carpeta del juego.",
     store::ReplacedSavePath,
     [] {
       std::error_code ec;
       return std::filesystem::is_regular_file(store::ReplacedSavePath(), ec);
     }},
};

void buildRestoreChoice(const RestoreChoice& choice, host::Scene& scene, const UiBuilder& ui,
                        host::GameObject& pauseButtons, host::Date today, const std::function<void()>& reopenFarm) {
  host::GameObject& canvas = scene.createObject(choice.canvas);
  canvas.addComponent<host::Canvas>().sortingOrder = 12;  // over the pause screen
  host::GameObject& box = ui.group(canvas, choice.confirm, Place{{0, 0}, {0, 0}, {0, 0}, {0, 0}});
  box.rectLayout()->fillParent();
  host::GameObject& panel = ui.panel(box, std::string("Panel") + choice.confirm, at({0.5f, 0.5f}, {0, 0}, {720, 400}));
  ui.label(panel, std::string("Titulo") + choice.confirm, choice.title, 32, at({0.5f, 1}, {0, -48}, {640, 44}));
  const std::string question = choice.question;
  host::Label& text = ui.label(panel, choice.text, ui.wrap(question, kTextSize, kTextWidth, true), kTextSize,
                               at({0.5f, 0.5f}, {0, 18}, {kTextWidth, 200}), host::TextAlign::Center, true);
  text.valign = host::TextVAlign::Middle;
  box.setActive(false);

  const host::ObjectRef boxRef = box.ref();
  const host::Handle<host::Label> textRef(text);
  const auto file = choice.file;
  ui.textButton(
      panel, choice.yes, "Sí, volver", Place{{0.5f, 0}, {0.5f, 0}, {-140, 30}, {240, 64}},
      [ui, textRef, today, reopenFarm, file] {
        // The store is closed first: its log goes into the save that is kept aside.
        DBConnection::CloseStore();
        std::filesystem::path aside;
        if (const std::string problem = store::PreviousSave::RestoreFrom(file(), today, aside); !problem.empty()) {
          if (host::Label* l = textRef.get())
            l->setText(
                ui.wrap("No se pudo volver a la partida anterior: " + problem + ". Tu partida sigue como estaba.",
                        kTextSize, kTextWidth, true));
          return;
        }
        reopenFarm();
      });
  ui.textButton(panel, choice.no, "Cancelar", Place{{0.5f, 0}, {0.5f, 0}, {140, 30}, {240, 64}}, [boxRef] {
    if (host::GameObject* b = boxRef.get()) b->setActive(false);
  });

  host::Button& open = ui.textButton(
      pauseButtons, choice.button, choice.label, at({0.5f, 1}, {0, 0}, {264, 60}),
      [boxRef, textRef, ui, question] {
        if (host::Label* l = textRef.get()) l->setText(ui.wrap(question, kTextSize, kTextWidth, true));
        if (host::GameObject* b = boxRef.get()) b->setActive(true);
      },
      22);
  // Only when there is such a save to go back to. The start's previous save counts while the
  // store's worker still copies it: going back waits for the copy.
  open.object().setActive(choice.available());
}

}  // namespace

void buildRestoreSave(host::Scene& scene, const UiBuilder& ui, host::GameObject& pauseButtons, host::Date today,
                      std::function<void()> reopenFarm) {
  for (const RestoreChoice& choice : kChoices) buildRestoreChoice(choice, scene, ui, pauseButtons, today, reopenFarm);
}

}  // namespace layout::farm
