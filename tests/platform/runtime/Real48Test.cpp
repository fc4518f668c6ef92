// The 6-byte real: byte layouts, rounding, carries and range.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "platform/runtime/Real48.h"
#include "tests/support/ExtendedLiteral.h"
#include <pellix/Errors.h>

namespace pellix {
namespace {

using Bytes = Real48::Bytes;

struct Case {
  const char* name;
  Extended x;
  Bytes bytes;
};

// Byte 0 is the exponent plus 129, bytes 1 to 5 the fraction from its lowest byte up, and the top
// bit of byte 5 the sign; the leading 1 is not stored. So -780 is -1.5234375 * 2^9: 9 + 129 gives
// 0x8A, 0.5234375 * 128 gives 0x43, and the sign makes that 0xC3. Zero is six zero bytes, and -0
// loses its sign.
TEST(Real48, LaysOutSignExponentAndFraction) {
  const Case cases[] = {
      {"1", 1.0L, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {"-1.5", -1.5L, {0x81, 0x00, 0x00, 0x00, 0x00, 0xC0}},
      {"0.1", 0.1_x, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
      {"-780", -780.0L, {0x8A, 0x00, 0x00, 0x00, 0x00, 0xC3}},
      {"150400", 150400.0L, {0x92, 0x00, 0x00, 0x00, 0xE0, 0x12}},
      {"0.0775", 0.0775_x, {0x7D, 0x85, 0xEB, 0x51, 0xB8, 0x1E}},
      {"0", 0.0L, {}},
      {"-0", -0.0L, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Real48::FromExtended(c.x).bytes(), c.bytes) << c.name;
}

TEST(Real48, RoundsHalfAwayFromZeroOnTheBitBelow40) {
  // The last fraction bit of a number in [1, 2) is worth 2^-39, so adding 2^-40 makes an exact
  // tie; taking 2^-63 off, the last bit of a 64-bit significand, falls just short of it. A carry
  // clears the fraction and raises the exponent byte, 0x81 to 0x82. Underflow is decided before
  // rounding.
  const Case cases[] = {
      {"tie up", 1 + ScaleByPowerOfTwo(Extended{1}, -40), {0x81, 0x01, 0x00, 0x00, 0x00, 0x00}},
      {"negative tie away from zero",
       -(1 + ScaleByPowerOfTwo(Extended{1}, -40)),
       {0x81, 0x01, 0x00, 0x00, 0x00, 0x80}},
      {"just below a tie",
       1 + ScaleByPowerOfTwo(Extended{1}, -40) - ScaleByPowerOfTwo(Extended{1}, -63),
       {0x81, 0, 0, 0, 0, 0}},
      {"carry out of the mantissa", 2 - ScaleByPowerOfTwo(Extended{1}, -40), {0x82, 0, 0, 0, 0, 0}},
      {"largest mantissa",
       2 - ScaleByPowerOfTwo(Extended{1}, -39),
       {0x81, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
      {"smallest 2^-128", ScaleByPowerOfTwo(Extended{1}, -128), {0x01, 0, 0, 0, 0, 0}},
      {"carry above the smallest",
       ScaleByPowerOfTwo(2 - ScaleByPowerOfTwo(Extended{1}, -40), -128),
       {0x02, 0, 0, 0, 0, 0}},
      {"below 2^-128 is zero even where it would round up",
       ScaleByPowerOfTwo(2 - ScaleByPowerOfTwo(Extended{1}, -40), -129),
       {}},
      {"1e-40", 1e-40_x, {}},
      {"largest",
       ScaleByPowerOfTwo(2 - ScaleByPowerOfTwo(Extended{1}, -39), 126),
       {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
      {"1.7e38, the caller's bound", -1.7e38_x, {0xFF, 0x67, 0x3C, 0x9E, 0xC9, 0xFF}},
  };
  for (const auto& c : cases) EXPECT_EQ(Real48::FromExtended(c.x).bytes(), c.bytes) << c.name;
}

TEST(Real48, RefusesWhatTheExponentByteCannotHold) {
  // 2^127 would need exponent byte 256. The second value still has exponent 126, byte 255, but
  // rounding carries it up to 2^127, so the range must be checked after rounding as well.
  const Extended too_large[] = {ScaleByPowerOfTwo(Extended{1}, 127),
                                ScaleByPowerOfTwo(2 - ScaleByPowerOfTwo(Extended{1}, -40), 126),
                                -1e39_x, std::numeric_limits<Extended>::infinity()};
  for (Extended x : too_large)
    EXPECT_THROW(Real48::FromExtended(x), EOverflow) << static_cast<double>(x);
  EXPECT_THROW(Real48::FromExtended(std::numeric_limits<Extended>::quiet_NaN()), EInvalidOp);
}

TEST(Real48, ToDoubleIsExact) {
  EXPECT_EQ(Real48().ToDouble(), 0.0);
  EXPECT_EQ(Real48::FromExtended(-1.5L).ToDouble(), -1.5);
  EXPECT_EQ(Real48::FromExtended(-780.0L).ToDouble(), -780.0);
  // Built from raw bytes, so this checks decoding without FromExtended: byte 1 means 2^(1 - 129).
  EXPECT_EQ(Real48(Bytes{0x01, 0, 0, 0, 0, 0}).ToDouble(), ScaleByPowerOfTwo(1.0, -128));
  EXPECT_EQ(Real48(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}).ToDouble(),
            -ScaleByPowerOfTwo(2 - ScaleByPowerOfTwo(1.0, -39), 126));

  std::mt19937_64 random(20240517);
  std::uniform_real_distribution<double> mantissa(1, 2);
  // Stopping at 125 leaves room for a carry up to 2^126, and from -128 up nothing becomes zero,
  // which would break the error bound below.
  std::uniform_int_distribution<int> exponent(-128, 125);
  for (int i = 0; i < 2000; ++i) {
    const double sign = random() % 2 ? -1 : 1;
    const double x = sign * std::ldexp(mantissa(random), exponent(random));
    const Real48 r = Real48::FromExtended(x);
    // The 40 significant bits fit in a double's 53, so going through a double must lose nothing.
    EXPECT_EQ(Real48::FromExtended(r.ToDouble()), r) << x;
    // Half a unit in the last place is 2^-40 times x's power of two, which is at most |x| * 2^-40.
    EXPECT_LE(std::fabs(r.ToDouble() - x), std::ldexp(std::fabs(x), -40)) << x;
  }
}

}  // namespace
}  // namespace pellix
