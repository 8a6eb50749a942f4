#pragma once
// The check of a save that comes from outside the game's own folder before it takes the
// save's place: a file picked for "Importar partida", the save copy inside a recording, the
// previous save being restored. It is the check the save gets at start, but a file that fails
// any part of it is refused whole (the player's own save is mended instead): it must open as a
// store and pass SQLite's quick check, hold nothing the game never creates (StoreSchema.h),
// and every record must keep the record rule (RecordRules.h). The file is only looked at: no
// byte of it changes, and nothing in it runs.
#include <filesystem>
#include <string>

#include "store/RecordRules.h"

namespace store {

/// "" when the file passes, else why not, in Spanish for the player (the details go to the
/// log). With `limits` null the records are not checked (the previous save: the start check
/// that follows a restore mends them as it mends the player's own). `needsPlayer`: a file
/// without a player record is refused too (a file picked to import: any other SQLite file
/// would otherwise open as an empty farm).
std::string CheckOutsideSave(const std::filesystem::path& file, const RecordLimits* limits, bool needsPlayer);

}  // namespace store
