// The field shown through the Qt port: real pixels of its alignment, frame, background, colours,
// caret and typing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QStyleHints>
#include <QTest>
#include <string>
#include <vector>

#include "field/Pellix.h"
#include "platform/controls/Form.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtWindowSystem.h"
#include "tests/platform/qt/QtTestApplication.h"
#include <pellix/LocaleSettings.h>

namespace pellix {
namespace {

// The columns and rows within `area` holding a pixel not of `background`.
QRect Ink(const QImage& image, const QRect& area, QColor background) {
  QRect ink;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (image.pixelColor(x, y) != background) ink |= QRect(x, y, 1, 1);
    }
  }
  return ink;
}

class PellixPixels : public ::testing::Test {
 protected:
  PellixPixels() {
    form->SetBounds(0, 0, 560, 400);
    form->SetColor(RGB(0, 0, 255));
    // First in tab order, it takes the focus when the form shows, so the
    // fields under test show no selection until a test focuses them.
    focusSink = &Add(200, 60);
  }

  TPellix& Add(int top, int width = 130) {
    auto* field = new TPellix(form);
    field->SetParent(form);
    field->SetBounds(10, top, width, field->Height());
    return *field;
  }
  void Show() {
    form->Show();
    QWidget* window = QtWindowSystem::WidgetOf(*form);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }
  static QWidget* W(const TPellix& field) { return QtWindowSystem::WidgetOf(field); }
  static QImage Grab(const TPellix& field) { return W(field)->grab().toImage(); }
  static QColor Colour(const TPellix& field, TColor color) {
    return ToQColor(color, W(field)->palette());
  }
  static int Width(const TPellix& field, const std::string& text) {
    return TestApplication().Metrics().TextWidth(field.Font().Spec(), text);
  }

  // A borderless left-aligned field wide enough for `text`, which it shows
  // from its top left corner: what any placement of the text must match.
  TPellix& Reference(const std::string& text) {
    TPellix& field = Add(300, 540);
    field.SetBorderStyle(bsNone);
    field.SetHeight(30);
    field.SetText(text);
    return field;
  }
  // Every pixel of `area` in `image` is the reference's pixel `offset` away,
  // or the background where the reference has none; column `skip` (the
  // caret's) aside.
  static void ExpectShows(const QImage& image, const QRect& area, const QImage& reference,
                          QPoint offset, QColor background, int skip = -1) {
    int mismatches = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        if (x == skip) continue;
        const QPoint from = QPoint(x, y) - offset;
        const QColor expected =
            reference.rect().contains(from) ? reference.pixelColor(from) : background;
        if (image.pixelColor(x, y) != expected) ++mismatches;
      }
    }
    EXPECT_EQ(mismatches, 0);
  }

  ScopedLocale us{UsLocale()};
  TComponent root{TestApplication().GetServices()};
  TForm* form = new TForm(&root);
  TPellix* focusSink = nullptr;
};

struct EdgeRow {
  const char* name;
  TBorderStyle border;
  const char* text;
};

class PellixPixelEdge : public PellixPixels, public ::testing::WithParamInterface<EdgeRow> {};

