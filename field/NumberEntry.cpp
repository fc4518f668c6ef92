// Reading back what a numeric field shows, and filtering what the user types or pastes into it.
#include "field/NumberEntry.h"

#include <algorithm>
#include <vector>

#include "platform/edit/TypableText.h"
#include "platform/runtime/Utf8.h"
#include "platform/seam/Keys.h"
#include <pellix/Errors.h>
#include <pellix/NumberFormat.h>
#include <pellix/NumberReading.h>

namespace pellix {
namespace {

// The Arabic separators, which Arabic and Persian texts use beside their
// digits whatever the settings, and which are never anything else.
constexpr char32_t kArabicDecimal = 0x066B;    // ٫
constexpr char32_t kArabicThousands = 0x066C;  // ٬

// The blanks a rendering or a copied number may hold: the space, and the
// no-break spaces that locales use as thousands separators.
bool IsBlank(char32_t c) { return c == U' ' || c == 0xA0 || c == 0x202F; }

// A shown, typed or pasted text as it is read: each character in its read
// form (ReadAs: "１，２３５", glibc's "￥" beside CLDR's "¥", the minus
// sign), and the invisible marks that keep an Arabic or Hebrew amount in
// its reading order (CLDR's "؜-١٬٢٣٤٫٥٠ ج.م.‏") left out.
std::u32string AsRead(std::u32string chars) {
  std::erase_if(chars, IsBidiControl);
  for (char32_t& c : chars) c = ReadAs(c);
  return chars;
}

struct Separators {
  char32_t decimal = 0;    // 0 for none
  char32_t thousands = 0;  // 0 for none
  bool pointIsDecimal = false;
  std::size_t primaryGroup = 3;  // the integer digits after the last thousands separator
  std::size_t secondaryGroup = 3;
};

// The separators in their read form too, as the text they are looked for
// in: settings may name a full-width one.
Separators SeparatorsOf(const LocaleSettings& locale) {
  Separators s{ReadAs(FirstChar(locale.sDecimal)), ReadAs(FirstChar(locale.sThousand))};
  const auto size = [](int group) { return static_cast<std::size_t>(group > 0 ? group : 3); };
  s.primaryGroup = size(locale.primaryGroup);
  s.secondaryGroup = size(locale.secondaryGroup);
  // A thousands separator equal to the decimal one, or one that is itself
  // part of a number (a digit, a sign, the exponent's letter), could never
  // be told from what it stands beside; the number wins.
  const char32_t t = s.thousands;
  if (t == s.decimal || (t >= U'0' && t <= U'9') || t == U'-' || t == U'E' || t == U'e') {
    s.thousands = 0;
  }
  // Where "." is neither separator, a "." from another program or typed
  // out of habit can only mean the decimal point.
  s.pointIsDecimal = s.decimal != 0 && s.decimal != U'.' && s.thousands != U'.';
  return s;
}

// The locale's own separators come first: an Arabic separator, or a digit
// of another script, that the settings make one stays the settings' one.
bool IsThousands(char32_t c, const Separators& s) {
  // A blank that is the decimal separator is never taken for a blank
  // thousands separator.
  if (c == s.decimal) return false;
  if (c == kArabicThousands) return true;
  if (s.thousands == 0) return false;
  return IsBlank(s.thousands) ? IsBlank(c) : c == s.thousands;
}

bool IsDecimal(char32_t c, const Separators& s) {
  return (s.decimal != 0 && c == s.decimal) || (s.pointIsDecimal && c == U'.') ||
         (c == kArabicDecimal && s.thousands != kArabicDecimal);
}

// Digits of every script are read as their values: a number copied from an
// Arabic, Persian or Bengali text is the number it shows.
bool IsDigit(char32_t c, const Separators& s) {
  return c - U'0' <= 9 || (c != s.decimal && c != s.thousands && DecimalDigitValue(c) >= 0);
}
char PlainDigit(char32_t c) { return static_cast<char>('0' + DecimalDigitValue(c)); }

bool IsExponent(char32_t c) { return c == U'E' || c == U'e'; }

// What stands around the number in one of the forms read: the pattern's
// literals and the symbol (or not), blanks left out.
struct Shape {
  std::u32string prefix;
  std::u32string suffix;
  bool negative = false;
};

// `pattern` around a number, its "$" standing for `symbol`, after `sign`.
Shape ShapeOf(std::string_view pattern, std::u32string_view symbol, bool negative,
              std::u32string_view sign) {
  Shape shape{std::u32string(sign), {}, negative};
  std::u32string* side = &shape.prefix;
  for (const char c : pattern) {
    if (c == '*') {
      side = &shape.suffix;
    } else if (c == '$') {
      side->append(symbol);
    } else if (c != ' ') {
      side->push_back(static_cast<unsigned char>(c));
    }
  }
  return shape;
}

void AddPattern(std::vector<Shape>& shapes, std::string_view pattern, std::u32string_view symbol,
                bool negative, std::u32string_view sign = {}) {
  shapes.push_back(ShapeOf(pattern, symbol, negative, sign));
  shapes.push_back(ShapeOf(pattern, {}, negative, sign));
}

// The locale's own percent layout ("7,75 %", "%7,75"), positive and
// negative, blanks left out.
void AddPercent(std::vector<Shape>& shapes, std::string_view pattern) {
  std::u32string chars = ToUtf32(pattern);
  std::erase_if(chars, IsBlank);
  const std::size_t star = chars.find(U'*');
  if (star == std::u32string::npos) return;
  const std::u32string prefix = chars.substr(0, star);
  const std::u32string suffix = chars.substr(star + 1);
  shapes.push_back({prefix, suffix, false});
  shapes.push_back({U"-" + prefix, suffix, true});
}

// The forms typed, with `symbol` for the currency symbol as its text has it.
std::vector<Shape> ShapesOf(const LocaleSettings& locale, std::u32string symbol) {
  std::erase_if(symbol, IsBlank);
  std::vector<Shape> shapes = {
      {U"", U"", false}, {U"", U"%", false}, {U"-", U"", true}, {U"-", U"%", true}};
  AddPercent(shapes, locale.percentPattern);
  AddPattern(shapes, CurrencyPattern(locale, false), symbol, false);
  AddPattern(shapes, CurrencyPattern(locale, false), symbol, true, U"-");
  AddPattern(shapes, CurrencyPattern(locale, true), symbol, true);
  return shapes;
}

// The layouts read besides the locale's own, for a text as AsRead gives
// it: an amount that shows the locale's own symbol in any layout, as
// another source lays it out (glibc's ar_EG puts the symbol first,
// "ج.م. 1,234.50" and "ج.م.1,234.50-", CLDR's after the number,
// "-1,234.50 ج.م."). Without the symbol only the locale's own layouts are
// read, so "1,234.50-" stays no US amount; the key filter takes only the
// locale's own.
std::vector<Shape> OtherLayoutsOf(std::u32string symbol) {
  std::erase_if(symbol, IsBlank);
  std::vector<Shape> shapes;
  if (symbol.empty()) return shapes;
  for (const std::string_view pattern : CurrencyPatterns(false)) {
    shapes.push_back(ShapeOf(pattern, symbol, false, {}));
    shapes.push_back(ShapeOf(pattern, symbol, true, U"-"));
  }
  for (const std::string_view pattern : CurrencyPatterns(true)) {
    shapes.push_back(ShapeOf(pattern, symbol, true, {}));
  }
  return shapes;
}

// The number part of `text` when `text` has the shape's prefix and suffix,
// blanks aside; empty when it has not.
std::optional<std::u32string_view> NumberPart(std::u32string_view text, const Shape& shape) {
  std::size_t begin = 0;
  for (const char32_t c : shape.prefix) {
    while (begin < text.size() && IsBlank(text[begin])) ++begin;
    if (begin == text.size() || text[begin] != c) return std::nullopt;
    ++begin;
  }
  std::size_t end = text.size();
  for (auto c = shape.suffix.rbegin(); c != shape.suffix.rend(); ++c) {
    while (end > begin && IsBlank(text[end - 1])) --end;
    if (end == begin || text[end - 1] != *c) return std::nullopt;
    --end;
  }
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// Whether the digits from position `i` up to the next character that is
// none make a whole group of the locale's: the last group's size before the
// decimal part or the end, the others' before another separator.
bool BeforeGroup(std::u32string_view number, std::size_t i, const Separators& s) {
  std::size_t end = i;
  while (end < number.size() && IsDigit(number[end], s)) ++end;
  const bool last = end == number.size() || !IsThousands(number[end], s);
  return end - i == (last ? s.primaryGroup : s.secondaryGroup);
}

bool HasDecimal(std::u32string_view number, const Separators& s) {
  return std::any_of(number.begin(), number.end(), [&](char32_t c) { return IsDecimal(c, s); });
}

// Appends the plain spelling of `number` to `out`: digits in the locale's
// groups where separated (threes, or the lakh's "12,34,567": the last group
// primaryGroup digits, those before it secondaryGroup, the first at most
// that), a decimal part, an exponent; false for anything else. A thousands
// separator that stands before no whole group is the decimal point typed
// with the other key ("1234.5" under German settings), unless the number
// has its decimal separator already or the separator is a blank, which no
// one types for a point.
bool AppendPlain(std::u32string_view number, const Separators& s, std::string_view decimal,
                 std::string& out) {
  std::size_t i = 0;
  bool anyDigit = false;
  bool grouped = false;
  bool pointed = false;
  std::size_t group = 0;
  for (; i < number.size(); ++i) {
    const char32_t c = number[i];
    if (IsDigit(c, s)) {
      out.push_back(PlainDigit(c));
      anyDigit = true;
      ++group;
    } else if (IsThousands(c, s)) {
      if (!BeforeGroup(number, i + 1, s)) {
        if (IsBlank(c) || HasDecimal(number, s)) return false;
        pointed = true;
        break;
      }
      if (group == 0 || group > s.secondaryGroup || (grouped && group != s.secondaryGroup))
        return false;
      grouped = true;
      group = 0;
    } else {
      break;
    }
  }
  if (grouped && group != s.primaryGroup) return false;
  if (i < number.size() && (pointed || IsDecimal(number[i], s))) {
    out.append(decimal);
    for (++i; i < number.size() && IsDigit(number[i], s); ++i) {
      out.push_back(PlainDigit(number[i]));
      anyDigit = true;
    }
  }
  if (!anyDigit) return false;
  if (i < number.size() && IsExponent(number[i])) {
    out.push_back('E');
    ++i;
    if (i < number.size() && (number[i] == U'+' || number[i] == U'-')) {
      out.push_back(static_cast<char>(number[i++]));
    }
    const std::size_t digits = i;
    for (; i < number.size() && IsDigit(number[i], s); ++i) {
      out.push_back(PlainDigit(number[i]));
    }
    if (i == digits) return false;
  }
  return i == number.size();
}

// Where the number being typed from `i` ends: digits and thousands
// separators after a first digit, one decimal separator and its digits, an
// exponent with its own sign after a digit. Sets `digit` when it holds one.
std::size_t NumberTypedEnd(std::u32string_view text, std::size_t i, const Separators& s,
                           bool& digit) {
  digit = false;
  for (; i < text.size() && (IsDigit(text[i], s) || (digit && IsThousands(text[i], s))); ++i) {
    digit = digit || IsDigit(text[i], s);
  }
  if (i < text.size() && IsDecimal(text[i], s)) {
    for (++i; i < text.size() && IsDigit(text[i], s); ++i) digit = true;
  }
  if (digit && i < text.size() && IsExponent(text[i])) {
    ++i;
    if (i < text.size() && (text[i] == U'+' || text[i] == U'-')) ++i;
    while (i < text.size() && IsDigit(text[i], s)) ++i;
  }
  return i;
}

// Whether `text` is the start of `shape` with a number being typed in it:
// typing on may still make it that form.
bool BeginsShape(std::u32string_view text, const Shape& shape, const Separators& s) {
  std::size_t i = 0;
  const auto literals = [&](std::u32string_view chars) {
    for (const char32_t c : chars) {
      while (i < text.size() && IsBlank(text[i])) ++i;
      if (i == text.size() || text[i] != c) return false;
      ++i;
    }
    return true;
  };
  if (!literals(shape.prefix)) return i == text.size();
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool digit = false;
  i = NumberTypedEnd(text, i, s, digit);
  if (i == text.size()) return true;
  // What follows the number needs one before it.
  if (!digit) return false;
  if (!literals(shape.suffix)) return i == text.size();
  while (i < text.size() && IsBlank(text[i])) ++i;
  return i == text.size();
}

// The separators and the forms of a locale for one key or paste; the
// currency forms only once a plain number will not do, as working them out
// costs more than the rest of a key.
class Forms {
 public:
  explicit Forms(const LocaleSettings& locale)
      : separators(SeparatorsOf(locale)), locale_(locale) {}

  const Separators separators;
  const LocaleSettings& Locale() const { return locale_; }
  // The forms read, for a text as AsRead gives it (its symbol "¥" where
  // the settings' is "￥").
  const std::vector<Shape>& Shapes() {
    if (!shapes_) shapes_ = ShapesOf(locale_, ReadSymbol());
    return *shapes_;
  }
  // The currency's other layouts (OtherLayoutsOf), tried after those.
  const std::vector<Shape>& OtherLayouts() {
    if (!otherLayouts_) otherLayouts_ = OtherLayoutsOf(ReadSymbol());
    return *otherLayouts_;
  }

 private:
  const std::u32string& ReadSymbol() {
    if (!readSymbol_) readSymbol_ = AsRead(ToUtf32(locale_.sCurrency));
    return *readSymbol_;
  }

  const LocaleSettings& locale_;
  std::optional<std::vector<Shape>> shapes_;
  std::optional<std::u32string> readSymbol_;
  std::optional<std::vector<Shape>> otherLayouts_;
};

// Whether `text` may still become, by typing on, one of the forms
// PlainNumber reads: so the user can type what the field shows, and a
// character typed in full width goes where its ordinary form would.
bool IsNumberBeingTyped(std::u32string_view text, Forms& forms) {
  // Most texts are ASCII, which reads as it is: a key into a long number
  // then costs no copy of it.
  std::u32string read;
  if (std::any_of(text.begin(), text.end(), [](char32_t c) { return c >= 0x80; })) {
    read = AsRead(std::u32string(text));
    text = read;
  }
  const Shape plain;
  const Shape negative{U"-", {}, true};
  if (BeginsShape(text, plain, forms.separators) || BeginsShape(text, negative, forms.separators)) {
    return true;
  }
  const std::vector<Shape>& shapes = forms.Shapes();
  return std::any_of(shapes.begin(), shapes.end(), [&](const Shape& shape) {
    return BeginsShape(text, shape, forms.separators);
  });
}

// PlainNumber with `decimal` for the decimal separator.
std::optional<std::string> Spelled(std::string_view text, Forms& forms, std::string_view decimal) {
  const std::u32string chars = AsRead(ToUtf32(Truncated(text)));
  const auto read = [&](const std::vector<Shape>& shapes) -> std::optional<std::string> {
    for (const Shape& shape : shapes) {
      const std::optional<std::u32string_view> number = NumberPart(chars, shape);
      if (!number) continue;
      std::string plain = shape.negative ? "-" : "";
      if (AppendPlain(*number, forms.separators, decimal, plain)) return plain;
    }
    return std::nullopt;
  };
  if (std::optional<std::string> plain = read(forms.Shapes())) return plain;
  return read(forms.OtherLayouts());
}

// Whether `text` is a whole number that no extended holds ("1e99999"), or
// whose exponent has more digits than are read: refused where it is made,
// rather than found out when the field is left. Without an exponent, the
// digits a field holds are always read.
bool Unreadable(std::u32string_view text, Forms& forms) {
  if (std::none_of(text.begin(), text.end(), IsExponent)) return false;
  // Spelled as the reader takes it, whatever settings the text is in.
  const LocaleSettings& locale = forms.Locale();
  const std::optional<std::string> plain = Spelled(ToUtf8(text), forms, locale.sDecimal);
  if (!plain) return false;
  try {
    TextToNumber(*plain, locale);
    return false;
  } catch (const EConvertError&) {
    return true;
  }
}

// Refused only where the text was a number being typed and would be one
// no more, so a text a program wrote never locks the user out.
bool Breaks(std::u32string_view text, std::size_t selStart, std::size_t selLength,
            std::u32string_view inserted, Forms& forms) {
  if (!IsNumberBeingTyped(text, forms)) return false;
  selStart = std::min(selStart, text.size());
  selLength = std::min(selLength, text.size() - selStart);
  std::u32string after(text);
  after.replace(selStart, selLength, inserted);
  return !IsNumberBeingTyped(after, forms) || after.size() > kShortStringMax ||
         Unreadable(after, forms);
}

}  // namespace

std::optional<std::string> PlainNumber(std::string_view text, const LocaleSettings& locale) {
  Forms forms(locale);
  return Spelled(text, forms, locale.sDecimal);
}

NumberKey FilterNumberKey(std::u32string_view text, std::size_t selStart, std::size_t selLength,
                          char32_t key, bool keypad, const LocaleSettings& locale) {
  if (key == kCharBackspace) return {key};
  // What is typed is read as the same character pasted: an input method
  // in full-width mode types "．" for the main keyboard's ".".
  key = ReadAs(key);
  Forms forms(locale);
  const Separators& s = forms.separators;
  const char32_t typed = key;
  if (key == U'.' && s.decimal != 0 && (keypad || s.thousands != U'.')) key = s.decimal;
  if (!IsTypable(key)) return {0, false};
  // Into a number being typed goes what keeps it one of the forms the
  // field reads, its currency symbol, signs and percent sign too; into a
  // text a program wrote, only what a plain number holds.
  const bool numberChar =
      IsDigit(key, s) || key == U'-' || IsDecimal(key, s) || (key == U'.' && s.thousands == U'.');
  if (!numberChar && !IsNumberBeingTyped(text, forms)) return {0, true};
  const auto breaks = [&](char32_t c) {
    return Breaks(text, selStart, selLength, std::u32string_view(&c, 1), forms);
  };
  if (!breaks(key)) return {key};
  // A "." that cannot be the decimal separator here may be one of the
  // currency symbol's ("лв.").
  if (key != U'.' && typed == U'.' && !breaks(typed)) return {typed};
  return {0, true};
}

std::optional<std::string> NumberPaste(std::u32string_view text, std::size_t selStart,
                                       std::size_t selLength, std::string_view clipboardText,
                                       const LocaleSettings& locale) {
  // A row of cells, a text with NULs or more digits than a field holds is
  // no one number: joined or cut, it would be another.
  if (LeftOut(clipboardText).inLine) return std::nullopt;
  const std::u32string pasted = PastableText(clipboardText);
  if (pasted.empty()) return std::string();
  Forms forms(locale);
  std::optional<std::string> plain = Spelled(ToUtf8(pasted), forms, locale.sDecimal);
  if (!plain || Breaks(text, selStart, selLength, ToUtf32(*plain), forms)) return std::nullopt;
  return plain;
}

}  // namespace pellix
