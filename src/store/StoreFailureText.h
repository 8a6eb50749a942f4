#pragma once
// What a store failure means for the player, in Spanish, from SQLite's result code. SQLite's
// own (English) message goes to the log; the player reads the cause in words of the game.
#include <string>
#include <system_error>

namespace store {

/// The cause of a failure, e.g. "el disco está lleno" or "la partida está abierta en otra copia
/// del juego"; a general text for a code without a cause of its own (0 included).
std::string FailureCause(int sqliteCode);

/// The same for a file the player picked to import, which may be any file at all: what is wrong
/// with it, e.g. "no es un archivo de partida" ("file is not a database", for SQLite).
std::string PickedFileCause(int sqliteCode);

/// Why a copy of the save could not be written where it was asked for (an export): "el disco
/// está lleno", "no se puede crear un archivo allí" ...
std::string CopyTargetCause(int sqliteCode);

/// What a failed file step (a copy, a rename) means, in Spanish, from the system's error: "el
/// disco está lleno", "no hay permiso" ...; the system's own (English) text goes to the log.
std::string FileSystemCause(const std::error_code& error);

/// True for failures that come from the file or the disk (full, I/O, read-only, locked,
/// cannot open, damaged), as opposed to a fault of one record.
bool IsFileFailure(int sqliteCode);

}  // namespace store
