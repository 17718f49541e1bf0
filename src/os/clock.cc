#include "os/clock.h"

#include <ctime>

namespace os {

// A 32-bit time_t ends in January 2038 (the build sets _TIME_BITS=64).
static_assert(sizeof(std::time_t) >= 8, "a 64-bit time_t");

DateTime RealClock::Now() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  DateTime out;
  out.year = local.tm_year + 1900;
  out.month = local.tm_mon + 1;
  out.day = local.tm_mday;
  out.weekday = local.tm_wday;
  out.hour = local.tm_hour;
  out.minute = local.tm_min;
  return out;
}

}  // namespace os
