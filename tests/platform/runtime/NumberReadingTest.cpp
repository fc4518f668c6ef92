// Reading typed numbers: the grammar, correct rounding and the error message.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/ExtendedLiteral.h"
#include <pellix/Errors.h>
#include <pellix/LocaleSettings.h>
#include <pellix/NumberReading.h>

namespace pellix {
namespace {

std::optional<Extended> Read(const std::string& s) {
  try {
    return TextToNumber(s);
  } catch (const EConvertError&) {
    return std::nullopt;
  }
}

LocaleSettings WithDecimal(const std::string& separator) {
  LocaleSettings settings;
  settings.sDecimal = separator;
  return settings;
}

struct Accepted {
  const char* text;
  Extended value;
};

TEST(TextToNumber, ReadsEveryFormOfTheGrammar) {
  const Accepted cases[] = {
      {"1", 1},
      {" -1.5e3 ", -1500},
      {"+.5", 0.5L},
      {".", 0},
      {"-.", 0},
      {"1.", 1},
      {".e5", 0},
      {"007", 7},
      {"   42   ", 42},
      {"1E2", 100},
      {"1e+2", 100},
      {"1e-2", 0.01_x},
      {".5e1", 5},
      {"150400.00", 150400},
      {"0.0775", 0.0775_x},
      {"-780", -780},
      // Exponent digits are taken while the exponent is below 500, so a
      // fourth digit is still taken after 499 and leading zeros never stop it.
      {"1e499", 1e499_x},
      {"1e500", 1e500_x},
      {"1e00005", 1e5L},
      {"1e4932", 1e4932_x},
      {"0e4999", 0},
      // Too small for the range: subnormal or zero, not a failure.
      {"1e-4950", 1e-4950_x},
      {"1e-4999", 0},
  };
  for (const auto& c : cases) {
    const auto x = Read(c.text);
    ASSERT_TRUE(x.has_value()) << '"' << c.text << '"';
    EXPECT_EQ(*x, c.value) << '"' << c.text << '"';
  }
}

TEST(TextToNumber, RejectsAnythingElse) {
  const char* const cases[] = {
      "",
      " ",
      "+",
      "-",
      "+-1",
      "- 1",
      "1 2",
      "1-",
      "1.2.3",
      "1..",
      "e5",
      "1e",
      "1e+",
      "1e-",
      "1e5.",
      "1,5",
      "\t1",
      "1\t",
      "1\n",
      "1\xC2\xA0",
      "\xEF\xBC\x91",
      "0x10",
      "inf",
      "nan",
      "1.5%",
      "$1",
      "1e2e3",
      // The exponent stops growing at 500, so the digit after it is left over.
      "1e5000",
      "0e5000",
      "1e-5000",
      // Beyond the extended range.
      "1e4933",
      "-1e4933",
      "1e4999",
      "99999999999999999999e4913",
  };
  for (const char* text : cases) EXPECT_FALSE(Read(text).has_value()) << '"' << text << '"';
}

TEST(TextToNumber, UsesTheLocaleDecimalSeparatorOnly) {
  struct Case {
    const char* separator;
    const char* text;
    std::optional<Extended> value;
  };
  const Case cases[] = {
      {".", "1.5", 1.5L},
      {".", "1,5", std::nullopt},
      {",", "1,5", 1.5L},
      {",", "-,5e2", -50},
      {",", ",", 0},
      {",", "1.5", std::nullopt},
      // A separator of two bytes must match whole.
      {"\xD9\xAB",
       "1\xD9\xAB"
       "5",
       1.5L},
      {"\xD9\xAB", "\xD9\xAB", 0},
      {"\xD9\xAB", "1\xD9", std::nullopt},
      {"\xD9\xAB",
       "1\xD9\xAC"
       "5",
       std::nullopt},
      {"\xD9\xAB", "1.5", std::nullopt},
  };
  for (const auto& c : cases) {
    ScopedLocale locale(WithDecimal(c.separator));
    EXPECT_EQ(Read(c.text), c.value) << '"' << c.text << "\" with \"" << c.separator << '"';
  }
}

// Every digit a field can hold is read; a longer text is not cut to a
// number it does not say.
TEST(TextToNumber, ReadsAllOf255CharactersAndNoMore) {
  const std::string arabic_separator = "\xD9\xAB";
  const std::string sevens(255, '7');
  struct Case {
    const char* name;
    std::string separator;
    std::string text;
    std::optional<Extended> value;
  };
  const Case cases[] = {
      {"255 digits", ".", sevens, StringToExtended(sevens.c_str(), nullptr)},
      {"a digit after 70 zeros", ".", "0." + std::string(70, '0') + "1", 1e-71_x},
      {"an exponent at the end", ".", std::string(250, '0') + "1e5", 1e5L},
      {"a letter at the end", ".", "1" + std::string(253, ' ') + "x", std::nullopt},
      {"256 characters", ".", "1" + std::string(255, ' '), std::nullopt},
      // Characters are counted, not bytes: the separator is one character.
      {"255 characters with a two-byte separator", arabic_separator,
       "1" + arabic_separator + "5" + std::string(252, ' '), 1.5L},
      {"256 characters with a two-byte separator", arabic_separator,
       "1" + arabic_separator + "5" + std::string(253, ' '), std::nullopt},
  };
  for (const auto& c : cases) {
    ScopedLocale locale(WithDecimal(c.separator));
    EXPECT_EQ(Read(c.text), c.value) << c.name;
  }
}

TEST(TextToNumber, RoundsToTheNearestExtended) {
  // The compiler converts the literals with correct rounding; halfway cases
  // in the 64-bit significand go to the even neighbour, and a tail of digits
  // far to the right still decides the direction.
  const Accepted cases[] = {
      {"9007199254740993", 9007199254740993.0_x},
      {"18446744073709551617", 18446744073709551616.0L},
      {"18446744073709551619", 18446744073709551620.0_x},
      {"18446744073709551617.000000000000000000001", 18446744073709551618.0_x},
      {"0.1", 0.1_x},
      {"3.1415927", 3.1415927_x},
      {"2.345", 2.345_x},
      {"1.18973149535723176502e4932", 1.18973149535723176502e4932_x},
      {"3.64519953188247460253e-4951", 3.64519953188247460253e-4951_x},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextToNumber, AgreesWithStrtoldOnRandomTexts) {
  std::mt19937 random(20240517);
  const auto pick = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  const auto digits = [&](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('0' + pick(0, 9));
    return s;
  };
  const char* const signs[] = {"", "+", "-"};
  for (int round = 0; round < 4000; ++round) {
    const std::string separator = round % 2 ? "," : ".";
    const std::string sign = signs[pick(0, 2)];
    const std::string whole = digits(pick(0, 21));
    const bool point = whole.empty() || pick(0, 3) > 0;
    const std::string fraction = point ? digits(pick(0, 21)) : "";
    std::string exponent;
    if (pick(0, 1)) exponent = std::string(signs[pick(0, 2)]) + std::to_string(pick(0, 499));

    std::string text = std::string(static_cast<std::size_t>(pick(0, 2)), ' ') + sign + whole;
    std::string c_spelling = sign + "0" + whole;
    if (point) text += separator + fraction, c_spelling += "." + fraction;
    if (!exponent.empty())
      text += (pick(0, 1) ? "e" : "E") + exponent, c_spelling += "e" + exponent;
    text += std::string(static_cast<std::size_t>(pick(0, 2)), ' ');

    ScopedLocale locale(WithDecimal(separator));
    EXPECT_EQ(Read(text), StringToExtended(c_spelling.c_str(), nullptr)) << '"' << text << '"';
  }
}

// Equal as stored, so a zero's sign counts too.
::testing::AssertionResult SameBits(const std::string& text, Extended got, Extended want) {
  if (std::memcmp(&got, &want, 10) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << '"' << text << "\": got " << std::hexfloat << got << ", strtold " << want;
}

TEST(TextToNumber, IsBitIdenticalToStrtoldOnEveryLengthAndForm) {
  // Short everyday texts, long digit strings, many leading and trailing
  // zeros, and exponents inside and outside the range one exact operation
  // covers; each compared bit for bit, the sign of zero included.
  std::mt19937_64 random(20261222);
  const auto pick = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  const auto digits = [&](int n) {
    std::string t;
    for (int i = 0; i < n; ++i) t += static_cast<char>('0' + pick(0, 9));
    return t;
  };
  int failures = 0;
  for (int round = 0; round < 200000 && failures < 10; ++round) {
    std::string text = pick(0, 1) ? "-" : "";
    const int form = pick(0, 3);
    const int length = form == 0 ? pick(1, 12) : pick(1, 45);
    std::string whole = digits(length);
    if (form == 2) whole = std::string(static_cast<std::size_t>(pick(0, 20)), '0') + whole;
    if (form == 3) whole += std::string(static_cast<std::size_t>(pick(0, 20)), '0');
    const int point = pick(0, static_cast<int>(whole.size()));
    text += whole.substr(0, static_cast<std::size_t>(point)) + "." +
            whole.substr(static_cast<std::size_t>(point));
    if (pick(0, 2) == 0) {
      text += "e" + std::to_string(pick(0, 3) == 0 ? pick(-4990, 4990) : pick(-40, 40));
    }
    const Extended want = StringToExtended(text.c_str(), nullptr);
    if (IsInfinite(want)) continue;
    const auto got = Read(text);
    if (!got) {
      ADD_FAILURE() << '"' << text << "\" refused";
      ++failures;
      continue;
    }
    const auto same = SameBits(text, *got, want);
    if (!same) {
      ADD_FAILURE() << same.message();
      ++failures;
    }
  }
}

TEST(TextToNumber, ShortAndLongTextsReadTheirDigitsAlike) {
  // Texts under 16 bytes gather their digits as they are checked, closing
  // zeros of the decimals left out; longer ones skip runs of eight digits and
  // read them again. Each must come out as strtold reads the same text.
  const char* const texts[] = {
      "150400.00",
      "-0.00",
      "-0",
      "100",
      "10.10",
      "1.000e-3",
      "9999999999999999999",   // 19 digits above 2^63
      "18446744073709551615",  // 20 digits
      "1234567890123456789e-27",
      "5e27",
      "5e28",
      "5e-27",
      "5e-28",
      "123456781234567.",
      "1234567812345678",
      "12345678.12345678",
      "   12345678901234   ",
      "0.00000000000000012345",
      "-.00000000000000000000",
      "1.50000000000000000000",
      "00000000000000000000000001.5",
      "1.2345678901234567890123e5",
  };
  for (const char* text : texts) {
    const auto got = Read(text);
    ASSERT_TRUE(got.has_value()) << '"' << text << '"';
    EXPECT_TRUE(SameBits(text, *got, StringToExtended(text, nullptr)));
  }
  // The separator after a skipped run is matched whole.
  ScopedLocale locale(WithDecimal("\xD9\xAB"));
  EXPECT_EQ(Read("12345678\xD9\xAB"
                 "12345678"),
            12345678.12345678_x);
  EXPECT_EQ(Read("12345678\xD9"
                 "12345678"),
            std::nullopt);
}

// Decimal digits of a non-negative integer given as a decimal string, times `factor`.
std::string Times(const std::string& digits, unsigned factor) {
  std::string out;
  unsigned carry = 0;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    const unsigned product = static_cast<unsigned>(*it - '0') * factor + carry;
    out += static_cast<char>('0' + product % 10);
    carry = product / 10;
  }
  for (; carry != 0; carry /= 10) out += static_cast<char>('0' + carry % 10);
  while (out.size() > 1 && out.back() == '0') out.pop_back();
  return std::string(out.rbegin(), out.rend());
}

TEST(TextToNumber, TiesBetweenNeighboursGoToTheEvenOneAndTheirSidesToTheNearer) {
  // The midpoint of M × 2^e and (M + 1) × 2^e is (2M + 1) × 2^(e - 1),
  // written out exactly; a digit far to the right moves it off the tie.
  std::mt19937_64 random(5);
  int failures = 0;
  for (int round = 0; round < 20000 && failures < 10; ++round) {
    const std::uint64_t m = random() | (1ull << 63);
    const int e = static_cast<int>(random() % 80) - 40;  // of the neighbours' spacing
    std::string mid = Times(std::to_string(m), 2);
    mid.back() = static_cast<char>(mid.back() + 1);  // 2M + 1: 2M is even, so no carry
    std::string text;
    if (e >= 1) {
      for (int i = 1; i < e; ++i) mid = Times(mid, 2);
      text = mid;
    } else {
      // (2M + 1) × 5^(1 - e) / 10^(1 - e).
      for (int i = 0; i < 1 - e; ++i) mid = Times(mid, 5);
      const std::size_t point = mid.size() - static_cast<std::size_t>(1 - e);
      text = mid.substr(0, point) + "." + mid.substr(point);
    }
    const Extended below = ScaleByPowerOfTwo(static_cast<Extended>(m), e);
    const Extended above = NextAfter(below, std::numeric_limits<Extended>::infinity());
    const Extended even = (m & 1) == 0 ? below : above;
    const std::string fraction = text.find('.') == std::string::npos ? "." : "";
    const struct {
      std::string text;
      Extended want;
    } cases[] = {
        {text, even},
        {text + fraction + "0000001", above},
    };
    for (const auto& c : cases) {
      const Extended strtold_value = StringToExtended(c.text.c_str(), nullptr);
      const auto got = Read(c.text);
      const auto same = SameBits(c.text, got.value_or(-1), strtold_value);
      const auto nearest = SameBits(c.text, strtold_value, c.want);
      if (!same || !nearest) {
        ADD_FAILURE() << same.message() << nearest.message();
        ++failures;
      }
    }
  }
}

TEST(TextToNumber, FailureNamesTheWholeOriginalText) {
  const std::string long_text = "12a" + std::string(70, ' ');
  for (const std::string& text : {std::string("1.2.3"), std::string(""), long_text}) {
    try {
      TextToNumber(text);
      ADD_FAILURE() << '"' << text << "\" was read";
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + text + "' is not a valid floating point value");
    }
  }
}

TEST(TextToNumber, IgnoresTheProcessLocale) {
  struct RestoreLocale {
    ~RestoreLocale() { std::setlocale(LC_ALL, "C"); }
  } restore;
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale here";
  EXPECT_EQ(Read("1.5"), 1.5L);
  EXPECT_EQ(Read("1,5"), std::nullopt);
}

}  // namespace
}  // namespace pellix
