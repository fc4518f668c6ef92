// The x87 80-bit extended real computed with integers, for machines whose
// long double is another format.
#pragma once

#include <bit>
#include <cfloat>
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <limits>

#include <pellix/Uint128.h>

namespace pellix {

// A 64-bit significand with its integer bit explicit, a 15-bit exponent
// biased by 16383 and a sign, laid out in memory as the x87 stores it.
// Every operation gives the bits the x87 gives with its default control
// word (64-bit precision, round to nearest, ties to even, exceptions
// masked): the rounding of the exact result, subnormal results rounded
// where the format ends, pseudo-denormals read as the x87 reads them, the
// encodings it refuses (unnormals, pseudo-infinities and pseudo-NaNs) and
// invalid operations giving its negative quiet NaN, and a NaN operand
// propagated by its rules. Converts implicitly from the arithmetic types
// as long double does (exactly, but for a wider long double, which is
// rounded once), explicitly to them.
class SoftExtended {
 public:
  constexpr SoftExtended() = default;
  constexpr SoftExtended(int v) : SoftExtended(static_cast<long long>(v)) {}
  constexpr SoftExtended(long v) : SoftExtended(static_cast<long long>(v)) {}
  constexpr SoftExtended(long long v)
      : SoftExtended(v < 0,
                     v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v)) {}
  constexpr SoftExtended(unsigned v) : SoftExtended(false, v) {}
  constexpr SoftExtended(unsigned long v) : SoftExtended(false, v) {}
  constexpr SoftExtended(unsigned long long v) : SoftExtended(false, v) {}
  constexpr SoftExtended(float v)
      : SoftExtended(FromBinary(std::bit_cast<std::uint32_t>(v), 23, 8)) {}
  constexpr SoftExtended(double v)
      : SoftExtended(FromBinary(std::bit_cast<std::uint64_t>(v), 52, 11)) {}
  constexpr SoftExtended(long double v) : SoftExtended(FromLongDouble(v)) {}

  // The encoding itself: the significand and the sign above the exponent.
  static constexpr SoftExtended FromBits(std::uint64_t mantissa, std::uint16_t signExponent) {
    SoftExtended x;
    x.mantissa_ = mantissa;
    x.signExponent_ = signExponent;
    return x;
  }
  constexpr std::uint64_t Mantissa() const { return mantissa_; }
  constexpr std::uint16_t SignExponent() const { return signExponent_; }

  // Rounded to nearest, ties to even; integers truncated toward zero, and
  // only defined (as for long double) when the truncated value fits.
  explicit constexpr operator float() const {
    return std::bit_cast<float>(static_cast<std::uint32_t>(ToBinary(23, 8)));
  }
  explicit constexpr operator double() const { return std::bit_cast<double>(ToBinary(52, 11)); }
  explicit constexpr operator long double() const;
  explicit constexpr operator long long() const {
    const std::uint64_t magnitude = TruncatedMagnitude();
    return Negative() ? static_cast<long long>(0 - magnitude) : static_cast<long long>(magnitude);
  }
  explicit constexpr operator long() const {
    return static_cast<long>(static_cast<long long>(*this));
  }
  explicit constexpr operator int() const {
    return static_cast<int>(static_cast<long long>(*this));
  }
  explicit constexpr operator unsigned long long() const { return TruncatedMagnitude(); }
  explicit constexpr operator unsigned long() const {
    return static_cast<unsigned long>(TruncatedMagnitude());
  }

  friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) {
    return Add(a, b, false);
  }
  friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) {
    return Add(a, b, true);
  }
  friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) { return Multiply(a, b); }
  friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) { return Divide(a, b); }
  // As the x87's change of sign: the sign bit alone, NaNs included.
  constexpr SoftExtended operator-() const { return FromBits(mantissa_, signExponent_ ^ 0x8000); }
  constexpr SoftExtended operator+() const { return *this; }
  constexpr SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
  constexpr SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
  constexpr SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
  constexpr SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

  // Unordered when either is a NaN or an encoding the x87 refuses; the
  // zeros are equal.
  friend constexpr std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) {
    return a.IsPlain() && b.IsPlain() ? ComparePlain(a, b) : Compare(a, b);
  }
  friend constexpr bool operator==(SoftExtended a, SoftExtended b) {
    if (a.IsPlain() && b.IsPlain()) {
      return (a.mantissa_ == b.mantissa_ && a.signExponent_ == b.signExponent_) ||
             (a.mantissa_ | b.mantissa_) == 0;
    }
    return Compare(a, b) == 0;
  }

  constexpr bool Negative() const { return (signExponent_ & 0x8000) != 0; }
  constexpr int Biased() const { return signExponent_ & 0x7FFF; }
  // A NaN, an infinity or a valid finite number; or none of them: an
  // unnormal, a pseudo-infinity or a pseudo-NaN.
  enum class Kind { kFinite, kInfinite, kNaN, kInvalid };
  constexpr Kind Classify() const {
    const bool integerBit = (mantissa_ >> 63) != 0;
    if (Biased() == 0x7FFF) {
      if (!integerBit) return Kind::kInvalid;
      return mantissa_ << 1 == 0 ? Kind::kInfinite : Kind::kNaN;
    }
    return Biased() == 0 || integerBit ? Kind::kFinite : Kind::kInvalid;
  }

  // A normal number or a zero: the values almost every operation sees.
  constexpr bool IsPlain() const {
    if ((mantissa_ >> 63) == 0) return mantissa_ == 0 && Biased() == 0;
    return static_cast<unsigned>(Biased() - 1) < 0x7FFE;
  }

  // The nearest to n × 2^exponent, ties to even, and a little more when
  // `sticky` says non-zero bits below n were left out: subnormal where the
  // format ends, infinite beyond it.
  static constexpr SoftExtended Nearest(bool negative, Uint128 n, int exponent, bool sticky) {
    return Pack(negative, Round(n, exponent, 64, kMinUnitExponent, sticky));
  }

  // Rounded to an integer, ties to even, as the x87's frndint.
  constexpr SoftExtended RoundedToIntegral() const;
  // x × 2^n, rounded where the result leaves the range.
  constexpr SoftExtended Scaled(int n) const;
  // The neighbour of `from` toward `to`, `to` when they are equal.
  static constexpr SoftExtended NextAfter(SoftExtended from, SoftExtended to);

  static constexpr int kBias = 16383;
  // The exponent of the unit of a subnormal's significand.
  static constexpr int kMinUnitExponent = 1 - kBias - 63;
  static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
  static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
  // The x87's answer to an invalid operation: the negative quiet NaN.
  static constexpr SoftExtended Indefinite() { return FromBits(kIntegerBit | kQuietBit, 0xFFFF); }
  static constexpr SoftExtended Infinity(bool negative) {
    return FromBits(kIntegerBit, negative ? 0xFFFF : 0x7FFF);
  }

 private:
  constexpr SoftExtended(bool negative, std::uint64_t magnitude)
      : SoftExtended(Pack(negative, Round(magnitude, 0, 64, kMinUnitExponent, false))) {}

  // A value as significand × 2^exponent.
  struct Parts {
    std::uint64_t significand;
    int exponent;
  };

  // The finite value's significand and the exponent of its unit; a
  // pseudo-denormal has the exponent of the smallest normals.
  constexpr Parts Unpacked() const {
    return {mantissa_, (Biased() == 0 ? 1 : Biased()) - kBias - 63};
  }

  static constexpr int BitLength(Uint128 n) {
    const auto high = static_cast<std::uint64_t>(n >> 64);
    return high != 0 ? 128 - std::countl_zero(high)
                     : 64 - std::countl_zero(static_cast<std::uint64_t>(n));
  }

  // The nearest to `n` × 2^`exponent` (and a little more when `sticky`
  // says non-zero bits below `n` were left out), ties to even, with at
  // most `precision` bits and a unit no finer than 2^`minUnit`: fewer
  // bits only where that unit is reached.
  static constexpr Parts Round(Uint128 n, int exponent, int precision, int minUnit, bool sticky) {
    if (n == 0 && !sticky) return {0, minUnit};
    const int length = BitLength(n);
    const int drop =
        length - precision > minUnit - exponent ? length - precision : minUnit - exponent;
    if (drop <= 0) return {static_cast<std::uint64_t>(n << -drop), exponent + drop};
    if (drop > 128) return {0, exponent + drop};
    const Uint128 kept = drop == 128 ? 0 : n >> drop;
    const Uint128 rest = drop == 128 ? n : n & ((Uint128{1} << drop) - 1);
    const Uint128 half = Uint128{1} << (drop - 1);
    Uint128 result = kept;
    if (rest > half || (rest == half && (sticky || (kept & 1) != 0))) ++result;
    int unit = exponent + drop;
    if (result >> precision != 0) {
      result >>= 1;
      ++unit;
    }
    return {static_cast<std::uint64_t>(result), unit};
  }

  // The extended of a rounded result: infinite beyond the largest.
  static constexpr SoftExtended Pack(bool negative, Parts p) {
    const std::uint16_t sign = negative ? 0x8000 : 0;
    if ((p.significand >> 63) == 0) return FromBits(p.significand, sign);
    const int biased = p.exponent + kBias + 63;
    if (biased >= 0x7FFF) return Infinity(negative);
    return FromBits(p.significand, static_cast<std::uint16_t>(sign | biased));
  }

  static constexpr SoftExtended Quieted(SoftExtended nan) {
    return FromBits(nan.mantissa_ | kQuietBit, nan.signExponent_);
  }

  // The result of an operation with a NaN or refused operand, if any:
  // a refused encoding makes the operation invalid; of two NaNs the
  // quiet one, or the larger significand when both are alike; NaNs come
  // out quiet.
  static constexpr bool SpecialOperands(SoftExtended a, SoftExtended b, SoftExtended& result) {
    const Kind ka = a.Classify();
    const Kind kb = b.Classify();
    if (ka == Kind::kInvalid || kb == Kind::kInvalid) {
      result = Indefinite();
      return true;
    }
    if (ka != Kind::kNaN && kb != Kind::kNaN) return false;
    if (ka != Kind::kNaN || kb != Kind::kNaN) {
      result = Quieted(ka == Kind::kNaN ? a : b);
      return true;
    }
    const bool quietA = (a.mantissa_ & kQuietBit) != 0;
    const bool quietB = (b.mantissa_ & kQuietBit) != 0;
    if (quietA != quietB) {
      result = quietA ? a : b;
    } else if (a.mantissa_ != b.mantissa_) {
      result = Quieted(a.mantissa_ > b.mantissa_ ? a : b);
    } else {
      result = Quieted(a.Negative() ? b : a);
    }
    return true;
  }

  static constexpr SoftExtended Add(SoftExtended a, SoftExtended b, bool subtract) {
    SoftExtended special;
    if (SpecialOperands(a, b, special)) return special;
    const bool signA = a.Negative();
    const bool signB = b.Negative() != subtract;
    const bool infA = a.Classify() == Kind::kInfinite;
    const bool infB = b.Classify() == Kind::kInfinite;
    if (infA || infB) {
      if (infA && infB && signA != signB) return Indefinite();
      return Infinity(infA ? signA : signB);
    }
    Parts pa = a.Unpacked();
    Parts pb = b.Unpacked();
    bool sign = signA;
    bool otherSign = signB;
    if (pa.exponent < pb.exponent) {
      const Parts t = pa;
      pa = pb;
      pb = t;
      sign = signB;
      otherSign = signA;
    }
    // Both significands shifted up by 63 leave a bit for the carry and 63
    // below the unit; what the alignment pushes out is kept as the lowest bit.
    const Uint128 big = Uint128{pa.significand} << 63;
    Uint128 small = Uint128{pb.significand} << 63;
    const int distance = pa.exponent - pb.exponent;
    if (distance >= 127) {
      small = small != 0 ? 1 : 0;
    } else if (distance > 0) {
      const bool lost = (small & ((Uint128{1} << distance) - 1)) != 0;
      small = (small >> distance) | (lost ? 1 : 0);
    }
    Uint128 sum;
    if (sign == otherSign) {
      sum = big + small;
    } else if (big >= small) {
      sum = big - small;
    } else {
      sum = small - big;
      sign = otherSign;
    }
    if (sum == 0) {
      // An exact zero is positive unless both were negative zeros.
      return FromBits(0, sign == otherSign && sign ? 0x8000 : 0);
    }
    return Pack(sign, Round(sum, pa.exponent - 63, 64, kMinUnitExponent, false));
  }

  static constexpr SoftExtended Multiply(SoftExtended a, SoftExtended b) {
    SoftExtended special;
    if (SpecialOperands(a, b, special)) return special;
    const bool sign = a.Negative() != b.Negative();
    const bool infA = a.Classify() == Kind::kInfinite;
    const bool infB = b.Classify() == Kind::kInfinite;
    if (infA || infB) {
      if (a.mantissa_ == 0 || b.mantissa_ == 0) return Indefinite();
      return Infinity(sign);
    }
    const Parts pa = a.Unpacked();
    const Parts pb = b.Unpacked();
    const Uint128 product = Uint128{pa.significand} * pb.significand;
    if (product == 0) return FromBits(0, sign ? 0x8000 : 0);
    return Pack(sign, Round(product, pa.exponent + pb.exponent, 64, kMinUnitExponent, false));
  }

  static constexpr SoftExtended Divide(SoftExtended a, SoftExtended b) {
    SoftExtended special;
    if (SpecialOperands(a, b, special)) return special;
    const bool sign = a.Negative() != b.Negative();
    const bool infA = a.Classify() == Kind::kInfinite;
    const bool infB = b.Classify() == Kind::kInfinite;
    if (infA) return infB ? Indefinite() : Infinity(sign);
    const std::uint16_t zero = sign ? 0x8000 : 0;
    if (infB) return FromBits(0, zero);
    if (b.mantissa_ == 0) return a.mantissa_ == 0 ? Indefinite() : Infinity(sign);
    if (a.mantissa_ == 0) return FromBits(0, zero);
    const auto normalized = [](Parts p) -> Parts {
      const int zeros = std::countl_zero(p.significand);
      return {p.significand << zeros, p.exponent - zeros};
    };
    const Parts pa = normalized(a.Unpacked());
    const Parts pb = normalized(b.Unpacked());
    // Two steps of 64 quotient bits, the first of 63 or 64, and the
    // remainder as sticky: each remainder taken back by a multiplication, which
    // costs less than a second division.
    const Uint128 dividend = Uint128{pa.significand} << 63;
    const Uint128 high = dividend / pb.significand;
    const Uint128 remainder = (dividend - high * pb.significand) << 64;
    const Uint128 low = remainder / pb.significand;
    const bool sticky = remainder != low * pb.significand;
    return Pack(sign, Round(high << 64 | low, pa.exponent - pb.exponent - 127, 64, kMinUnitExponent,
                            sticky));
  }

  // Normals and zeros order as sign, exponent, significand, but for the
  // zeros' signs.
  static constexpr std::partial_ordering ComparePlain(SoftExtended a, SoftExtended b) {
    if ((a.mantissa_ | b.mantissa_) == 0) return std::partial_ordering::equivalent;
    if (a.Negative() != b.Negative()) {
      return a.Negative() ? std::partial_ordering::less : std::partial_ordering::greater;
    }
    if (a.signExponent_ == b.signExponent_ && a.mantissa_ == b.mantissa_) {
      return std::partial_ordering::equivalent;
    }
    const bool smaller =
        a.Biased() != b.Biased() ? a.Biased() < b.Biased() : a.mantissa_ < b.mantissa_;
    return smaller != a.Negative() ? std::partial_ordering::less : std::partial_ordering::greater;
  }

  static constexpr std::partial_ordering Compare(SoftExtended a, SoftExtended b) {
    const Kind ka = a.Classify();
    const Kind kb = b.Classify();
    if (ka == Kind::kNaN || ka == Kind::kInvalid || kb == Kind::kNaN || kb == Kind::kInvalid) {
      return std::partial_ordering::unordered;
    }
    // Magnitudes as a leading-bit exponent and a left-aligned significand.
    const auto key = [](SoftExtended x, Kind kind) -> Parts {
      if (kind == Kind::kInfinite) return {0, 1 << 20};
      if (x.mantissa_ == 0) return {0, -(1 << 20)};
      const Parts p = x.Unpacked();
      const int zeros = std::countl_zero(p.significand);
      return {p.significand << zeros, p.exponent - zeros};
    };
    const Parts ma = key(a, ka);
    const Parts mb = key(b, kb);
    const bool zeroA = ma.exponent == -(1 << 20);
    const bool zeroB = mb.exponent == -(1 << 20);
    if (zeroA && zeroB) return std::partial_ordering::equivalent;
    const bool negA = a.Negative() && !zeroA;
    const bool negB = b.Negative() && !zeroB;
    if (negA != negB) return negA ? std::partial_ordering::less : std::partial_ordering::greater;
    std::partial_ordering magnitude = std::partial_ordering::equivalent;
    if (ma.exponent != mb.exponent) {
      magnitude =
          ma.exponent < mb.exponent ? std::partial_ordering::less : std::partial_ordering::greater;
    } else if (ma.significand != mb.significand) {
      magnitude = ma.significand < mb.significand ? std::partial_ordering::less
                                                  : std::partial_ordering::greater;
    }
    if (!negA) return magnitude;
    return magnitude == std::partial_ordering::less      ? std::partial_ordering::greater
           : magnitude == std::partial_ordering::greater ? std::partial_ordering::less
                                                         : magnitude;
  }

  // An IEEE binary format of `fraction` stored bits and `exponentBits`.
  static constexpr SoftExtended FromBinary(std::uint64_t bits, int fraction, int exponentBits) {
    const bool negative = (bits >> (fraction + exponentBits)) != 0;
    const int top = (1 << exponentBits) - 1;
    const int biased = static_cast<int>((bits >> fraction) & static_cast<std::uint64_t>(top));
    const std::uint64_t stored = bits & ((std::uint64_t{1} << fraction) - 1);
    const std::uint16_t sign = negative ? 0x8000 : 0;
    if (biased == top) {
      // A signalling NaN is quieted as it is loaded.
      if (stored == 0) return Infinity(negative);
      return FromBits(kIntegerBit | kQuietBit | (stored << (63 - fraction)), sign | 0x7FFF);
    }
    const int bias = top >> 1;
    const std::uint64_t significand =
        biased == 0 ? stored : stored | (std::uint64_t{1} << fraction);
    const int unit = (biased == 0 ? 1 : biased) - bias - fraction;
    if (significand == 0) return FromBits(0, sign);
    return Pack(negative, Round(significand, unit, 64, kMinUnitExponent, false));
  }

  // To an IEEE binary format: rounded, infinite beyond its range, a NaN
  // keeping its leading payload bits, made quiet; a refused encoding gives
  // the format's negative quiet NaN.
  constexpr std::uint64_t ToBinary(int fraction, int exponentBits) const {
    const int top = (1 << exponentBits) - 1;
    const std::uint64_t sign = Negative() ? std::uint64_t{1} << (fraction + exponentBits) : 0;
    const std::uint64_t allOnes = static_cast<std::uint64_t>(top) << fraction;
    const std::uint64_t quiet = std::uint64_t{1} << (fraction - 1);
    switch (Classify()) {
      case Kind::kInvalid:
        return (std::uint64_t{1} << (fraction + exponentBits)) | allOnes | quiet;
      case Kind::kInfinite:
        return sign | allOnes;
      case Kind::kNaN:
        return sign | allOnes | quiet | ((mantissa_ << 1) >> (64 - fraction));
      case Kind::kFinite:
        break;
    }
    const int bias = top >> 1;
    const Parts p = Unpacked();
    const Parts r = Round(p.significand, p.exponent, fraction + 1, 1 - bias - fraction, false);
    if (r.significand == 0) return sign;
    if ((r.significand >> fraction) == 0) return sign | r.significand;
    const int biased = r.exponent + bias + fraction;
    if (biased >= top) return sign | allOnes;
    return sign | (static_cast<std::uint64_t>(biased) << fraction) |
           (r.significand & ((std::uint64_t{1} << fraction) - 1));
  }

  constexpr std::uint64_t TruncatedMagnitude() const {
    if (Classify() != Kind::kFinite) return std::uint64_t{1} << 63;
    const Parts p = Unpacked();
    if (p.exponent >= 0) return p.exponent == 0 ? p.significand : std::uint64_t{1} << 63;
    return p.exponent <= -64 ? 0 : p.significand >> -p.exponent;
  }

  static constexpr SoftExtended FromLongDouble(long double v);

  std::uint64_t mantissa_ = 0;
  std::uint16_t signExponent_ = 0;
};

