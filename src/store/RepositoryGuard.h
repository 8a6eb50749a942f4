#pragma once
// The failure guard every repository operation runs its work under: a store failure writes the
// operation's own error line ("Error al ...: ") followed by the failure's message, any other
// failure writes "Error inesperado: " and its message, and nothing escapes.
//
// A failure absorbed here inside a player action undoes the whole action (store::SaveScope):
// the caller goes on with a neutral result and cannot tell, so the action would otherwise be
// saved and kept without that step. The Try... lookups are the exception: their caller is told
// (ReadResult::Failed) and decides itself.
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "host/Log.h"
#include "store/ReadResult.h"
#include "store/SaveScope.h"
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

template <class Result>
inline constexpr bool kCallerIsTold = false;
template <class Record>
inline constexpr bool kCallerIsTold<ReadResult<Record>> = true;

/// A failure the caller cannot see undoes the open action.
template <class Result>
void StepFailedUnlessTold(int sqliteCode) noexcept {
  if constexpr (!kCallerIsTold<Result>) SaveScope::StepFailed(sqliteCode);
}

/// The record of a lookup whose caller only hears "record or none" (GetPlayer, GetParcela, ...):
/// a failed read is then a failure the caller cannot see, and undoes the open action.
template <class Record>
std::optional<Record> RecordOrNone(ReadResult<Record> read) noexcept {
  if (read.failed()) SaveScope::StepFailed(0);
  return std::move(read.record);
}

/// Runs `work` and returns its result, or `neutral` after a failure. `storeErrorLine` is the
/// operation's own line for store failures; an operation with none (it reaches the store only
/// through other operations) passes an empty view and writes "Error inesperado: " for all.
template <class Result, class Work>
Result Guarded(std::string_view storeErrorLine, Result neutral, Work&& work) noexcept {
  try {
    return std::forward<Work>(work)();
  } catch (const StoreException& e) {
    WriteErrorLine(storeErrorLine.empty() ? kUnexpectedErrorLine : storeErrorLine, e.what());
    StepFailedUnlessTold<Result>(e.sqliteCode());
  } catch (const std::exception& e) {
    WriteErrorLine(kUnexpectedErrorLine, e.what());
    StepFailedUnlessTold<Result>(0);
  } catch (...) {
    WriteErrorLine(kUnexpectedErrorLine, "fallo desconocido");
    StepFailedUnlessTold<Result>(0);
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
