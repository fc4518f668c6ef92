// Which characters the user may enter, and what a paste takes from the clipboard.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/runtime/Utf8.h"

namespace pellix {

// Whether typing may insert `c`: no control characters (Enter, Escape,
// Tab, the Ctrl+letter codes) and nothing that is not a character at all.
bool IsTypable(char32_t c);

// The character a field that reads its input (a number, a mask) takes
// `c` as, typed or pasted alike: a width variant as its ordinary form
// (NarrowForm: an input method in full-width mode types "１２３４．５" for
// "1234.5", "／" and "：" between a date's and a time's digits), the minus
// sign "−" as "-". Nothing else is folded (the rial sign stays itself, as
// compatibility normalisation would make it letters), and a plain text
// field keeps what the user typed.
char32_t ReadAs(char32_t c);

// Ends the first line of a pasted text.
bool IsLineBreak(char32_t c);

// How much of the clipboard a paste reads (Clipboard::LeadingText): the
// characters it keeps and one more, which tells whether the line was cut.
inline constexpr std::size_t kPastedChars = kShortStringMax + 1;

// What a paste of `clipboardText` inserts before any rule of the field
// applies: its first line, without what typing would refuse, at most
// `limit` characters. The text is cut to `limit` characters before it is
// decoded, so a clipboard of megabytes costs no more than one that fits;
// a malformed byte becomes U+FFFD, so nothing pasted is invalid UTF-8.
//   PastableText("12\t34\nrest") == U"1234"
std::u32string PastableText(std::string_view clipboardText, std::size_t limit = kShortStringMax);

// What PastableText leaves out of `clipboardText`, which a paste tells the
// user of: characters of its first line (those typing refuses, a tab or a
// NUL, and all past `limit`), and later lines that hold more than blanks.
struct PasteLoss {
  bool inLine = false;
  bool lines = false;
  bool Any() const { return inLine || lines; }
};
PasteLoss LeftOut(std::string_view clipboardText, std::size_t limit = kShortStringMax);

}  // namespace pellix