constexpr SoftExtended SoftExtended::RoundedToIntegral() const {
  switch (Classify()) {
    case Kind::kInvalid:
      return Indefinite();
    case Kind::kNaN:
      return Quieted(*this);
    case Kind::kInfinite:
      return *this;
    case Kind::kFinite:
      break;
  }
  const Parts p = Unpacked();
  if (p.exponent >= 0 || p.significand == 0) return *this;
  const Parts r = Round(p.significand, p.exponent, 64, 0, false);
  if (r.significand == 0) return FromBits(0, Negative() ? 0x8000 : 0);
  return Pack(Negative(), Round(r.significand, r.exponent, 64, kMinUnitExponent, false));
}

constexpr SoftExtended SoftExtended::Scaled(int n) const {
  if (Classify() != Kind::kFinite) return *this + *this;
  if (mantissa_ == 0) return *this;
  const Parts p = Unpacked();
  return Pack(Negative(), Round(p.significand, p.exponent + n, 64, kMinUnitExponent, false));
}

constexpr SoftExtended SoftExtended::NextAfter(SoftExtended from, SoftExtended to) {
  if (from.Classify() == Kind::kNaN || to.Classify() == Kind::kNaN) return from + to;
  if (from == to) return to;
  if (from.mantissa_ == 0 && from.Classify() == Kind::kFinite) {
    return FromBits(1, to < from ? 0x8000 : 0);
  }
  // Away from zero when `to` lies beyond `from`, on the same side.
  const bool away = (to > from) != from.Negative();
  const Parts p = from.Unpacked();
  const std::uint16_t sign = from.Negative() ? 0x8000 : 0;
  // Below a power of two the units are half as large.
  if (!away && p.significand == kIntegerBit && from.Biased() > 1) {
    return FromBits(~std::uint64_t{0}, static_cast<std::uint16_t>(from.signExponent_ - 1));
  }
  const Uint128 moved = away ? Uint128{p.significand} + 1 : Uint128{p.significand} - 1;
  if (moved == 0) return FromBits(0, sign);
  return Pack(from.Negative(), Round(moved, p.exponent, 64, kMinUnitExponent, false));
}

