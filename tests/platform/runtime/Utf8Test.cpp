// Short strings in UTF-8: counting, cutting, malformed input and case.
#include <gtest/gtest.h>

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

TEST(Utf8, CaseInsensitiveEqualityCoversNonAsciiLetters) {
  EXPECT_TRUE(EqualIgnoringCase(U"am", U"AM"));
  EXPECT_TRUE(EqualIgnoringCase(U"éTÉ", U"ÉtÉ"));
  EXPECT_TRUE(EqualIgnoringCase(U"ΠΜ", U"πμ"));
  EXPECT_TRUE(EqualIgnoringCase(U"午前", U"午前"));
  EXPECT_FALSE(EqualIgnoringCase(U"am", U"a"));
  EXPECT_FALSE(EqualIgnoringCase(U"am", U"pm"));
}

}  // namespace
}  // namespace pellix
