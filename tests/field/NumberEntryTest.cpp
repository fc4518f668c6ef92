// Reading back the forms a numeric field shows, and the key and paste filters.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "field/NumberEntry.h"
#include "platform/runtime/Utf8.h"
#include "platform/seam/Keys.h"
#include "tests/support/GermanSettings.h"
#include <pellix/LocaleSettings.h>
#include <pellix/NumberFormat.h>
#include <pellix/NumberReading.h>

namespace pellix {
namespace {

// A no-break space for the decimal separator beside a plain space for
// thousands: each blank is only what the settings make it.
LocaleSettings BlankSeparators() {
  LocaleSettings s;
  s.sDecimal = "\u00A0";
  s.sThousand = " ";
  return s;
}

// The exponent's letter as the thousands separator.
LocaleSettings ExponentThousands() {
  LocaleSettings s;
  s.sDecimal = ",";
  // "3E286%" can be read two ways here, because E with three digits behind it also looks like a
  // thousands group. The row that uses these settings expects "3E286"; taking E as a separator
  // would give 3286.
  s.sThousand = "E";
  return s;
}

// fr_FR as glibc gives it: a narrow no-break space between thousands.
LocaleSettings French() {
  LocaleSettings fr = GermanSettings();
  // The decimal comma and the euro sign come from the German settings. The thousands separator is
  // no longer a point, so a typed "1.5" can be read as "1,5", and a plain space is accepted in
  // place of the narrow one.
  fr.sThousand = "\u202F";
  fr.iNegCurr = 8;
  return fr;
}

// en_IN: lakh and crore, "₹12,34,567.50".
LocaleSettings Indian() {
  LocaleSettings in = UsLocale();
  in.sCurrency = "₹";
  in.iNegCurr = 1;
  // The last group keeps three digits and those to its left take two: 1234567.5 shows as
  // 12,34,567.50. Under this grouping "1,234,567.50" and "123,456" are refused, though both are
  // well formed in the US settings.
  in.secondaryGroup = 2;
  return in;
}

// CLDR's percent layouts: de_DE "7,75 %" and tr_TR "%7,75".
LocaleSettings GermanPercent() {
  LocaleSettings de = GermanSettings();
  de.percentPattern = "*\u00A0%";
  return de;
}
LocaleSettings TurkishPercent() {
  LocaleSettings tr = GermanSettings();
  // A minus stands ahead of the percent sign here, so "-%7,75" reads as "-7,75".
  tr.percentPattern = "%*";
  return tr;
}

// Settings may name full-width separators, which a text is read against in
// their ordinary form as every character it holds is.
LocaleSettings FullWidthSeparators() {
  LocaleSettings s;
  // The plain result keeps the separator exactly as the settings spell it. Both "1，234．5" and the
  // narrow "1,234.5" give "1234．5", so callers can't assume an ASCII point.
  s.sDecimal = "．";
  s.sThousand = "，";
  return s;
}

struct PlainRow {
  const char* name;
  LocaleSettings locale;
  const char* text;
  // No value means the text is refused. Otherwise this is the number without symbols or grouping,
  // with a leading minus if negative, ASCII digits, and the decimal separator of the row's own
  // settings: German "1.234,56 €" gives "1234,56".
  std::optional<std::string> plain;
};

// A thousands separator is judged by what follows it. German "1.234" is a group and gives "1234",
// but "1.2345" has four digits behind the point, which then serves as the decimal: "1,2345". In
// "1.234.5" the first point groups and the last is the decimal. That second reading is closed once
// a real decimal comma is present, so "1.23,5" is refused.
TEST(PlainNumber, ReadsTheFormsTheFieldShowsAndNothingElse) {
  const LocaleSettings us = UsLocale();
  const LocaleSettings none;  // no currency symbol
  const PlainRow rows[] = {
      {"plain", us, "1234.5", "1234.5"},
      {"plain negative", us, "-1234.5", "-1234.5"},
      {"thousands", us, "1,234,567.25", "1234567.25"},
      {"currency", us, "$150,400.00", "150400.00"},
      {"parentheses", us, "($1,234.56)", "-1234.56"},
      {"parentheses without the symbol", us, "(1,234.56)", "-1234.56"},
      {"leading minus before the symbol", us, "-$1,234.56", "-1234.56"},
      {"percent", us, "-7.75%", "-7.75"},
      {"scientific", us, "-1.2345679E8", "-1.2345679E8"},
      {"blanks around", us, "  $ 12.5  ", "12.5"},
      {"lone point", us, ".", std::nullopt},
      {"lone minus", us, "-", std::nullopt},
      {"trailing minus is no US form", us, "1,234.56-", std::nullopt},
      {"minus after a digit", us, "5-", std::nullopt},
      {"two points", us, "1.2.3", std::nullopt},
      {"letters", us, "abc", std::nullopt},
      {"bad grouping", us, "1,23,456", std::nullopt},
      {"group after the point", us, "1.234,5", std::nullopt},
      {"unpaired parenthesis", us, "(1,234.56", std::nullopt},
      {"two signs", us, "-(1.5)", std::nullopt},
      {"empty exponent", us, "1E", std::nullopt},
      {"default settings parentheses", none, "(1,234.50)", "-1234.50"},
      {"german currency", GermanSettings(), "1.234,56 €", "1234,56"},
      {"german negative currency", GermanSettings(), "-1.234,56 €", "-1234,56"},
      {"german typed thousands", GermanSettings(), "1.234,5", "1234,5"},
      {"german thousands alone", GermanSettings(), "1.234", "1234"},
      {"german point before no group of three", GermanSettings(), "1234.5", "1234,5"},
      {"german point before four digits", GermanSettings(), "1.2345", "1,2345"},
      {"german point after groups", GermanSettings(), "1.234.5", "1234,5"},
      {"german point beside the decimal comma", GermanSettings(), "1.23,5", std::nullopt},
      {"german two points before no group", GermanSettings(), "1.23.4", std::nullopt},
      {"us comma before no group of three", us, "1,5", "1.5"},
      {"lakh currency", Indian(), "₹12,34,567.50", "1234567.50"},
      {"lakh negative", Indian(), "-₹12,34,567.50", "-1234567.50"},
      {"crore", Indian(), "1,23,45,678.5", "12345678.5"},
      {"lakh below a lakh", Indian(), "12,345", "12345"},
      {"lakh refuses threes", Indian(), "1,234,567.50", std::nullopt},
      {"lakh refuses a long first group", Indian(), "123,456", std::nullopt},
      // Digits of every script, and the Arabic separators beside them.
      {"arabic-indic digits", us, "١٢٣٤٫٥", "1234.5"},
      {"arabic thousands separator", us, "-١٬٢٣٤٫٥", "-1234.5"},
      {"persian digits", us, "۱۲۳۴٫۵", "1234.5"},
      {"bengali digits", Indian(), "₹১২,৩৪,৫৬৭.৫০", "1234567.50"},
      {"fullwidth digits", us, "１２３", "123"},
      {"a digit of no script is no digit", us, "12Ⅲ", std::nullopt},
      {"german percent", GermanPercent(), "7,75\u00A0%", "7,75"},
      {"german percent without its space", GermanPercent(), "-7,75%", "-7,75"},
      {"turkish percent", TurkishPercent(), "%7,75", "7,75"},
      {"turkish negative percent", TurkishPercent(), "-%7,75", "-7,75"},
      {"french point is the decimal", French(), "1.5", "1,5"},
      {"french narrow space thousands", French(), "-1\u202F234,5 €", "-1234,5"},
      {"french plain space thousands", French(), "1 234,5", "1234,5"},
      {"french blank before no group of three", French(), "12 5", std::nullopt},
      {"scientific where the thousands separator is the exponent's letter", ExponentThousands(),
       "3E286%", "3E286"},
      {"no-break space decimal beside space thousands", BlankSeparators(), "1 818\u00A05E4",
       "1818\u00A05E4"},
      {"full-width separators as shown", FullWidthSeparators(), "1，234．5", "1234．5"},
      {"full-width separators typed narrow", FullWidthSeparators(), "1,234.5", "1234．5"},
  };
  for (const PlainRow& row : rows) {
    // Comparing the optionals directly covers refusals and results alike, and the row's name tells
    // which case failed.
    EXPECT_EQ(PlainNumber(row.text, row.locale), row.plain) << row.name;
  }
}

// Every negative form FormatCurrency renders, under each pattern, reads
// back as the value it shows.
TEST(PlainNumber, EveryRenderedNegativeFormReadsBackNegative) {
  // The loop takes a copy of each settings object because the pattern fields are overwritten
  // below. The default settings bring in the case of an empty currency symbol. In all, 4 settings,
  // 11 negative patterns, 4 positive patterns and 4 values make 704 round trips.
  for (LocaleSettings base : {UsLocale(), GermanSettings(), LocaleSettings{}, Indian()}) {
    for (int pattern = 0; pattern <= 10; ++pattern) {
      base.iNegCurr = pattern;
      for (int positive = 0; positive <= 3; ++positive) {
        base.iCurrency = positive;
        // These fractions are exact in binary and need no more than two decimals, so formatting
        // loses nothing and the exact comparison below holds. A value such as 0.125 would come
        // back rounded. The nine-digit value needs several groups, -0.25 has a zero whole part,
        // and 1234.5 checks that a positive form isn't read as negative.
        for (const Extended value : {-123456789.5L, -1234567.5L, -0.25L, 1234.5L}) {
          const std::string shown = FormatCurrency(value, 18, 2, base);
          const std::optional<std::string> plain = PlainNumber(shown, base);
          // This must be an ASSERT: the next line dereferences the result, which is undefined when
          // the optional is empty.
          ASSERT_TRUE(plain) << shown;
          // The plain text still carries the decimal separator of these settings, so it has to be
          // converted with the same ones.
          EXPECT_EQ(TextToNumber(*plain, base), value) << shown;
        }
      }
    }
  }
}

TEST(PlainNumber, CutsAHugeTextBeforeReadingIt) {
  // Over a million digits are cut to kShortStringMax rather than refused, since what remains is
  // still a number. Pasting differs: 256 digits are refused there.
  EXPECT_EQ(PlainNumber(std::string(1 << 20, '7'), UsLocale()), std::string(kShortStringMax, '7'));
  // The explicit length keeps both bytes; without it the string would end at the NUL and be empty.
  // The byte 0xFF never occurs in valid UTF-8, so this also covers malformed input.
  EXPECT_EQ(PlainNumber(std::string("\0\xff", 2), UsLocale()), std::nullopt);
}

struct KeyRow {
  const char* name;
  const char* text;  // the caret is at "|"; no selection
  char32_t key;
  bool keypad;
  // An accepted key may differ from the one pressed: the keypad point under German settings
  // arrives as a comma.
  char32_t typed;  // 0 refused
  // Kept apart from refusal, because Escape is refused without a beep.
  bool beep;
};

void CheckKeys(const LocaleSettings& locale, std::initializer_list<KeyRow> rows) {
  for (const KeyRow& row : rows) {
    // Converting first makes the caret count characters, not bytes: in "1,5 лв|" it is 6, where
    // the UTF-8 offset would be 8.
    std::u32string text = ToUtf32(row.text);
    const std::size_t caret = text.find(U'|');
    // The caret's index stays right after the marker is gone, as only text behind it moves. Each
    // row needs a marker: without one, find gives npos and erase throws.
    text.erase(caret, 1);
    const NumberKey got = FilterNumberKey(text, caret, 0, row.key, row.keypad, locale);
    EXPECT_EQ(got.key, row.typed) << row.name;
    EXPECT_EQ(got.beep, row.beep) << row.name;
  }
}

TEST(FilterNumberKey, RefusesWhatWouldMakeTheTextNoNumber) {
  // Unfinished texts such as "1E" or "(" must be allowed while typing, though PlainNumber refuses
  // them. For the range, E499 followed by 9 makes E4999, past the largest extended of about
  // 1.19E4932, while E49 followed by 9 makes E499 and fits. The 255-digit row points into a
  // temporary string that lives until this call ends, so the rows can't be moved into a named
  // array as they are.
  CheckKeys(
      UsLocale(),
      {
          {"digit", "12|", U'3', false, U'3', false},
          {"minus first", "|12", U'-', false, U'-', false},
          {"minus after a digit", "1|", U'-', false, 0, true},
          {"second minus", "|-1", U'-', false, 0, true},
          {"digit before the minus", "|-1", U'5', false, 0, true},
          {"point", "1|", U'.', false, U'.', false},
          {"second point", "1.2|", U'.', false, 0, true},
          {"keypad point", "1|", U'.', true, U'.', false},
          // What the field shows can be typed: separators, signs and symbols.
          {"comma", "1|", U',', false, U',', false},
          {"comma first", "|", U',', false, 0, true},
          {"opening parenthesis", "|", U'(', false, U'(', false},
          {"closing parenthesis", "(1|", U')', false, U')', false},
          {"dollar", "|", U'$', false, U'$', false},
          {"percent", "12|", U'%', false, U'%', false},
          {"percent first", "|", U'%', false, 0, true},
          {"exponent", "1.5|", U'E', false, U'E', false},
          {"exponent first", "|", U'E', false, 0, true},
          {"blank", "1|", U' ', false, U' ', false},
          {"letter into junk", "5-|", U'x', false, 0, true},
          {"letter", "1|", U'a', false, 0, true},
          {"backspace", "1|", kCharBackspace, false, kCharBackspace, false},
          {"escape says nothing", "1|", kCharEscape, false, 0, false},
          {"minus in the exponent", "1E|", U'-', false, U'-', false},
          // A text that is no number already locks nobody out.
          {"digit into junk", "5-|", U'3', false, U'3', false},
          // A whole number no extended holds, or one whose
          // exponent has more digits than are read.
          {"exponent beyond the range", "1.2345679E499|", U'9', false, 0, true},
          {"exponent digit past those read", "1E500|", U'0', false, 0, true},
          {"exponent within the range", "1.2345679E49|", U'9', false, U'9', false},
          {"a 256th character", std::string(255, '7').append("|").c_str(), U'7', false, 0, true},
      });
  // The same character has two meanings here: from the main keys a point stays the thousands
  // separator, from the keypad it becomes the decimal comma. After a comma, both are refused with
  // a beep.
  CheckKeys(GermanSettings(),
            {
                {"main point is the thousands separator", "1|", U'.', false, U'.', false},
                {"thousands again", "1.234|", U'.', false, U'.', false},
                {"keypad point is the decimal comma", "1|", U'.', true, U',', false},
                {"comma", "1|", U',', false, U',', false},
                {"second comma", "1,2|", U',', false, 0, true},
                {"keypad point after the comma", "1,2|", U'.', true, 0, true},
                {"thousands after the comma", "1,2|", U'.', false, 0, true},
                {"euro after the number", "1,2 |", U'€', false, U'€', false},
                {"minus after the number", "1,2 €|", U'-', false, 0, true},
            });
  // The point is not a separator in these settings, so even the main key's point turns into the
  // comma.
  CheckKeys(French(), {
                          {"main point is the decimal comma", "1|", U'.', false, U',', false},
                      });
  LocaleSettings bulgarian = French();
  // This symbol ends in a point of its own. After "1,5 лв" the point must stay a point to complete
  // the symbol, although the French rule above would turn it into a comma.
  bulgarian.sCurrency = "лв.";
  CheckKeys(bulgarian,
            {
                {"main point of the currency symbol", "1,5 лв|", U'.', false, U'.', false},
            });
}

// The text that would result is judged, not just the pasted part: "-3" is a number, but inside
// "12" it would make "1-32" and is refused. Likewise "99999" after "1E" goes beyond the range, and
// 254 digits beside "12" make 256 characters, one too many.
TEST(NumberPaste, InsertsThePlainNumberOrRefuses) {
  const struct {
    const char* name;
    LocaleSettings locale;
    const char* text;
    std::size_t selStart;
    std::size_t selLength;
    // A std::string can hold the NUL row, where "1\0002" with length 3 is 1, NUL, 2: the octal
    // escape ends after three digits.
    std::string pasted;
    // An empty string means there is nothing to insert, which is not a refusal; that is the
    // missing value.
    std::optional<std::string> inserted;
  } rows[] = {
      {"over everything", UsLocale(), "1.00", 0, 4, "(1,234.56)", "-1234.56"},
      {"at the end", UsLocale(), "12", 2, 0, "34", "34"},
      {"first line only", UsLocale(), "", 0, 0, "12\n34", "12"},
      {"a row of cells", UsLocale(), "", 0, 0, "1\t2\t3", std::nullopt},
      {"a NUL inside", UsLocale(), "", 0, 0, std::string("1\0002", 3), std::nullopt},
      {"beyond the extended range", UsLocale(), "", 0, 0, "1e99999", std::nullopt},
      {"an exponent appended beyond the range", UsLocale(), "1E", 2, 0, "99999", std::nullopt},
      {"more digits than a field holds", UsLocale(), "", 0, 0, std::string(256, '7'), std::nullopt},
      {"more than fits beside the text", UsLocale(), "12", 2, 0, std::string(254, '7'),
       std::nullopt},
      {"empty", UsLocale(), "12", 2, 0, "", ""},
      {"not a number", UsLocale(), "12", 0, 2, "abc", std::nullopt},
      {"trailing minus", UsLocale(), "12", 0, 2, "5-", std::nullopt},
      {"two points", UsLocale(), "12", 0, 2, "1.2.3", std::nullopt},
      {"not a US form", UsLocale(), "12", 0, 2, "1,234.56-", std::nullopt},
      {"a sign inside", UsLocale(), "12", 1, 0, "-3", std::nullopt},
      {"a second point", UsLocale(), "1.5", 3, 0, "2.5", std::nullopt},
      {"german negative currency", GermanSettings(), "", 0, 0, "-1.234,56 €", "-1234,56"},
      {"french point", French(), "", 0, 0, "1.5", "1,5"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(NumberPaste(ToUtf32(row.text), row.selStart, row.selLength, row.pasted, row.locale),
              row.inserted)
        << row.name;
  }
}

}  // namespace
}  // namespace pellix
