// The extended real computed with integers against the x87 itself: every
// operation on seeded random operands of every kind must give the same bits.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>

#include <pellix/SoftExtended.h>

// BitsOf and Hardware copy eight bytes of significand and two of sign and exponent, so a long
// double of another format must stop the build here.
static_assert(LDBL_MANT_DIG == 64, "the hardware to compare with is the x87");

namespace pellix {
namespace {

// Operands per operation: enough to reach the rare paths (ties, carries out
// of the significand, subnormal results) thousands of times each, and few
// enough for a run of seconds under the sanitizers.
constexpr int kOperands = 1 << 21;

// Results are compared as bits because == on the numbers would find a NaN unequal to itself and -0
// equal to +0, hiding a wrong payload or sign.
struct Bits {
  std::uint64_t mantissa;
  std::uint16_t signExponent;
  bool operator==(const Bits&) const = default;
};

// Copies only the ten bytes that carry the value. The padding after them is unspecified, and
// comparing whole objects would report differences that mean nothing.
Bits BitsOf(long double x) {
  Bits b{};
  std::memcpy(&b.mantissa, &x, sizeof b.mantissa);
  std::memcpy(&b.signExponent, reinterpret_cast<const unsigned char*>(&x) + 8,
              sizeof b.signExponent);
  return b;
}

Bits BitsOf(SoftExtended x) { return {x.Mantissa(), x.SignExponent()}; }

long double Hardware(Bits b) {
  long double x = 0;
  std::memcpy(&x, &b.mantissa, sizeof b.mantissa);
  std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &b.signExponent, sizeof b.signExponent);
  return x;
}

SoftExtended Software(Bits b) { return SoftExtended::FromBits(b.mantissa, b.signExponent); }

// Sign and exponent first, then the significand, both in hex: 1.0 is "3fff:8000000000000000". A
// failure message thus holds all that is needed to rebuild the operand.
std::string Describe(Bits b) {
  char text[40];
  std::snprintf(text, sizeof text, "%04x:%016llx", b.signExponent,
                static_cast<unsigned long long>(b.mantissa));
  return text;
}

// Operands of every kind the x87 knows, weighted toward the edges: mostly
// normals of any exponent, near the ends of the range and near a partner's
// exponent (where sums cancel and round), and few significant bits (where
// results are exact or ties), then zeros, subnormals, pseudo-denormals,
// infinities, quiet and signalling NaNs, and the encodings it refuses.
class Operands {
 public:
  explicit Operands(std::uint64_t seed) : random_(seed) {}

