#pragma once
// The failure guard every repository operation runs its work under: a store failure writes the
// operation's own error line ("Error al ...: ") followed by the failure's message, any other
// failure writes "Error inesperado: " and its message, and nothing escapes.
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "host/Log.h"
#include "store/StoreException.h"

namespace store {

/// Writes one error line without ever throwing (a failing log must not break the guard).
inline void WriteErrorLine(std::string_view start, std::string_view message) noexcept {
  try {
    std::string line;
    line.reserve(start.size() + message.size());
    line.append(start).append(message);
    host::log::error(line);
  } catch (...) {
  }
}

/// The "Error inesperado: " line every repository writes for a failure that is not the store's.
inline constexpr std::string_view kUnexpectedErrorLine = "Error inesperado: ";

/// Runs `work` and returns its result, or `neutral` after a failure. `storeErrorLine` is the
/// operation's own line for store failures; an operation with none (it reaches the store only
/// through other operations) passes an empty view and writes "Error inesperado: " for all.
template <class Result, class Work>
Result Guarded(std::string_view storeErrorLine, Result neutral, Work&& work) noexcept {
  try {
    return std::forward<Work>(work)();
  } catch (const StoreException& e) {
    WriteErrorLine(storeErrorLine.empty() ? kUnexpectedErrorLine : storeErrorLine, e.what());
  } catch (const std::exception& e) {
    WriteErrorLine(kUnexpectedErrorLine, e.what());
  } catch (...) {
    WriteErrorLine(kUnexpectedErrorLine, "fallo desconocido");
  }
  return neutral;
}

/// Guarded for operations that yield nothing.
template <class Work>
void Guarded(std::string_view storeErrorLine, Work&& work) noexcept {
  Guarded(storeErrorLine, 0, [&] {
    std::forward<Work>(work)();
    return 0;
  });
}

}  // namespace store
