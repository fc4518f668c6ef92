// The field's editing cycle: focus entry strips, the key filter, Enter, and
// focus exit reading the typed number back.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "field/Pellix.h"
#include "platform/controls/Form.h"
#include "platform/edit/EditMask.h"
#include "platform/runtime/Utf8.h"
#include "tests/support/ExtendedLiteral.h"
#include "tests/support/GermanSettings.h"
#include "tests/support/KeyScript.h"
#include "tests/support/TestServices.h"
#include <pellix/LocaleSettings.h>

namespace pellix {
namespace {

// Two fields share one form: field is the one under test, and next is there to take the focus away
// from it. Tests run the same round: set format and value, Enter, Type, Leave, then look at the
// text and the value. Leaving is what reads the text back, so a check made before Leave sees the
// typed text beside the old value.
class PellixEditing : public ::testing::Test {
 protected:
  // The focus goes to next last, so field starts out unfocused and the first Enter is a real focus
  // entry that strips the text. OnKeyPress is hooked before any typing, so pressed holds the
  // characters that reach the program's handler.
  PellixEditing() {
    field.SetParent(&form);
    next.SetParent(&form);
    field.SetClock(clock);
    field.OnKeyPress = [this](TComponent&, char32_t& key) { pressed.push_back(key); };
    next.SetFocus();
  }

  // The script is played into field, so a test calls Enter first. Names in angle brackets, as in
  // <BS> or <C-Z>, stand for keys; the rest is typed as characters.
  void Type(std::string_view script) { TypeKeys(field, script); }
  void Enter() { field.SetFocus(); }
  void Leave() { next.SetFocus(); }

