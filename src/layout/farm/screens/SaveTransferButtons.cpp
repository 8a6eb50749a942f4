#include "layout/farm/screens/SaveTransferButtons.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "host/Log.h"
#include "host/engine/Engine.h"
#include "host/platform/SaveTransfer.h"
#include "host/ui/Label.h"
#include "layout/content/RecordLimitsContent.h"
#include "layout/kit/UiBuilder.h"
#include "store/DBConnection.h"
#include "store/SaveFileTransfer.h"

namespace layout::farm {
namespace {

constexpr host::Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0};

void say(const host::Handle<host::Label>& line, const std::string& text) {
  if (host::Label* l = line.get()) l->setText(text);
}

// The picked file's copy goes once it has served, whatever the answer: in the browser it lies
// in memory.
void forget(const std::filesystem::path& file) {
  std::error_code ec;
  if (!file.empty()) std::filesystem::remove(file, ec);
}

void exportSave(host::Engine& engine, host::SaveTransfer& transfer, const host::Handle<host::Label>& line) {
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

void importSave(host::SaveTransfer& transfer, const host::Handle<host::Label>& line) {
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

}  // namespace

void addSaveTransferButtons(host::Engine& engine, host::GameObject& pauseScreen, const UiBuilder& ui) {
  host::SaveTransfer* transfer = engine.platform().saveTransfer();
  if (!transfer) return;
  // At the very bottom: "Guardar grabación" of a recorded game sits just above it.
  host::GameObject& row = ui.group(pauseScreen, names::kSaveTransferRow, Place{kBottom, kBottom, {0, 8}, {620, 104}});
  const host::Handle<host::Label> line(ui.label(row, names::kSaveTransferText, "", 18,
                                                Place{kTop, kTop, {0, 0}, {620, 30}}, host::TextAlign::Center,
                                                true, UiBuilder::kPaper));
  ui.textButton(row, names::kExportButton, "Exportar partida", Place{kBottom, kBottom, {-156, 0}, {290, 60}},
                [&engine, transfer, line] { exportSave(engine, *transfer, line); }, 22);
  ui.textButton(row, names::kImportButton, "Importar partida", Place{kBottom, kBottom, {156, 0}, {290, 60}},
                [transfer, line] { importSave(*transfer, line); }, 22);
}

}  // namespace layout::farm
