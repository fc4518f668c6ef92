// The demonstration form read from the program's own TFORM1 and run on the offscreen platform.
#include <gtest/gtest.h>
#include <locale.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/Program.h"
#include "app/ProgramResources.h"
#include "app/Unit1.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/seam/Colors.h"
#include "tests/app/RecordingHelpViewer.h"
#include "tests/platform/qt/ContextMenu.h"
#include "tests/platform/qt/QtTestApplication.h"
#include "tests/support/GermanSettings.h"
#include <pellix/LocaleLoading.h>
#include <pellix/LocaleSettings.h>

namespace pellix {
namespace {

// The Qt widget behind a control. The tests dereference the result without a check, so a control
// passed here must already have its window, as those of a shown form do.
QWidget* W(const TWinControl& control) { return QtWindowSystem::WidgetOf(control); }

// Errors at the event boundary are collected instead of shown in a box.
class ErrorLog {
 public:
  // The handler keeps a pointer to this object, which is why the destructor has to put an empty
  // handler in its place: the window system outlives the log and would otherwise call into a
  // destroyed one. Tests read the messages at their end, since an error collected here would not
  // fail them by itself.
  ErrorLog() {
    TestApplication().Windows().SetErrorHandler(
        [this](const std::exception& e) { messages.emplace_back(e.what()); });
  }
  ~ErrorLog() { TestApplication().Windows().SetErrorHandler({}); }
  std::vector<std::string> messages;
};

// Form1 made by the application as the program makes it, shown and active,
// under the settings given. Its close is counted rather than ending a loop.
class DemoFormUnder : public testing::Test {
 protected:
  // The settings go to the first member, so they are in force before the application exists and
  // while the form below reads its samples. The form is made in the body, once the log, the viewer
  // and the application are all constructed.
  explicit DemoFormUnder(const LocaleSettings& settings) : locale_(settings) {
    application_.SetHelpFile("/help/PELLIX.HLP");
    application_.CreateForm(Form1);
    // The callback holds this fixture, and replaces whatever closing the main form would run, so a
    // test can click OK and still use the form afterwards.
    Form1->OnCloseMainForm = [this] { ++closes; };
    Form1->Show();
    // Key presses and focus need an active window, so the events are run until it is one. This is
    // an EXPECT because the fatal assertions of the test library return from their function, which
    // a constructor does not allow.
    EXPECT_TRUE(QTest::qWaitForWindowActive(W(*Form1)));
  }
  // Clears the global pointer before the members go, so that nothing can reach the form through it
  // while the application is torn down. It deletes nothing itself.
  ~DemoFormUnder() override { Form1 = nullptr; }

  // Sends the key to whichever control has the focus at that moment, as a keyboard does. Some
  // control must have it: the pointer is not checked here, whereas FocusedName below answers
  // "(none)".
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(W(*Form1->FocusedControl()), key, modifiers);
  }
  std::string FocusedName() const {
    return Form1->FocusedControl() ? Form1->FocusedControl()->Name() : "(none)";
  }

  // Focuses `field` as a click would and types `keys` on the main keyboard.
  void TypeInto(TPellix& field, const char* keys) {
    // Taking the focus selects what the field holds, so the keys replace the old text: typing
    // "1234567" over "-780" leaves just "1234567".
    field.SetFocus();
    QTest::keyClicks(W(field), keys);
  }
  // Goes through the real clipboard and Ctrl+V, so the port's conversion and key mapping are
  // tested too. The text stays on the clipboard afterwards.
  void Paste(TPellix& field, const QString& text) {
    field.SetFocus();
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(W(field), Qt::Key_V, Qt::ControlModifier);
  }
  // A field settles its text when it loses the focus, so tests call this between typing and
  // checking the formatted text, the colour or the value.
  void Leave() { Press(Qt::Key_Tab); }

