// UTF-8 text as the core stores it: short strings counted in characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pellix {

// Every text the field keeps holds at most this many characters.
inline constexpr std::size_t kShortStringMax = 255;

// A malformed byte decodes as U+FFFD, so no input can make decoding fail.
std::u32string ToUtf32(std::string_view text);
std::string ToUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t c);

// Number of characters (code points) in `text`.
std::size_t CharCount(std::string_view text);

// The first `max_chars` characters of `text`, cut at a character boundary:
// as a copy, or as a view into `text`.
std::string Truncated(std::string_view text, std::size_t max_chars = kShortStringMax);
std::string_view Leading(std::string_view text, std::size_t max_chars);

// The leading whole characters as a reader sees them (grapheme clusters: a
// letter with its marks, a conjunct) of `text` that fit in `max_chars`
// code points, so that a cut never leaves a letter without its marks.
//   ClusterTruncated("पूर्वाह्न", 7) == "पूर्वा"   (not "पूर्वाह")
std::string ClusterTruncated(std::string_view text, std::size_t max_chars);

// The value of a decimal digit of any script (Arabic-Indic "٣", Persian
// "۳", Bengali "৩", fullwidth "３" are 3), or -1 for any other character.
int DecimalDigitValue(char32_t c);

// The ordinary form of a full-width or half-width variant (Unicode's <wide>
// and <narrow> compatibility forms), which East Asian input methods type
// and glibc's ja_JP writes: "１" is "1", "，" is ",", "￥" is "¥", the
// ideographic space a space. Any other character is itself.
char32_t NarrowForm(char32_t c);

// Whether `c` is one of the invisible marks that set the reading direction
// (Unicode's Bidi_Control: U+200F RIGHT-TO-LEFT MARK, U+061C ARABIC LETTER
// MARK, the embeddings and isolates), which texts in Arabic and Hebrew
// carry around their numbers.
bool IsBidiControl(char32_t c);

// The first character of `text`, or 0 when it is empty.
char32_t FirstChar(std::string_view text);

// Whether the first character of `text` with a strong direction reads
// right to left (a Hebrew or Arabic letter, or a right-to-left mark before
// anything else), as a line edit decides its direction by its text: false
// for "abc مرحبا", for "12 مرحبا" true, for digits alone false.
bool StartsRightToLeft(std::string_view text);

// Equal when both texts have the same characters up to case, for every
// letter Unicode gives a case to (simple case folding).
bool EqualIgnoringCase(std::u32string_view a, std::u32string_view b);

}  // namespace pellix
