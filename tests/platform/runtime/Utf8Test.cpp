// Short strings in UTF-8: counting, cutting, malformed input and case.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/runtime/Utf8.h"

namespace pellix {
namespace {

TEST(Utf8, CountsCharactersNotBytes) {
  EXPECT_EQ(CharCount(""), 0u);
  EXPECT_EQ(CharCount("abc"), 3u);
  EXPECT_EQ(CharCount("zł"), 2u);
  EXPECT_EQ(CharCount("午前"), 2u);
  EXPECT_EQ(CharCount("€"), 1u);
  EXPECT_EQ(CharCount("\xF0\x9F\x98\x80"), 1u);
}

TEST(Utf8, TruncatesAtCharacterBoundaries) {
  EXPECT_EQ(Truncated("午前中", 2), "午前");
  EXPECT_EQ(Truncated("ab", 5), "ab");
  EXPECT_EQ(Truncated(std::string(300, 'x')).size(), kShortStringMax);
  // ASCII is passed over a word at a time: the first character past it may
  // lie in any byte of a word.
  for (std::size_t ascii = 0; ascii <= 17; ++ascii) {
    const std::string text = std::string(ascii, 'a') + "午前中";
    EXPECT_EQ(Truncated(text, ascii + 2), std::string(ascii, 'a') + "午前") << ascii;
  }
}

TEST(Utf8, MalformedBytesDecodeAsReplacementCharacters) {
  // A lone continuation byte, a cut sequence, an overlong form and a surrogate.
  EXPECT_EQ(ToUtf32("\x80"), U"\uFFFD");
  EXPECT_EQ(ToUtf32("a\xE2\x82"), U"a\uFFFD");
  EXPECT_EQ(ToUtf32("\xC0\xAF"), U"\uFFFD");
  EXPECT_EQ(ToUtf32("\xED\xA0\x80"), U"\uFFFD");
}

TEST(Utf8, RoundTripsEveryPlane) {
  const std::u32string text = U"A\u00e9\u20ac\u5348\U0001F600";
  EXPECT_EQ(ToUtf32(ToUtf8(text)), text);
  EXPECT_EQ(FirstChar("€5"), U'€');
  EXPECT_EQ(FirstChar(""), 0u);
}

// A text's direction is its first strong letter's; digits, signs and
// separators have none, so a number alone reads left to right.
TEST(Utf8, StartsRightToLeftAsItsFirstLetterReads) {
  const struct {
    const char* text;
    bool rightToLeft;
  } cases[] = {
      {"", false},          {"abc", false},    {"מרחבא", true},          {"مرحبا", true},
      {"abc مرحبا", false}, {"12:45 م", true}, {"-1,234.50 ج.م.", true}, {"(555)555-0100", false},
      {"\u200F123", true},   // a right-to-left mark
      {"\u200E123", false},  // a left-to-right mark
      {"é مرحبا", false},
  };
  for (const auto& c : cases) EXPECT_EQ(StartsRightToLeft(c.text), c.rightToLeft) << c.text;
}

TEST(Utf8, CaseInsensitiveEqualityCoversNonAsciiLetters) {
  EXPECT_TRUE(EqualIgnoringCase(U"am", U"AM"));
  EXPECT_TRUE(EqualIgnoringCase(U"éTÉ", U"ÉtÉ"));
  EXPECT_TRUE(EqualIgnoringCase(U"ΠΜ", U"πμ"));
  EXPECT_TRUE(EqualIgnoringCase(U"午前", U"午前"));
  EXPECT_FALSE(EqualIgnoringCase(U"am", U"a"));
  EXPECT_FALSE(EqualIgnoringCase(U"am", U"pm"));
}

// Only the width variants fold: a compatibility form of another kind is a
// character of its own (the rial sign is no spelled-out "ریال").
TEST(Utf8, NarrowsOnlyTheWidthVariants) {
  const struct {
    char32_t c;
    char32_t narrow;
  } rows[] = {{U'１', U'1'},          {U'，', U','},     {U'．', U'.'}, {U'￥', U'¥'},
              {U'（', U'('},          {U'\u3000', U' '}, {U'ｱ', U'ア'}, {U'¥', U'¥'},
              {U'\uFDFC', U'\uFDFC'}, {U'²', U'²'},      {U'٣', U'٣'},  {U'a', U'a'}};
  for (const auto& row : rows) {
    EXPECT_EQ(NarrowForm(row.c), row.narrow) << static_cast<std::uint32_t>(row.c);
  }
  for (const char32_t mark : {U'\u200E', U'\u200F', U'\u061C', U'\u2067'})
    EXPECT_TRUE(IsBidiControl(mark));
  for (const char32_t other : {U'\u200B', U'\u00A0', U'\u066C'}) EXPECT_FALSE(IsBidiControl(other));
}

}  // namespace
}  // namespace pellix