  // The order of these members matters. They are destroyed from the last to the first, so the
  // application goes while the viewer it refers to, the error log and the settings still exist.
  ScopedLocale locale_;
  ErrorLog errors_;
  RecordingHelpViewer viewer;
  TApplication application_{TestApplication(), ProgramResources(), viewer};
  int closes = 0;
};

// The test library constructs fixtures without arguments, so each set of settings needs a class of
// its own to pass it on.
class DemoForm : public DemoFormUnder {
 protected:
  DemoForm() : DemoFormUnder(UsLocale()) {}
};

class GermanDemoForm : public DemoFormUnder {
 protected:
  GermanDemoForm() : DemoFormUnder(GermanSettings()) {}
};

TEST_F(DemoForm, FieldsShowTheirSamplesUnderUsSettings) {
  const struct {
    // A pointer to a member rather than to a field: it names the component without needing a form,
    // and is applied to the current Form1 in the loop.
    TPellix* TForm1::*field;
    const char* text;
    TAlignment alignment;
    TColor color;
    bool enabled;
    // Dates are day counts in which 1 January of year 1 is day 1. 1 January 1997 is then 729025,
    // and 3 February, 33 days later, 729058. A field that holds no date reads as 0.
    double asDate;
    // A fraction of a day: 10:25 in the morning is 10 × 60 + 25 = 625 of 1440 minutes. Pellix11
    // looks like a time as well, yet its row expects 0 here.
    double asTime;
    // The value as a whole number: 3.1415927 gives 3, and 7.75% gives 0 because its value is
    // 0.0775.
    std::int32_t asLongint;
  } rows[] = {
      {&TForm1::Pellix1, "Pellix Easy!", taLeftJustify, clWindowText, true, 0, 0, 0},
      {&TForm1::Pellix2, "02/03/97", taLeftJustify, clWindowText, true, 729058, 0, 0},
      {&TForm1::Pellix3, "02/03/1997", taLeftJustify, clWindowText, true, 729058, 0, 0},
      {&TForm1::Pellix4, "10:25a", taLeftJustify, clWindowText, true, 0, 625.0 / 1440, 0},
      {&TForm1::Pellix11, "08:00:00", taLeftJustify, clWindowText, true, 0, 0, 0},
      {&TForm1::Pellix5, "(555)555-0100", taLeftJustify, clWindowText, true, 0, 0, 0},
      {&TForm1::Pellix10, "222-33-4444", taLeftJustify, clWindowText, true, 0, 0, 0},
      {&TForm1::Pellix6, "-780", taRightJustify, clMaroon, true, 0, 0, -780},
      {&TForm1::Pellix7, "3.1415927", taRightJustify, clBlack, true, 0, 0, 3},
      {&TForm1::Pellix8, "7.75%", taRightJustify, clBlack, true, 0, 0, 0},
      {&TForm1::Pellix9, "$150,400.00", taRightJustify, clBlack, true, 0, 0, 150400},
      {&TForm1::Pellix12, "$25,000.00", taRightJustify, clBlack, false, 0, 0, 25000},
  };
  for (const auto& row : rows) {
    const TPellix& field = *(Form1->*row.field);
    // Adds the field's name to any failure in this round, as all rows share the same lines.
    SCOPED_TRACE(field.Name());
    EXPECT_EQ(field.Text(), row.text);
    EXPECT_EQ(field.Alignment(), row.alignment);
    EXPECT_EQ(field.Font().Color(), row.color);
    EXPECT_EQ(field.Enabled(), row.enabled);
    EXPECT_DOUBLE_EQ(field.AsDate(), row.asDate);
    EXPECT_EQ(field.AsTime(), row.asTime);
    EXPECT_EQ(field.AsLongint(), row.asLongint);
  }
  // Exact comparisons: the text must convert to the very double the compiler makes of the literal.
  // The percent sign divides by 100, so 7.75% is 0.0775.
  EXPECT_EQ(Form1->Pellix7->AsDouble(), 3.1415927);
  EXPECT_EQ(Form1->Pellix8->AsDouble(), 0.0775);
  EXPECT_TRUE(errors_.messages.empty());
}

TEST_F(DemoForm, PastedDatesAndNegativesReadBackAsTyped) {
  Paste(*Form1->Pellix2, "1/2/97");
  // Each pasted slash moves on to the next part of the mask, which leaves the second digit of the
  // day and of the month blank. The blanks do not disturb the reading: the date is 2 January 1997,
  // one day after 729025.
  EXPECT_EQ(Form1->Pellix2->Text(), "1 /2 /97");
  Leave();
  EXPECT_DOUBLE_EQ(Form1->Pellix2->AsDate(), 729026);
  Paste(*Form1->Pellix9, "(1,234.56)");
  Leave();
  // Parentheses mark a negative amount. The L matters: where long double is wider than double,
  // -1234.56 rounds differently in the two types, and a plain literal would not equal an extended
  // value.
  EXPECT_EQ(Form1->Pellix9->Value(), -1234.56L);
  EXPECT_EQ(Form1->Pellix9->Text(), "($1,234.56)");
  EXPECT_TRUE(errors_.messages.empty());
}

// The description stores the dark red the negative sample was saved in.
TEST_F(DemoForm, PositiveValueInTheNegativeSampleIsNotDarkRed) {
  TypeInto(*Form1->Pellix6, "1234567");
  Leave();
  EXPECT_EQ(Form1->Pellix6->Text(), "1234567");
  // Compared with the form's font rather than a fixed colour, since that is the colour a positive
  // number falls back to.
  EXPECT_EQ(Form1->Pellix6->Font().Color(), Form1->Font().Color());
  // A second change of sign shows that the colour follows the value each time the field is left,
  // and is not dropped for good by the first positive number.
  TypeInto(*Form1->Pellix6, "-5");
  Leave();
  EXPECT_EQ(Form1->Pellix6->Font().Color(), clMaroon);
}

struct StoredDateRow {
  // Becomes the last part of the test's name, so it may hold just letters, digits and underscores.
  const char* name;
  const char* locale;  // the POSIX locale the program starts in
  const char* shortDate;
  const char* fullDate;
};

// The demo started under `locale`, as its program installs a user's settings.
class DemoFormIn : public DemoFormUnder, public testing::WithParamInterface<StoredDateRow> {
 protected:
  // The parameter is already set when the fixture is constructed, so the form can be made under
  // its locale. This happens before the test body finds out whether the system has that locale.
  DemoFormIn() : DemoFormUnder(LocaleSettingsFor(GetParam().locale)) {}
};

// The description's dates are written month first; every user sees the
// same day in their own order and era, and it reads back as that day.
TEST_P(DemoFormIn, StoredDatesShowTheSameDayInTheUsersOrder) {
  const StoredDateRow& row = GetParam();
  // A probe: newlocale gives null for a locale the system lacks. The result is freed at once,
  // because the form already has its settings and this locale is never made current.
  const locale_t installed = newlocale(LC_ALL_MASK, row.locale, nullptr);
  if (installed == nullptr) GTEST_SKIP() << "needs the locale " << row.locale;
  freelocale(installed);
  // The sample is 3 February 1997 in each row. In Thailand it shows in the Buddhist era, 543 years
  // ahead: 1997 becomes 2540, or 40 in the short form, while AsDate still gives 729058.
  EXPECT_EQ(Form1->Pellix2->Text(), row.shortDate);
  EXPECT_EQ(Form1->Pellix3->Text(), row.fullDate);
  EXPECT_DOUBLE_EQ(Form1->Pellix2->AsDate(), 729058);
  EXPECT_DOUBLE_EQ(Form1->Pellix3->AsDate(), 729058);
  EXPECT_TRUE(errors_.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Locales, DemoFormIn,
    testing::Values(StoredDateRow{"UnitedStates", "en_US.UTF-8", "02/03/97", "02/03/1997"},
                    StoredDateRow{"Japan", "ja_JP.UTF-8", "97/02/03", "1997/02/03"},
                    StoredDateRow{"Sweden", "sv_SE.UTF-8", "97-02-03", "1997-02-03"},
                    StoredDateRow{"Thailand", "th_TH.UTF-8", "03/02/40", "03/02/2540"}),
    [](const auto& row) { return row.param.name; });

TEST_F(GermanDemoForm, FieldsShowTheirSamplesAndReadBackWhatIsTyped) {
  const struct {
    TPellix* TForm1::*field;
    const char* text;
    double asDate;
  } rows[] = {
      {&TForm1::Pellix2, "03.02.97", 729058}, {&TForm1::Pellix3, "03.02.1997", 729058},
      {&TForm1::Pellix4, "10:25a", 0},        {&TForm1::Pellix6, "-780", 0},
      {&TForm1::Pellix7, "3,1415927", 0},     {&TForm1::Pellix8, "7,75%", 0},
      {&TForm1::Pellix9, "150.400,00 €", 0},  {&TForm1::Pellix12, "25.000,00 €", 0},
  };
  // AsDate is checked for the number fields too, which must read as 0 although their texts now
  // contain points and commas.
  for (const auto& row : rows) {
    const TPellix& field = *(Form1->*row.field);
    SCOPED_TRACE(field.Name());
    EXPECT_EQ(field.Text(), row.text);
    EXPECT_DOUBLE_EQ(field.AsDate(), row.asDate);
  }

  // Digits alone are enough, as the mask supplies the points. Day first, "010297" is 1 February
  // 1997, two days before the sample, hence 729056; read month first it would be 2 January,
  // 729026.
  TypeInto(*Form1->Pellix2, "010297");
  Leave();
  EXPECT_EQ(Form1->Pellix2->Text(), "01.02.97");
  EXPECT_DOUBLE_EQ(Form1->Pellix2->AsDate(), 729056);

  // The main keyboard's "." is the thousands separator.
  TypeInto(*Form1->Pellix7, "1.234,5");
  Leave();
  EXPECT_EQ(Form1->Pellix7->Value(), 1234.5L);
  // The field shows seven decimals, as its sample does, and no thousands separator even though one
  // was typed.
  EXPECT_EQ(Form1->Pellix7->Text(), "1234,5000000");

  // The keypad's "." is the decimal separator.
  TypeInto(*Form1->Pellix7, "7");
  // Sent on its own because TypeInto passes no modifiers and would take the focus again. The
  // digits that follow go straight to the widget for the same reason, giving 7, then 7, and then
  // 7,25.
  QTest::keyClick(W(*Form1->Pellix7), '.', Qt::KeypadModifier);
  QTest::keyClicks(W(*Form1->Pellix7), "25");
  Leave();
  EXPECT_EQ(Form1->Pellix7->Value(), 7.25L);

  // The euro sign is more than one byte in UTF-8, so the conversion is spelled out. The field must
  // accept the same sign and separators it shows itself.
  Paste(*Form1->Pellix9, QString::fromUtf8("-1.234,56 €"));
  Leave();
  EXPECT_EQ(Form1->Pellix9->Value(), -1234.56L);
  EXPECT_EQ(Form1->Pellix9->Text(), "-1.234,56 €");
  EXPECT_EQ(Form1->Pellix9->Font().Color(), clMaroon);
  // Rounded to the nearest whole number and not cut off, which would give -1234.
  EXPECT_EQ(Form1->Pellix9->AsLongint(), -1235);
  EXPECT_TRUE(errors_.messages.empty());
}

// An [intl] file read over US settings, and what three samples then show.
struct IntlFileRow {
  const char* name;
  // A std::string, unlike its neighbours, because EveryKey builds some of these texts at run time.
  std::string intl;
  const char* real;      // Pellix7, 3.1415927
  const char* currency;  // Pellix9, 150400
  const char* date;      // Pellix2, "02/03/97"
};

// The test library finds this by its name and uses it to print a parameter. It gives the name
// alone, so the direction overrides and long digit runs in the settings stay out of the test
// output.
void PrintTo(const IntlFileRow& row, std::ostream* os) { *os << row.name; }

class DemoFormUnderIntlFile : public DemoFormUnder,
                              public testing::WithParamInterface<IntlFileRow> {
 protected:
  DemoFormUnderIntlFile() : DemoFormUnder(Read(GetParam().intl)) {}

  // Static because it runs while the base class is being initialised, before this object exists.
  // Starting from the US settings means a line that is skipped leaves the US value, which is what
  // most rows expect to see.
  static LocaleSettings Read(const std::string& intl) {
    LocaleSettings settings = UsLocale();
    ApplyIntlSection(settings, "[intl]\n" + intl);
    return settings;
  }
};

// No setting makes a sample show a number or a date other than its value:
// each hostile line is skipped, and the US setting under it stays.
TEST_P(DemoFormUnderIntlFile, SamplesShowTheirValues) {
  EXPECT_EQ(Form1->Pellix7->Text(), GetParam().real);
  EXPECT_EQ(Form1->Pellix9->Text(), GetParam().currency);
  EXPECT_EQ(Form1->Pellix2->Text(), GetParam().date);
  // The texts above could be right while the value was misread through a changed separator, so
  // number and day are checked apart from them.
  EXPECT_EQ(Form1->Pellix7->Value(), 3.1415927L);
  EXPECT_DOUBLE_EQ(Form1->Pellix2->AsDate(), 729058);
}

// One line for each of the eight keys, all with the same value: EveryKey("0") starts
// "sCurrency=0", "sThousand=0" and ends "s2359=0". A reader that guards some keys but not others
// shows up this way.
std::string EveryKey(const std::string& value) {
  std::string lines;
  for (const char* key :
       {"sCurrency", "sThousand", "sDecimal", "sDate", "sShortDate", "sTime", "s1159", "s2359"}) {
    lines += std::string(key) + "=" + value + "\n";
  }
  return lines;
}

// The last two rows show that good values do get through. A decimal comma alone clashes with the
// US thousands comma, so the comma wins as decimal separator and grouping is dropped:
// "$150400,00". With a point for thousands as well, grouping returns: "$150.400,00". Two points at
// once are both refused.
INSTANTIATE_TEST_SUITE_P(
    HostileSettings, DemoFormUnderIntlFile,
    testing::Values(
        IntlFileRow{"EveryKeyBidiOverridesAndNines",
                    EveryKey("\"\u202E\u202E\u202E" + std::string(300, '9') + "\""), "3.1415927",
                    "$150,400.00", "02/03/97"},
        IntlFileRow{"EveryKeyDigitsAlone", EveryKey("0"), "3.1415927", "$150,400.00", "02/03/97"},
        IntlFileRow{"DecimalRightToLeftOverride", "sDecimal=\u202E\n", "3.1415927", "$150,400.00",
                    "02/03/97"},
        IntlFileRow{"DecimalFullwidthFive", "sDecimal=\uFF15\n", "3.1415927", "$150,400.00",
                    "02/03/97"},
        IntlFileRow{"ThousandsZeroWidthSpace", "sThousand=\u200B\n", "3.1415927", "$150,400.00",
                    "02/03/97"},
        IntlFileRow{"ThousandsArabicIndicThree", "sThousand=\u0663\n", "3.1415927", "$150,400.00",
                    "02/03/97"},
        IntlFileRow{"CurrencyWithADigit", "sCurrency=US$1\n", "3.1415927", "$150,400.00",
                    "02/03/97"},
        IntlFileRow{"CurrencyWithAnIsolate", "sCurrency=\u2067$\n", "3.1415927", "$150,400.00",
                    "02/03/97"},
        IntlFileRow{"DateRightToLeftMark", "sDate=\u200F\n", "3.1415927", "$150,400.00",
                    "02/03/97"},
        IntlFileRow{"DateDevanagariOne", "sDate=\u0967\n", "3.1415927", "$150,400.00", "02/03/97"},
        IntlFileRow{"BothSeparatorsAPoint", "sThousand=.\nsDecimal=.\n", "3.1415927", "$150,400.00",
                    "02/03/97"},
        IntlFileRow{"DecimalCommaBesideTheUsComma", "sDecimal=,\n", "3,1415927", "$150400,00",
                    "02/03/97"},
        IntlFileRow{"GoodSettingsAreTaken", "sDecimal=,\nsThousand=.\nsDate=-\n", "3,1415927",
                    "$150.400,00", "02-03-97"}),
    [](const testing::TestParamInfo<IntlFileRow>& row) { return std::string(row.param.name); });

TEST_F(DemoForm, DisabledCurrencyIsPaintedOnTheButtonFace) {
  QWidget* disabled = W(*Form1->Pellix12);
  const QImage image = disabled->grab().toImage();
  // The button face is a system colour, a negative number with no RGB of its own, so it is
  // resolved through the same palette the widget paints with.
  const QColor face = ToQColor(clBtnFace, disabled->palette());
  // Both fields are aligned right, so a pixel near the left edge at half height shows background
  // and not text. The enabled field is sampled at the same place to prove that the two backgrounds
  // differ.
  EXPECT_EQ(image.pixelColor(4, image.height() / 2), face);
  EXPECT_NE(W(*Form1->Pellix9)->grab().toImage().pixelColor(4, image.height() / 2), face);
}

TEST_F(DemoForm, NoticesAndButtonsCarryTheirCaptions) {
  EXPECT_EQ(Form1->Label1->Caption(),
            "Below are several examples of the TPellix control from Varnholt.  The Pellix is a "
            "new masked");
  EXPECT_EQ(Form1->Label3->Caption(),
            "just by changing the \"Format\" property.  It handles true Right-Justified editing "
            "without unnecessary");
  EXPECT_EQ(Form1->Label5->Caption(), "Only $25 for complete Source!  Click help for details >");
  EXPECT_EQ(Form1->Label6->Caption(),
            "Registered users will get a free upgrade to the \"DB\" version of the control when "
            "it is finished.");
  EXPECT_EQ(Form1->bHelp->Caption(), "Help");
  EXPECT_EQ(Form1->bOk->Caption(), "OK");
  // Makes OK the button Enter would press, which is why the test of the Enter key below also
  // checks that nothing closed.
  EXPECT_TRUE(Form1->bOk->Default());
  EXPECT_EQ(Form1->Label5->Font().Color(), clMaroon);
}

TEST_F(DemoForm, WindowIsFixedCentredAndStartsInTheTextSample) {
  QWidget* window = W(*Form1);
  EXPECT_EQ(window->windowTitle(), "Pellix Control from Varnholt");
  EXPECT_EQ(window->size(), QSize(612, 339));
  // Equal minimum and maximum sizes are how a Qt window is kept from being resized.
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  const QRect screen = window->screen()->geometry();
  const QRect frame = window->frameGeometry();
  // Half of what the frame leaves free, but not less than 0: a frame 612 wide would stand at 94 on
  // a screen 800 wide, and at 0 instead of -6 on one 600 wide. The tolerance of 1 allows for
  // halves rounded either way.
  EXPECT_NEAR(frame.left(), std::max(0, (screen.width() - frame.width()) / 2), 1);
  EXPECT_NEAR(frame.top(), std::max(0, (screen.height() - frame.height()) / 2), 1);

  EXPECT_EQ(FocusedName(), "Pellix1");
  // The whole sample is selected at the start, so the first key typed replaces it.
  EXPECT_EQ(Form1->Pellix1->SelText(), "Pellix Easy!");
}

TEST_F(DemoForm, TabShiftTabAndEnterCycleThroughTheEnabledFields) {
  // The order of the tab stops, which differs from that of the numbers. Pellix12 is missing
  // because it is disabled, and the buttons take no part in the cycle.
  const std::vector<std::string> order = {"Pellix1",  "Pellix2", "Pellix3",  "Pellix4",
                                          "Pellix11", "Pellix5", "Pellix10", "Pellix6",
                                          "Pellix7",  "Pellix8", "Pellix9"};
  const struct {
    const char* name;
    // Qt reports Shift+Tab as a key of its own, Backtab, and tells the keypad's Enter from Return,
    // so each needs a row.
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool forward;
  } moves[] = {
      {"Tab", Qt::Key_Tab, Qt::NoModifier, true},
      {"Enter", Qt::Key_Return, Qt::NoModifier, true},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
      {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, false},
  };
  for (const auto& move : moves) {
    SCOPED_TRACE(move.name);
    // Every round makes as many steps as there are fields and so ends where it began. If one did
    // not, the expectations of the next would be meaningless, so the test stops here.
    ASSERT_EQ(FocusedName(), "Pellix1");
    for (std::size_t step = 1; step <= order.size(); ++step) {
      Press(move.key, move.modifiers);
      // With 11 fields, the first step forward reaches index 1 and the first step back (11 - 1) %
      // 11 = 10, Pellix9. Step 11 gives 0 either way, back at Pellix1.
      const std::size_t at =
          move.forward ? step % order.size() : (order.size() - step) % order.size();
      EXPECT_EQ(FocusedName(), order[at]) << "step " << step;
    }
  }
  // Enter went to the fields every time, never to the default button.
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(errors_.messages.empty());
}

TEST_F(DemoForm, OkRunsTheClosePath) {
  QTest::mouseClick(W(*Form1->bOk), Qt::LeftButton);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(viewer.calls.empty());
}

TEST_F(DemoForm, HelpSendsContentsAndTheJumpOnEveryPress) {
  for (int press = 1; press <= 2; ++press) {
    QTest::mouseClick(W(*Form1->bHelp), Qt::LeftButton);
    // Each press sends two calls, contents and then the jump, so 2 are expected after the first
    // and 4 after the second. Stopping on a wrong count keeps the even and odd positions below
    // meaningful.
    ASSERT_EQ(viewer.calls.size(), 2u * static_cast<std::size_t>(press));
  }
  for (std::size_t i = 0; i < viewer.calls.size(); ++i) {
    const auto& call = viewer.calls[i];
    EXPECT_EQ(call.owner, Form1);
    EXPECT_EQ(call.helpFile, "/help/PELLIX.HLP");
    EXPECT_EQ(call.command, i % 2 == 0 ? HELP_CONTENTS : HELP_COMMAND);
    EXPECT_EQ(call.data, i % 2 == 0 ? "" : "JumpID(\"\",\"Contents\")");
  }
  EXPECT_EQ(closes, 0);
}

TEST_F(DemoForm, FailedHelpSendsNoJumpAndLeavesTheFormUsable) {
  // The viewer still records the call but reports failure, so one entry means the jump was not
  // attempted after the contents failed.
  viewer.succeed = false;
  QTest::mouseClick(W(*Form1->bHelp), Qt::LeftButton);
  ASSERT_EQ(viewer.calls.size(), 1u);
  EXPECT_EQ(viewer.calls[0].command, HELP_CONTENTS);
  EXPECT_TRUE(errors_.messages.empty());
  // The click focused the button; Tab goes on from there to the first field.
  EXPECT_EQ(FocusedName(), "bHelp");
  Press(Qt::Key_Tab);
  EXPECT_EQ(FocusedName(), "Pellix1");
}

TEST_F(DemoForm, F1OpensNothing) {
  // The fixture has set a help file, so an empty list of calls is not due to there being nothing
  // to open.
  Press(Qt::Key_F1);
  EXPECT_TRUE(viewer.calls.empty());
  EXPECT_EQ(FocusedName(), "Pellix1");
}

// Opens the edit menu of `field` as a right click does and triggers its
// action `name`; returns the names of the actions it showed enabled.
std::string RunFromContextMenu(const TPellix& field, const char* name) {
  // The qualification is needed: inside this unnamed namespace the plain name finds the function
  // being defined, which hides the one that takes a widget.
  return pellix::RunFromContextMenu(W(field), name);
}

TEST_F(DemoForm, AFieldsContextMenuSelectsCopiesAndPastesAsALineEditsDoes) {
  TPellix& text = *Form1->Pellix1;
  text.SetFocus();
  // With nothing selected and an empty clipboard, selecting all is the one command that can do
  // anything. The returned names describe the menu as it opened, before its action ran.
  text.SetSelLength(0);
  QGuiApplication::clipboard()->clear();
  EXPECT_EQ(RunFromContextMenu(text, "select-all"), "select-all ");
  EXPECT_EQ(text.SelText(), "Pellix Easy!");
  // With everything selected, select-all has nothing left to do and is disabled; cut, copy and
  // delete have become possible. Paste is still off, as the clipboard was empty when the menu
  // opened.
  EXPECT_EQ(RunFromContextMenu(text, "edit-copy"), "edit-cut edit-copy delete ");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Pellix Easy!"));
  QGuiApplication::clipboard()->setText(QStringLiteral("Hello"));
  RunFromContextMenu(text, "edit-paste");
  EXPECT_EQ(text.Text(), "Hello");
  // The paste replaced the selection and left none, so cut, copy and delete are off again. One
  // undo brings back the whole earlier text.
  EXPECT_EQ(RunFromContextMenu(text, "edit-undo"), "edit-undo edit-paste select-all ");
  EXPECT_EQ(text.Text(), "Pellix Easy!");
  // A masked field pastes through its mask, as typing would.
  TPellix& phone = *Form1->Pellix5;
  phone.SetFocus();
  // Selects the sample number so that the ten pasted digits replace it from the first position of
  // the mask.
  phone.SelectAll();
  QGuiApplication::clipboard()->setText(QStringLiteral("2125551234"));
  RunFromContextMenu(phone, "edit-paste");
  EXPECT_EQ(phone.Text(), "(212)555-1234");
  EXPECT_TRUE(errors_.messages.empty());
}

TEST_F(DemoForm, AMiddleClickPastesThePrimarySelectionWhereItIs) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->supportsSelection()) GTEST_SKIP() << "this desktop has no primary selection";
  TPellix& text = *Form1->Pellix1;
  text.SetFocus();
  text.SetText("ad");
  // The two clipboards get different texts, so the result tells which one the middle click used.
  clipboard->setText(QStringLiteral("clipboard"), QClipboard::Clipboard);
  clipboard->setText(QStringLiteral("bc"), QClipboard::Selection);
  QWidget* w = W(text);
  // Past the end of "ad": the caret goes there and the selection goes in.
  QTest::mouseClick(w, Qt::MiddleButton, Qt::NoModifier, QPoint(w->width() - 4, w->height() / 2));
  EXPECT_EQ(text.Text(), "adbc");
  EXPECT_EQ(clipboard->text(QClipboard::Clipboard), QStringLiteral("clipboard"));
  // A disabled field pastes nothing.
  TPellix& disabled = *Form1->Pellix12;
  const std::string before = disabled.Text();
  QTest::mouseClick(W(disabled), Qt::MiddleButton);
  EXPECT_EQ(disabled.Text(), before);
  EXPECT_TRUE(errors_.messages.empty());
}

