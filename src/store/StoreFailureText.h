#pragma once
// What a store failure means for the player, in Spanish, from SQLite's result code. SQLite's
// own (English) message goes to the log; the player reads the cause in words of the game.
#include <string>

namespace store {

/// The cause of a failure, e.g. "el disco está lleno" or "la partida está abierta en otra copia
/// del juego"; a general text for a code without a cause of its own (0 included).
std::string FailureCause(int sqliteCode);

/// True for failures that come from the file or the disk (full, I/O, read-only, locked,
/// cannot open, damaged), as opposed to a fault of one record.
bool IsFileFailure(int sqliteCode);

}  // namespace store
