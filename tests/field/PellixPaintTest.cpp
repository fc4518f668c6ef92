// The field's own painting, on a recording canvas: frame, background,
// aligned text and colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/Pellix.h"
#include "tests/support/TestServices.h"
#include <pellix/LocaleSettings.h>

namespace pellix {
namespace {

// Sets a field up through its properties, paints it through PaintCalls and compares the drawing
// calls, which come back as strings. A text call gives the rectangle, the starting point after the
// @, the quoted text, the font and its height, the text colour and, after "on", the background. A
// frame comes before the text, so tests that care for the text alone read the last string. Members
// are built in the order declared: locale and services before the root, and the root before the
// field it owns and destroys.
class PellixPaint : public ::testing::Test {
 protected:
  std::vector<std::string> Paint() { return PaintCalls(field); }

  ScopedLocale us{UsLocale()};
  TestServices services{false};
  TComponent root{services.Get()};
  TPellix& field = *new TPellix(&root);
};

// The whole list of calls is compared, so the bsNone rows also prove that no frame is drawn.
// Inside a frame right-aligned text ends at 127 (103 + 24), without one at 130 (106 + 24). Centred
// text starts at (130 - 24) / 2 = 53.
struct AlignRow {
  const char* name;
  TAlignment alignment;
  TBorderStyle border;
  std::vector<std::string> calls;
};

class PellixPaintAlign : public PellixPaint, public ::testing::WithParamInterface<AlignRow> {};

// "abc" is 24 pixels wide in the test metrics; the field is 130 wide.
TEST_P(PellixPaintAlign, PlacesTheTextByAlignmentAndBorder) {
  const AlignRow& row = GetParam();
  field.SetBorderStyle(row.border);
  field.SetHeight(24);
  field.SetText("abc");
  field.SetAlignment(row.alignment);
  EXPECT_EQ(Paint(), row.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PellixPaintAlign,
    ::testing::Values(
        AlignRow{
            "RightSingle",
            taRightJustify,
            bsSingle,
            {"frame 0,0,130,24 -7", "text 1,1,129,23 @103,2 \"abc\" Courier New/-13 -9 on -6"}},
        AlignRow{"RightNone",
                 taRightJustify,
                 bsNone,
                 {"text 0,0,130,24 @106,0 \"abc\" Courier New/-13 -9 on -6"}},
        AlignRow{"CentreSingle",
                 taCenter,
                 bsSingle,
                 {"frame 0,0,130,24 -7", "text 1,1,129,23 @53,2 \"abc\" Courier New/-13 -9 on -6"}},
        AlignRow{"LeftSingle",
                 taLeftJustify,
                 bsSingle,
                 {"frame 0,0,130,24 -7", "text 1,1,129,23 @2,2 \"abc\" Courier New/-13 -9 on -6"}},
        AlignRow{"LeftNone",
                 taLeftJustify,
                 bsNone,
                 {"text 0,0,130,24 @0,0 \"abc\" Courier New/-13 -9 on -6"}}),
    [](const auto& row) { return row.param.name; });

// Settings that read right to left mirror the alignment; "abc" still
// reads left to right, and the minus of "-780" stays before its digits.
// A Hebrew text mirrors it in any settings, and is laid out from the right.
struct MirrorRow {
  const char* name;
  bool rightToLeft;
  TAlignment alignment;
  const char* text;
  // Ends in rtl just for the Hebrew texts: the setting alone moves a Latin text to the other side
  // without changing the direction it is laid out in.
  const char* call;
};

class PellixPaintMirror : public PellixPaint, public ::testing::WithParamInterface<MirrorRow> {};

TEST_P(PellixPaintMirror, MirrorsTheAlignmentWhereTheFieldReadsRightToLeft) {
  const MirrorRow& row = GetParam();
  LocaleSettings settings = UsLocale();
  settings.rightToLeft = row.rightToLeft;
  field.SetLocale(settings);
  field.SetHeight(24);
  field.SetText(row.text);
  field.SetAlignment(row.alignment);
  EXPECT_EQ(Paint().back(), row.call);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PellixPaintMirror,
    ::testing::Values(MirrorRow{"LeftGoesRight", true, taLeftJustify, "abc",
                                "text 1,1,129,23 @103,2 \"abc\" Courier New/-13 -9 on -6"},
                      MirrorRow{"RightGoesLeft", true, taRightJustify, "-780",
                                "text 1,1,129,23 @2,2 \"-780\" Courier New/-13 -9 on -6"},
                      MirrorRow{"CentreStays", true, taCenter, "abc",
                                "text 1,1,129,23 @53,2 \"abc\" Courier New/-13 -9 on -6"},
                      MirrorRow{"HebrewTextLeftGoesRight", false, taLeftJustify, "אבג",
                                "text 1,1,129,23 @103,2 \"אבג\" Courier New/-13 -9 on -6 rtl"},
                      MirrorRow{"HebrewTextRightGoesLeft", false, taRightJustify, "אבג",
                                "text 1,1,129,23 @2,2 \"אבג\" Courier New/-13 -9 on -6 rtl"}),
    [](const auto& row) { return row.param.name; });

// Right alignment keeps the end of the text at 127, as for short texts, so the start gives way:
// 127 - 160 = -33.
TEST_F(PellixPaint, OverWideRightAlignedTextStartsLeftOfTheClient) {
  field.SetHeight(24);
  field.SetAlignment(taRightJustify);
  field.SetText(std::string(20, 'x'));  // 160 pixels
  EXPECT_EQ(Paint().back(),
            "text 1,1,129,23 @-33,2 \"xxxxxxxxxxxxxxxxxxxx\" Courier New/-13 -9 on -6");
}

struct BackgroundRow {
  const char* name;
  bool showGray;
  bool enabled;
  bool readOnly;
  TColor background;
};

class PellixPaintBackground : public PellixPaint,
                              public ::testing::WithParamInterface<BackgroundRow> {};

TEST_P(PellixPaintBackground, GreysDisabledAndReadOnlyFieldsWhenAsked) {
  const BackgroundRow& row = GetParam();
  field.SetShowGray(row.showGray);
  field.SetEnabled(row.enabled);
  field.SetReadOnly(row.readOnly);
  // Written last, so the grey rows also show that a later colour of the field's own does not
  // displace the grey.
  field.SetColor(RGB(255, 255, 200));
  const std::string last = Paint().back();
  // The " on " is part of the match so that the whole number is compared, not just its last
  // digits.
  EXPECT_TRUE(last.ends_with(" on " + std::to_string(row.background))) << last;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PellixPaintBackground,
    ::testing::Values(BackgroundRow{"DisabledGray", true, false, false, clBtnFace},
                      BackgroundRow{"DisabledOwnColour", false, false, false, RGB(255, 255, 200)},
                      BackgroundRow{"ReadOnlyLikeDisabled", true, true, true, clBtnFace},
                      BackgroundRow{"EnabledOwnColour", true, true, false, RGB(255, 255, 200)}),
    [](const auto& row) { return row.param.name; });

TEST_F(PellixPaint, NegativeValueIsDarkRedOnEveryPaint) {
  field.SetFormat(foInteger);
  field.SetValue(-780);
  // The second pass would catch a colour that the first paint uses up or puts back. 128 is
  // RGB(128, 0, 0), since red lies in the lowest byte, and stands where the other tests expect -9.
  for (int i = 0; i < 2; ++i)
    EXPECT_NE(Paint().back().find("\"-780\" Courier New/-13 128 on -6"), std::string::npos);
}

TEST_F(PellixPaint, PasswordStaysHidden) {
  field.SetPasswordChar(U'*');
  field.SetText("secret");
  // Both quotes belong to the search, so exactly six stars must show for the six letters.
  EXPECT_NE(Paint().back().find("\"******\""), std::string::npos);
}

}  // namespace
}  // namespace pellix
