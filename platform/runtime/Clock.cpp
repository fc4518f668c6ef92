// The source of the current local calendar year, passed to whoever needs it.
#include "pellix/Clock.h"

#include <ctime>

namespace pellix {
namespace {

class LocalCalendar final : public Clock {
 public:
  std::uint16_t CurrentYear() const override {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr) return 0;
    const long year = 1900L + local.tm_year;
    // A year the calendar cannot hold is as good as unknown.
    return year >= 1 && year <= 9999 ? static_cast<std::uint16_t>(year) : 0;
  }
};

// Constant-initialised, so it exists before any code that could ask for it.
constinit const LocalCalendar kLocalCalendar;

}  // namespace

const Clock& SystemClock() { return kLocalCalendar; }

}  // namespace pellix
