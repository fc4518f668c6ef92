// The 128-bit integer of our own against the compiler's, on operands that
// reach every carry, borrow and shift across the halves.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include <pellix/Uint128.h>

namespace pellix {
namespace {

__extension__ typedef unsigned __int128 Native;

Native ToNative(SoftUint128 n) { return Native{n.High()} << 64 | n.Low(); }
SoftUint128 FromNative(Native n) {
  return SoftUint128::FromHalves(static_cast<std::uint64_t>(n >> 64),
                                 static_cast<std::uint64_t>(n));
}

// Mostly short or long runs of ones and zeros, where carries go furthest,
// and operands of every width, so that divisions meet every shape.
Native Operand(std::mt19937_64& random) {
  const int width = static_cast<int>(random() % 129);
  Native n = Native{random()} << 64 | random();
  switch (random() % 4) {
    case 0:
      n = ~Native{0};
      break;
    case 1:
      n = Native{1} << (random() % 128);
      break;
    default:
      break;
  }
  return width == 128 ? n : n & ((Native{1} << width) - 1);
}

TEST(SoftUint128, GivesTheCompilersResults) {
  std::mt19937_64 random(128);
  for (int i = 0; i < 200000; ++i) {
    const Native a = Operand(random);
    const Native b = Operand(random);
    const int shift = static_cast<int>(random() % 128);
    const SoftUint128 sa = FromNative(a);
    const SoftUint128 sb = FromNative(b);
    ASSERT_EQ(ToNative(sa + sb), a + b);
    ASSERT_EQ(ToNative(sa - sb), a - b);
    ASSERT_EQ(ToNative(sa * sb), a * b);
    ASSERT_EQ(ToNative(sa << shift), a << shift);
    ASSERT_EQ(ToNative(sa >> shift), a >> shift);
    ASSERT_EQ(ToNative(sa & sb), a & b);
    ASSERT_EQ(ToNative(sa | sb), a | b);
    ASSERT_EQ(sa < sb, a < b);
    ASSERT_EQ(sa == sb, a == b);
    const auto low = static_cast<std::uint64_t>(a);
    const auto other = static_cast<std::uint64_t>(b);
    ASSERT_EQ(ToNative(SoftUint128::Product(low, other)), Native{low} * other);
    if (b != 0) {
      ASSERT_EQ(ToNative(sa / sb), a / b);
      ASSERT_EQ(ToNative(sa % sb), a % b);
    }
  }
}

TEST(SoftUint128, IsConstantWhereTablesAreBuilt) {
  constexpr SoftUint128 kUnit = ((SoftUint128{1} << 64) + 999) / 1000;
  static_assert(kUnit == SoftUint128{18446744073709552u});
  static_assert((~SoftUint128{0} >> 127) == 1);
}

}  // namespace
}  // namespace pellix