// Right-aligned, the text ends 2 pixels inside a single frame (whose inner
// edge is column 129) or at the client edge without one; a text wider than
// the field loses its start to the left edge of the area inside the frame.
TEST_P(PellixPixelEdge, RightAlignedTextEndsAtTheMarginAndIsClippedAtItsStart) {
  const EdgeRow& row = GetParam();
  TPellix& field = Add(10);
  field.SetBorderStyle(row.border);
  field.SetAlignment(taRightJustify);
  field.SetText(row.text);
  const TPellix& reference = Reference(row.text);
  Show();

  const QImage image = Grab(field);
  const QImage ref = Grab(reference);
  const QColor background = Colour(field, clWindow);
  const bool framed = row.border == bsSingle;
  const int margin = framed ? 2 : 0;
  const int edge = framed ? 129 : 130;
  const QRect inner = framed ? image.rect().adjusted(1, 1, -1, -1) : image.rect();
  const QPoint at(edge - margin - Width(field, row.text), margin);

  ExpectShows(image, inner, ref, at, background);
  const QRect refInk = Ink(ref, ref.rect(), background);
  const QRect ink = Ink(image, inner, background);
  EXPECT_EQ(ink.right(), refInk.right() + at.x());
  EXPECT_EQ(ink.left(), std::max(refInk.left() + at.x(), inner.left()));
  if (framed) {
    EXPECT_EQ(image.pixelColor(129, 5), Colour(field, clWindowFrame));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PellixPixelEdge,
    ::testing::Values(EdgeRow{"Single", bsSingle, "12345"}, EdgeRow{"None", bsNone, "12345"},
                      EdgeRow{"OverWide", bsSingle, "____________________________"}),
    [](const auto& row) { return std::string(row.param.name); });

struct BackgroundRow {
  const char* name;
  bool showGray;
  bool enabled;
  bool readOnly;
  bool buttonFace;  // otherwise the field's own colour
};

class PellixPixelBackground : public PellixPixels,
                              public ::testing::WithParamInterface<BackgroundRow> {};

TEST_P(PellixPixelBackground, GreyWhenDisabledOrReadOnlyIfAsked) {
  const BackgroundRow& row = GetParam();
  TPellix& field = Add(10);
  field.SetColor(RGB(255, 255, 200));
  field.SetShowGray(row.showGray);
  field.SetEnabled(row.enabled);
  field.SetReadOnly(row.readOnly);
  field.SetAlignment(taRightJustify);
  field.SetText("42");
  Show();
  const QColor expected = row.buttonFace
                              ? W(field)->palette().color(QPalette::Active, QPalette::Button)
                              : QColor(255, 255, 200);
  const QImage image = Grab(field);
  EXPECT_EQ(image.pixelColor(3, 3), expected);
  EXPECT_EQ(image.pixelColor(1, image.height() - 2), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PellixPixelBackground,
    ::testing::Values(BackgroundRow{"DisabledGray", true, false, false, true},
                      BackgroundRow{"DisabledOwnColour", false, false, false, false},
                      BackgroundRow{"ReadOnlyLikeDisabled", true, true, true, true},
                      BackgroundRow{"ReadOnlyOwnColour", false, true, true, false},
                      BackgroundRow{"EnabledOwnColour", true, true, false, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PellixPixels, NegativeValueIsDarkRedOnEveryRepaint) {
  TPellix& field = Add(10);
  field.SetFormat(foInteger);
  field.SetValue(-780);
  Show();
  auto expectDarkRed = [&](const char* when) {
    const QImage image = Grab(field);
    const QColor background = Colour(field, clWindow);
    const QRect inner = image.rect().adjusted(1, 1, -1, -1);
    QColor darkest = background;
    for (int y = inner.top(); y <= inner.bottom(); ++y) {
      for (int x = inner.left(); x <= inner.right(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.lightness() < darkest.lightness()) darkest = c;
        // Anti-aliased edges blend dark red into the background, never grey.
        if (c != background) {
          ASSERT_GT(c.red(), c.green()) << when << " at " << x << "," << y;
        }
      }
    }
    // Glyph stems are covered all but a shade of the last bit.
    EXPECT_EQ(darkest.red(), 128) << when;
    EXPECT_LE(darkest.green() + darkest.blue(), 2) << when;
  };
  expectDarkRed("shown");
  field.Repaint();
  expectDarkRed("repainted");
  field.SetFocus();
  // Entry selects the whole text, shown in the selection's colours.
  QTest::keyClick(W(field), Qt::Key_End);
  expectDarkRed("being edited");
  focusSink->SetFocus();
  expectDarkRed("edited");
}

TEST_F(PellixPixels, FocusedFieldBlinksItsCaretAtTheDesktopsRate) {
  EXPECT_EQ(TestApplication().GetServices().CaretBlinkMs(), QApplication::cursorFlashTime() / 2);
  TPellix& field = Add(10);
  Show();
  field.SetFocus();
  const QColor text = Colour(field, field.Font().Color());
  const QColor background = Colour(field, clWindow);
  // An empty left-aligned field has its caret at the margin.
  EXPECT_EQ(Grab(field).pixelColor(2, 6), text);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Grab(field).pixelColor(2, 6) == background; }, 3000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Grab(field).pixelColor(2, 6) == text; }, 3000));
}

