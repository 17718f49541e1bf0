// The local date and time. The real clock goes through the C library, so
// whole-program tests can fix it with faketime.
#pragma once

namespace os {

struct DateTime {
  int year = 1995;  // four digits
  int month = 1;    // 1 to 12
  int day = 1;      // 1 to 31
  int weekday = 0;  // 0 = Sunday
  int hour = 0;     // 0 to 23
  int minute = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() const = 0;
};

class RealClock : public Clock {
 public:
  DateTime Now() const override;
};

}  // namespace os
