#pragma once
// Taking the save out of the game and putting another one in: the steps behind the pause
// screen's "Exportar partida" and "Importar partida" where the platform offers them.
//
// A picked file gets the checks of the save at start-up (OutsideSaveCheck: it opens as a store
// and passes SQLite's quick check, holds nothing the game never creates, every record keeps the
// record rule) and must hold a player: any other SQLite file would otherwise open as an empty
// farm. A file that fails is refused whole and the live save is never touched. Replacing keeps
// the save it replaces beside it.
#include <cstdint>
#include <filesystem>
#include <string>

#include "store/RecordRules.h"

namespace store {

/// The name the exported copy is offered under: "granja-partida-YYYY-MM-DD.db".
std::string ExportFileName(int year, int month, int day);

/// The largest file an import takes (16 MiB). A farm played for years is a small fraction of
/// it; a larger file is no save of this game, and in the browser every byte of the file would
/// stay in memory, at every start.
inline constexpr std::uintmax_t kMaxSaveFileBytes = std::uintmax_t{16} << 20;

/// Why a file of `bytes` is refused for its size alone, in Spanish ("" when it is not).
std::string SizeProblem(std::uintmax_t bytes);

/// The check a picked file must pass before it may replace the save: its size, then the
/// start-up checks, looking only (OutsideSaveCheck: it opens as a store and passes SQLite's
/// quick check, holds nothing the game never creates, holds a player, every record keeps the
/// record rule). The one place an import is checked: every check the store has for a save
/// file belongs here. False with the reason, in Spanish only (SQLite's own text goes to the
/// log).
bool CheckSaveFile(const std::filesystem::path& file, const RecordLimits& limits, std::string& problem);

/// Closes the store and puts `file` (checked first) in its place; the save it replaces is
/// kept as "GameData-antes-de-importar.db" beside it (the previous one of that name goes).
/// The log of the replaced save is merged into it first, so nothing of it is lost. False with
/// the reason, and the save untouched, when any step fails.
bool ReplaceSave(const std::filesystem::path& file, const RecordLimits& limits, std::string& problem);

/// "GameData-antes-de-importar.db" in the data folder.
std::filesystem::path ReplacedSavePath();

}  // namespace store
