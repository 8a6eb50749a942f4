#include "layout/farm/screens/SaveTransferButtons.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

#include "host/Log.h"
#include "host/engine/Engine.h"
#include "host/platform/SaveTransfer.h"
#include "host/scene/Component.h"
#include "host/scene/GameObject.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "layout/content/RecordLimitsContent.h"
#include "layout/farm/FarmNames.h"
#include "layout/farm/screens/RecordingSaveButton.h"
#include "layout/kit/FitInCanvas.h"
#include "layout/kit/UiBuilder.h"
#include "store/DBConnection.h"
#include "store/SaveFileTransfer.h"

namespace layout::farm {
namespace {

constexpr host::Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0};

// The row's answer line, and how its texts are broken to the panel's inside: an answer names a
// file or a reason, which may be longer than one line.
struct AnswerLine {
  host::Handle<host::Label> label;
  std::function<std::string(std::string_view)> fit;
};

void say(const AnswerLine& line, const std::string& text) {
  if (host::Label* l = line.label.get()) l->setText(text.empty() || !line.fit ? text : line.fit(text));
}

// The picked file's copy goes once it has served, whatever the answer: in the browser it lies
// in memory.
void forget(const std::filesystem::path& file) {
  std::error_code ec;
  if (!file.empty()) std::filesystem::remove(file, ec);
}

void exportSave(host::Engine& engine, host::SaveTransfer& transfer, const AnswerLine& line) {
  const host::Date today = engine.calendar().today();
  const std::string name = store::ExportFileName(today.year, today.month, today.day);
  const std::filesystem::path copy = std::filesystem::temp_directory_path() / name;
  forget(copy);
  std::string problem;
  if (!DBConnection::CopyStoreTo(copy, problem)) {
    host::log::error("No se pudo exportar la partida: " + problem);
    say(line, "No se pudo exportar la partida.");
    forget(copy);
    return;
  }
  say(line, transfer.offerDownload(copy, name) ? "Partida exportada: " + name
                                               : std::string("No se pudo descargar la partida."));
  forget(copy);  // the download holds its own bytes
}

void importSave(host::SaveTransfer& transfer, const AnswerLine& line) {
  say(line, "");  // the last answer goes when a new question is asked
  transfer.pickFile(store::kMaxSaveFileBytes, [&transfer, line](const host::SaveTransfer::PickedFile& picked) {
    // Too large to be a save: the platform did not even read it.
    std::string problem = store::SizeProblem(picked.bytes);
    if (problem.empty() && picked.file.empty()) problem = "no se pudo leer";
    if (problem.empty()) store::CheckSaveFile(picked.file, recordLimits(), problem);
    if (!problem.empty()) {
      host::log::warning("Archivo de partida rechazado (" + picked.file.string() + "): " + problem);
      say(line, "Ese archivo no sirve: " + problem + ".");
      forget(picked.file);
      return;
    }
    transfer.confirm("La partida del archivo sustituirá a la de ahora, que se guarda aparte.",
                     [&transfer, line, file = picked.file](bool yes) {
                       std::string why;
                       if (!yes) {
                         say(line, "No se ha importado nada.");
                       } else if (!store::ReplaceSave(file, recordLimits(), why)) {
                         host::log::error("No se pudo importar la partida: " + why);
                         say(line, "No se pudo importar la partida: " + why + ".");
                       } else {
                         forget(file);
                         transfer.restart();
                         return;
                       }
                       forget(file);
                     });
  });
}

// Where the browser may clear the save by itself, the line under the buttons says so and how to
// keep it, whenever it has no answer of a button to show.
class SaveKeepingNote : public host::Component {
 public:
  const host::SaveTransfer* transfer = nullptr;
  host::Handle<host::Label> answer, note;
  std::string wrapped;  ///< the note, broken into the row's lines

