// Lenient reading of date and time texts in the locale's order, separators and designators.
#include "pellix/DateTimeReader.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/runtime/Utf8.h"
#include <pellix/DayNumbers.h>
#include <pellix/LocaleSettings.h>

namespace pellix {
namespace {

// Every step reads a text of characters: a plain ASCII text, what the fields
// nearly always hold, in place as its bytes, any other text decoded once to
// code points. Either way one element is one character, so positions count
// characters, and the usual texts are read without touching the heap.
template <typename Char>
using Text = std::basic_string_view<Char>;

char32_t CharAt(std::string_view ascii, std::size_t i) {
  return static_cast<unsigned char>(ascii[i]);
}
char32_t CharAt(std::u32string_view chars, std::size_t i) { return chars[i]; }

[[gnu::always_inline]] inline bool IsAscii(std::string_view text) {
  // Eight bytes at a time, or four for a shorter text, the last word
  // overlapping the ones before it: any byte from 0x80 up sets its top bit.
  constexpr std::uint64_t kTopBits = 0x8080808080808080u;
  const auto eight_at = [&](std::size_t i) {
    std::uint64_t eight;
    std::memcpy(&eight, text.data() + i, sizeof eight);
    return eight;
  };
  if (text.size() < 8) {
    if (text.size() >= 4) {
      std::uint32_t first, last;
      std::memcpy(&first, text.data(), sizeof first);
      std::memcpy(&last, text.data() + text.size() - 4, sizeof last);
      return ((first | last) & static_cast<std::uint32_t>(kTopBits)) == 0;
    }
    unsigned bits = 0;
    for (const char c : text) bits |= static_cast<unsigned char>(c);
    return bits < 0x80;
  }
  std::uint64_t bits = eight_at(text.size() - 8);
  for (std::size_t i = 0; i + 8 < text.size(); i += 8) bits |= eight_at(i);
  return (bits & kTopBits) == 0;
}

// The slow way of ReadsWhole, for texts that are not plain ASCII; kept out
// of line so that the usual way stays small.
template <typename Read>
[[gnu::noinline]] bool ReadsWholeDecoded(std::string_view text, Read read) {
  const std::u32string chars = ToUtf32(text);
  std::size_t pos = 0;
  return chars.size() <= kShortStringMax && read(std::u32string_view(chars), pos) &&
         pos == chars.size();
}

// Runs `read` (text, position) over the characters of `text` and tells
// whether it succeeded and consumed the whole text. A text longer than a
// short string is read as nothing rather than cut, since the tail a cut
// would drop is part of what must be read.
template <typename Read>
bool ReadsWhole(std::string_view text, Read read) {
  if (text.size() <= kShortStringMax && IsAscii(text)) {
    std::size_t pos = 0;
    return read(text, pos) && pos == text.size();
  }
  // An ASCII text this long has too many characters; no character takes more
  // than four bytes, so a longer one of any kind cannot fit either.
  if (text.size() > 4 * kShortStringMax || IsAscii(text)) return false;
  return ReadsWholeDecoded(text, read);
}

// Simple case folding of ASCII letters is ASCII's own, so an ASCII pair is
// settled here and only the others need ICU.
inline bool SameIgnoringCase(char32_t a, char32_t b) {
  if (a == b) return true;
  if ((a | b) < 0x80) {
    const char32_t lower = a | 0x20;
    return lower == (b | 0x20) && lower >= U'a' && lower <= U'z';
  }
  return EqualIgnoringCase(std::u32string_view(&a, 1), std::u32string_view(&b, 1));
}

// Positions are 0-based here; a position at the text's size is its end. Each
// step moves the position forward only, and never past the end. The steps
// run a few times for every text and are always inlined, so that the
// position stays in a register; within a step they work on a local copy of
// it, since a char may alias it and it would otherwise be written back after
// every character.

template <typename Char>
[[gnu::always_inline]] inline void SkipSpaces(Text<Char> text, std::size_t& pos) {
  std::size_t at = pos;
  while (at < text.size() && text[at] == Char{' '}) ++at;
  pos = at;
}

// The value of the digit at `i`, or more than 9 for any other character: a
// decimal digit of any script in a decoded text (Arabic-Indic "٣", Persian
// "۳" are 3), as the masks take them and the fields may show them.
[[gnu::always_inline]] inline unsigned DigitAt(std::string_view ascii, std::size_t i) {
  return CharAt(ascii, i) - U'0';
}
inline unsigned DigitAt(std::u32string_view chars, std::size_t i) {
  const char32_t c = chars[i];
  if (c < 0x80) return c - U'0';
  return static_cast<unsigned>(DecimalDigitValue(c));
}

template <typename Char>
[[gnu::always_inline]] inline bool ReadNumber(Text<Char> text, std::size_t& pos, std::uint16_t& n) {
  SkipSpaces(text, pos);
  std::size_t at = pos;
  // The first digit is required, and no value is yet too big to take it.
  if (at >= text.size() || DigitAt(text, at) > 9) return false;
  unsigned value = DigitAt(text, at);
  // The cap is on the value, not on the count of digits: leading zeros are
  // free, and a fifth significant digit stays in the text for the next step.
  for (++at; at < text.size() && value < 1000; ++at) {
    const unsigned digit = DigitAt(text, at);
    if (digit > 9) break;
    value = value * 10 + digit;
  }
  pos = at;
  n = static_cast<std::uint16_t>(value);
  return true;
}

template <typename Char>
[[gnu::always_inline]] inline bool ReadChar(Text<Char> text, std::size_t& pos, char32_t c) {
  SkipSpaces(text, pos);
  if (pos >= text.size() || CharAt(text, pos) != c) return false;
  ++pos;
  return true;
}

// MatchWord for a word with characters beyond ASCII: the word is decoded,
// and its characters must follow at the start of `rest`, up to case.
template <typename Char>
[[gnu::noinline]] bool ReadDecodedWord(Text<Char> rest, std::size_t& pos, std::string_view w) {
  const std::u32string chars = ToUtf32(w);
  if (rest.size() < chars.size()) return false;
  for (std::size_t i = 0; i < chars.size(); ++i)
    if (!SameIgnoringCase(CharAt(rest, i), chars[i])) return false;
  pos += chars.size();
  return true;
}

// The characters at `pos` must be those of the UTF-8 word w, up to case; a
// text that ends first does not match. An ASCII word is compared as its bytes
// stand; a byte from 0x80 up sends the word to be decoded, and the ASCII
// bytes before it, being characters of their own, were rightly compared.
template <typename Char>
[[gnu::always_inline]] inline bool MatchWord(Text<Char> text, std::size_t& pos,
                                             std::string_view w) {
  if (w.empty()) return false;
  const Text<Char> rest(text.data() + pos, text.size() - pos);
  for (std::size_t i = 0; i < w.size(); ++i) {
    const auto byte = static_cast<unsigned char>(w[i]);
    if (byte >= 0x80) return ReadDecodedWord(rest, pos, w);
    if (i >= rest.size() || !SameIgnoringCase(CharAt(rest, i), byte)) return false;
  }
  pos += w.size();
  return true;
}

// Whether `typed` begins `word`, case ignored and full stops and spaces
// skipped in both: "a", "A.M." and "a m" all begin "AM". A text of nothing
// but stops and spaces begins no word.
template <typename Char>
[[gnu::noinline]] bool BeginsWord(Text<Char> typed, std::string_view word) {
  const std::u32string w = ToUtf32(word);
  const auto skipped = [](char32_t c) { return c == U' ' || c == U'.'; };
  std::size_t j = 0;
  bool any = false;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const char32_t c = CharAt(typed, i);
    if (skipped(c)) continue;
    while (j < w.size() && skipped(w[j])) ++j;
    if (j == w.size() || !SameIgnoringCase(c, w[j])) return false;
    ++j;
    any = true;
  }
  return any;
}

template <typename Char>
bool ReadDate(Text<Char> text, std::size_t& pos, double& date, const Clock& clock,
              const ReadingSettings& reading) {
  const DateOrder order = reading.date_order;
  const char32_t separator = reading.date_separator;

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
      case DateOrder::MonthFirst:
        month = a, day = b, year = c;
        break;
      case DateOrder::DayFirst:
        day = a, month = b, year = c;
        break;
      case DateOrder::YearFirst:
        year = a, month = b, day = c;
        break;
      case DateOrder::YearDayMonth:
        year = a, day = b, month = c;
        break;
    }
    // A year typed in an era is stored in the Gregorian calendar; its two
    // digits name a year of the era's century in use (Buddhist 2500 to
    // 2599, 1957 to 2056 AD).
    const int era = reading.era_year_offset;
    if (year <= 99) year = static_cast<std::uint16_t>(year + (era == 0 ? 1900 : 2500));
    if (era != 0) {
      if (year <= era) return false;
      year = static_cast<std::uint16_t>(year - era);
    }
  } else {
    // Without a year the year-first order reads month and day, as month-first does.
    year = clock.CurrentYear();
    if (order == DateOrder::DayFirst || order == DateOrder::YearDayMonth) {
      day = a, month = b;
    } else {
      month = a, day = b;
    }
  }
  SkipSpaces(text, pos);
  return DayNumber(year, month, day, date);
}