  // One draw, r, makes the choices from its separate bit fields, while significands and exponents
  // come from further draws. With a partner, the result may be placed close to it; without one,
  // the default case gives plain normals.
  Bits Next(const Bits* partner = nullptr) {
    const std::uint64_t r = random_();
    const auto sign = static_cast<std::uint16_t>((r & 1) != 0 ? 0x8000 : 0);
    std::uint64_t mantissa = random_() | SoftExtended::kIntegerBit;
    // One draw in four. The shifts group as (random >> a) << b: with a = 60 four random bits are
    // left, and b = 40 moves them to bits 40 to 43. Bits pushed past the top are dropped.
    if ((r >> 1) % 4 == 0) {
      // Few significant bits below the integer bit.
      mantissa = SoftExtended::kIntegerBit | (random_() >> (r >> 8) % 64 << (r >> 16) % 64);
    }
    // 1 to 0x7FFE, the normal exponents; 0 and 0x7FFF belong to the special kinds below.
    int biased = static_cast<int>(random_() % 0x7FFE) + 1;
    // The cases 0 to 11 come up once in 32 draws each, and the default takes the other 20.
    switch ((r >> 24) % 32) {
      case 0:
        return {0, sign};
      case 1:
        // Shifting by at least one clears the integer bit, as a subnormal needs; shifting further
        // leaves fewer significant bits.
        return {random_() >> (1 + (r >> 32) % 63), sign};
      case 2:
        return {mantissa, sign};  // pseudo-denormal
      case 3:
        return {SoftExtended::kIntegerBit, static_cast<std::uint16_t>(sign | 0x7FFF)};
      case 4:
        return {mantissa | SoftExtended::kQuietBit, static_cast<std::uint16_t>(sign | 0x7FFF)};
      case 5: {
        // Bit 0 is forced on because a significand with nothing but the integer bit would be an
        // infinity, not a signalling NaN.
        const std::uint64_t payload = (mantissa & ~SoftExtended::kQuietBit) | 1;
        return {payload, static_cast<std::uint16_t>(sign | 0x7FFF)};
      }
      case 6:
        // An unnormal, a pseudo-infinity or a pseudo-NaN.
        return {mantissa & ~SoftExtended::kIntegerBit,
                static_cast<std::uint16_t>(sign | ((r >> 40) % 2 != 0 ? 0x7FFF : biased))};
      case 7:
      case 8:
        // Exponents 1 to 80, where a quotient or a downward scaling easily ends up subnormal. r >>
        // 40 has only 24 bits, so it stays positive as an int and so does the remainder.
        biased = static_cast<int>(r >> 40) % 80 + 1;
        break;
      case 9:
      case 10:
        // The top 80 exponents, 0x7FAF to 0x7FFE, where results overflow.
        biased = 0x7FFE - static_cast<int>(r >> 40) % 80;
        break;
      // Exponent fields 16379 to 16448, that is 2^-4 to 2^65: from fractions below one half to
      // past the range of 64-bit integers.
      case 11:
        // Around one, where integers and their halves lie.
        biased = 16383 + static_cast<int>(r >> 40) % 70 - 4;
        break;
      default:
        if (partner != nullptr && (r >> 29) % 2 == 0) {
          // From 70 below the partner's exponent to 69 above it. That is wider than the 64-bit
          // significand, so a sum meets both operands that overlap and operands too far apart to
          // do so.
          const int near = (partner->signExponent & 0x7FFF) + static_cast<int>(r >> 40) % 140 - 70;
          // Outside the normal range the earlier random exponent stands, since 0 or 0x7FFF would
          // turn the operand into another kind.
          if (near >= 1 && near <= 0x7FFE) biased = near;
          // The partner's significand with only its low bits changed: a shift of 60 alters at most
          // the last four, so a subtraction cancels nearly everything. The integer bit is not set
          // again, so some of these are encodings the x87 refuses.
          if ((r >> 30) % 4 == 0) mantissa = partner->mantissa ^ (random_() >> (r >> 48) % 64);
        }
        break;
    }
    return {mantissa, static_cast<std::uint16_t>(sign | biased)};
  }

