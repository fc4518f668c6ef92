// What readers derive from settings, that installing and restoring keep it current, and the
// shared settings a field holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <pellix/LocaleSettings.h>

namespace pellix {
namespace {

LocaleSettings With(std::string date, std::string short_date, std::string time, std::string am,
                    std::string pm) {
  LocaleSettings s;
  s.sDate = std::move(date);
  s.sShortDate = std::move(short_date);
  s.sTime = std::move(time);
  s.s1159 = std::move(am);
  s.s2359 = std::move(pm);
  return s;
}

struct Case {
  LocaleSettings settings;
  ReadingSettings expected;
};

TEST(ReadingSettingsOf, DerivesOrderSeparatorsAndDesignators) {
  using enum DateOrder;
  const std::vector<Case> cases = {
      {LocaleSettings{}, {MonthFirst, U'/', U':', true}},
      {UsLocale(), {MonthFirst, U'/', U':', true}},
      {With(".", "dd.MM.yyyy", ":", "", ""), {DayFirst, U'.', U':', false}},
      {With("-", "yyyy-MM-dd", ".", "aM", "Pm"), {YearFirst, U'-', U'.', true}},
      {With("/", "Dd/m", ":", "am", "pm"), {DayFirst, U'/', U':', true}},
      {With("/", "#/Y", ":", "am", "pm"), {YearFirst, U'/', U':', true}},
      {With(".", "yyyy.d.m", ":", "am", "pm"), {YearDayMonth, U'.', U':', true}},
      {With(".", "y.m.d.d", ":", "am", "pm"), {YearFirst, U'.', U':', true}},
      {With("/", "", ":", "am", "pm"), {MonthFirst, U'/', U':', true}},
      {With("/", "#/#/#", ":", "am", "pm"), {MonthFirst, U'/', U':', true}},
      // Only the first character of a separator counts, however many bytes it takes.
      {With("\xEF\xBC\x8F",
            "yyyy\xEF\xBC\x8FM\xEF\xBC\x8F"
            "d",
            "\xE2\x88\xB6", "am", "pm"),
       {YearFirst, U'\uFF0F', U'\u2236', true}},
      {With("./", "d.m.y", "", "am", "pm"), {DayFirst, U'.', 0, true}},
      // The English words need their own try unless both designators are them.
      {With("/", "m/d/y", ":", "a.m.", "p.m."), {MonthFirst, U'/', U':', false}},
      {With("/", "m/d/y", ":", "AM", "p.m."), {MonthFirst, U'/', U':', false}},
      {With("/", "m/d/y", ":", "pm", "am"), {MonthFirst, U'/', U':', false}},
      {With("/", "m/d/y", ":", "AMX", "PM"), {MonthFirst, U'/', U':', false}},
      {With("/", "m/d/y", ":", "A", "PM"), {MonthFirst, U'/', U':', false}},
      {With("/", "m/d/y", ":", "A\xCC\x81M", "PM"), {MonthFirst, U'/', U':', false}},
      {With("/", "m/d/y", ":", "\xC1M", "PM"), {MonthFirst, U'/', U':', false}},
      {With("/", "m/d/y", ":", "午前", "午後"), {MonthFirst, U'/', U':', false}},
  };
  for (const Case& c : cases) {
    const ReadingSettings got = ReadingSettingsOf(c.settings);
    EXPECT_EQ(got, c.expected) << '"' << c.settings.sShortDate << "\" \"" << c.settings.s1159
                               << "\" \"" << c.settings.s2359 << '"';
  }
}

// What is read before anything is installed must agree with the settings then.
TEST(ReadingSettingsOf, TheDefaultSettingsGiveTheDefaults) {
  EXPECT_EQ(ReadingSettingsOf(LocaleSettings{}), ReadingSettings{});
}

TEST(CurrentReadingSettings, FollowsEveryInstallAndRestore) {
  const LocaleSettings outer = CurrentLocale();
  const ReadingSettings outer_reading = CurrentReadingSettings();
  EXPECT_EQ(outer_reading, ReadingSettingsOf(outer));
  {
    const LocaleSettings german = With(".", "dd.MM.yyyy", ":", "", "");
    const ScopedLocale first(german);
    EXPECT_EQ(CurrentReadingSettings(), ReadingSettingsOf(german));
    {
      const LocaleSettings iso = With("-", "yyyy-MM-dd", ".", "am", "pm");
      const ScopedLocale second(iso);
      EXPECT_EQ(CurrentReadingSettings(), ReadingSettingsOf(iso));
    }
    EXPECT_EQ(CurrentReadingSettings(), ReadingSettingsOf(german));
    // Installing the settings already installed changes nothing.
    InstallLocale(CurrentLocale());
    EXPECT_EQ(CurrentLocale(), german);
    EXPECT_EQ(CurrentReadingSettings(), ReadingSettingsOf(german));
  }
  EXPECT_EQ(CurrentLocale(), outer);
  EXPECT_EQ(CurrentReadingSettings(), outer_reading);
}

// An empty value is the installed settings as they are when read; a value
// of its own keeps its settings and their reading whatever is installed,
// and copies share them.
TEST(SharedLocale, EmptyFollowsTheInstalledOwnStaysItsOwn) {
  const LocaleSettings german = With(".", "dd.MM.yyyy", ":", "", "");
  const SharedLocale installed;
  const SharedLocale own(german);
  const SharedLocale copy = own;
  const ScopedLocale us(UsLocale());
  EXPECT_TRUE(installed.IsInstalled());
  EXPECT_EQ(installed.Settings(), UsLocale());
  EXPECT_EQ(installed.Reading(), ReadingSettingsOf(UsLocale()));
  EXPECT_FALSE(own.IsInstalled());
  EXPECT_EQ(own.Settings(), german);
  EXPECT_EQ(own.Reading(), ReadingSettingsOf(german));
  EXPECT_EQ(&copy.Settings(), &own.Settings());
}

}  // namespace
}  // namespace pellix
