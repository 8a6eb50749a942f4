/*
 * Turns SQLite result codes and system errors into short Spanish clauses for the player. The three
 * SQLite texts switch on the low byte, which holds the primary result code, and differ in whose
 * trouble they describe: the save itself, a file picked for import, or the target of a copy. A
 * code without a case of its own gets a general text, so the result is never empty. IsFileFailure
 * sorts the same codes into file trouble and the rest.
 */
#include "store/StoreFailureText.h"

#include <sqlite3.h>

namespace store {

std::string FailureCause(int sqliteCode) {
  // This extended code must be compared whole and first: it is 1032, and 1032 & 0xff is 8, plain
  // SQLITE_READONLY, whose text would send the player looking at permissions.
  if (sqliteCode == SQLITE_READONLY_DBMOVED) return "la carpeta de la partida ya no está (se borró o se movió)";
  switch (sqliteCode & 0xff) {
    case SQLITE_FULL:
      return "el disco está lleno";
    case SQLITE_IOERR:
      return "el disco no deja leer o escribir el archivo de la partida";
    case SQLITE_READONLY:
      return "la carpeta o el archivo de la partida es de solo lectura";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "la partida está abierta en otra copia del juego";
    case SQLITE_CANTOPEN:
      return "no se puede abrir el archivo de la partida (falta permiso, o hay una carpeta con su nombre)";
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return "no hay permiso para usar el archivo de la partida";
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return "el archivo de la partida está dañado";
    case SQLITE_NOMEM:
      return "no queda memoria libre";
    default:
      return "la base de datos de la partida no responde";
  }
}

std::string PickedFileCause(int sqliteCode) {
  switch (sqliteCode & 0xff) {
    case SQLITE_NOTADB: return "no es un archivo de partida";
    case SQLITE_CORRUPT: return "está dañado o cortado";
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH: return "no se puede abrir";
    case SQLITE_IOERR: return "no se puede leer entero";
    case SQLITE_FULL: return "no cabe: el disco está lleno";
    case SQLITE_NOMEM: return "no queda memoria libre para leerlo";
    default: return "no se puede leer como partida";
  }
}

// Codes without a case here, such as SQLITE_BUSY or SQLITE_NOMEM, read as they do for the save
// itself.
std::string CopyTargetCause(int sqliteCode) {
  switch (sqliteCode & 0xff) {
    case SQLITE_FULL: return "el disco está lleno";
    case SQLITE_IOERR: return "el disco no deja escribir";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return "no hay permiso para escribir allí";
    case SQLITE_CANTOPEN:
      return "no se puede crear un archivo allí (falta permiso, el nombre es demasiado largo o hay una carpeta con ese "
             "nombre)";
    default: return FailureCause(sqliteCode);
  }
}

std::string FileSystemCause(const std::error_code& error) {
  // The std::errc values are portable conditions, so each comparison also matches the platform
  // error codes that map to them.
  if (error == std::errc::no_space_on_device || error == std::errc::file_too_large) return "el disco está lleno";
  if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
      error == std::errc::read_only_file_system)
    return "no hay permiso para escribir en la carpeta del juego";
  if (error == std::errc::no_such_file_or_directory) return "el archivo o la carpeta ya no está";
  if (error == std::errc::is_a_directory || error == std::errc::directory_not_empty)
    return "hay una carpeta con su nombre";
  return "el sistema no dejó hacerlo";
}

bool IsFileFailure(int sqliteCode) {
  switch (sqliteCode & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return true;
    // SQLITE_NOMEM and 0 end here: FailureCause has a text for them, but neither points at the
    // file.
    default:
      return false;
  }
}

}  // namespace store