 private:
  std::mt19937_64 random_;
};

// The name does three jobs: it seeds the operands, labels failures and becomes the test's name, so
// it must be unique and made of letters and digits.
struct BinaryOperation {
  const char* name;
  std::function<long double(long double, long double)> hardware;
  std::function<SoftExtended(SoftExtended, SoftExtended)> software;
  // Whether the operands are in the operation's domain.
  std::function<bool(Bits, Bits)> defined = [](Bits, Bits) { return true; };
};

// Neither a pseudo-denormal nor an encoding the x87 refuses: the values
// glibc's nextafterl steps between.
bool Canonical(Bits b) {
  const SoftExtended x = Software(b);
  return x.Classify() != SoftExtended::Kind::kInvalid &&
         (x.Biased() != 0 || (x.Mantissa() >> 63) == 0);
}

class SoftExtendedBinary : public ::testing::TestWithParam<BinaryOperation> {};

TEST_P(SoftExtendedBinary, GivesTheX87sBits) {
  const BinaryOperation& op = GetParam();
  // Each operation gets a stream of its own. std::hash promises the same value only within one run
  // of the program, so a failure is best reproduced from the bits it prints.
  Operands operands(std::hash<std::string>{}(op.name));
  int failures = 0;
  // Only pairs inside the domain count as tried, so a narrow domain still gets its full number of
  // operands. A domain that accepted nothing would loop forever. Ten failures end the run, which
  // keeps the log readable.
  for (int tried = 0; tried < kOperands && failures < 10;) {
    const Bits a = operands.Next();
    // b is drawn with a as its partner, which is what brings about the close exponents and the
    // cancelling significands.
    const Bits b = operands.Next(&a);
    if (!op.defined(a, b)) continue;
    ++tried;
    const Bits want = BitsOf(op.hardware(Hardware(a), Hardware(b)));
    const Bits got = BitsOf(op.software(Software(a), Software(b)));
    if (got != want) {
      ++failures;
      ADD_FAILURE() << Describe(a) << ' ' << op.name << ' ' << Describe(b) << ": x87 "
                    << Describe(want) << ", software " << Describe(got);
    }
  }
}

// Each row gives the same expression in both types. NextAfter alone narrows its domain, to the
// values Canonical accepts.
INSTANTIATE_TEST_SUITE_P(
    Operations, SoftExtendedBinary,
    ::testing::Values(
        BinaryOperation{"Add", [](long double a, long double b) { return a + b; },
                        [](SoftExtended a, SoftExtended b) { return a + b; }},
        BinaryOperation{"Subtract", [](long double a, long double b) { return a - b; },
                        [](SoftExtended a, SoftExtended b) { return a - b; }},
        BinaryOperation{"Multiply", [](long double a, long double b) { return a * b; },
                        [](SoftExtended a, SoftExtended b) { return a * b; }},
        BinaryOperation{"Divide", [](long double a, long double b) { return a / b; },
                        [](SoftExtended a, SoftExtended b) { return a / b; }},
        BinaryOperation{
            "NextAfter", [](long double a, long double b) { return std::nextafter(a, b); },
            [](SoftExtended a, SoftExtended b) { return SoftExtended::NextAfter(a, b); },
            [](Bits a, Bits b) { return Canonical(a) && Canonical(b); }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SoftExtended, ComparesAsTheX87) {
  Operands operands(1);
  int failures = 0;
  for (int i = 0; i < kOperands && failures < 10; ++i) {
    const Bits a = operands.Next();
    // Every eighth pair is one operand twice, because separate draws are seldom equal; a NaN must
    // then still compare unequal to itself.
    const Bits b = (i & 7) == 0 ? a : operands.Next(&a);
    const long double ha = Hardware(a);
    const long double hb = Hardware(b);
    const SoftExtended sa = Software(a);
    const SoftExtended sb = Software(b);
    // One bit per comparison: less gives 1 + 8 = 9, equal 2 + 8 = 10, greater 4, and unordered 0.
    // A single number thus shows whether the four answers agree with each other too.
    const int want = (ha < hb) | (ha == hb) << 1 | (ha > hb) << 2 | (ha <= hb) << 3;
    const int got = (sa < sb) | (sa == sb) << 1 | (sa > sb) << 2 | (sa <= sb) << 3;
    if (got != want) {
      ++failures;
      ADD_FAILURE() << Describe(a) << " against " << Describe(b) << ": x87 " << want
                    << ", software " << got;
    }
  }
}

// Each conversion and rounding the core uses, one operand at a time.
struct UnaryOperation {
  const char* name;
  // Both sides return Bits because the result may be a double, a float, an integer or an extended;
  // the Result overloads bring them to that one form.
  std::function<Bits(long double)> hardware;
  std::function<Bits(SoftExtended)> software;
  // Whether the operand is in the operation's domain.
  std::function<bool(long double)> defined = [](long double) { return true; };
};

// The bits of a result of any type.
Bits Result(long double x) { return BitsOf(x); }
Bits Result(SoftExtended x) { return BitsOf(x); }
// For results of at most eight bytes. The rest of Bits stays zero, so a float fills the low four
// bytes and the others still compare equal. long double and SoftExtended take the overloads above;
// a long double copied here would run past the mantissa.
template <typename T>
Bits Result(T value) {
  Bits bits{};
  std::memcpy(&bits.mantissa, &value, sizeof value);
  return bits;
}

class SoftExtendedUnary : public ::testing::TestWithParam<UnaryOperation> {};

TEST_P(SoftExtendedUnary, GivesTheX87sBits) {
  const UnaryOperation& op = GetParam();
  Operands operands(std::hash<std::string>{}(op.name));
  std::mt19937_64 random(7);
  int failures = 0;
  for (int tried = 0; tried < kOperands && failures < 10;) {
    const Bits a = operands.Next();
    // Tested on the hardware value before either side runs, so an operand whose conversion C++
    // leaves undefined never reaches the cast.
    if (!op.defined(Hardware(a))) continue;
    ++tried;
    const Bits want = op.hardware(Hardware(a));
    const Bits got = op.software(Software(a));
    if (got != want) {
      ++failures;
      ADD_FAILURE() << op.name << ' ' << Describe(a) << ": x87 " << Describe(want) << ", software "
                    << Describe(got);
    }
  }
}

// Doubles and floats of every kind, as the bits of a random operand give them.
double DoubleOf(long double x) {
  std::uint64_t bits;
  const Bits b = BitsOf(x);
  // The significand's top bit is nearly always set and would make almost every double negative;
  // mixing in the sign and exponent gives both signs. For 1.0 the top sixteen bits are 0x8000 ^
  // 0x3FFF = 0xBFFF, which is the double -1.9375.
  bits = b.mantissa ^ static_cast<std::uint64_t>(b.signExponent) << 48;
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

float FloatOf(long double x) {
  // Bits 20 to 51 of the significand become the float, with sign and exponent mixed into the low
  // sixteen. The shift binds before the xor.
  const auto bits = static_cast<std::uint32_t>(BitsOf(x).mantissa >> 20 ^ BitsOf(x).signExponent);
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// Extended values of this size are whole numbers, so the lowest one above -2^63 - 1 is -2^63
// itself. The highest one allowed is 2^63 - 0.5, which truncates to the largest int64. A NaN fails
// the comparison and is left out.
bool FitsInt64(long double x) { return x > -0x1p63L - 1 && x < 0x1p63L; }

// Where a row derives its input from the operand, both lambdas must use the same formula, or they
// would compare different inputs. std::rint follows the current rounding mode, left here at its
// default of nearest with ties to even, so 2.5 must give 2.
INSTANTIATE_TEST_SUITE_P(
    Conversions, SoftExtendedUnary,
    ::testing::Values(
        UnaryOperation{"ToDouble", [](long double x) { return Result(static_cast<double>(x)); },
                       [](SoftExtended x) { return Result(static_cast<double>(x)); }},
        UnaryOperation{"ToFloat", [](long double x) { return Result(static_cast<float>(x)); },
                       [](SoftExtended x) { return Result(static_cast<float>(x)); }},
        UnaryOperation{"FromDouble",
                       [](long double x) { return Result(static_cast<long double>(DoubleOf(x))); },
                       [](SoftExtended x) {
                         // The operand goes back to long double so that DoubleOf yields the very
                         // double the hardware side converted.
                         return Result(SoftExtended(DoubleOf(static_cast<long double>(x))));
                       }},
        UnaryOperation{"FromFloat",
                       [](long double x) { return Result(static_cast<long double>(FloatOf(x))); },
                       [](SoftExtended x) {
                         return Result(SoftExtended(FloatOf(static_cast<long double>(x))));
                       }},
        UnaryOperation{"FromInt64",
                       [](long double x) {
                         return Result(static_cast<long double>(static_cast<std::int64_t>(
                             BitsOf(x).mantissa ^ BitsOf(x).signExponent)));
                       },
                       [](SoftExtended x) {
                         return Result(SoftExtended(
                             static_cast<std::int64_t>(x.Mantissa() ^ x.SignExponent())));
                       }},
        UnaryOperation{"FromUint64",
                       [](long double x) {
                         // The shift, 0 to 63, gives integers of every width; unshifted, most
                         // would be 2^63 or more. For 1.0 it is 0x3FFF % 64 = 63, which leaves the
                         // integer 1.
                         return Result(static_cast<long double>(BitsOf(x).mantissa >>
                                                                BitsOf(x).signExponent % 64));
                       },
                       [](SoftExtended x) {
                         return Result(SoftExtended(x.Mantissa() >> x.SignExponent() % 64));
                       }},
        UnaryOperation{
            "TruncateToInt64", [](long double x) { return Result(static_cast<std::int64_t>(x)); },
            [](SoftExtended x) { return Result(static_cast<std::int64_t>(x)); }, FitsInt64},
        UnaryOperation{"RoundToIntegral", [](long double x) { return Result(std::rint(x)); },
                       [](SoftExtended x) { return Result(x.RoundedToIntegral()); }},
        UnaryOperation{"ScaleByPowerOfTwo",
                       [](long double x) {
                         // Scales by 2^-200 to 2^199, enough to push operands near either end of
                         // the range into overflow or down to subnormals and zero.
                         return Result(
                             std::ldexp(x, static_cast<int>(BitsOf(x).mantissa % 400) - 200));
                       },
                       [](SoftExtended x) {
                         return Result(x.Scaled(static_cast<int>(x.Mantissa() % 400) - 200));
                       },
                       [](long double x) { return !std::isnan(x); }},
        UnaryOperation{"Negate", [](long double x) { return Result(-x); },
                       [](SoftExtended x) { return Result(-x); }}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace pellix
