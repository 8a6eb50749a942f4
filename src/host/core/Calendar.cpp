/*
 * Gives today's date from the override if set, else from the local clock.
 */
#include "host/core/Calendar.h"

#include <ctime>

namespace host {

Date Calendar::today() const {
  if (override_) return *override_;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0.
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

bool Calendar::setOverride(const Date& date) {
  if (!date.valid()) return false;
  override_ = date;
  return true;
}

}  // namespace host
