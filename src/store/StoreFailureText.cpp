#include "store/StoreFailureText.h"

#include <sqlite3.h>

namespace store {

std::string FailureCause(int sqliteCode) {
  if (sqliteCode == SQLITE_READONLY_DBMOVED)
    return "la carpeta de la partida ya no está donde estaba (se borró o se movió mientras jugabas)";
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
    default:
      return false;
  }
}

}  // namespace store
