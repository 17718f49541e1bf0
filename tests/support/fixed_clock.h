// A fake clock for tests: it always tells the time it was made with.
#pragma once

#include "os/clock.h"

class FixedClock : public Clock {
 public:
  explicit FixedClock(const DateTime& when) : when_(when) {}
  DateTime Now() const override { return when_; }

 private:
  DateTime when_;
};
