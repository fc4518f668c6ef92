// Exact decimal reading: the digits as one big integer, scaled by the
// power of ten and divided down to the bits the rounding needs.
#include "platform/runtime/DecimalReading.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

#include <pellix/Uint128.h>

namespace pellix {
namespace {

constexpr int kMaxDigits = 800;
// A value of 10^4933 or more is infinite, one below 10^-4951 less than half
// the smallest subnormal (2^-16445, about 3.6e-4951).
constexpr int kOverflowExponent = 4933;
constexpr int kZeroExponent = -4951;

// An unsigned integer of 32-bit limbs, least significant first, wide
// enough for every value those limits leave: 10^4933 is under 16,390 bits.
class Big {
 public:
  static constexpr int kLimbs = 520;

  explicit Big(std::uint32_t v = 0) : used_(v != 0 ? 1 : 0) { limb_[0] = v; }

  void MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (int i = 0; i < used_; ++i) {
      const std::uint64_t t = std::uint64_t{limb_[i]} * factor + carry;
      limb_[i] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    if (carry != 0) limb_[used_++] = static_cast<std::uint32_t>(carry);
  }

  void MultiplyByPowerOf(std::uint32_t base, int n) {
    // The largest power of the base in one limb: 10^9, 5^13.
    std::uint32_t step = 1;
    int perStep = 0;
    while (step <= std::numeric_limits<std::uint32_t>::max() / base) {
      step *= base;
      ++perStep;
    }
    for (; n >= perStep; n -= perStep) MultiplyAdd(step, 0);
    std::uint32_t rest = 1;
    for (; n > 0; --n) rest *= base;
    if (rest != 1) MultiplyAdd(rest, 0);
  }

  void ShiftLeft(int bits) {
    const int words = bits / 32;
    const int shift = bits % 32;
    const int top = used_ + words + 1;
    for (int i = top - 1; i >= 0; --i) {
      const int from = i - words;
      const std::uint32_t high = from >= 0 && from < used_ ? limb_[from] : 0;
      const std::uint32_t low = from - 1 >= 0 && from - 1 < used_ ? limb_[from - 1] : 0;
      limb_[i] = shift == 0 ? high : high << shift | low >> (32 - shift);
    }
    used_ = top;
    Trim();
  }

  void ShiftRightOne() {
    for (int i = 0; i < used_; ++i) {
      const std::uint32_t next = i + 1 < used_ ? limb_[i + 1] : 0;
      limb_[i] = limb_[i] >> 1 | next << 31;
    }
    Trim();
  }

  int BitLength() const {
    return used_ == 0 ? 0 : 32 * (used_ - 1) + 32 - std::countl_zero(limb_[used_ - 1]);
  }

  bool IsZero() const { return used_ == 0; }

  // Bits [from, from + 128) as one number.
  Uint128 BitsFrom(int from) const {
    Uint128 n = 0;
    for (int i = 127; i >= 0; --i) n = n << 1 | Uint128{Bit(from + i) ? 1u : 0u};
    return n;
  }

  // Whether any bit below `bit` is set.
  bool AnyBelow(int bit) const {
    for (int i = 0; i < bit / 32 && i < used_; ++i) {
      if (limb_[i] != 0) return true;
    }
    const int word = bit / 32;
    return word < used_ && bit % 32 != 0 && (limb_[word] << (32 - bit % 32)) != 0;
  }

  friend bool operator>=(const Big& a, const Big& b) {
    if (a.used_ != b.used_) return a.used_ > b.used_;
    for (int i = a.used_ - 1; i >= 0; --i) {
      if (a.limb_[i] != b.limb_[i]) return a.limb_[i] > b.limb_[i];
    }
    return true;
  }

  // For `b` no larger.
  void Subtract(const Big& b) {
    std::int64_t borrow = 0;
    for (int i = 0; i < used_; ++i) {
      const std::int64_t t = std::int64_t{limb_[i]} - (i < b.used_ ? b.limb_[i] : 0) - borrow;
      limb_[i] = static_cast<std::uint32_t>(t);
      borrow = t < 0 ? 1 : 0;
    }
    Trim();
  }

 private:
  bool Bit(int i) const {
    return i >= 0 && i / 32 < used_ && ((limb_[i / 32] >> (i % 32)) & 1) != 0;
  }

  void Trim() {
    while (used_ > 0 && limb_[used_ - 1] == 0) --used_;
  }