TEST(QtApplicationBlink, HalfTheCursorFlashAndNoneWithoutFlashing) {
  QStyleHints* hints = QGuiApplication::styleHints();
  const int flash = hints->cursorFlashTime();
  hints->setCursorFlashTime(1200);
  EXPECT_EQ(QtApplication::CaretBlinkTime(), 600);
  hints->setCursorFlashTime(0);
  EXPECT_EQ(QtApplication::CaretBlinkTime(), 0);
  hints->setCursorFlashTime(flash);
}

struct TypingRow {
  const char* name;
  TFormat format;
  const char* keys;
  const char* text;
};

class PellixPixelTyping : public PellixPixels, public ::testing::WithParamInterface<TypingRow> {};

TEST_P(PellixPixelTyping, TypedKeysShowInTheField) {
  const TypingRow& row = GetParam();
  TPellix& field = Add(10);
  field.SetFormat(row.format);
  Show();
  field.SetFocus();
  const QImage before = Grab(field);
  QTest::keyClicks(W(field), row.keys);
  EXPECT_EQ(field.Text(), row.text);
  EXPECT_NE(Grab(field), before);
}

INSTANTIATE_TEST_SUITE_P(Rows, PellixPixelTyping,
                         ::testing::Values(TypingRow{"Text", foText, "abc", "abc"},
                                           TypingRow{"Date", foDate, "122597", "12/25/97"},
                                           TypingRow{"Time", foTime, "1030p", "10:30p"},
                                           TypingRow{"Phone", foPhone, "5551234567",
                                                     "(555)123-4567"},
                                           TypingRow{"Real", foReal, "12.5", "12.5"},
                                           TypingRow{"Currency", foDollar, "99", "99"}),
                         [](const auto& row) { return std::string(row.param.name); });

// --- Scrolling a text wider than the field ---------------------------------------------

constexpr const char* kLongText = "Hello World 123 and more text here";
constexpr const char* kLongDigits = "1234567890123456789012345";

// The columns of `area` where `colour` runs the caret's whole height from
// `top`: the caret, as no glyph of these texts reaches from ascent to descent.
std::vector<int> CaretColumns(const QImage& image, const QRect& area, int top, int height,
                              QColor colour) {
  std::vector<int> columns;
  for (int x = area.left(); x <= area.right(); ++x) {
    bool solid = true;
    for (int y = top; y < top + height && solid; ++y) solid = image.pixelColor(x, y) == colour;
    if (solid) columns.push_back(x);
  }
  return columns;
}

struct ScrollRow {
  const char* name;
  TFormat format;
  TAlignment alignment;
  TBorderStyle border;
  const char* typed;
  std::vector<Qt::Key> keys;  // with Ctrl when `ctrl`
  bool ctrl;
  std::size_t caret;  // the caret's character index afterwards
};

void PrintTo(const ScrollRow& row, std::ostream* os) { *os << row.name; }