template <typename Char>
bool ReadTime(Text<Char> text, std::size_t& pos, double& time, const LocaleSettings& settings,
              const ReadingSettings& reading) {
  const char32_t separator = reading.time_separator;

  std::uint16_t hour = 0;
  std::uint16_t minute = 0;
  std::uint16_t second = 0;
  if (!ReadNumber(text, pos, hour) || !ReadChar(text, pos, separator) ||
      !ReadNumber(text, pos, minute))
    return false;
  if (ReadChar(text, pos, separator) && !ReadNumber(text, pos, second)) return false;

  // The locale's designator goes first; the English one is always understood
  // too, and needs no second try when it is the locale's own.
  const bool english = reading.english_designators;
  SkipSpaces(text, pos);
  bool designated = true;
  std::uint16_t base = 0;
  // A designator cut to fit the setting reads in full as well, the longer first.
  if (MatchWord(text, pos, settings.amWord) || MatchWord(text, pos, settings.s1159) ||
      (!english && MatchWord(text, pos, "AM"))) {
    base = 0;
  } else if (MatchWord(text, pos, settings.pmWord) || MatchWord(text, pos, settings.s2359) ||
             (!english && MatchWord(text, pos, "PM"))) {
    base = 12;
  } else {
    // The mask keeps one letter of the designator, and people shorten it:
    // what is left of the text may begin a designator, as long as it begins
    // one of the morning's and none of the afternoon's, or the other way.
    std::size_t end = text.size();
    while (end > pos && text[end - 1] == Char{' '}) --end;
    const Text<Char> typed = text.substr(pos, end - pos);
    const bool morning =
        !typed.empty() && (BeginsWord(typed, settings.s1159) || BeginsWord(typed, "AM"));
    const bool afternoon =
        !typed.empty() && (BeginsWord(typed, settings.s2359) || BeginsWord(typed, "PM"));
    designated = morning != afternoon;
    if (designated) {
      base = afternoon ? 12 : 0;
      pos = end;
    }
  }
  if (designated) {
    if (hour < 1 || hour > 12) return false;
    // 12 AM is midnight and 12 PM noon.
    if (hour == 12) hour = 0;
    hour = static_cast<std::uint16_t>(hour + base);
  }
  SkipSpaces(text, pos);
  return DayFraction(hour, minute, second, 0, time);
}

}  // namespace

double DateFromText(std::string_view text, const Clock& clock, const SharedLocale& locale) {
  const ReadingSettings& reading = locale.Reading();
  double date = 0;
  const bool read = ReadsWhole(text, [&](auto chars, std::size_t& pos) {
    return ReadDate(chars, pos, date, clock, reading);
  });
  return read ? date : 0;
}

double TimeFromText(std::string_view text, const SharedLocale& locale) {
  return TimeOfText(text, locale).value_or(0);
}

std::optional<double> TimeOfText(std::string_view text, const SharedLocale& locale) {
  const LocaleSettings& settings = locale.Settings();
  const ReadingSettings& reading = locale.Reading();
  double time = 0;
  const bool read = ReadsWhole(text, [&](auto chars, std::size_t& pos) {
    return ReadTime(chars, pos, time, settings, reading);
  });
  return read ? std::optional(time) : std::nullopt;
}

}  // namespace pellix