// long double as the machine has it: the x87 format itself, IEEE binary128
// (aarch64) or binary64 (32-bit ARM).
constexpr SoftExtended SoftExtended::FromLongDouble(long double v) {
#if LDBL_MANT_DIG == 64
  struct Bits {
    std::uint64_t mantissa;
    std::uint16_t signExponent;
    std::uint16_t padding[3];
  };
  const auto bits = std::bit_cast<Bits>(v);
  return FromBits(bits.mantissa, bits.signExponent);
#elif LDBL_MANT_DIG == 113
  const auto bits = std::bit_cast<Uint128>(v);
  const bool negative = (bits >> 127) != 0;
  const int biased = static_cast<int>((bits >> 112) & 0x7FFF);
  const Uint128 stored = bits & ((Uint128{1} << 112) - 1);
  if (biased == 0x7FFF) {
    if (stored == 0) return Infinity(negative);
    // A payload only in the bits past the extended's stays a NaN.
    const auto payload = static_cast<std::uint64_t>(stored >> 49);
    return FromBits(kIntegerBit | (payload != 0 ? payload : kQuietBit), negative ? 0xFFFF : 0x7FFF);
  }
  const Uint128 significand = biased == 0 ? stored : stored | (Uint128{1} << 112);
  if (significand == 0) return FromBits(0, negative ? 0x8000 : 0);
  return Pack(negative, Round(significand, (biased == 0 ? 1 : biased) - kBias - 112, 64,
                              kMinUnitExponent, false));
#else
  return SoftExtended(static_cast<double>(v));
#endif
}