 protected:
  void onFrame(const host::FrameStep&) override {
    const host::Label* said = answer.get();
    const bool tell = transfer && transfer->storageMayBeCleared() && (!said || said->text().empty());
    if (host::Label* n = note.get(); n && (n->text().empty() == tell)) n->setText(tell ? wrapped : "");
  }
};

constexpr float kLineSize = 22, kLineWidth = 470;
// What the row adds below "Continuar": the buttons and three lines for what they say.
constexpr float kRowHeight = 150, kPanelGrowth = 104, kPanelWidth = 520;
// The note's lines keep clear of the panel's wooden frame (24 units each side), also on a small
// phone at the large text size, where the text is drawn larger than the shrunk panel.
constexpr float kNoteWidth = kPanelWidth - 2 * 24 - 48;
// The hint bar at the screen's foot, in canvas units.
constexpr float kHintBarBand = 72;
// "Guardar grabación" and its line in the column beside the panel: the line has room for two
// lines of its text at the column's width.
constexpr float kRecordingLineHeight = 60, kColumnTextSize = 22;

// A recorded game's "Guardar grabación" stands under the panel, where the grown panel now
// reaches: it goes to the column beside the panel, with its line under it.
void moveRecordingButtonBesidePanel(host::GameObject& pauseScreen, host::GameObject& extras) {
  host::GameObject* button = pauseScreen.findInDescendants(kSaveRecordingButton);
  host::GameObject* line = pauseScreen.findInDescendants(kRecordingSavedText);
  if (!button || !line) return;
  button->setParent(&extras, false);
  host::RectLayout& box = *button->rectLayout();
  const float narrower = box.sizeDelta().x - kRecordingColumnWidth;
  box.place({0.5f, 1}, {0.5f, 1}, {0, 0}, {kRecordingColumnWidth, box.sizeDelta().y});
  // Its text keeps its margins inside the narrower face, at the size of the column's others.
  if (host::GameObject* text = button->findInDescendants(std::string("Texto") + kSaveRecordingButton)) {
    host::RectLayout& t = *text->rectLayout();
    t.setSizeDelta(t.sizeDelta() - host::Vec2{narrower, 0});
    if (auto* face = text->getComponent<host::Label>()) face->fontSize = UiBuilder::readableSize(kColumnTextSize);
  }
  line->setParent(&extras, false);
  line->rectLayout()->place({0.5f, 1}, {0.5f, 1}, {0, 0}, {kRecordingColumnWidth, kRecordingLineHeight});
}

}  // namespace

void addSaveTransferButtons(host::Engine& engine, host::GameObject& pauseScreen, const UiBuilder& ui) {
  host::SaveTransfer* transfer = engine.platform().saveTransfer();
  if (!transfer) return;
  host::GameObject* panel = pauseScreen.findInDescendants(names::kPausePanel);
  host::GameObject* resume = pauseScreen.findInDescendants(names::kResumeButton);
  host::GameObject* back = pauseScreen.findInDescendants(names::kPauseBackButton);
  host::GameObject* extras = pauseScreen.findInDescendants(names::kPauseExtraButtons);
  if (!panel || !resume || !back || !extras) return;
  // Inside the panel, below "Continuar": the panel grows downwards (its top stays under the
  // counters) and wider, "Continuar" stays where it is on screen, and "Cerrar el selector",
  // whose place the row takes, heads the column of extra buttons beside the panel.
  host::RectLayout& box = *panel->rectLayout();
  box.setSizeDelta({kPanelWidth, box.sizeDelta().y + kPanelGrowth});
  box.setAnchoredPosition(box.anchoredPosition() - host::Vec2{0, kPanelGrowth / 2});
  // Grown, it would reach the hint bar at a larger text size: there it is drawn smaller.
  if (auto* fit = panel->getComponent<FitInCanvas>()) fit->bottomReserve = kHintBarBand;
  host::RectLayout& resumeBox = *resume->rectLayout();
  resumeBox.setAnchoredPosition(resumeBox.anchoredPosition() + host::Vec2{0, kPanelGrowth});
  back->setParent(extras, false);
  back->rectLayout()->place({0.5f, 1}, {0.5f, 1}, {0, 0}, {264, 60});
  if (extras->childCount() > 1) back->setSiblingIndex(0);
  moveRecordingButtonBesidePanel(pauseScreen, *extras);

  host::GameObject& row =
      ui.group(*panel, names::kSaveTransferRow, Place{kBottom, kBottom, {0, 22}, {kLineWidth, kRowHeight}});
  // The lines stand a little above the row's foot: the panel's frame is just below it.
  const Place lines{kBottom, kBottom, {0, 4}, {kLineWidth, kRowHeight - 68}};
  host::Label& said = ui.label(row, names::kSaveTransferText, "", kLineSize, lines, host::TextAlign::Center, true);
  host::Label& note = ui.label(row, names::kSaveKeepingText, "", kLineSize, lines, host::TextAlign::Center, true);
  const AnswerLine line{host::Handle<host::Label>(said),
                        [ui](std::string_view text) { return ui.wrap(text, kLineSize, kNoteWidth, true); }};
  ui.textButton(
      row, names::kExportButton, "Exportar partida", Place{kTop, kTop, {-119, 0}, {232, 56}},
      [&engine, transfer, line] { exportSave(engine, *transfer, line); }, 22);
  ui.textButton(
      row, names::kImportButton, "Importar partida", Place{kTop, kTop, {119, 0}, {232, 56}},
      [transfer, line] { importSave(*transfer, line); }, 22);
  auto& keeping = row.addComponent<SaveKeepingNote>();
  keeping.transfer = transfer;
  keeping.answer = line.label;
  keeping.note = host::Handle<host::Label>(note);
  keeping.wrapped = ui.wrap(kSaveKeepingNote, kLineSize, kNoteWidth, true);
}

}  // namespace layout::farm
