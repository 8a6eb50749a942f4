#pragma once
// The local calendar date, with an override so that tests and the headless driver (--date)
// can pretend it is another day.
#include <optional>

#include "host/core/Date.h"

namespace host {

class Calendar {
 public:
  /// Today's local date (the override when one is set).
  Date today() const;
  /// Pretends that today is `date` until cleared; an invalid date is refused (false).
  bool setOverride(const Date& date);
  /// Goes back to the machine's clock.
  void clearOverride() { override_.reset(); }
  /// The override in force, if any.
  const std::optional<Date>& override() const { return override_; }

 private:
  std::optional<Date> override_;
};

}  // namespace host
