// Lenient reading of date and time texts in the locale's order, separators and designators.
#include "field/DateTimeReader.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/DayNumbers.h"
#include "platform/LocaleSettings.h"
#include "platform/Utf8.h"

namespace pellix {
namespace {

using Chars = std::u32string_view;

// A text decoded to characters, so that positions count characters. Plain
// ASCII, what the fields nearly always hold, is widened into a fixed buffer
// and reading a date or time never touches the heap.
class ShortText {
 public:
  explicit ShortText(std::string_view text);
  ShortText(const ShortText&) = delete;
  ShortText& operator=(const ShortText&) = delete;

  // False when the text holds more characters than a short string can. Such
  // a text is read as nothing rather than cut, since its tail, which a cut
  // would drop, is part of what must be read.
  bool Fits() const { return fits_; }
  Chars View() const { return chars_; }

 private:
  std::array<char32_t, kShortStringMax> ascii_;
  std::u32string decoded_;
  Chars chars_;
  bool fits_ = false;
};

ShortText::ShortText(std::string_view text) {
  if (text.size() <= kShortStringMax) {
    std::size_t n = 0;
    while (n < text.size() && static_cast<unsigned char>(text[n]) < 0x80) {
      ascii_[n] = static_cast<unsigned char>(text[n]);
      ++n;
    }
    if (n == text.size()) {
      chars_ = Chars(ascii_.data(), n);
      fits_ = true;
      return;
    }
  }
  // No character takes more than four bytes, so a longer text cannot fit.
  if (text.size() > 4 * kShortStringMax) return;
  decoded_ = ToUtf32(text);
  chars_ = decoded_;
  fits_ = decoded_.size() <= kShortStringMax;
}

enum class Order { MonthFirst, DayFirst, YearFirst };

// Positions are 0-based here; a position at the text's size is its end. Each
// step moves the position forward only, and never past the end.

void SkipSpaces(Chars text, std::size_t& pos) {
  while (pos < text.size() && text[pos] == U' ') ++pos;
}

bool ReadNumber(Chars text, std::size_t& pos, std::uint16_t& n) {
  SkipSpaces(text, pos);
  const std::size_t start = pos;
  unsigned value = 0;
  // The cap is on the value, not on the count of digits: leading zeros are
  // free, and a fifth significant digit stays in the text for the next step.
  while (pos < text.size() && text[pos] >= U'0' && text[pos] <= U'9' && value < 1000) {
    value = value * 10 + (text[pos] - U'0');
    ++pos;
  }
  if (pos == start) return false;
  n = static_cast<std::uint16_t>(value);
  return true;
}

bool ReadChar(Chars text, std::size_t& pos, char32_t c) {
  SkipSpaces(text, pos);
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// The next w.size() characters must be w up to case; a text that ends first
// does not match.
bool ReadWord(Chars text, std::size_t& pos, Chars w) {
  if (w.empty()) return false;
  SkipSpaces(text, pos);
  if (!EqualIgnoringCase(text.substr(pos, w.size()), w)) return false;
  pos += w.size();
  return true;
}

// The first of the letters Y, M and D in the pattern decides. They are ASCII,
// and no byte of a multibyte UTF-8 character is, so the bytes can be scanned
// as they stand.
Order DateOrder(std::string_view pattern) {
  for (const char c : pattern) {
    switch (c) {
      case 'Y': case 'y': return Order::YearFirst;
      case 'M': case 'm': return Order::MonthFirst;
      case 'D': case 'd': return Order::DayFirst;
      default: break;
    }
  }
  return Order::MonthFirst;
}

bool ReadDate(Chars text, std::size_t& pos, double& date, const Clock& clock) {
  const LocaleSettings& settings = CurrentLocale();
  const Order order = DateOrder(settings.sShortDate);
  const char32_t separator = FirstChar(settings.sDate);

  std::uint16_t a = 0;
  std::uint16_t b = 0;
  if (!ReadNumber(text, pos, a) || !ReadChar(text, pos, separator) || !ReadNumber(text, pos, b))
    return false;

  std::uint16_t year = 0;
  std::uint16_t month = 0;
  std::uint16_t day = 0;
  if (ReadChar(text, pos, separator)) {
    std::uint16_t c = 0;
    if (!ReadNumber(text, pos, c)) return false;
    switch (order) {
      case Order::MonthFirst: month = a, day = b, year = c; break;
      case Order::DayFirst: day = a, month = b, year = c; break;
      case Order::YearFirst: year = a, month = b, day = c; break;
    }
    if (year <= 99) year = static_cast<std::uint16_t>(year + 1900);
  } else {
    // Without a year the year-first order reads month and day, as month-first does.
    year = clock.CurrentYear();
    if (order == Order::DayFirst) {
      day = a, month = b;
    } else {
      month = a, day = b;
    }
  }
  SkipSpaces(text, pos);
  return DayNumber(year, month, day, date);
}

bool ReadTime(Chars text, std::size_t& pos, double& time) {
  const LocaleSettings& settings = CurrentLocale();
  const char32_t separator = FirstChar(settings.sTime);

  std::uint16_t hour = 0;
  std::uint16_t minute = 0;
  std::uint16_t second = 0;
  if (!ReadNumber(text, pos, hour) || !ReadChar(text, pos, separator) ||
      !ReadNumber(text, pos, minute))
    return false;
  if (ReadChar(text, pos, separator) && !ReadNumber(text, pos, second)) return false;

  // The locale's designator goes first; the English one is always understood too.
  const ShortText morning(settings.s1159);
  const ShortText afternoon(settings.s2359);
  bool designated = true;
  std::uint16_t base = 0;
  if (ReadWord(text, pos, morning.View()) || ReadWord(text, pos, U"AM")) {
    base = 0;
  } else if (ReadWord(text, pos, afternoon.View()) || ReadWord(text, pos, U"PM")) {
    base = 12;
  } else {
    designated = false;
  }
  if (designated) {
    if (hour < 1 || hour > 12) return false;
    // 12 AM is midnight and 12 PM noon.
    hour = static_cast<std::uint16_t>(hour % 12 + base);
  }
  SkipSpaces(text, pos);
  return DayFraction(hour, minute, second, 0, time);
}

}  // namespace

double DateFromText(std::string_view text, const Clock& clock) {
  const ShortText chars(text);
  if (!chars.Fits()) return 0;
  std::size_t pos = 0;
  double date = 0;
  return ReadDate(chars.View(), pos, date, clock) && pos == chars.View().size() ? date : 0;
}

double TimeFromText(std::string_view text) {
  const ShortText chars(text);
  if (!chars.Fits()) return 0;
  std::size_t pos = 0;
  double time = 0;
  return ReadTime(chars.View(), pos, time) && pos == chars.View().size() ? time : 0;
}

}  // namespace pellix