  std::uint32_t limb_[kLimbs] = {};
  int used_;
};

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether `p` starts with the lower-case `word` in any case.
bool StartsWithWord(const char* p, const char* word) {
  for (; *word != '\0'; ++p, ++word) {
    if (Lower(*p) != *word) return false;
  }
  return true;
}

// digits × 10^exponent, `digits` holding at least one non-zero digit and
// `sticky` saying non-zero digits past them were left out.
SoftExtended Nearest(bool negative, const Big& digits, int exponent, bool sticky) {
  Uint128 head = 0;
  int binary = 0;
  if (exponent >= 0) {
    Big n = digits;
    n.MultiplyByPowerOf(10, exponent);
    const int drop = std::max(n.BitLength() - 128, 0);
    head = n.BitsFrom(drop);
    binary = drop;
    sticky = sticky || n.AnyBelow(drop);
  } else {
    // digits × 2^s / 5^-exponent × 2^(exponent - s), with s making the
    // quotient 66 or 67 bits: the 64 kept, the one deciding, and one more,
    // all exact, the remainder as sticky. A negative s shifts the divisor.
    Big divisor(1);
    divisor.MultiplyByPowerOf(5, -exponent);
    Big dividend = digits;
    const int s = divisor.BitLength() - dividend.BitLength() + 66;
    if (s >= 0) {
      dividend.ShiftLeft(s);
    } else {
      divisor.ShiftLeft(-s);
    }
    const int places = dividend.BitLength() - divisor.BitLength();
    divisor.ShiftLeft(places);
    for (int i = places; i >= 0; --i) {
      head <<= 1;
      if (dividend >= divisor) {
        dividend.Subtract(divisor);
        head |= 1;
      }
      divisor.ShiftRightOne();
    }
    binary = exponent - s;
    sticky = sticky || !dividend.IsZero();
  }
  return SoftExtended::Nearest(negative, head, binary, sticky);
}

}  // namespace

SoftExtended ReadDecimalExactly(const char* text, char** end) {
  const char* p = text;
  const auto finish = [&](SoftExtended x) {
    if (end != nullptr) *end = const_cast<char*>(p);
    return x;
  };
  while (IsSpace(*p)) ++p;
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  const SoftExtended sign = negative ? -1 : 1;

  if (StartsWithWord(p, "inf")) {
    p += StartsWithWord(p, "infinity") ? 8 : 3;
    return finish(sign * std::numeric_limits<SoftExtended>::infinity());
  }
  if (StartsWithWord(p, "nan")) {
    p += 3;
    if (*p == '(') {
      const char* q = p + 1;
      while ((*q >= '0' && *q <= '9') || (Lower(*q) >= 'a' && Lower(*q) <= 'z') || *q == '_') ++q;
      if (*q == ')') p = q + 1;
    }
    const SoftExtended nan = std::numeric_limits<SoftExtended>::quiet_NaN();
    return finish(negative ? -nan : nan);
  }

  // The significant digits, from the first non-zero one, as one integer:
  // the value is digits × 10^(exponent + point - counted).
  Big digits;
  int counted = 0;
  int point = 0;  // significant digits before the point
  bool any = false;
  bool sticky = false;
  bool seenPoint = false;
  int pendingZeros = 0;
  for (;; ++p) {
    if (*p == '.' && !seenPoint) {
      seenPoint = true;
      continue;
    }
    if (*p < '0' || *p > '9') break;
    any = true;
    const auto d = static_cast<std::uint32_t>(*p - '0');
    if (counted == 0 && d == 0) {
      if (seenPoint) --point;
      continue;
    }
    if (!seenPoint) ++point;
    // Zeros are held back until a non-zero digit follows, so that closing
    // zeros never count against the limit.
    if (d == 0) {
      ++pendingZeros;
      continue;
    }
    for (; pendingZeros > 0; --pendingZeros) {
      if (counted < kMaxDigits) {
        digits.MultiplyAdd(10, 0);
        ++counted;
      }
    }
    if (counted < kMaxDigits) {
      digits.MultiplyAdd(10, d);
      ++counted;
    } else {
      sticky = true;
    }
  }
  if (!any) {
    p = text;
    return finish(0);
  }
  int exponent = 0;
  if (*p == 'e' || *p == 'E') {
    const char* q = p + 1;
    const bool negativeExponent = *q == '-';
    if (*q == '+' || *q == '-') ++q;
    if (*q >= '0' && *q <= '9') {
      for (; *q >= '0' && *q <= '9'; ++q) exponent = std::min(exponent * 10 + (*q - '0'), 100000);
      exponent = negativeExponent ? -exponent : exponent;
      p = q;
    }
  }
  if (counted == 0) return finish(negative ? -SoftExtended(0) : SoftExtended(0));
  // The value lies in [10^(leading - 1), 10^leading).
  const int leading = exponent + point;
  if (leading > kOverflowExponent) {
    return finish(sign * std::numeric_limits<SoftExtended>::infinity());
  }
  if (leading <= kZeroExponent) return finish(negative ? -SoftExtended(0) : SoftExtended(0));
  return finish(Nearest(negative, digits, leading - counted, sticky));
}

}  // namespace pellix
