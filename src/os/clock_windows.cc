#include <windows.h>

#include "os/clock.h"

namespace os {

// The system's local time, in its own time zone rules (not the C library's
// TZ variable, which takes only the old "EST5EDT" form).
DateTime RealClock::Now() const {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  DateTime out;
  out.year = local.wYear;
  out.month = local.wMonth;
  out.day = local.wDay;
  out.weekday = local.wDayOfWeek;
  out.hour = local.wHour;
  out.minute = local.wMinute;
  return out;
}

}  // namespace os
