// The local date and time as the time-stamp code and the crash log read it.
#pragma once

namespace qx {

struct LocalTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

LocalTime localNow();

}  // namespace qx
