#pragma once
// Taking the save out of the game and putting another one in: the steps behind the pause
// screen's "Exportar partida" and "Importar partida" where the platform offers them.
//
// A picked file gets the checks of the save at start-up (OutsideSaveCheck: it opens as a store
// and passes SQLite's quick check, holds nothing the game never creates, every record keeps the
// record rule) and must hold a player: any other SQLite file would otherwise open as an empty
// farm. A file that fails is refused whole and the live save is never touched. Replacing keeps
// the save it replaces beside it.
#include <filesystem>
#include <string>

#include "store/RecordRules.h"

namespace store {

/// The name the exported copy is offered under: "granja-partida-YYYY-MM-DD.db".
std::string ExportFileName(int year, int month, int day);

/// The check a picked file must pass; false with the reason (in Spanish, for the player).
bool CheckSaveFile(const std::filesystem::path& file, const RecordLimits& limits, std::string& problem);

/// Closes the store and puts `file` (checked first) in its place; the save it replaces is
/// kept as "GameData-antes-de-importar.db" beside it (the previous one of that name goes).
/// The log of the replaced save is merged into it first, so nothing of it is lost. False with
/// the reason, and the save untouched, when any step fails.
bool ReplaceSave(const std::filesystem::path& file, const RecordLimits& limits, std::string& problem);

/// "GameData-antes-de-importar.db" in the data folder.
std::filesystem::path ReplacedSavePath();

}  // namespace store
