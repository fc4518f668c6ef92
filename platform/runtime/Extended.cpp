// Reading a decimal text to the nearest extended, whatever the machine's
// long double is.
#include "platform/runtime/Extended.h"

#include <fenv.h>
#include <locale.h>

#include <bit>
#include <cmath>
#include <ostream>

#include "platform/runtime/Uint128.h"

namespace pellix {
namespace {

// The C locale on its own, so that reading never depends on the process's
// locale, which a toolkit is free to change.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
  return c;
}

}  // namespace

#if PELLIX_EXTENDED_IS_SOFT
static_assert(LDBL_MANT_DIG == 64 || LDBL_MANT_DIG == 113,
              "decimal texts are read exactly only through a long double of the x87 format or "
              "binary128");

std::ostream& operator<<(std::ostream& out, SoftExtended x) {
  return out << static_cast<long double>(x);
}

Extended StringToExtended(const char* text, char** end) {
  if constexpr (LDBL_MANT_DIG == 64) {
    return strtold_l(text, end, CLocale());
  } else {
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
}
#else
Extended StringToExtended(const char* text, char** end) { return strtold_l(text, end, CLocale()); }
#endif

}  // namespace pellix
