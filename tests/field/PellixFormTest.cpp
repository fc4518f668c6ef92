// Fields read from a form description: their setters' cascade in stored order, then AfterLoad.
#include <gtest/gtest.h>

#include <string>

#include "field/Pellix.h"
#include "field/PellixProperties.h"
#include "platform/controls/Form.h"
#include "platform/formread/FormReader.h"
#include "platform/formread/StandardClasses.h"
#include "tests/support/ExtendedLiteral.h"
#include "tests/support/TestServices.h"
#include <pellix/LocaleSettings.h>

namespace pellix {
namespace {

// Reads fields out of form descriptions given as text and checks the state they end up in.
// ReadField wraps a test's property lines in a form with one field named Pellix1, lets ReadForm
// fill the fixture's form, and finds the field again by that name. The constructor registers the
// classes first, so that the reader can resolve the type names. Property lines stand in the order
// they are to be applied, because the setters affect one another.
class PellixForm : public ::testing::Test {
 protected:
  PellixForm() : root(services.Get()), form(new TForm(&root)) {
    RegisterStandardClasses(classes);
    RegisterPellix(classes);
  }

  // Expects complete lines, each ending in a newline, since the closing "end" is appended
  // directly. The form is kept between calls within a test.
  TPellix& ReadField(const std::string& properties) {
    ReadForm("object Form1: TForm\n  object Pellix1: TPellix\n" + properties + "  end\nend\n",
             *form, classes, {});
    return dynamic_cast<TPellix&>(*form->FindComponent("Pellix1"));
  }

  ScopedLocale us{UsLocale()};
  TestServices services{false};
  TComponent root;
  TForm* form;
  ClassRegistry classes;
};

TEST_F(PellixForm, ReadsTheDemosCurrencyFieldAndRendersItAfterLoading) {
  TPellix& field = ReadField(
      "    Left = 408\n    Top = 256\n    Width = 129\n    Height = 24\n"
      "    Alignment = taRightJustify\n    Format = foDollar\n    Value = 25000\n"
      "    Text = '$1'\n    Ctl3D = True\n    Enabled = False\n    Font.Color = clBlack\n"
      "    Font.Height = -13\n    Font.Name = 'Courier New'\n    Font.Style = []\n"
      "    ParentCtl3D = False\n    ParentFont = False\n    TabOrder = 13\n");
  // The stored text is rendered over by AfterLoad, which runs last.
  EXPECT_EQ(field.Text(), "$25,000.00");
  EXPECT_EQ(field.Alignment(), taRightJustify);
  EXPECT_FALSE(field.Enabled());
  EXPECT_EQ(field.FontColor(), clBlack);
  // Left 408 plus Width 129 gives the right edge 537; Top 256 plus Height 24 gives the bottom 280.
  EXPECT_EQ(field.BoundsRect(), (Rect{408, 256, 537, 280}));
}

TEST_F(PellixForm, StoredOrderDecidesWhetherADateFieldKeepsItsText) {
  EXPECT_EQ(ReadField("    Format = foDate\n    MaxLength = 8\n    Text = '02/03/97'\n").Text(),
            "02/03/97");
  // The next read creates another Pellix1 on the same form, so the first one has to go.
  delete form->FindComponent("Pellix1");
  // Text first: the format's date-blank rule empties it.
  EXPECT_EQ(ReadField("    Text = '02/03/97'\n    Format = foDate\n").Text(), "  /  /  ");
}

TEST_F(PellixForm, ReadsValuesToTheNearestExtendedAndTheFieldsOwnProperties) {
  TPellix& field = ReadField(
      "    Format = foReal\n    Value = 3.1415927\n    Decimals = 7\n    Digits = 12\n"
      "    MinValue = -5\n    MaxValue = 1E4\n    RoundValue = True\n    ShowZero = True\n"
      "    ShowGray = False\n    Epoch = 1950\n    ReadOnly = True\n    PasswordChar = '*'\n"
      "    CharCase = ecUpperCase\n    AutoSelect = False\n    AutoSize = False\n"
      "    BorderStyle = bsNone\n");
  EXPECT_EQ(field.Value(), 3.1415927_x);
  EXPECT_EQ(field.Text(), "3.1415927");
  EXPECT_EQ(field.Digits(), 12);
  EXPECT_EQ(field.MinValue(), -5.0L);
  EXPECT_EQ(field.MaxValue(), 1e4L);
  EXPECT_TRUE(field.RoundValue());
  EXPECT_TRUE(field.ShowZero());
  EXPECT_FALSE(field.ShowGray());
  EXPECT_EQ(field.Epoch(), 1950);
  EXPECT_TRUE(field.ReadOnly());
  EXPECT_EQ(field.PasswordChar(), U'*');
  EXPECT_EQ(field.CharCase(), ecUpperCase);
  EXPECT_FALSE(field.AutoSelect());
  EXPECT_FALSE(field.AutoSize());
  EXPECT_EQ(field.BorderStyle(), bsNone);
}

TEST_F(PellixForm, RejectsAnUnknownFormatNamingItsLine) {
  try {
    ReadField("    Left = 1\n    Format = foMoney\n");
    FAIL();
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), "Line 4: Invalid property value 'foMoney'");
  }
  // The failed read leaves no half-built field behind on the form.
  EXPECT_EQ(form->ComponentCount(), 0);
}

}  // namespace
}  // namespace pellix