class PellixPixelScroll : public PellixPixels, public ::testing::WithParamInterface<ScrollRow> {
 protected:
  // The focused field shows the caret inside the area within the frame, and
  // beside it exactly the text as the reference shows it, shifted as the
  // caret's column says; returns that shift.
  int ExpectCaretInViewOverTheText(const TPellix& field, const std::string& text,
                                   std::size_t caret) {
    const QImage image = Grab(field);
    const QImage ref = Grab(Reference(text));
    const bool framed = field.BorderStyle() == bsSingle;
    const int margin = framed ? 2 : 0;
    const QRect inner = framed ? image.rect().adjusted(1, 1, -1, -1) : image.rect();
    const QColor background = Colour(field, clWindow);
    const int height = TestApplication().Metrics().TextHeight(field.Font().Spec());
    const std::vector<int> carets =
        CaretColumns(image, inner, margin, height, Colour(field, field.Font().Color()));
    EXPECT_EQ(carets.size(), 1u) << "one caret, inside the frame";
    if (carets.size() != 1) return 0;
    const int offset = carets[0] - Width(field, text.substr(0, caret));
    ExpectShows(image, inner, ref, QPoint(offset, margin), background, carets[0]);
    return offset;
  }
};

TEST_P(PellixPixelScroll, CaretStaysInViewAndTheTextFollowsIt) {
  const ScrollRow& row = GetParam();
  TPellix& field = Add(10);
  field.SetFormat(row.format);
  field.SetAlignment(row.alignment);
  field.SetBorderStyle(row.border);
  Show();
  field.SetFocus();
  QTest::keyClicks(W(field), row.typed);
  const std::string text = row.typed;
  ASSERT_EQ(field.Text(), text);
  ExpectCaretInViewOverTheText(field, text, text.size());
  for (Qt::Key key : row.keys) {
    QTest::keyClick(W(field), key, row.ctrl ? Qt::ControlModifier : Qt::NoModifier);
  }
  ASSERT_EQ(field.SelLength(), 0);
  ASSERT_EQ(static_cast<std::size_t>(field.SelStart()), row.caret);
  const int offset = ExpectCaretInViewOverTheText(field, text, row.caret);
  if (row.caret == 0) {
    EXPECT_EQ(offset, field.BorderStyle() == bsSingle ? 2 : 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PellixPixelScroll,
    ::testing::Values(
        ScrollRow{"TextEnd",
                  foText,
                  taLeftJustify,
                  bsSingle,
                  kLongText,
                  {Qt::Key_Home, Qt::Key_End},
                  false,
                  34},
        ScrollRow{"TextHome", foText, taLeftJustify, bsSingle, kLongText, {Qt::Key_Home}, false, 0},
        ScrollRow{"TextWordLeft",
                  foText,
                  taLeftJustify,
                  bsSingle,
                  kLongText,
                  {Qt::Key_Left, Qt::Key_Left},
                  true,
                  25},
        ScrollRow{"TextWordRightFromHome",
                  foText,
                  taLeftJustify,
                  bsNone,
                  kLongText,
                  {Qt::Key_Home, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right},
                  true,
                  20},
        ScrollRow{"CentredHome", foText, taCenter, bsSingle, kLongText, {Qt::Key_Home}, false, 0},
        ScrollRow{"CentredNoBorderEnd",
                  foText,
                  taCenter,
                  bsNone,
                  kLongText,
                  {Qt::Key_Home, Qt::Key_End},
                  false,
                  34},
        ScrollRow{
            "RealHome", foReal, taRightJustify, bsSingle, kLongDigits, {Qt::Key_Home}, false, 0},
        ScrollRow{"RealNoBorderEnd",
                  foReal,
                  taRightJustify,
                  bsNone,
                  kLongDigits,
                  {Qt::Key_Home, Qt::Key_End},
                  false,
                  25},
        ScrollRow{"RealStepsLeft",
                  foReal,
                  taRightJustify,
                  bsSingle,
                  kLongDigits,
                  {Qt::Key_Home, Qt::Key_End, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left},
                  false,
                  22}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PellixPixels, ClickInAScrolledTextLandsUnderTheMouse) {
  TPellix& field = Add(10);
  Show();
  field.SetFocus();
  QTest::keyClicks(W(field), kLongText);
  const std::string text = kLongText;
  const int width = Width(field, text);
  // Scrolled to its end, the text ends at the caret by the frame's inside.
  const int left = 127 - width;
  const int column = left + Width(field, text.substr(0, 30)) + 1;
  QTest::mouseClick(W(field), Qt::LeftButton, Qt::NoModifier, QPoint(column, 8));
  EXPECT_EQ(field.SelStart(), 30);
  EXPECT_EQ(field.SelLength(), 0);
}

// The field's entry selects its whole text, which would scroll a left-aligned
// one to its end; the click must land where the user saw the text.
TEST_F(PellixPixels, ClickIntoAnOverflowingFieldLandsWhereTheTextWasShown) {
  TPellix& field = Add(10);
  field.SetText(kLongText);
  Show();
  const QImage before = Grab(field);
  const std::string text = kLongText;
  const int column = 2 + Width(field, text.substr(0, 7)) + 1;
  QTest::mouseClick(W(field), Qt::LeftButton, Qt::NoModifier, QPoint(column, 8));
  ASSERT_TRUE(field.Focused());
  EXPECT_EQ(field.SelStart(), 7);
  EXPECT_EQ(field.SelLength(), 0);
  // The text has not moved: left of the caret every pixel is as it was.
  const QImage after = Grab(field);
  const int caret = 2 + Width(field, text.substr(0, 7));
  EXPECT_EQ(after.copy(2, 2, caret - 2, 14), before.copy(2, 2, caret - 2, 14));
}

TEST_F(PellixPixels, DraggingPastTheEdgeScrollsAndSelects) {
  TPellix& field = Add(10);
  Show();
  field.SetFocus();
  QTest::keyClicks(W(field), kLongText);
  QTest::keyClick(W(field), Qt::Key_Home);
  const QImage atHome = Grab(field);
  QTest::mousePress(W(field), Qt::LeftButton, Qt::NoModifier, QPoint(3, 8));
  // Each move past the right edge selects up to the character there, which
  // brings the next ones into view.
  for (int i = 0; i < 40; ++i) QTest::mouseMove(W(field), QPoint(140, 8));
  QTest::mouseRelease(W(field), Qt::LeftButton, Qt::NoModifier, QPoint(140, 8));
  EXPECT_EQ(field.SelStart(), 0);
  EXPECT_EQ(field.SelText(), kLongText);
  // The selection's end is in view: the last column inside the frame's
  // margin is highlighted, and the view has moved from the text's start.
  const QImage image = Grab(field);
  const QColor highlight = W(field)->palette().color(QPalette::Active, QPalette::Highlight);
  EXPECT_EQ(image.pixelColor(120, 2), highlight);
  EXPECT_NE(image.copy(2, 2, 30, 14), atHome.copy(2, 2, 30, 14));
}

TEST_F(PellixPixels, ShiftEndSelectsToTheEndInView) {
  TPellix& field = Add(10);
  field.SetFormat(foReal);
  Show();
  field.SetFocus();
  QTest::keyClicks(W(field), kLongDigits);
  QTest::keyClick(W(field), Qt::Key_Home);
  QTest::keyClick(W(field), Qt::Key_End, Qt::ShiftModifier);
  EXPECT_EQ(field.SelLength(), 25);
  const QColor highlight = W(field)->palette().color(QPalette::Active, QPalette::Highlight);
  EXPECT_EQ(Grab(field).pixelColor(120, 2), highlight);
  EXPECT_EQ(Grab(field).pixelColor(3, 2), highlight);
}

TEST_F(PellixPixels, LeavingAScrolledFieldPaintsItAlignedAgain) {
  TPellix& field = Add(10);
  TPellix& unfocused = Add(50);
  field.SetAlignment(taRightJustify);
  unfocused.SetAlignment(taRightJustify);
  unfocused.SetText(kLongText);
  Show();
  field.SetFocus();
  QTest::keyClicks(W(field), kLongText);
  QTest::keyClick(W(field), Qt::Key_Home);
  focusSink->SetFocus();
  EXPECT_EQ(Grab(field), Grab(unfocused));
}

}  // namespace
}  // namespace pellix
