// The field's model: setters and their cascade, formats, rendering, blanking,
// bounds, font colour and the typed views.
#include <gtest/gtest.h>

#include <cmath>

#include "field/Pellix.h"
#include "platform/controls/Form.h"
#include "tests/support/ExtendedLiteral.h"
#include "tests/support/TestServices.h"
#include <pellix/Errors.h>
#include <pellix/LocaleSettings.h>

namespace pellix {
namespace {

// Drives a field through its setters without a form description and checks what each write does to
// the text, alignment, colour, mask and typed views. Tests work either on the fixture's field,
// which never goes through loading, or on fields from Loaded, which brackets the writes with
// BeginLoading and Loaded so that the after-load step runs. Tables of rows cover rendering, bounds
// and views; the rest are sequences in which the order of the calls is the point. US settings and
// a fixed clock keep the expected texts and dates independent of the machine.
class PellixModel : public ::testing::Test {
 protected:
  PellixModel() : root(services.Get()), field(new TPellix(&root)) { field->SetClock(clock); }

  // Applies properties the way a form description does, then AfterLoad.
  template <typename Apply>
  TPellix* Loaded(Apply apply) {
    // Each call makes a new field under root, so a test can load several and compare them.
    auto* loaded = new TPellix(&root);
    loaded->SetClock(clock);
    loaded->BeginLoading();
    apply(*loaded);
    loaded->Loaded();
    return loaded;
  }

