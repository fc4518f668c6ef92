// A 128-bit unsigned integer: the compiler's own where it has one.
#pragma once

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>

namespace pellix {

// Two 64-bit halves with the operations the extended real and the decimal
// readers and writers need, for compilers without a 128-bit integer (32-bit
// ARM, MSVC): wrapping as unsigned integers do, shifts by 0 to 127.
class SoftUint128 {
 public:
  constexpr SoftUint128() = default;
  template <std::integral T>
  constexpr SoftUint128(T v) : low_(static_cast<std::uint64_t>(v)) {}

  constexpr std::uint64_t High() const { return high_; }
  constexpr std::uint64_t Low() const { return low_; }
  static constexpr SoftUint128 FromHalves(std::uint64_t high, std::uint64_t low) {
    SoftUint128 n;
    n.high_ = high;
    n.low_ = low;
    return n;
  }

  template <std::integral T>
  explicit constexpr operator T() const {
    return static_cast<T>(low_);
  }
  explicit constexpr operator bool() const { return (high_ | low_) != 0; }

  // The whole product of two 64-bit numbers, from their 32-bit halves.
  static constexpr SoftUint128 Product(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a0 = a & 0xFFFFFFFF, a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFFFFFF, b1 = b >> 32;
    const std::uint64_t low = a0 * b0;
    const std::uint64_t middle1 = a1 * b0 + (low >> 32);
    const std::uint64_t middle2 = a0 * b1 + (middle1 & 0xFFFFFFFF);
    return FromHalves(a1 * b1 + (middle1 >> 32) + (middle2 >> 32),
                      (middle2 << 32) | (low & 0xFFFFFFFF));
  }

  friend constexpr SoftUint128 operator+(SoftUint128 a, SoftUint128 b) {
    const std::uint64_t low = a.low_ + b.low_;
    return FromHalves(a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low);
  }
  friend constexpr SoftUint128 operator-(SoftUint128 a, SoftUint128 b) {
    return FromHalves(a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_);
  }
  friend constexpr SoftUint128 operator*(SoftUint128 a, SoftUint128 b) {
    const SoftUint128 low = Product(a.low_, b.low_);
    return FromHalves(low.high_ + a.high_ * b.low_ + a.low_ * b.high_, low.low_);
  }
  friend constexpr SoftUint128 operator/(SoftUint128 a, SoftUint128 b) { return Divide(a, b); }
  friend constexpr SoftUint128 operator%(SoftUint128 a, SoftUint128 b) {
    Divide(a, b, &a);
    return a;
  }

  friend constexpr SoftUint128 operator&(SoftUint128 a, SoftUint128 b) {
    return FromHalves(a.high_ & b.high_, a.low_ & b.low_);
  }
  friend constexpr SoftUint128 operator|(SoftUint128 a, SoftUint128 b) {
    return FromHalves(a.high_ | b.high_, a.low_ | b.low_);
  }
  constexpr SoftUint128 operator~() const { return FromHalves(~high_, ~low_); }
  friend constexpr SoftUint128 operator<<(SoftUint128 a, int n) {
    if (n == 0) return a;
    if (n >= 64) return FromHalves(a.low_ << (n - 64), 0);
    return FromHalves(a.high_ << n | a.low_ >> (64 - n), a.low_ << n);
  }
  friend constexpr SoftUint128 operator>>(SoftUint128 a, int n) {
    if (n == 0) return a;
    if (n >= 64) return FromHalves(0, a.high_ >> (n - 64));
    return FromHalves(a.high_ >> n, a.low_ >> n | a.high_ << (64 - n));
  }

  constexpr SoftUint128& operator+=(SoftUint128 b) { return *this = *this + b; }
  constexpr SoftUint128& operator-=(SoftUint128 b) { return *this = *this - b; }
  constexpr SoftUint128& operator*=(SoftUint128 b) { return *this = *this * b; }
  constexpr SoftUint128& operator/=(SoftUint128 b) { return *this = *this / b; }
  constexpr SoftUint128& operator|=(SoftUint128 b) { return *this = *this | b; }
  constexpr SoftUint128& operator<<=(int n) { return *this = *this << n; }
  constexpr SoftUint128& operator>>=(int n) { return *this = *this >> n; }
  constexpr SoftUint128& operator++() { return *this += 1; }
  constexpr SoftUint128& operator--() { return *this -= 1; }

  friend constexpr bool operator==(SoftUint128 a, SoftUint128 b) = default;
  friend constexpr auto operator<=>(SoftUint128 a, SoftUint128 b) {
    return a.high_ != b.high_ ? a.high_ <=> b.high_ : a.low_ <=> b.low_;
  }

 private:
  static constexpr int BitLength(SoftUint128 n) {
    return n.high_ != 0 ? 128 - std::countl_zero(n.high_) : 64 - std::countl_zero(n.low_);
  }

  // (high × 2^64 + low) / divisor for high < divisor, in two steps of 32
  // quotient bits on the normalised divisor, each estimate from its top
  // half corrected at most twice (Knuth's algorithm D).
  static constexpr std::uint64_t DivideBy64(std::uint64_t high, std::uint64_t low,
                                            std::uint64_t divisor, std::uint64_t& remainder) {
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    const int s = std::countl_zero(divisor);
    divisor <<= s;
    const std::uint64_t d1 = divisor >> 32, d0 = divisor & 0xFFFFFFFF;
    const std::uint64_t top = s == 0 ? high : high << s | low >> (64 - s);
    low <<= s;
    const std::uint64_t n1 = low >> 32, n0 = low & 0xFFFFFFFF;
    const auto digit = [&](std::uint64_t n, std::uint64_t next) {
      std::uint64_t q = n / d1;
      std::uint64_t rest = n - q * d1;
      while (q >= kBase || q * d0 > (rest << 32 | next)) {
        --q;
        rest += d1;
        if (rest >= kBase) break;
      }
      return q;
    };
    const std::uint64_t q1 = digit(top, n1);
    const std::uint64_t middle = (top << 32 | n1) - q1 * divisor;
    const std::uint64_t q0 = digit(middle, n0);
    remainder = ((middle << 32 | n0) - q0 * divisor) >> s;
    return q1 << 32 | q0;
  }

  // By a divisor of 64 bits, two steps of DivideBy64; by a wider one, whose
  // quotient is small, long division a bit at a time from the divisor
  // aligned under the dividend's leading bit. `a` becomes the remainder
  // when asked for.
  static constexpr SoftUint128 Divide(SoftUint128 a, SoftUint128 b,
                                      SoftUint128* remainder = nullptr) {
    if (b.high_ == 0) {
      const std::uint64_t high = a.high_ / b.low_;
      std::uint64_t rest = 0;
      const std::uint64_t low = DivideBy64(a.high_ % b.low_, a.low_, b.low_, rest);
      if (remainder != nullptr) *remainder = rest;
      return FromHalves(high, low);
    }
    if (a < b) {
      if (remainder != nullptr) *remainder = a;
      return 0;
    }
    const int shift = BitLength(a) - BitLength(b);
    SoftUint128 divisor = b << shift;
    SoftUint128 quotient;
    for (int i = shift; i >= 0; --i) {
      quotient <<= 1;
      if (a >= divisor) {
        a -= divisor;
        quotient.low_ |= 1;
      }
      divisor >>= 1;
    }
    if (remainder != nullptr) *remainder = a;
    return quotient;
  }

  std::uint64_t high_ = 0;
  std::uint64_t low_ = 0;
};

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 Uint128;
#else
using Uint128 = SoftUint128;
#endif

}  // namespace pellix