// The whole start-up sequence and its message loop, as main runs them.
class DemoProgram : public testing::Test {
 protected:
  // No application or form here, as RunProgram makes its own. The settings still come first, so
  // that they hold before the run and until after it.
  ScopedLocale us_{UsLocale()};
  ErrorLog errors_;
  RecordingHelpViewer viewer;
};

TEST_F(DemoProgram, EndsWithExitCodeZeroWhenTheFormCloses) {
  const struct {
    const char* name;
    void (*close)();
  } ways[] = {
      {"OK", [] { QTest::mouseClick(W(*Form1->bOk), Qt::LeftButton); }},
      {"window's close command", [] { W(*Form1)->close(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    std::string title;
    // Set before RunProgram, which does not return until its message loop ends. A timer of 0 fires
    // once that loop runs, when the form is up. The captured locals are still alive then, because
    // RunProgram is called from this same scope.
    QTimer::singleShot(0, [&] {
      title = TestApplication().Title();
      ASSERT_NE(Form1, nullptr);
      EXPECT_TRUE(W(*Form1)->isVisible());
      way.close();
    });
    EXPECT_EQ(RunProgram(TestApplication(), ProgramResources(), viewer, "/opt/x/pellix"), 0);
    EXPECT_EQ(title, "Pellix");
    // The run must leave the global pointer empty, or the next round could mistake the old form
    // for its own.
    EXPECT_EQ(Form1, nullptr);
  }
  EXPECT_TRUE(errors_.messages.empty());
}

TEST_F(DemoProgram, HelpUsesTheFileInstalledWithTheProgram) {
  QTimer::singleShot(0, [] {
    QTest::mouseClick(W(*Form1->bHelp), Qt::LeftButton);
    // Closes the form after the help request; without this click the loop would go on and
    // RunProgram would not return.
    QTest::mouseClick(W(*Form1->bOk), Qt::LeftButton);
  });
  EXPECT_EQ(RunProgram(TestApplication(), ProgramResources(), viewer, "/opt/x/bin/pellix"), 0);
  ASSERT_EQ(viewer.calls.size(), 2u);
  // The path starts from the program's: for /opt/x/bin/pellix, the share directory beside bin is
  // used.
  EXPECT_EQ(viewer.calls[0].helpFile, "/opt/x/share/pellix/help/PELLIX.HLP");
}

TEST_F(DemoProgram, ABrokenOrMissingDescriptionEndsWithExitCodeOne) {
  ResourceTable missing;
  ResourceTable broken;
  broken.Add("TFORM1", "object Form1: TForm1\n  Fromat = 1\nend\n");
  ResourceTable incomplete;
  // This one is well formed and fails later, when the form looks for the components its fields
  // refer to.
  incomplete.Add("TFORM1", "object Form1: TForm1\n  Caption = 'x'\nend\n");
  const struct {
    const char* name;
    // A reference, so the three tables above have to outlive the rows.
    const ResourceTable& resources;
    const char* message;
  } rows[] = {
      {"missing", missing, "Resource TForm1 not found"},
      {"unknown property", broken, "Line 2: "},
      {"without its components", incomplete, "Component Label1 not found"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The log lasts for the whole test, so it is emptied before each row to make the count of one
    // message hold for that row alone.
    errors_.messages.clear();
    EXPECT_EQ(RunProgram(TestApplication(), row.resources, viewer, "/opt/x/pellix"), 1);
    ASSERT_EQ(errors_.messages.size(), 1u);
    // Searching backwards from position 0 can match at the very start or not at all, so this tests
    // a prefix. The rest of the message is left open and printed on failure.
    EXPECT_EQ(errors_.messages[0].rfind(row.message, 0), 0u) << errors_.messages[0];
    EXPECT_EQ(Form1, nullptr);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().begin(),
                             QApplication::topLevelWidgets().end(),
                             [](QWidget* w) { return w->isVisible(); }));
  }
}

}  // namespace
}  // namespace pellix
