// A fake clock for tests: it always tells the time it was made with.
#pragma once

#include "os/clock.h"

namespace support {

class FixedClock : public os::Clock {
 public:
  explicit FixedClock(const os::DateTime& when) : when_(when) {}
  os::DateTime Now() const override { return when_; }

 private:
  os::DateTime when_;
};

}  // namespace support