  // Members are built in this order and destroyed in reverse. The locale comes first so that it
  // covers the whole life of the fields, and services must precede root, which takes
  // services.Get() in its initializer.
  ScopedLocale us{UsLocale()};
  FixedClock clock{1997};
  TestServices services;
  TComponent root{services.Get()};
  TForm& form = *new TForm(&root);
  TPellix& field = *new TPellix(&form);
  TPellix& next = *new TPellix(&form);
  std::u32string pressed;
};

// One trip through the field. The texts follow in time: shown before entry, stripped on entry,
// shownAfter once the focus has left. valueAfter is compared exactly, with no tolerance.
struct CycleRow {
  const char* name;
  TFormat format;
  Extended value;
  const char* shown;
  const char* stripped;
  const char* typed;  // typed over the selected text; empty types nothing
  const char* shownAfter;
  Extended valueAfter;
};

class PellixCycle : public PellixEditing, public ::testing::WithParamInterface<CycleRow> {};

// Entry selects the whole stripped text, which is why the typed characters replace it instead of
// joining it. The expected selection length is a byte count, which equals the character count
// because the stripped texts in the rows are plain ASCII.
TEST_P(PellixCycle, EntryStripsAndSelectsExitReadsBack) {
  const CycleRow& row = GetParam();
  field.SetFormat(row.format);
  field.SetValue(row.value);
  EXPECT_EQ(field.Text(), row.shown);
  Enter();
  EXPECT_EQ(field.Text(), row.stripped);
  EXPECT_EQ(field.SelStart(), 0);
  EXPECT_EQ(field.SelLength(), static_cast<int>(std::string(row.stripped).size()));
  Type(row.typed);
  Leave();
  EXPECT_EQ(field.Text(), row.shownAfter);
  EXPECT_EQ(field.Value(), row.valueAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PellixCycle,
    ::testing::Values(
        CycleRow{"CurrencyUntouched", foDollar, 150400, "$150,400.00", "150400.00", "",
                 "$150,400.00", 150400},
        CycleRow{"CurrencyTyped", foDollar, 150400, "$150,400.00", "150400.00", "2500", "$2,500.00",
                 2500},
        CycleRow{"PercentTyped", foPercent, 0.0775_x, "7.75%", "7.75", "12.5", "12.50%", 0.125L},
        CycleRow{"BlankRealShowsZeroWhileEditing", foReal, 0, "", "0.00", "", "", 0},
        CycleRow{"BlankIntegerShowsZeroWhileEditing", foInteger, 0, "", "0", "", "", 0},
        CycleRow{"LoneMinusKeepsTheValue", foReal, 5, "5.00", "5.00", "-", "5.00", 5},
        CycleRow{"SecondPointRefused", foReal, 5, "5.00", "5.00", "1.2.3", "1.23", 1.23_x},
        CycleRow{"TrailingMinusRefused", foReal, 5, "5.00", "5.00", "1-", "1.00", 1},
        CycleRow{"LonePointKeepsTheValue", foReal, 5, "5.00", "5.00", ".", "5.00", 5},
        CycleRow{"DeletingEverythingRestoresTheValue", foReal, 42.5L, "42.50", "42.50", "<BS>",
                 "42.50", 42.5L},
        CycleRow{"NegativeCurrencyKeepsItsSign", foDollar, -1234.5L, "($1,234.50)", "-1234.50", "",
                 "($1,234.50)", -1234.5L},
        CycleRow{"ScientificKeepsItsExponent", foInteger, 123456789, "1.2345679E8", "1.2345679E8",
                 "", "1.2345679E8", 123456789},
        CycleRow{"ScientificTypedOverReadsWhatWasTyped", foInteger, 123456789, "1.2345679E8",
                 "1.2345679E8", "12", "12", 12}),
    [](const auto& row) { return row.param.name; });

// The display rounds; tabbing through without an edit must not store the
// rounding. An edit that ends on the entry text is no change either.
TEST_F(PellixEditing, FocusRoundTripWithoutAnEditKeepsTheValueBitForBit) {
  // In these rows the display holds less than the value: 19.995 is shown as $20.00, so reading the
  // text back without a check for changes would store 20. In the "7<BS>" row the 7 replaces the
  // selected text and the backspace empties it, and an empty number also leaves the value alone.
  const struct {
    const char* name;
    TFormat format;
    Extended value;
    const char* typed;
  } rows[] = {
      {"currency rounded to eight digits", foDollar, 1234567.89_x, ""},
      {"scientific integer", foInteger, 123456789.12_x, ""},
      {"integer blanked", foInteger, 0.4_x, ""},
      {"integer rounded up", foInteger, 2.5L, ""},
      {"percent", foPercent, 0.12345_x, ""},
      {"currency cents", foDollar, 19.995_x, ""},
      {"typed and undone", foDollar, 19.995_x, "7<BS>"},
      {"emptied", foReal, 2.345_x, "<BS>"},
  };
  for (const auto& row : rows) {
    field.SetFormat(row.format);
    field.SetValue(row.value);
    // Taken before Enter, because entry strips the symbol and the thousands separators; the text
    // after Leave has to match this form and not the stripped one.
    const std::string shown = field.Text();
    Enter();
    Type(row.typed);
    Leave();
    EXPECT_EQ(field.Value(), row.value) << row.name;
    EXPECT_EQ(field.Text(), shown) << row.name;
  }
}

// A program's write while the user edits takes what was typed first, and
// shows the new value as the number being edited, the caret after it.
TEST_F(PellixEditing, PropertyWrittenDuringAnEditKeepsWhatWasTyped) {
  field.SetFormat(foReal);
  field.SetValue(42.5L);
  Enter();
  Type("77");
  // The caret stands behind "5.00" with nothing selected, so the 8 typed next is appended: "5.008"
  // is read as 5.008. Were the text selected as on entry, the 8 would replace it and give 8.
  field.SetValue(5);
  EXPECT_EQ(field.Text(), "5.00");
  EXPECT_EQ(field.SelStart(), 4);
  Type("8");
  Leave();
  EXPECT_EQ(field.Value(), 5.008_x);

  field.SetValue(42.5L);
  Enter();
  Type("77.125");
  // The typed 77.125 is taken into the value before the text is drawn again with one decimal.
  // Leaving then finds "77.1" unedited and keeps 77.125.
  field.SetDecimals(1);
  EXPECT_EQ(field.Text(), "77.1");
  EXPECT_EQ(field.Value(), 77.125L);
  Leave();
  EXPECT_EQ(field.Value(), 77.125L);
  EXPECT_EQ(field.Text(), "77.1");

  field.SetDecimals(2);
  field.SetValue(42.5L);
  Enter();
  Type("77");
  // The order shows in the result: 77 is taken first and then cut to the new maximum, giving 50.
  // Had the typed text been dropped, the old 42.5 would lie within the bound and stay.
  field.SetMaxValue(50);
  EXPECT_EQ(field.Text(), "50.00");
  Leave();
  EXPECT_EQ(field.Value(), 50);

  // A maximum of 0 lifts the bound again, since 0 counts as a bound only after SetMaxAtZero(true).
  field.SetMaxValue(0);
  field.SetFormat(foDollar);
  Enter();
  // A write during focus with nothing typed: the text is the rounded "20.00" without its symbol,
  // yet leaving must not read that back as 20.
  field.SetValue(19.995_x);
  EXPECT_EQ(field.Text(), "20.00");
  Leave();
  EXPECT_EQ(field.Value(), 19.995_x);
  EXPECT_EQ(field.Text(), "$20.00");
}

TEST_F(PellixEditing, EveryNegativeCurrencyPatternSurvivesEntryAndExit) {
  // The patterns differ in where sign, parentheses and symbol stand, but while editing they all
  // come down to the same "-1234.50". On exit the pattern's own form has to return, hence the
  // comparison with the text taken before entry.
  for (int pattern = 0; pattern <= 10; ++pattern) {
    LocaleSettings settings = UsLocale();
    settings.iNegCurr = pattern;
    ScopedLocale locale(settings);
    field.SetFormat(foDollar);
    field.SetValue(-1234.5L);
    const std::string shown = field.Text();
    Enter();
    EXPECT_EQ(field.Text(), "-1234.50") << pattern;
    Leave();
    EXPECT_EQ(field.Text(), shown) << pattern;
    EXPECT_EQ(field.Value(), -1234.5L) << pattern;
  }
}

// What a program reads while the user types: the number typed, whether it
// can be taken, and the read-back that does not wait for the user to leave.
TEST_F(PellixEditing, InterpretTextReadsTheTypedNumberWithoutLeaving) {
  field.SetFormat(foPercent);
  field.SetValue(0.0775L);
  Enter();
  Type("12.5");
  // TypedNumber reads the text as it stands and stores nothing: "12.5" in a percent field is
  // 0.125, while Value still gives the old 0.0775.
  EXPECT_EQ(field.TypedNumber(), 0.125L);
  EXPECT_EQ(field.Value(), 0.0775L);
  // InterpretText stores the number but leaves the text and the focus alone: the text stays "12.5"
  // and does not become "12.50%", so the user can go on typing.
  field.InterpretText();
  EXPECT_EQ(field.Value(), 0.125L);
  EXPECT_EQ(field.Text(), "12.5");
  EXPECT_TRUE(field.Focused());
  // A text that is no number yet leaves the value as it was.
  Type("<C-A>-");
  EXPECT_EQ(field.TypedNumber(), std::nullopt);
  field.InterpretText();
  EXPECT_EQ(field.Value(), 0.125L);
  EXPECT_FALSE(field.AcceptableText());
}

TEST_F(PellixEditing, InterpretTextRefreshesTheDateViewsFromTheText) {
  field.SetFormat(foDate);
  Enter();
  Type("020397");
  EXPECT_EQ(field.AsDate(), 0);
  // CurrentViews works from the text as typed so far, whereas AsDate gives the date last read
  // back. The two agree only after InterpretText or after the field is left.
  EXPECT_EQ(field.CurrentViews().AsDate, 729058);
  field.InterpretText();
  EXPECT_EQ(field.AsDate(), 729058);
}

struct AcceptableRow {
  const char* name;
  TFormat format;
  const char* typed;  // over the whole text, after entry
  bool acceptable;
};

class PellixAcceptable : public PellixEditing,
                         public ::testing::WithParamInterface<AcceptableRow> {};

// The maximum of 100000 matters to the numeric rows: 99999 lies under it and 200000 over it.
// AcceptableText is asked while the field still has the focus, before any reading back could
// replace the text.
TEST_P(PellixAcceptable, SaysWhetherTheTextCanBeTaken) {
  const AcceptableRow& row = GetParam();
  field.SetFormat(row.format);
  field.SetMaxValue(100000);
  Enter();
  Type(row.typed);
  EXPECT_EQ(field.AcceptableText(), row.acceptable) << field.Text();
}

// A date or time is taken when it is wholly blank or complete and possible; a part of one is not.
// "1399" has month 13, "  0102" skips the month with two spaces, and "10" leaves minutes and
// seconds open. 1996 has a February 29, but 1900 does not, being divisible by 100 and not by 400.
// A phone number may stay incomplete.
INSTANTIATE_TEST_SUITE_P(
    Rows, PellixAcceptable,
    ::testing::Values(AcceptableRow{"NumberWithinTheBounds", foDollar, "99999", true},
                      AcceptableRow{"NumberAboveTheMaximum", foDollar, "200000", false},
                      AcceptableRow{"EmptyNumberStandsForTheValue", foDollar, "<BS>", true},
                      AcceptableRow{"LoneMinus", foReal, "-", false},
                      AcceptableRow{"BlankDate", foDate, "", true},
                      AcceptableRow{"Date", foDate, "020397", true},
                      AcceptableRow{"ImpossibleDate", foDate, "1399", false},
                      AcceptableRow{"DateWithoutItsMonth", foDate, "  0102", false},
                      AcceptableRow{"FullDate", foFullDate, "02291996", true},
                      AcceptableRow{"NoLeapDay", foFullDate, "02291900", false},
                      AcceptableRow{"Time", foTime, "1025", true},
                      AcceptableRow{"ImpossibleTime", foTime, "2561", false},
                      AcceptableRow{"MidnightIsATime", foMTime, "000000", true},
                      AcceptableRow{"HalfATime", foMTime, "10", false},
                      AcceptableRow{"Phone", foPhone, "55", true}),
    [](const auto& row) { return row.param.name; });

TEST_F(PellixEditing, ABoundAtZeroBoundsAsAnyOtherDoes) {
  field.SetFormat(foDollar);
  field.SetValue(-5);
  EXPECT_EQ(field.Value(), -5);
  // The flag turns a minimum of 0 into a real bound, and the -5 already stored reads as 0 from
  // then on. The maximum is still open, as the 1e9 below shows.
  field.SetMinAtZero(true);
  EXPECT_EQ(field.Value(), 0);
  EXPECT_EQ(field.Bounded(-1), 0);
  EXPECT_EQ(field.Bounded(1e9L), 1e9L);
  // With both flags set the range shrinks to the single number 0, so 1 is brought down to 0 as -1
  // was brought up.
  field.SetMaxAtZero(true);
  EXPECT_EQ(field.Bounded(1), 0);
  // Without them 0 is no bound, as the form descriptions have it.
  field.SetMinAtZero(false);
  field.SetMaxAtZero(false);
  EXPECT_EQ(field.Bounded(-1), -1);
}

struct StepRow {
  const char* name;
  TFormat format;
  const char* typed;  // after entry; a date or time is typed into its blank mask
  int caret;          // where the caret goes before stepping; -1 leaves it
  int steps;
  const char* shown;  // while still focused
};

class PellixStep : public PellixEditing, public ::testing::WithParamInterface<StepRow> {};

// For dates and times the caret picks the section that moves, so the row's position is set after
// typing, which has moved the caret on. The maximum of 1000 is there for the number that must
// stop: 995 plus 10 gives 1000 and not 1005.
TEST_P(PellixStep, StepsTheNumberOrTheSectionUnderTheCaret) {
  const StepRow& row = GetParam();
  field.SetFormat(row.format);
  field.SetStepping(true);
  field.SetMaxValue(1000);
  Enter();
  Type(row.typed);
  if (row.caret >= 0) {
    field.SetSelStart(row.caret);
    field.SetSelLength(1);
  }
  field.StepBy(row.steps);
  EXPECT_EQ(field.Text(), row.shown);
}

// A step in a date may carry over: January 31 plus one day is February 1. A step of month or year
// keeps the day if it can and otherwise takes the last day of the month, so 02/29/1996 less a year
// is 02/28/1995. Times wrap at midnight, 23:59:30 plus an hour being 00:59:30, and seconds carry
// into minutes. A percent steps by one shown percent, 7.5 to 8.50.
INSTANTIATE_TEST_SUITE_P(
    Rows, PellixStep,
    ::testing::Values(StepRow{"NumberTyped", foReal, "12.5", -1, 1, "13.50"},
                      StepRow{"NumberByTen", foInteger, "7", -1, -10, "-3"},
                      StepRow{"NumberStopsAtTheBound", foInteger, "995", -1, 10, "1000"},
                      StepRow{"PercentByOnePercent", foPercent, "7.5", -1, 1, "8.50"},
                      StepRow{"DayIntoTheNextMonth", foFullDate, "01311997", 3, 1, "02/01/1997"},
                      StepRow{"MonthKeepsTheDayInTheMonth", foFullDate, "01311996", 0, 1,
                              "02/29/1996"},
                      StepRow{"YearBack", foFullDate, "02291996", 8, -1, "02/28/1995"},
                      StepRow{"NoYearAfter9999", foFullDate, "12319999", 6, 1, "12/31/9999"},
                      StepRow{"NoDateNoStep", foDate, "1399", 0, 1, "13/99/  "},
                      StepRow{"HourRoundTheClock", foMTime, "235930", 0, 1, "00:59:30"},
                      StepRow{"MinuteBack", foTime, "1000", 3, -1, "09:59 "},
                      StepRow{"SecondsByTen", foMTime, "000055", 7, 10, "00:01:05"}),
    [](const auto& row) { return row.param.name; });

// Without stepping the arrow keys leave the number at 5. With it the same keys add and take away
// one: 5, 6, 7, then back to 6, which is read back on exit like typed text.
TEST_F(PellixEditing, UpAndDownStepOnlyAFieldThatSteps) {
  field.SetFormat(foInteger);
  field.SetValue(5);
  Enter();
  Type("<Up><Up>");
  EXPECT_EQ(field.Text(), "5");
  field.SetStepping(true);
  Type("<Up><Up><Down>");
  EXPECT_EQ(field.Text(), "6");
  Leave();
  EXPECT_EQ(field.Value(), 6);
}

// A program's write is held to the minimum, 5 becoming 10, but a 5 typed by the user is stored as
// it is. A program that wants typed numbers within the bounds has to ask AcceptableText.
TEST_F(PellixEditing, ExitDoesNotClampToTheBounds) {
  field.SetFormat(foReal);
  field.SetMinValue(10);
  field.SetValue(5);
  EXPECT_EQ(field.Value(), 10);
  Enter();
  Type("5");
  Leave();
  EXPECT_EQ(field.Value(), 5);
  EXPECT_EQ(field.Text(), "5.00");
}

// The handler hears of the accepted keys and not of the swallowed ones, so pressed is "-.7" after
// seven keys. Backspace is passed on to it as a character too, and then takes the 7 away.
TEST_F(PellixEditing, NumericKeyFilterSwallowsWhatANumberCannotHold) {
  field.SetFormat(foReal);
  field.SetValue(1);
  Enter();
  Type("a,%x-.7");
  EXPECT_EQ(pressed, U"-.7");
  EXPECT_EQ(field.Text(), "-.7");
  Type("<BS>");
  EXPECT_EQ(pressed, U"-.7\b");
  EXPECT_EQ(field.Text(), "-.");
}

// What is left in the field and is no number, typed or written by a
// program, is refused with a beep: the value stays and is shown again.
TEST_F(PellixEditing, TextLeftThatIsNoNumberKeepsTheValueWithABeep) {
  for (const char* written : {"5-", "1.2.3", "abc", "1,234.56-", "-", ".", "-."}) {
    field.SetFormat(foReal);
    field.SetValue(5);
    Enter();
    field.SetText(written);
    // Counted from after SetText, so the single beep expected is the one given on leaving.
    const int before = services.Beeps();
    Leave();
    EXPECT_EQ(field.Value(), 5) << written;
    EXPECT_EQ(field.Text(), "5.00") << written;
    EXPECT_EQ(services.Beeps() - before, 1) << written;
  }
}

// A key is judged by the text it would lead to, not by itself alone: "-" is taken in front of the
// 5 and refused behind it, "," is taken between digits, and E is taken in "1.5E3" but refused at
// the start, where the 3 then stands alone. Each refused key gives one beep, so "abc" gives three
// and leaves the entry text "1.00" untouched.
TEST_F(PellixEditing, KeyFilterBeepsAtWhatWouldMakeTheTextNoNumber) {
  const struct {
    const char* typed;
    const char* text;
    int beeps;
  } rows[] = {
      {"-5", "-5", 0},      {"5-", "5", 1},        {"1.2.3", "1.23", 1},
      {"abc", "1.00", 3},   {"1,5", "1,5", 0},     {"(1.5)", "(1.5)", 0},
      {"$1.5%", "$1.5", 1}, {"1.5E3", "1.5E3", 0}, {"E3", "3", 1},
  };
  for (const auto& row : rows) {
    field.SetFormat(foReal);
    field.SetValue(1);
    Enter();
    const int before = services.Beeps();
    Type(row.typed);
    EXPECT_EQ(field.Text(), row.text) << row.typed;
    EXPECT_EQ(services.Beeps() - before, row.beeps) << row.typed;
    Leave();
  }
}

// The paste is taken or refused as a whole. Although "$1,234.5x" begins with a good number, none
// of it goes in: the selected "1.00" stays in place, and leaving stores no change.
TEST_F(PellixEditing, PasteOfANonNumberIsRefusedWithABeep) {
  for (const char* pasted : {"$1,234.5x", "abc", "5-", "1.2.3", "1,234.56-"}) {
    field.SetFormat(foDollar);
    field.SetValue(1);
    Enter();
    const int before = services.Beeps();
    services.clipboard.SetText(pasted);
    field.KeyDown(Key::V, kCtrl, {});
    EXPECT_EQ(field.Text(), "1.00") << pasted;
    EXPECT_EQ(services.Beeps() - before, 1) << pasted;
    Leave();
    EXPECT_EQ(field.Value(), 1) << pasted;
  }
}

// Whatever the field shows for a negative value, pasted or written back,
// reads as that value when the field is left.
TEST_F(PellixEditing, EveryNegativeFormPastedOrWrittenReadsBackNegative) {
  // The text to read is the field's own rendering under the same locale and format. The value is
  // then set to 1, so that the -1234 found at the end can come only from the pasted or written
  // text and not from what was stored before.
  for (const LocaleSettings& base : {UsLocale(), GermanSettings()}) {
    for (int pattern = 0; pattern <= 10; ++pattern) {
      LocaleSettings settings = base;
      settings.iNegCurr = pattern;
      ScopedLocale locale(settings);
      for (const TFormat format : {foDollar, foReal, foInteger, foPercent}) {
        for (const bool paste : {true, false}) {
          field.SetFormat(format);
          field.SetValue(-1234);
          const std::string shown = field.Text();
          field.SetValue(1);
          Enter();
          if (paste) {
            services.clipboard.SetText(shown);
            field.KeyDown(Key::V, kCtrl, {});
          } else {
            field.SetText(shown);
          }
          Leave();
          EXPECT_EQ(field.Value(), -1234) << shown << (paste ? " pasted" : " written");
          EXPECT_EQ(field.Text(), shown) << pattern;
        }
      }
    }
  }
}

// A symbol that holds the decimal separator or the exponent's letter, and
// a thousands separator of its own: the field's own rendering, written by a
// program, still reads back as its value once the user has been in the field.
TEST_F(PellixEditing, RenderingsWithUnusualSymbolsReadBackTheirValue) {
  struct Row {
    const char* name;
    const char* symbol;
    int iCurrency;
    const char* thousand;
  };
  // The first symbol brings a point of its own in front of the number, the second a capital E.
  // Either would mislead a reader that searched the text for separators or exponents before
  // setting the symbol aside.
  for (const Row& row : {Row{"symbol with the decimal point", "Fr.", 2, "'"},
                         Row{"symbol with the exponent's letter", "Esc", 3, ","}}) {
    LocaleSettings settings = UsLocale();
    settings.sCurrency = row.symbol;
    settings.iCurrency = row.iCurrency;
    settings.sThousand = row.thousand;
    ScopedLocale locale(settings);
    for (const Extended value : {1234.5L, -1234.5L}) {
      field.SetFormat(foDollar);
      field.SetValue(value);
      const std::string shown = field.Text();
      // The value is overwritten and then the old rendering written as text, so text and value
      // disagree. Passing through the field without typing has to settle that in favour of the
      // text.
      field.SetValue(1);
      field.SetText(shown);
      Enter();
      Leave();
      EXPECT_EQ(field.Value(), value) << row.name << ": " << shown;
      EXPECT_EQ(field.Text(), shown) << row.name;
    }
  }
}

// Parentheses stand for the sign even without the symbol. The paste is turned into the editing
// form at once, "(1,234.56)" becoming "-1234.56", and only leaving brings back parentheses and
// symbol.
TEST_F(PellixEditing, PastedNegativeWithoutTheSymbolReadsBackNegative) {
  field.SetFormat(foDollar);
  field.SetValue(1);
  Enter();
  services.clipboard.SetText("(1,234.56)");
  field.KeyDown(Key::V, kCtrl, {});
  EXPECT_EQ(field.Text(), "-1234.56");
  Leave();
  EXPECT_EQ(field.Value(), -1234.56_x);
  EXPECT_EQ(field.Text(), "($1,234.56)");
}

// fr_FR: "," decimal, a narrow no-break space between thousands.
TEST_F(PellixEditing, PointIsTheDecimalWhereNeitherSeparatorIsOne) {
  LocaleSettings fr = GermanSettings();
  fr.sThousand = "\u202F";
  ScopedLocale locale(fr);
  field.SetFormat(foReal);
  field.SetValue(1);
  Enter();
  services.clipboard.SetText("1.5");
  field.KeyDown(Key::V, kCtrl, {});
  Leave();
  EXPECT_EQ(field.Value(), 1.5L);
  Enter();
  services.clipboard.SetText("-1\u202F234,5");
  field.KeyDown(Key::V, kCtrl, {});
  Leave();
  EXPECT_EQ(field.Value(), -1234.5L);
  Enter();
  Type("2.25");
  Leave();
  EXPECT_EQ(field.Value(), 2.25L);
}

// Whatever another program leaves on the clipboard, the field stores at
// most a short string of whole characters, valid UTF-8, and a masked field
// keeps its template.
TEST_F(PellixEditing, HostileClipboardTextKeepsTheFieldsInvariants) {
  // Three hundred pairs of a letter and a combining mark make 600 code points, and the limit must
  // not be overrun by counting a pair as one.
  std::string repeated;
  for (int i = 0; i < 300; ++i) repeated += "e\u0301";
  std::string wide;
  for (int i = 0; i < 300; ++i) wide += i % 2 ? "\U0001F600" : "7";
  // The literals are split where a digit follows an escape, because a hex or octal escape would
  // otherwise take that digit in. The text with NUL bytes is given its length, 6, since a string
  // built from the bare literal would end at the first NUL.
  const struct {
    const char* name;
    std::string text;
  } payloads[] = {
      {"a mebibyte of digits", std::string(1 << 20, '7')},
      {"a mebibyte of two-byte letters",
       [] {
         std::string s;
         // The letter takes two bytes in UTF-8, so 1 << 19 of them fill the same mebibyte as the 1
         // << 20 digits above.
         for (int i = 0; i < (1 << 19); ++i) s += "\u00e9";
         return s;
       }()},
      {"invalid UTF-8",
       "1\xff"
       "2\xc0\x80"
       "3\xed\xa0\x80"
       "4\xf4\x90\x80\x80"
       "5\xe2\x82"},
      {"NUL bytes", std::string("1\0"
                                "2\0\0"
                                "3",
                                6)},
      {"combining characters", repeated},
      {"four-byte characters", wide},
  };
  const TFormat formats[] = {foText,     foReal, foInteger, foDollar, foPercent, foDate,
                             foFullDate, foTime, foMTime,   foPhone,  foSocial};
  for (const TFormat format : formats) {
    for (const auto& payload : payloads) {
      SCOPED_TRACE(std::string(payload.name) + " into format " + std::to_string(format));
      field.SetFormat(format);
      field.SetValue(1);
      Enter();
      services.clipboard.SetText(payload.text);
      field.KeyDown(Key::V, kCtrl, {});
      // The first pass checks the text right after the paste, the second what leaving has made of
      // it, since the reading back and the new rendering could break the same rules.
      for (int step = 0; step < 2; ++step) {
        const std::string text = field.Text();
        EXPECT_LE(CharCount(text), kShortStringMax);
        EXPECT_EQ(ToUtf8(ToUtf32(text)), text) << "not valid UTF-8";
        if (field.IsMasked()) {
          EXPECT_TRUE(EditMask(field.EditMask()).Conforms(ToUtf32(text))) << text;
        }
        Leave();
      }
    }
  }
}

// Nothing of a paste is lost in silence: what is left out beeps, and a
// numeric field refuses what is no one number rather than join or cut it.
TEST_F(PellixEditing, PasteThatLeavesTextOutBeeps) {
  // Text and numbers part ways here. A text may be cut, 300 letters to 255, with a beep for what
  // is lost; 256 digits are refused whole, because a shortened number would be a different number.
  // A line break at the very end loses nothing and stays silent. In "1\0002" the octal escape ends
  // after three digits, so the string is 1, NUL, 2.
  const struct {
    const char* name;
    TFormat format;
    std::string pasted;
    std::string text;  // after the paste over the whole text
    int beeps;
  } rows[] = {
      {"later lines of a text", foText, "abc\ndef", "abc", 1},
      {"a trailing line break", foText, "abc\r\n", "abc", 0},
      {"a text cut to a short string", foText, std::string(300, 'x'), std::string(255, 'x'), 1},
      {"a tab dropped from a text", foText, "a\tb", "ab", 1},
      {"later lines of a date", foDate, "020397\nmore", "02/03/97", 1},
      {"a number and later lines", foReal, "12.5\nmore", "12.5", 1},
      {"a number and a line break", foReal, "12.5\n", "12.5", 0},
      {"a row of cells", foReal, "1\t2\t3", "1.00", 1},
      {"a NUL inside a number", foReal, std::string("1\0002", 3), "1.00", 1},
      {"beyond the extended range", foReal, "1e99999", "1.00", 1},
      {"more digits than the field holds", foReal, std::string(256, '7'), "1.00", 1},
  };
  for (const auto& row : rows) {
    field.SetFormat(row.format);
    // Both writes are needed because the rows mix formats: the empty text clears what the last row
    // left, and the 1 gives the numeric formats the "1.00" that a refused paste must leave
    // standing.
    field.SetText("");
    field.SetValue(1);
    Enter();
    field.SelectAll();
    services.clipboard.SetText(row.pasted);
    const int before = services.Beeps();
    field.KeyDown(Key::V, kCtrl, {});
    EXPECT_EQ(field.Text(), row.text) << row.name;
    EXPECT_EQ(services.Beeps() - before, row.beeps) << row.name;
    Leave();
  }
}

// Six characters do not fit into five, and the number is refused rather than cut to 12345. The
// refusal also leaves the selection in place, which is why the second paste replaces "1.00"
// instead of being added to it.
TEST_F(PellixEditing, NumberPastedBeyondMaxLengthIsRefused) {
  field.SetFormat(foReal);
  field.SetMaxLength(5);
  field.SetValue(1);
  Enter();
  services.clipboard.SetText("123456");
  const int before = services.Beeps();
  field.KeyDown(Key::V, kCtrl, {});
  EXPECT_EQ(field.Text(), "1.00");
  EXPECT_EQ(services.Beeps() - before, 1);
  services.clipboard.SetText("12345");
  field.KeyDown(Key::V, kCtrl, {});
  EXPECT_EQ(field.Text(), "12345");
}

// Every digit the field holds is read, the last of 255 too.
TEST_F(PellixEditing, EveryDigitTypedIsRead) {
  // The expected value of the long number comes from converting the same 255 digits, so one digit
  // dropped would show. In the other row the 1 stands at the 71st decimal place, hence 1e-71. The
  // values are compared because two decimals on display would hide it.
  const struct {
    const char* name;
    std::string typed;
    Extended value;
  } rows[] = {
      {"255 sevens", std::string(255, '7'),
       StringToExtended(std::string(255, '7').c_str(), nullptr)},
      {"a one after 70 zeros", "0." + std::string(70, '0') + "1", 1e-71_x},
  };
  field.SetFormat(foReal);
  for (const auto& row : rows) {
    field.SetValue(1);
    Enter();
    Type(row.typed);
    Leave();
    EXPECT_EQ(field.Value(), row.value) << row.name;
  }
}

// A scientific display typed on into an exponent no extended holds is
// refused at the key, never stored as 0.
TEST_F(PellixEditing, ExponentTypedBeyondTheRangeIsRefused) {
  field.SetFormat(foInteger);
  field.SetValue(123456789);
  Enter();
  // End gives up the selection made on entry and puts the caret behind the exponent. The keys then
  // extend E8 to E899, which is still in range; one more 9 would make E8999.
  Type("<End>");
  const int before = services.Beeps();
  Type("99");
  EXPECT_EQ(field.Text(), "1.2345679E899");
  EXPECT_EQ(services.Beeps() - before, 0);
  Type("9");
  EXPECT_EQ(field.Text(), "1.2345679E899");
  EXPECT_EQ(services.Beeps() - before, 1);
  Leave();
  EXPECT_EQ(field.Value(), 1.2345679e899_x);
}

// The mask decides and not the numeric format: "123-45-6789" is no number and would be refused in
// a plain foReal field, but it fits the mask's places.
TEST_F(PellixEditing, NumericFieldGivenAMaskPastesByTheMask) {
  field.SetFormat(foReal);
  field.SetEditMask("!999\\-99\\-9999;1; ");
  Enter();
  field.KeyDown(Key::Home, kNoModifier, {});
  services.clipboard.SetText("123-45-6789");
  field.KeyDown(Key::V, kCtrl, {});
  EXPECT_EQ(field.Text(), "123-45-6789");
}

// A number as people write it fills the mask, without the country code
// that would shift every digit; anything else is pasted as typing.
TEST_F(PellixEditing, PasteFillsAPhoneMask) {
  // A leading 1 is dropped when the paste covers the whole number. At the caret behind "(555)"
  // there are seven places left, so 1800555 goes in, 0199 is left out, and one beep tells of it.
  // The +44 number has twelve digits for ten places: 4420794609 is kept and 58 is lost.
  const struct {
    const char* pasted;
    bool all;  // pasted over the whole text, else at the caret after "(555)"
    const char* text;
    int beeps;
  } rows[] = {
      {"5555550100", true, "(555)555-0100", 0},
      {"(212) 555-1234", true, "(212)555-1234", 0},
      {"212.555.1234\n", true, "(212)555-1234", 0},
      {"+1 212 555 1234", true, "(212)555-1234", 0},
      {"1-800-555-0199", true, "(800)555-0199", 0},
      {"1 (800) 555-0199", false, "(555)180-0555", 1},
      {"+44 20 7946 0958", true, "(442)079-4609", 1},
      {"212-555-1234", true, "(212)555-1234", 0},
  };
  for (const auto& row : rows) {
    field.SetFormat(foPhone);
    field.SetText("(555)555-0100");
    Enter();
    if (row.all) {
      field.SelectAll();
    } else {
      field.SetSelStart(5);
    }
    services.clipboard.SetText(row.pasted);
    const int before = services.Beeps();
    field.KeyDown(Key::V, kCtrl, {});
    EXPECT_EQ(field.Text(), row.text) << row.pasted;
    EXPECT_EQ(services.Beeps() - before, row.beeps) << row.pasted;
    Leave();
  }
}

// Enter is used up in moving the focus: it must not turn up in pressed as a typed character, and a
// text, date, time or phone field keeps the text it had.
TEST_F(PellixEditing, EnterMovesToTheNextControlInEveryFormat) {
  for (TFormat f : {foText, foReal, foInteger, foDollar, foPercent, foDate, foFullDate, foTime,
                    foMTime, foPhone, foSocial}) {
    field.SetFormat(f);
    Enter();
    const std::string before = field.Text();
    pressed.clear();
    Type("<Enter>");
    EXPECT_TRUE(next.Focused()) << int(f);
    EXPECT_TRUE(pressed.empty()) << int(f);
    EXPECT_EQ(field.Text(), IsNumericFormat(f) ? field.Text() : before) << int(f);
  }
}

TEST_F(PellixEditing, CharactersAfterAnEnterGoToTheNextControl) {
  field.SetFormat(foReal);
  next.SetText("old");
  Enter();
  // One key event carries several characters. The 12 is typed into field, the return moves the
  // focus and so has the 12 read back, and the rest goes to next, where it replaces the "old" that
  // was there.
  field.KeyDown(Key::None, kNoModifier, "12\r34");
  EXPECT_TRUE(next.Focused());
  EXPECT_EQ(field.Value(), 12);
  EXPECT_EQ(field.Text(), "12.00");
  EXPECT_EQ(next.Text(), "34");
}

// The date views follow the text when the field is left, not while it is typed. The numeric Value
// is kept apart from them and stays 0.
TEST_F(PellixEditing, TypedDateChangesTheDateViewButNotTheValue) {
  field.SetFormat(foDate);
  Enter();
  Type("020397");
  EXPECT_EQ(field.Text(), "02/03/97");
  EXPECT_EQ(field.AsDate(), 0);
  Leave();
  EXPECT_EQ(field.AsDate(), 729058);
  EXPECT_EQ(field.Value(), 0);
}

TEST_F(PellixEditing, GermanSettingsReadBackWhatTheUserTyped) {
  ScopedLocale locale(GermanSettings());
  field.SetFormat(foDollar);
  field.SetValue(1234.5L);
  EXPECT_EQ(field.Text(), "1.234,50 €");
  Enter();
  EXPECT_EQ(field.Text(), "1234,50");
  Leave();
  EXPECT_EQ(field.Value(), 1234.5L);

  Enter();
  Type("12,5");
  Leave();
  EXPECT_EQ(field.Value(), 12.5L);
  EXPECT_EQ(field.Text(), "12,50 €");

  // The keypad's "." stands for the decimal separator.
  Enter();
  Type("7");
  // The same character with and without kKeypad means different things here: from the keypad it
  // goes in as the locale's comma, while the main keyboard's point in the rows below stays a point
  // in the text.
  field.KeyDown(Key::None, kKeypad, ".");
  Type("25");
  EXPECT_EQ(field.Text(), "7,25");
  Leave();
  EXPECT_EQ(field.Value(), 7.25L);

  // The main keyboard's "." is the thousands separator where a group of
  // three follows it, and the decimal point where none does and the text
  // has no decimal comma; beside one it makes the text no number. The text
  // stays as typed until it is read.
  const struct {
    const char* typed;
    Extended value;
    int beeps;
  } rows[] = {
      {"1.234,5", 1234.5L, 0},
      {"1.234", 1234, 0},
      {"1234.5", 1234.5L, 0},
      {"1.23,5", 7.25L, 1},
  };
  // Each row starts from 7.25, so a refused text can be told from one that was read. "1.23,5" has
  // only two digits between point and comma, which is no group of three, so 7.25 stays and leaving
  // beeps once.
  field.SetFormat(foReal);
  for (const auto& row : rows) {
    field.SetValue(7.25L);
    Enter();
    Type(row.typed);
    EXPECT_EQ(field.Text(), row.typed);
    const int before = services.Beeps();
    Leave();
    EXPECT_EQ(field.Value(), row.value) << row.typed;
    EXPECT_EQ(services.Beeps() - before, row.beeps) << row.typed;
  }
}

// Only the typed characters hear of the keypad; its Home is still Home.
TEST_F(PellixEditing, KeypadKeysAreCommandsAsOtherKeysAre) {
  std::vector<Modifiers> seen;
  field.OnKeyDown = [&](TComponent&, Key&, Modifiers shift) { seen.push_back(shift); };
  field.OnKeyUp = [&](TComponent&, Key&, Modifiers shift) { seen.push_back(shift); };
  field.SetFormat(foReal);
  field.SetValue(12);
  Enter();
  // End first puts the caret behind the text, so that Shift+Home selects all of it. The handlers
  // are given the Shift but not the keypad mark, on key down and on key up alike.
  field.KeyDown(Key::End, kNoModifier, {});
  field.KeyDown(Key::Home, kKeypad | kShift, {});
  field.KeyUp(Key::Home, kKeypad | kShift);
  EXPECT_EQ(field.SelText(), "12.00");
  EXPECT_EQ(seen, (std::vector<Modifiers>{kNoModifier, kShift, kShift}));
}

TEST_F(PellixEditing, ClickIntoANumericFieldStripsAndPlacesTheCaret) {
  field.SetFormat(foDollar);
  field.SetValue(150400);
  field.HandleNeeded();
  // The caret is looked up in the stripped text and not in the one that was clicked on: three
  // characters from the right in "150400.00" is position 6, while in "$150,400.00" it would be 8.
  const int x = 130 - 2 - 1 - 8 * 3;  // three characters from the right end
  field.MouseDown(mbLeft, kNoModifier, x, 5);
  field.MouseUp(mbLeft, kNoModifier, x, 5);
  EXPECT_TRUE(field.Focused());
  EXPECT_EQ(field.Text(), "150400.00");
  EXPECT_EQ(field.SelLength(), 0);
  EXPECT_EQ(field.SelStart(), 6);
}

TEST_F(PellixEditing, ClickIntoABlankNumericFieldLetsTypingGiveTheNumberMeant) {
  field.SetFormat(foDollar);
  field.SetValue(0);
  field.HandleNeeded();
  ASSERT_EQ(field.Text(), "");
  // Near the left end, far from the zero entry shows at the right.
  field.MouseDown(mbLeft, kNoModifier, 10, 5);
  field.MouseUp(mbLeft, kNoModifier, 10, 5);
  EXPECT_EQ(field.Text(), "0.00");
  Type("99");
  Leave();
  EXPECT_EQ(field.Value(), 99);
  EXPECT_EQ(field.Text(), "$99.00");
}

// --- Escape and undo -------------------------------------------------------------------

struct EscapeRow {
  // A row uses either value or text, as its format is numeric or not; the other one is a filler.
  // For a numeric format entered is the stripped text, since Escape returns to what entry made of
  // the display.
  const char* name;
  TFormat format;
  Extended value;    // written for the numeric formats
  const char* text;  // written for the others
  const char* typed;
  const char* entered;  // the text Escape returns to
  const char* shownAfter;
};

// GoogleTest finds this overload by the argument's namespace and prints the row's name in
// messages, where it would otherwise dump the bytes of the struct.
void PrintTo(const EscapeRow& row, std::ostream* os) { *os << row.name; }

class PellixEscape : public PellixEditing, public ::testing::WithParamInterface<EscapeRow> {};

TEST_P(PellixEscape, RestoresTheTextOfFocusEntryAndGoesNoFurther) {
  const EscapeRow& row = GetParam();
  field.SetFormat(row.format);
  if (field.IsNumeric()) {
    field.SetValue(row.value);
  } else {
    field.SetText(row.text);
  }
  Enter();
  Type(row.typed);
  // Makes sure the typing changed something; otherwise the check after Escape would pass without
  // Escape having done anything.
  ASSERT_NE(field.Text(), row.entered);
  Type("<Esc>");
  EXPECT_EQ(field.Text(), row.entered);
  EXPECT_TRUE(field.Focused());
  // Escape is one step back, and Ctrl+Z takes it back.
  Type("<C-Z>");
  // In the currency row Ctrl+Z brings the typed "25" back in place of "150400.00". The second
  // Escape restores the entry text again, so leaving shows the first value.
  EXPECT_NE(field.Text(), row.entered);
  Type("<Esc>");
  Leave();
  EXPECT_EQ(field.Text(), row.shownAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PellixEscape,
    ::testing::Values(EscapeRow{"Text", foText, 0, "hello", "xyz", "hello", "hello"},
                      EscapeRow{"Currency", foDollar, 150400, "", "25", "150400.00", "$150,400.00"},
                      EscapeRow{"Integer", foInteger, -780, "", "5", "-780", "-780"},
                      EscapeRow{"Date", foDate, 0, "02/03/97", "1225", "02/03/97", "02/03/97"},
                      EscapeRow{"Phone", foPhone, 0, "(555)555-0100", "9", "(555)555-0100",
                                "(555)555-0100"}),
    [](const auto& row) { return std::string(row.param.name); });

// The six digits count as one step and the deletion as another. Del blanks the first place instead
// of closing the gap, so the mask keeps its shape as " 2/25/97". Ctrl+Shift+Z and Ctrl+Y both
// redo.
TEST_F(PellixEditing, MaskedEditsUndoAndRedoAsWholeSteps) {
  field.SetFormat(foDate);
  Enter();
  Type("122597<Home><Del>");
  EXPECT_EQ(field.Text(), " 2/25/97");
  Type("<C-Z>");
  EXPECT_EQ(field.Text(), "12/25/97");
  Type("<C-Z>");
  EXPECT_EQ(field.Text(), "  /  /  ");
  Type("<C-S-Z>");
  EXPECT_EQ(field.Text(), "12/25/97");
  Type("<C-Y>");
  EXPECT_EQ(field.Text(), " 2/25/97");
}

// Moving the focus away and back does not end a field's history, and Ctrl+Z does not touch the
// other field's typing. SetText clears undo and redo together, so a later Ctrl+Z cannot bring back
// text from before the program's write.
TEST_F(PellixEditing, EachFieldKeepsItsOwnHistoryUntilAProgramWritesItsText) {
  next.SetFormat(foText);
  Enter();
  Type("abc");
  next.SetFocus();
  TypeKeys(next, "xyz");
  Enter();
  Type("<C-Z>");
  EXPECT_EQ(field.Text(), "");
  EXPECT_EQ(next.Text(), "xyz");
  Type("<C-Y>");
  EXPECT_EQ(field.Text(), "abc");
  field.SetText("written");
  EXPECT_FALSE(field.CanUndo());
  EXPECT_FALSE(field.CanRedo());
  Type("<C-Z>");
  EXPECT_EQ(field.Text(), "written");
}

}  // namespace
}  // namespace pellix