  // Declaration order matters: the settings, clock and services are set up before root and the
  // field that use them, and outlive root when the fixture is torn down.
  ScopedLocale us{UsLocale()};
  FixedClock clock{1997};
  TestServices services{false};
  TComponent root;
  TPellix* field;
};

TEST_F(PellixModel, ConstructionSetsDefaultsWithoutMaskOrRendering) {
  EXPECT_EQ(field->Format(), foText);
  EXPECT_FALSE(field->IsNumeric());
  EXPECT_EQ(field->Value(), 0);
  EXPECT_EQ(field->Decimals(), 2);
  EXPECT_EQ(field->Digits(), 8);
  EXPECT_FALSE(field->RoundValue());
  EXPECT_FALSE(field->ShowZero());
  EXPECT_TRUE(field->ShowGray());
  EXPECT_EQ(field->Alignment(), taLeftJustify);
  EXPECT_EQ(field->Width(), 130);
  EXPECT_EQ(field->Font().Name(), "Courier New");
  EXPECT_EQ(field->Font().Size(), 10);
  EXPECT_TRUE(field->EditMask().empty());
  EXPECT_EQ(field->Text(), "");
  EXPECT_EQ(field->MaxLength(), 0);
  EXPECT_EQ(field->FontColor(), clBlack);
}

// One rendering case: the value and the options in force when it is written, with the exact text
// expected.
struct RenderRow {
  const char* name;
  TFormat format;
  Extended value;
  std::int16_t decimals;
  bool round;
  bool showZero;
  const char* text;
};

class PellixRender : public PellixModel, public ::testing::WithParamInterface<RenderRow> {};

TEST_P(PellixRender, ShowsTheValueAsTheFormatRendersIt) {
  const RenderRow& row = GetParam();
  // The options go in before the value, so the final SetValue renders with all of them in place.
  field->SetDecimals(row.decimals);
  field->SetRoundValue(row.round);
  field->SetShowZero(row.showZero);
  field->SetFormat(row.format);
  field->SetValue(row.value);
  EXPECT_EQ(field->Text(), row.text);
  EXPECT_EQ(field->Alignment(), taRightJustify);
  EXPECT_TRUE(field->EditMask().empty());
  // The displayed colour turns dark red below zero; zero itself counts as not negative and stays
  // black.
  EXPECT_EQ(field->Font().Color(), row.value < 0 ? RGB(128, 0, 0) : clBlack);
}

// Two roundings are told apart here. The renderer alone takes 2.345 to 2.35, half away from zero;
// with RoundValue the value is first rounded half to even, giving 2.34, and likewise 0.125 gives
// 0.12 while 0.375 gives 0.38. For 5e7 at two decimals the scaled number is 5e9, above the 32-bit
// limit of 2147483647, so the value is shown unrounded. 123456789 has nine integer digits against
// the default Digits of 8 and comes out in scientific form.
INSTANTIATE_TEST_SUITE_P(
    Rows, PellixRender,
    ::testing::Values(
        RenderRow{"Currency", foDollar, 150400, 2, false, false, "$150,400.00"},
        RenderRow{"NegativeCurrency", foDollar, -1234.5L, 2, false, false, "($1,234.50)"},
        RenderRow{"Percent", foPercent, 0.0775_x, 2, false, false, "7.75%"},
        RenderRow{"RealSevenDecimals", foReal, 3.1415927_x, 7, false, false, "3.1415927"},
        RenderRow{"NegativeInteger", foInteger, -780, 2, false, false, "-780"},
        RenderRow{"ZeroBlanked", foReal, 0, 2, false, false, ""},
        RenderRow{"ZeroShown", foReal, 0, 2, false, true, "0.00"},
        RenderRow{"RendererRoundsHalfAway", foReal, 2.345_x, 2, false, false, "2.35"},
        RenderRow{"RoundValueTiesToEven", foReal, 2.345_x, 2, true, false, "2.34"},
        RenderRow{"RoundValueEighth", foReal, 0.125L, 2, true, false, "0.12"},
        RenderRow{"RoundValueThreeEighths", foReal, 0.375L, 2, true, false, "0.38"},
        RenderRow{"RoundingBeyondInt32Abandoned", foReal, 5e7L, 2, true, false, "50000000.00"},
        // 10^-324 is 0 as a double: the rounding divides 0 by 0 and is abandoned.
        RenderRow{"RoundingToAPlaceADoubleLosesAbandoned", foReal, 1.5L, -324, true, false,
                  "0.000000000000000000"},
        RenderRow{"RoundingToTheLowestPlaceAbandoned", foReal, 1.5L, -32768, true, false,
                  "0.000000000000000000"},
        RenderRow{"ScientificInteger", foInteger, 123456789, 2, false, false, "1.2345679E8"},
        RenderRow{"ScientificCurrency", foDollar, 123456789, 2, false, false, "1.2345679E8"}),
    [](const auto& row) { return row.param.name; });

// A mask starts blank rather than force the old text into its positions;
// a number is rendered from the value; leaving a mask keeps its characters.
TEST_F(PellixModel, FormatChangeStartsAMaskBlankAndRendersANumber) {
  const struct {
    const char* name;
    TFormat from;
    const char* text;  // written in `from`; none renders the value
    TFormat to;
    const char* shown;
  } rows[] = {
      {"percent into a date", foPercent, nullptr, foDate, "  /  /  "},
      {"text into a date", foText, "Hello", foDate, "  /  /  "},
      {"date into a phone", foDate, "12/25/96", foPhone, "(   )   -    "},
      {"date into currency", foDate, "12/25/96", foDollar, "$2.675"},
  };
  for (const auto& row : rows) {
    auto* changed = new TPellix(&root);
    changed->SetFormat(row.from);
    changed->SetDecimals(3);
    // The value is kept whatever the format is, so the last row can show $2.675 at three decimals
    // although the text before it was a date.
    changed->SetValue(2.675_x);
    if (row.text) changed->SetText(row.text);
    changed->SetFormat(row.to);
    EXPECT_EQ(changed->Text(), row.shown) << row.name;
  }

  field->SetFormat(foDate);
  EXPECT_EQ(field->MaxLength(), 8);
  auto* dated = new TPellix(&root);
  // A non-zero value keeps the blanking of zero-valued date fields out of this part.
  dated->SetValue(1);
  dated->SetFormat(foDate);
  dated->SetText("12/25/96");
  dated->SetFormat(foText);
  // The slashes belong to the mask, so leaving it turns "12/25/96" into "122596"; the mask's
  // length limit of 8 goes back to 0, meaning none.
  EXPECT_EQ(dated->Text(), "122596");
  EXPECT_EQ(dated->MaxLength(), 0);
  EXPECT_EQ(dated->Alignment(), taLeftJustify);
}

// The value is still 0 here, and "Hello" must not leak into any mask position. The later changes
// go from one mask straight to another and start blank again.
TEST_F(PellixModel, ZeroDateValueBlanksTheTextBeforeTheMaskIsSet) {
  field->SetText("Hello");
  field->SetFormat(foDate);
  EXPECT_EQ(field->Text(), "  /  /  ");
  field->SetFormat(foTime);
  EXPECT_EQ(field->Text(), "  :   ");
  field->SetFormat(foPhone);
  EXPECT_EQ(field->Text(), "(   )   -    ");
}

TEST_F(PellixModel, WritingABoundOnAZeroDateFieldClearsItsText) {
  field->SetFormat(foDate);
  field->SetText("02/03/97");
  // Typing a date does not change Value, which is still 0. That lies within the new bound, so it
  // is not clamping that empties the text but the setter applying the value again, and a zero
  // value blanks a date field.
  field->SetMaxValue(100);
  EXPECT_EQ(field->Text(), "  /  /  ");
}

// The same two writes in either order. With the format first, the text lands in a mask that is
// ready for it; with the text first, the format change blanks it. 729058 is 3 February 1997,
// counting 1 January of year 1 as day 1.
TEST_F(PellixModel, StoredOrderMatters) {
  TPellix* formatFirst = Loaded([](TPellix& f) {
    f.SetFormat(foDate);
    f.SetText("02/03/97");
  });
  EXPECT_EQ(formatFirst->Text(), "02/03/97");
  EXPECT_EQ(formatFirst->AsDate(), 729058);

  TPellix* textFirst = Loaded([](TPellix& f) {
    f.SetText("02/03/97");
    f.SetFormat(foDate);
  });
  EXPECT_EQ(textFirst->Text(), "  /  /  ");
  EXPECT_EQ(textFirst->AsDate(), 0);
}

// The stored value expected after writing one value under a pair of bounds, where a bound of 0
// means none.
struct BoundsRow {
  const char* name;
  Extended min, max, written, stored;
};

class PellixBounds : public PellixModel, public ::testing::WithParamInterface<BoundsRow> {};

// The lower bound is applied before the upper, so the upper wins when they cross: with 50 and 20,
// writing 30 is raised to 50 and then cut to 20. A minimum of 0 does not stop -50 from being
// stored.
TEST_P(PellixBounds, ValueSetterAppliesNonZeroBoundsLowerFirst) {
  const BoundsRow& row = GetParam();
  field->SetFormat(foReal);
  field->SetMinValue(row.min);
  field->SetMaxValue(row.max);
  field->SetValue(row.written);
  EXPECT_EQ(field->Value(), row.stored);
}

INSTANTIATE_TEST_SUITE_P(Rows, PellixBounds,
                         ::testing::Values(BoundsRow{"BelowMin", 10, 0, 5, 10},
                                           BoundsRow{"NoUpperBound", 10, 0, 1e9L, 1e9L},
                                           BoundsRow{"ZeroMinIsNoBound", 0, 100, -50, -50},
                                           BoundsRow{"AboveMax", 0, 100, 150, 100},
                                           BoundsRow{"CrossedBoundsGiveMax", 50, 20, 30, 20}),
                         [](const auto& row) { return row.param.name; });

// A format change sets the alignment itself, so an alignment stored before the format is lost,
// while one written afterwards stands.
TEST_F(PellixModel, StoredAlignmentIsOverriddenByTheFormat) {
  TPellix* loaded = Loaded([](TPellix& f) {
    f.SetAlignment(taCenter);
    f.SetFormat(foReal);
  });
  EXPECT_EQ(loaded->Alignment(), taRightJustify);
  loaded->SetAlignment(taCenter);
  EXPECT_EQ(loaded->Alignment(), taCenter);
}

TEST_F(PellixModel, UnknownFormatSetsNothingUp) {
  field->SetText("abc");
  // The value 11 matches no known format, so the text is left alone and neither a mask nor numeric
  // handling is set up.
  field->SetFormat(static_cast<TFormat>(11));
  EXPECT_EQ(field->Text(), "abc");
  EXPECT_TRUE(field->EditMask().empty());
  EXPECT_FALSE(field->IsNumeric());
}

// Unlike a bound, Decimals must not apply the value again on a date field: Value is 0 here, and
// the typed date would be blanked.
TEST_F(PellixModel, DecimalsOnADateFieldChangeNothing) {
  field->SetFormat(foDate);
  field->SetText("02/03/97");
  field->SetDecimals(5);
  EXPECT_EQ(field->Text(), "02/03/97");
}

// A field saved while negative has dark red in its stored font, which is the display colour and
// not a chosen one. Loading therefore drops dark red when the value is negative and falls back to
// the parent's blue. Dark red beside a positive value, or another colour beside a negative one, is
// taken as chosen and kept.
TEST_F(PellixModel, LoadedNegativeColourWithANegativeValueGivesWayToTheParentsColour) {
  auto* form = new TForm(&root);
  form->Font().SetColor(RGB(0, 0, 255));
  const struct {
    const char* name;
    Extended value;
    TColor stored;
    TColor forPositive;
  } rows[] = {
      {"saved while negative", -780, RGB(128, 0, 0), RGB(0, 0, 255)},
      {"dark red chosen for a positive value", 780, RGB(128, 0, 0), RGB(128, 0, 0)},
      {"another colour with a negative value", -780, RGB(0, 128, 0), RGB(0, 128, 0)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TPellix* loaded = Loaded([&](TPellix& f) {
      f.SetParent(form);
      f.SetFormat(foInteger);
      f.SetValue(row.value);
      f.Font().SetColor(row.stored);
    });
    EXPECT_EQ(loaded->Font().Color(), row.value < 0 ? RGB(128, 0, 0) : row.stored);
    // Writing a positive value brings out the colour remembered by the load, which a negative
    // value had covered.
    loaded->SetValue(1234567);
    EXPECT_EQ(loaded->Font().Color(), row.forPositive);
  }
}

// Calls the rounding directly to show where it raises; the value setter abandons the rounding in
// these cases. 10^-323 is still a non-zero double, so that call yields 0, but 10^-324 becomes 0
// and the division is 0 by 0. That holds for a value of 0 too. 5e7 at two places scales to 5e9,
// too large for 32 bits.
TEST(RoundToTest, RaisesWhereTheRunTimeArithmeticWould) {
  EXPECT_EQ(RoundTo(2.345_x, 2), 2.34_x);
  EXPECT_EQ(RoundTo(1.5L, -323), 0.0L);
  EXPECT_THROW(RoundTo(1.5L, -324), EInvalidOp);
  EXPECT_THROW(RoundTo(0, -32768), EInvalidOp);
  EXPECT_THROW(RoundTo(5e7L, 2), EInvalidOp);
}

// Colouring the font directly does not change the remembered colour, which is still the black set
// at construction, and rendering a value puts that black back.
TEST_F(PellixModel, RunTimeFieldNeverLoadedShowsBlack) {
  field->Font().SetColor(RGB(0, 0, 255));
  field->SetFormat(foReal);
  field->SetValue(5);
  EXPECT_EQ(field->Font().Color(), clBlack);
}

TEST_F(PellixModel, LoadedFontColourSurvivesANegativeLoadedValue) {
  TPellix* loaded = Loaded([](TPellix& f) {
    f.SetFormat(foInteger);
    f.SetValue(-780);
    f.Font().SetColor(RGB(0, 0, 255));
  });
  EXPECT_EQ(loaded->Font().Color(), RGB(128, 0, 0));
  // FontColor is the remembered colour and Font().Color() the one on display; they differ while
  // the value is negative.
  EXPECT_EQ(loaded->FontColor(), RGB(0, 0, 255));
  loaded->SetValue(5);
  EXPECT_EQ(loaded->Font().Color(), RGB(0, 0, 255));
}

// One value and what each typed view should make of it. A view whose type cannot hold the value is
// expected to be 0.
struct ViewsRow {
  const char* name;
  TFormat format;
  Extended value;
  std::int8_t shortInt;
  std::int16_t integer;
  std::int32_t longint;
  Real48::Bytes real;
  float single;
  double dbl;
};

class PellixViews : public PellixModel, public ::testing::WithParamInterface<ViewsRow> {};

TEST_P(PellixViews, NumericViewsFollowTheUnroundedValue) {
  const ViewsRow& row = GetParam();
  field->SetFormat(row.format);
  field->SetValue(row.value);
  EXPECT_EQ(field->AsShortInt(), row.shortInt);
  EXPECT_EQ(field->AsInteger(), row.integer);
  EXPECT_EQ(field->AsLongint(), row.longint);
  EXPECT_EQ(field->AsReal().bytes(), row.real);
  EXPECT_EQ(field->AsSingle(), row.single);
  EXPECT_EQ(field->AsDouble(), row.dbl);
  // The date and time views are read from the text, and none of these rendered numbers reads as a
  // date or time.
  EXPECT_EQ(field->AsDate(), 0);
  EXPECT_EQ(field->AsTime(), 0);
}

constexpr Real48::Bytes kZero{};

// Integer views round half to even, so 2.5 gives 2 and 3.5 gives 4. Their range limits are
// themselves excluded: 127 gives 0 as a short integer, while 126.5 rounds to 126 and passes.
// Percent also gives 0, but by rounding 0.0775. As a float, 2147483647 becomes 2147483648, because
// 24 bits of precision cannot hold it. 1e-40 survives as a subnormal float but is too small for
// the six-byte real.
INSTANTIATE_TEST_SUITE_P(
    Rows, PellixViews,
    ::testing::Values(
        ViewsRow{"NegativeInteger",
                 foInteger,
                 -780,
                 0,
                 -780,
                 -780,
                 {0x8A, 0, 0, 0, 0, 0xC3},
                 -780.0f,
                 -780.0},
        ViewsRow{"Currency",
                 foDollar,
                 150400,
                 0,
                 0,
                 150400,
                 {0x92, 0, 0, 0, 0xE0, 0x12},
                 150400.0f,
                 150400.0},
        ViewsRow{"Percent",
                 foPercent,
                 0.0775_x,
                 0,
                 0,
                 0,
                 {0x7D, 0x85, 0xEB, 0x51, 0xB8, 0x1E},
                 0.0775f,
                 0.0775},
        ViewsRow{"TieRoundsToEven", foReal, 2.5L, 2, 2, 2, {0x82, 0, 0, 0, 0, 0x20}, 2.5f, 2.5},
        ViewsRow{"TieRoundsUpToEven", foReal, 3.5L, 4, 4, 4, {0x82, 0, 0, 0, 0, 0x60}, 3.5f, 3.5},
        ViewsRow{"NegativeTie", foReal, -2.5L, -2, -2, -2, {0x82, 0, 0, 0, 0, 0xA0}, -2.5f, -2.5},
        ViewsRow{"ShortIntUpperBoundExcluded",
                 foReal,
                 127,
                 0,
                 127,
                 127,
                 {0x87, 0, 0, 0, 0, 0x7E},
                 127.0f,
                 127.0},
        ViewsRow{"ShortIntJustInside",
                 foReal,
                 126.5L,
                 126,
                 126,
                 126,
                 {0x87, 0, 0, 0, 0, 0x7D},
                 126.5f,
                 126.5},
        ViewsRow{"ShortIntLowerBoundExcluded",
                 foReal,
                 -128,
                 0,
                 -128,
                 -128,
                 {0x88, 0, 0, 0, 0, 0x80},
                 -128.0f,
                 -128.0},
        ViewsRow{"IntegerBoundExcluded",
                 foReal,
                 32767,
                 0,
                 0,
                 32767,
                 {0x8F, 0, 0, 0, 0xFE, 0x7F},
                 32767.0f,
                 32767.0},
        ViewsRow{"LongintBoundExcluded",
                 foReal,
                 2147483647,
                 0,
                 0,
                 0,
                 {0x9F, 0, 0xFE, 0xFF, 0xFF, 0x7F},
                 2147483648.0f,
                 2147483647.0},
        ViewsRow{"BeyondSixByteReal", foReal, 2e38_x, 0, 0, 0, kZero, 2e38f, 2e38},
        ViewsRow{"BeyondSingle", foReal, -1e39_x, 0, 0, 0, kZero, 0.0f, -1e39},
        ViewsRow{"SubnormalSingle", foReal, 1e-40_x, 0, 0, 0, kZero, 1e-40f, 1e-40}),
    [](const auto& row) { return row.param.name; });

// These formats leave the numeric views at 0 even with a value of 42, and the time view ignores
// foMTime text that looks like a time of day.
TEST_F(PellixModel, ViewsOfNonNumericFormatsStayZero) {
  for (TFormat f : {foText, foMTime, foPhone, foSocial}) {
    field->SetFormat(f);
    field->SetValue(42);
    EXPECT_EQ(field->AsLongint(), 0) << int(f);
    EXPECT_EQ(field->AsDouble(), 0) << int(f);
  }
  field->SetFormat(foMTime);
  field->SetText("08:00:00");
  EXPECT_EQ(field->AsTime(), 0);
}

// Dates are day numbers and times are fractions of a day, so 10:25 is 625 minutes out of 1440.
struct DateViewRow {
  const char* name;
  TFormat format;
  std::int16_t epoch;
  const char* text;
  double date;
  double time;
};

class PellixDateViews : public PellixModel, public ::testing::WithParamInterface<DateViewRow> {};

TEST_P(PellixDateViews, DateAndTimeViewsAreReadFromTheText) {
  const DateViewRow& row = GetParam();
  field->SetFormat(row.format);
  // Must come before the text: writing the epoch does not refresh the views, so the other order
  // would read the date without it.
  field->SetEpoch(row.epoch);
  field->SetText(row.text);
  EXPECT_EQ(field->AsDate(), row.date);
  EXPECT_DOUBLE_EQ(field->AsTime(), row.time);
}

// An epoch of 1949 moves 1920 on by a century to 2020, day 737458, and leaves 1997 alone, whether
// the year was typed with two digits or four. An epoch of 50 leaves 1920 where it is. Moving
// 02/29/2000 would give 29 February 2100, which does not exist, so the date stays as read.
INSTANTIATE_TEST_SUITE_P(
    Rows, PellixDateViews,
    ::testing::Values(
        DateViewRow{"ShortDate", foDate, 0, "02/03/97", 729058, 0},
        DateViewRow{"FullDate", foFullDate, 0, "02/03/1997", 729058, 0},
        DateViewRow{"DesignatorsFirstLetter", foTime, 0, "10:25a", 0, 625.0 / 1440},
        DateViewRow{"BlankDesignator", foTime, 0, "10:25 ", 0, 625.0 / 1440},
        DateViewRow{"EpochMovesEarlyYears", foDate, 1949, "02/03/20", 737458, 0},
        DateViewRow{"EpochLeavesLateYears", foDate, 1949, "02/03/97", 729058, 0},
        DateViewRow{"EpochMovesFourDigitYears", foFullDate, 1949, "02/03/1920", 737458, 0},
        DateViewRow{"SmallEpochChangesNothing", foDate, 50, "02/03/20", 700933, 0},
        DateViewRow{"MovedDateThatDoesNotExistStays", foFullDate, 2000, "02/29/2000", 730179, 0},
        DateViewRow{"UnreadableTextWithEpoch", foDate, 1949, "  /  /  ", 0, 0}),
    [](const auto& row) { return row.param.name; });

TEST_F(PellixModel, WritingEpochRefreshesNothing) {
  field->SetFormat(foDate);
  field->SetText("02/03/20");
  ASSERT_EQ(field->AsDate(), 700933);
  field->SetEpoch(1949);
  // The view still holds 3 February 1920. The next text write picks up the epoch, and 02/03/21 is
  // read as 2021.
  EXPECT_EQ(field->AsDate(), 700933);
  field->SetText("02/03/21");
  EXPECT_EQ(field->AsDate(), 737824);
}

// A value write refreshes the views with the text it renders, before the
// change is announced, and again only when something the views read has
// moved since: here the change handler's own edit of the text.
TEST_F(PellixModel, ValueWriteViewsFollowTheTextItsChangeHandlerWrites) {
  field->SetFormat(foDollar);
  std::int32_t heard = -1;
  field->OnChange = [&](TComponent&) {
    // The edit below fires OnChange again; this guard ends the recursion and keeps the first value
    // heard.
    if (heard >= 0) return;
    heard = field->AsLongint();
    field->SelectAll();
    field->SetSelText("10:25 ");
  };
  field->SetValue(42);
  EXPECT_EQ(heard, 42);
  EXPECT_EQ(field->Text(), "10:25 ");
  // The number still comes from Value, not from the edited text, while the time view follows that
  // text even in a currency format.
  EXPECT_EQ(field->AsLongint(), 42);
  EXPECT_DOUBLE_EQ(field->AsTime(), 625.0 / 1440);
}

TEST_F(PellixModel, ValueWriteThatRendersTheSameTextStillRefreshesTheViews) {
  field->SetFormat(foDollar);
  field->SetValue(1.002_x);
  int changes = 0;
  field->OnChange = [&](TComponent&) { ++changes; };
  // Both values render as "$1.00", so no change is announced, yet the views must still move on to
  // 1.004.
  field->SetValue(1.004_x);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(field->Text(), "$1.00");
  EXPECT_EQ(field->AsDouble(), static_cast<double>(1.004_x));
}

}  // namespace
}  // namespace pellix
