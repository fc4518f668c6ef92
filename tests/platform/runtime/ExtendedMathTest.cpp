// Rounding to 32-bit integers, logarithm and exponential: ties, range edges and faults.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "platform/runtime/ExtendedMath.h"
#include "tests/support/ExtendedLiteral.h"
#include <pellix/Errors.h>

namespace pellix {
namespace {

constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr Extended kInf = std::numeric_limits<Extended>::infinity();

TEST(RoundToInt32, RoundsHalfToEvenUpToTheEdges) {
  struct Case {
    Extended x;
    std::int32_t expected;
  };
  const Case cases[] = {
      {2.5L, 2},
      {3.5L, 4},
      {-2.5L, -2},
      {0.5L, 0},
      {-0.5L, 0},
      {1.5L, 2},
      {2.4999999999_x, 2},
      {126.5L, 126},
      {-127.5L, -128},
      {234.5L, 234},
      {2147483646.5L, 2147483646},
      {2147483647.4_x, 2147483647},
      {-2147483648.0L, -2147483647 - 1},
      {-2147483648.4_x, -2147483647 - 1},
      {-2147483648.5L, -2147483647 - 1},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundToInt32(c.x), c.expected) << static_cast<double>(c.x);
}

TEST(RoundToInt32, FailsBeyondThe32BitRange) {
  const Extended cases[] = {2147483647.5L,  2147483648.0L, -2147483648.6_x,
                            -2147483649.0L, 5e9L,          -1e300_x,
                            kInf,           -kInf,         kNaN};
  for (Extended x : cases) EXPECT_THROW(RoundToInt32(x), EInvalidOp) << static_cast<double>(x);
}

// One unit in the last place of an extended value near `x`.
Extended Ulp(Extended x) { return NextAfter(x, kInf) - x; }

TEST(NaturalLogAndExp, KeepExtendedPrecision) {
  const Extended ln10 = 2.302585092994045684017991454684364208_x;
  const Extended e = 2.718281828459045235360287471352662498_x;
  EXPECT_LE(Abs(NaturalLog(10.0L) - ln10), Ulp(ln10));
  EXPECT_LE(Abs(NaturalExp(1.0L) - e), Ulp(e));
  EXPECT_EQ(NaturalLog(1.0L), 0);
  EXPECT_EQ(NaturalExp(0.0L), 1);
}

TEST(NaturalLogAndExp, GiveExactPowersOfTenOnceRoundedToDouble) {
  // Rounding to decimals scales by exp(n ln 10) taken to a double, which
  // must be exactly ten to the n for every exactly representable power.
  double exact = 1;
  for (int n = 0; n <= 22; ++n, exact *= 10) {
    const double q = static_cast<double>(NaturalExp(n * NaturalLog(10.0f)));
    EXPECT_EQ(q, exact) << "10^" << n;
  }
}

TEST(NaturalLogAndExp, GiveTheX87sScalesForEveryPlaceARoundingTakes) {
  // Wherever the extended is computed, the scale of every 16-bit place,
  // taken to a double, must be the one the x87 gives: the logarithm's bits
  // and a digest of the 65,536 doubles, both as an x87 computes them.
  const Extended ln10 = NaturalLog(10.0f);
  EXPECT_EQ(ln10, ExtendedFromBits(0x935d8dddaaa8ac17, 0x4000));
  std::uint64_t digest = 14695981039346656037u;
  for (int n = -32768; n <= 32767; ++n) {
    double q = -1;
    try {
      q = static_cast<double>(NaturalExp(n * ln10));
    } catch (const EOverflow&) {
    }
    std::uint64_t bits;
    std::memcpy(&bits, &q, sizeof bits);
    digest = (digest ^ bits) * 1099511628211u;
  }
  EXPECT_EQ(digest, 11598041780485547805u);
}

TEST(NaturalLogAndExp, RaiseInsteadOfReturningNaNOrOverflowing) {
  struct Case {
    const char* name;
    std::function<Extended(Extended)> f;
    Extended x;
    std::string message;
  };
  const Case cases[] = {
      {"log 0", NaturalLog, 0.0L, "Floating point division by zero"},
      {"log -0", NaturalLog, -0.0L, "Floating point division by zero"},
      {"log -1", NaturalLog, -1.0L, "Invalid floating point operation"},
      {"log -inf", NaturalLog, -kInf, "Invalid floating point operation"},
      {"log NaN", NaturalLog, kNaN, "Invalid floating point operation"},
      {"exp 12000", NaturalExp, 12000.0L, "Floating point overflow"},
      {"exp NaN", NaturalExp, kNaN, "Invalid floating point operation"},
  };
  for (const auto& c : cases) {
    try {
      c.f(c.x);
      ADD_FAILURE() << c.name << " did not fail";
    } catch (const EMathError& error) {
      EXPECT_EQ(std::string(error.what()), c.message) << c.name;
    }
  }
}

TEST(NaturalLogAndExp, UnderflowAndInfinitiesDoNotFail) {
  const Extended tiny = NaturalExp(-11390.0L);
  EXPECT_GT(tiny, 0);
  EXPECT_LT(tiny, LDBL_MIN);
  EXPECT_EQ(NaturalExp(-20000.0L), 0);
  EXPECT_EQ(NaturalExp(-kInf), 0);
  EXPECT_EQ(NaturalExp(kInf), kInf);
  EXPECT_EQ(NaturalLog(kInf), kInf);
}

}  // namespace
}  // namespace pellix
