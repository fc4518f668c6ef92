// What a numeric field takes from the user: what it shows read back, the key and paste filters.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <pellix/LocaleSettings.h>

namespace pellix {

// The plain number a shown or pasted text stands for, as TextToNumber
// reads it: "-" when negative, the digits without thousands separators,
// the locale's decimal separator and digits, an exponent. Read are a plain
// number (thousands separators only between groups of three integer
// digits), the same with a trailing "%", the currency form of the
// locale's positive pattern and of its negative pattern, each with or
// without the currency symbol, and a "-" before any positive form; with the
// symbol, the layout of any pattern, as another source of the locale's
// conventions writes it ("-1,234.50 ج.م." from CLDR under glibc's ar_EG,
// whose own is "ج.م.1,234.50-"). Blanks (space, no-break space) around the
// parts do not matter, and where the thousands separator is a blank any of
// them stands for it. Full-width forms are read as the characters they
// widen ("１，２３５", glibc's "￥" for "¥"), the minus sign "−" as "-", and
// the marks of reading direction around an Arabic or Hebrew amount are
// left out. Where neither separator is ".", a "." is the decimal point as
// well. Empty for any other text, which is then not a number.
//
// With US settings:
//   PlainNumber("($1,234.56)") == "-1234.56"
//   PlainNumber("1,234.56-")   == nullopt   (no US pattern ends in "-")
//   PlainNumber("（￥1,235）")  == "-1235"    (yen settings, full width)
// With German settings ("." thousands, "," decimal, "€", patterns 3 and 8):
//   PlainNumber("-1.234,56 €") == "-1234,56"
std::optional<std::string> PlainNumber(std::string_view text, const LocaleSettings& locale);

// What becomes of a character typed into a numeric field.
struct NumberKey {
  char32_t key = 0;   // what is typed; 0 refuses the character
  bool beep = false;  // refused, and the user is told so
};

// The numeric key filter. A typed character is taken in its read form
// (ReadAs), so what is typed reads as the same text pasted: a full-width
// "１２３４．５" types "1234.5", "－" a "-", and a full-width letter is refused
// as its ordinary one is. Backspace passes; "." is the decimal separator
// when it comes from the numeric keypad, and from the main keyboard too
// unless the locale's thousands separator is ".", where it stays "." (read
// as the thousands separator or the point, see PlainNumber). Into a number
// being typed a character passes where the text may still become one of
// the forms PlainNumber reads, so what the field shows can be typed back
// ("($1,234.50)", "7.75%", "1.2345679E8"); it is refused with a beep where
// it would not (a "-" after a digit, a second decimal separator) or where
// it makes a whole number the field cannot hold (an exponent beyond the
// extended range, a 256th character): `text` with the selection
// [selStart, selStart + selLength) replaced by the character is checked.
// Into a text that is no number, only digits, "-" and the separators pass.
// Control characters are refused silently.
NumberKey FilterNumberKey(std::u32string_view text, std::size_t selStart, std::size_t selLength,
                          char32_t key, bool keypad, const LocaleSettings& locale);

// What a paste into a numeric field inserts over the selection: the plain
// number of the clipboard's first line, or nothing when that line is not
// one number (it holds a tab or a NUL, or is longer than a short string),
// or would make the field's text one that cannot be, one the field cannot
// hold, or longer than a short string; the paste is then refused with a
// beep. Later lines are left out (see LeftOut).
std::optional<std::string> NumberPaste(std::u32string_view text, std::size_t selStart,
                                       std::size_t selLength, std::string_view clipboardText,
                                       const LocaleSettings& locale);

}  // namespace pellix
