/*
 * Splits one reading of the system clock into local calendar fields and its millisecond part.
 */
#include "app/Clock.h"

#include <chrono>
#include <ctime>

namespace qx {

LocalTime localNow() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm tm{};
  // Writes into the local tm instead of a shared static buffer.
  localtime_r(&t, &tm);
  LocalTime l;
  // tm counts years from 1900 and months from 0.
  l.year = tm.tm_year + 1900;
  l.month = tm.tm_mon + 1;
  l.day = tm.tm_mday;
  l.hour = tm.tm_hour;
  l.minute = tm.tm_min;
  l.second = tm.tm_sec;
  // Taken from the same reading as the seconds, so both describe one instant.
  l.millisecond = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  return l;
}

}  // namespace qx
