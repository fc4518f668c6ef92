// What a locale setting may hold, whatever its source: hostile values and the separators kept
// apart.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include <pellix/LocaleChecks.h>
#include <pellix/LocaleLoading.h>

namespace pellix {
namespace {

TEST(SettingRefusal, RefusesWhatWouldChangeTheNumberShown) {
  const struct {
    const char* key;
    std::string value;
    const char* refusal;
  } rows[] = {
      {"sDecimal", "\u202E", "holds the format character U+202E"},
      {"sCurrency", "$\u2067", "holds the format character U+2067"},
      {"sThousand", "\u200B", "holds the format character U+200B"},
      {"sShortDate", "d\u200F/m/yy", "holds the format character U+200F"},
      {"s1159", "A\uFEFFM", "holds the format character U+FEFF"},
      {"sTime", "\u00AD", "holds the format character U+00AD"},
      {"sCurrency", "US$1", "holds the digit U+0031"},
      {"sThousand", "\u0663", "holds the digit U+0663"},  // Arabic-Indic three
      {"sDecimal", "\uFF15", "holds the digit U+FF15"},   // fullwidth five
      {"sDate", "\u0967", "holds the digit U+0967"},      // Devanagari one
      {"sTime", "9", "holds the digit U+0039"},
      {"s2359", "PM2", "holds the digit U+0032"},
      {"sThousand", " ", "starts with a space"},
      {"sDecimal", " ,", "starts with a space"},
      {"sDate", std::string("\x01", 1), "holds the control character U+0001"},
      {"sCurrency", "\xC2\x85", "holds the control character U+0085"},
      {"sCurrency", "\xFF", "is not UTF-8"},
      {"iCurrency", "1", "is not a text setting"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.key) + "=" + row.value);
    EXPECT_EQ(SettingRefusal(row.key, row.value), row.refusal);
  }
}

TEST(SettingRefusal, TakesWhatLocalesUse) {
  const struct {
    const char* key;
    const char* value;
  } rows[] = {
      {"sThousand", "\u202F"},                // narrow no-break space (fr_FR)
      {"sThousand", "\u00A0"},                // no-break space
      {"sThousand", "'"},                     // de_CH
      {"sDecimal", "\u066B"},                 // Arabic decimal separator
      {"sCurrency", "\u0631.\u0633.\u200A"},  // hair space is a space, not a format character
      {"sCurrency", "kr."},
      {"sCurrency", " kr"},
      {"s1159", "\u5348\u524D"},  // ja_JP
      {"s1159", ""},
      {"sShortDate", "yyyy\u5E74m\u6708d"},
      {"sShortDate", "dd.MM.yyyy 2"},  // never shown
      {"sDate", "."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.key) + "=" + row.value);
    EXPECT_EQ(SettingRefusal(row.key, row.value), "");
  }
}

TEST(CheckedSettings, RefusedValuesFallBackAndSeparatorsStayApart) {
  LocaleSettings fallback = UsLocale();
  fallback.sDate = "-";
  // currency, thousands, decimal and date separators: proposed, then checked.
  using Four = std::array<std::string, 4>;
  const struct {
    const char* what;
    Four proposed;
    Four checked;
  } rows[] = {
      {"hostile values give the fallback's",
       {"\u202E$1", "\u0663", "\u202E", "9"},
       {"$", ",", ".", "-"}},
      {"a thousands separator equal to the decimal one takes the fallback's",
       {"", ".", ".", "/"},
       {"", ",", ".", "/"}},
      {"and none when the fallback's equals the decimal one too",
       {"", ",", ",", "/"},
       {"", "", ",", "/"}},
      {"a refused decimal separator may meet the thousands one",
       {"", ".", "\u200B", "/"},
       {"", ",", ".", "/"}},
      {"good settings stay", {"kr", "'", ",", "."}, {"kr", "'", ",", "."}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    LocaleSettings proposed;
    proposed.sCurrency = row.proposed[0];
    proposed.sThousand = row.proposed[1];
    proposed.sDecimal = row.proposed[2];
    proposed.sDate = row.proposed[3];
    const LocaleSettings checked = CheckedSettings(proposed, fallback);
    EXPECT_EQ((Four{checked.sCurrency, checked.sThousand, checked.sDecimal, checked.sDate}),
              row.checked);
  }
}

// Every key of an [intl] file set to what once made 3.1415927 show as
// "37295141": none is taken, and the environment's settings stay.
// What the builders add is checked as well: a layout drawn beside the
// digits, the digits' zero, the groups, a designator kept whole.
TEST(CheckedSettings, BuildersSettingsFallBackToo) {
  LocaleSettings fallback = UsLocale();
  fallback.percentPattern = "* %";
  LocaleSettings proposed = UsLocale();
  proposed.percentPattern = "*\u200F%1";
  proposed.digitZero = U'x';
  proposed.primaryGroup = 3;
  proposed.secondaryGroup = 0;
  proposed.s1159 = "\u202Eam";
  proposed.amWord = "\u202Eamxxxxxx";
  proposed.pmWord = "pm\u0663";
  LocaleSettings checked = CheckedSettings(proposed, fallback);
  EXPECT_EQ(checked.percentPattern, "* %");
  EXPECT_EQ(checked.digitZero, U'0');
  EXPECT_EQ(checked.secondaryGroup, 3);
  EXPECT_EQ(checked.s1159, "AM");
  EXPECT_EQ(checked.amWord, "");
  EXPECT_EQ(checked.pmWord, "");

  proposed = UsLocale();
  proposed.percentPattern = "%\u00A0*";
  proposed.digitZero = 0x0660;
  proposed.secondaryGroup = 2;
  proposed.amWord = "AMxxxxxxx";
  checked = CheckedSettings(proposed, fallback);
  EXPECT_EQ(checked, proposed);
}

TEST(CheckedSettings, AnIntlFileOfBidiOverridesAndDigitsChangesNothing) {
  const std::string hostile = "\"\u202E\u202E\u202E" + std::string(300, '9') + "\"";
  std::string ini = "[intl]\n";
  for (const char* key :
       {"sCurrency", "sThousand", "sDecimal", "sDate", "sShortDate", "sTime", "s1159", "s2359"}) {
    ini += std::string(key) + "=" + hostile + "\n";
  }
  LocaleSettings settings = UsLocale();
  ApplyIntlSection(settings, ini);
  EXPECT_EQ(settings, UsLocale());

  // Digits alone, without the controls, are refused where they would show.
  LocaleSettings digits = UsLocale();
  ApplyIntlSection(digits, "[intl]\nsCurrency=9999\nsDecimal=9\nsThousand=9\nsDate=9\n");
  EXPECT_EQ(digits, UsLocale());
}

}  // namespace
}  // namespace pellix