constexpr SoftExtended::operator long double() const {
#if LDBL_MANT_DIG == 64
  struct Bits {
    std::uint64_t mantissa;
    std::uint16_t signExponent;
    std::uint16_t padding[3];
  };
  return std::bit_cast<long double>(Bits{mantissa_, signExponent_, {}});
#elif LDBL_MANT_DIG == 113
  // Every extended is exact in binary128: the same exponent range, a
  // wider significand and subnormals further down.
  const Uint128 sign = Uint128{Negative() ? 1u : 0u} << 127;
  switch (Classify()) {
    case Kind::kInvalid:
      return std::bit_cast<long double>(Uint128{0xFFFF8} << 108);
    case Kind::kInfinite:
    case Kind::kNaN:
      return std::bit_cast<long double>(sign | Uint128{0x7FFF} << 112 |
                                        Uint128{mantissa_ << 1} << 48);
    case Kind::kFinite:
      break;
  }
  const Parts p = Unpacked();
  if (p.significand == 0) return std::bit_cast<long double>(sign);
  const int zeros = std::countl_zero(p.significand);
  const int leading = p.exponent + 63 - zeros;
  if (leading < 1 - kBias) {
    // Below the normals of both: binary128's subnormal unit is 2^-16494.
    return std::bit_cast<long double>(sign | Uint128{p.significand} << (p.exponent + kBias + 111));
  }
  const Uint128 fraction = Uint128{p.significand << zeros << 1} << 48;
  return std::bit_cast<long double>(sign | Uint128{static_cast<unsigned>(leading + kBias)} << 112 |
                                    fraction);
#else
  return static_cast<double>(*this);
#endif
}

