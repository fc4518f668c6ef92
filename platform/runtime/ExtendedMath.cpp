// Rounding, logarithm and exponential of extended reals, with faults raised as errors.
#include "platform/runtime/ExtendedMath.h"

#include <cfloat>
#include <cmath>

#include <pellix/Errors.h>

#if LDBL_MANT_DIG < 64
#include <mpfr.h>
#endif

namespace pellix {

std::int32_t RoundToInt32(Extended x) {
  const Extended r = RoundToIntegral(x);
  // Written so that NaN fails the test too.
  if (!(r >= -2147483648.0L && r <= 2147483647.0L)) throw EInvalidOp();
  return static_cast<std::int32_t>(r);
}

namespace {

#if LDBL_MANT_DIG < 64
// A long double narrower than the extended has no function of the C
// library precise enough: MPFR's, correctly rounded to 64 bits in the
// extended's range with its subnormals.
Extended Through(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), Extended x) {
  const mpfr_exp_t emin = mpfr_get_emin();
  const mpfr_exp_t emax = mpfr_get_emax();
  // MPFR's significands lie in [1/2, 1): 2^-16445 is 1/2 × 2^-16444.
  mpfr_set_emin(-16444);
  mpfr_set_emax(16384);
  mpfr_t v;
  mpfr_init2(v, 64);
  Extended y;
  if (IsInfinite(x)) {
    mpfr_set_inf(v, x < 0 ? -1 : 1);
  } else {
    const std::uint64_t mantissa = x.Mantissa();
    const int biased = x.Biased();
    mpfr_set_uj_2exp(v, mantissa, (biased == 0 ? 1 : biased) - Extended::kBias - 63, MPFR_RNDN);
    if (x.Negative()) mpfr_neg(v, v, MPFR_RNDN);
  }
  int inexact = f(v, v, MPFR_RNDN);
  inexact = mpfr_check_range(v, inexact, MPFR_RNDN);
  mpfr_subnormalize(v, inexact, MPFR_RNDN);
  if (mpfr_inf_p(v)) {
    y = std::numeric_limits<Extended>::infinity();
    if (mpfr_sgn(v) < 0) y = -y;
  } else if (mpfr_zero_p(v)) {
    y = 0;
  } else {
    const bool negative = mpfr_sgn(v) < 0;
    const mpfr_exp_t exponent = mpfr_get_exp(v);
    mpfr_abs(v, v, MPFR_RNDN);
    mpfr_mul_2si(v, v, 64 - exponent, MPFR_RNDN);
    y = Extended::Nearest(negative, mpfr_get_uj(v, MPFR_RNDN), static_cast<int>(exponent) - 64,
                          false);
  }
  mpfr_clear(v);
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
  return y;
}

Extended Log(Extended x) { return Through(mpfr_log, x); }
Extended Exp(Extended x) { return Through(mpfr_exp, x); }
#else
// The C library's logarithm and exponential of long double: the x87's own
// on x86-64. Through binary128 they are rounded once more and may differ
// from the x87's in the last of the 64 bits, but not the logarithm of 10
// nor any scale 10^n a rounding takes from them, as a double (the tests
// pin both).
Extended Log(Extended x) { return Extended(std::log(static_cast<long double>(x))); }
Extended Exp(Extended x) { return Extended(std::exp(static_cast<long double>(x))); }
#endif

}  // namespace

Extended NaturalLog(Extended x) {
  if (x == 0) throw EZeroDivide();
  if (!(x > 0)) throw EInvalidOp();
  return Log(x);
}

Extended NaturalExp(Extended x) {
  if (IsNaN(x)) throw EInvalidOp();
  const Extended y = Exp(x);
  if (IsInfinite(y) && !IsInfinite(x)) throw EOverflow();
  return y;
}

}  // namespace pellix
