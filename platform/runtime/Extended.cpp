// Reading a decimal text to the nearest extended, whatever the machine's
// long double is.
#include "pellix/Extended.h"

#include <fenv.h>
#include <locale.h>

#include <bit>
#include <cmath>
#include <ostream>

#include "platform/runtime/DecimalReading.h"
#include <pellix/Uint128.h>

namespace pellix {

#if PELLIX_EXTENDED_IS_SOFT
std::ostream& operator<<(std::ostream& out, SoftExtended x) {
  return out << static_cast<long double>(x);
}
#endif

#if LDBL_MANT_DIG < 64
// No long double holds the 64 bits, so no C library call rounds to them.
Extended StringToExtended(const char* text, char** end) { return ReadDecimalExactly(text, end); }
#else
namespace {

// The C locale on its own, so that reading never depends on the process's
// locale, which a toolkit is free to change.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
  return c;
}

}  // namespace

#if LDBL_MANT_DIG == 113
Extended StringToExtended(const char* text, char** end) {
  // Rounded twice, to 113 bits and then to 64, a text could land on a
  // tie that the exact value is not. Read toward zero and made odd when
  // inexact, the 113-bit value keeps where the exact one lies between
  // the 64-bit neighbours, so that the one rounding to 64 bits is exact.
  const int mode = fegetround();
  fesetround(FE_TOWARDZERO);
  long double truncated = strtold_l(text, end, CLocale());
  fesetround(std::signbit(truncated) ? FE_DOWNWARD : FE_UPWARD);
  const long double away = strtold_l(text, nullptr, CLocale());
  fesetround(mode);
  if (away != truncated && std::isfinite(truncated)) {
    truncated = std::bit_cast<long double>(std::bit_cast<Uint128>(truncated) | 1);
  }
  return truncated;
}
#else
Extended StringToExtended(const char* text, char** end) { return strtold_l(text, end, CLocale()); }
#endif
#endif

}  // namespace pellix