// As the nearest long double.
std::ostream& operator<<(std::ostream& out, SoftExtended x);

}  // namespace pellix

template <>
class std::numeric_limits<pellix::SoftExtended> {
  using T = pellix::SoftExtended;

 public:
  static constexpr bool is_specialized = true;
  static constexpr bool is_signed = true;
  static constexpr bool is_integer = false;
  static constexpr bool is_exact = false;
  static constexpr bool has_infinity = true;
  static constexpr bool has_quiet_NaN = true;
  static constexpr bool has_signaling_NaN = true;
  static constexpr bool is_iec559 = true;
  static constexpr bool is_bounded = true;
  static constexpr int radix = 2;
  static constexpr int digits = 64;
  static constexpr int digits10 = 18;
  static constexpr int max_digits10 = 21;
  static constexpr int min_exponent = -16381;
  static constexpr int max_exponent = 16384;
  static constexpr int min_exponent10 = -4931;
  static constexpr int max_exponent10 = 4932;
  static constexpr std::float_round_style round_style = std::round_to_nearest;

  static constexpr T min() { return T::FromBits(T::kIntegerBit, 1); }
  static constexpr T max() { return T::FromBits(~std::uint64_t{0}, 0x7FFE); }
  static constexpr T lowest() { return T::FromBits(~std::uint64_t{0}, 0xFFFE); }
  static constexpr T epsilon() { return T::FromBits(T::kIntegerBit, T::kBias - 63); }
  static constexpr T round_error() { return T::FromBits(T::kIntegerBit, T::kBias - 1); }
  static constexpr T infinity() { return T::Infinity(false); }
  static constexpr T quiet_NaN() { return T::FromBits(T::kIntegerBit | T::kQuietBit, 0x7FFF); }
  static constexpr T signaling_NaN() {
    return T::FromBits(T::kIntegerBit | (T::kQuietBit >> 1), 0x7FFF);
  }
  static constexpr T denorm_min() { return T::FromBits(1, 0); }
};
