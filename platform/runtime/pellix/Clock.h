// The source of the current local calendar year, passed to whoever needs it.
#pragma once

#include <cstdint>

namespace pellix {

class Clock {
 public:
  virtual ~Clock() = default;
  // The year of the current local date, 1 to 9999, or 0 when it is unknown.
  virtual std::uint16_t CurrentYear() const = 0;
};

// The machine's local calendar, read afresh at every call.
const Clock& SystemClock();

// A clock that stands still at a chosen year.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(std::uint16_t year) : year_(year) {}
  std::uint16_t CurrentYear() const override { return year_; }
  void SetYear(std::uint16_t year) { year_ = year; }

 private:
  std::uint16_t year_;
};

}  // namespace pellix
