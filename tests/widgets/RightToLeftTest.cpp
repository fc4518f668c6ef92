// PellixEdit read right to left beside a QLineEdit given the same text and direction: the text
// placed and its glyphs ordered alike, the caret moving logically, and the Arabic amounts and times
// of the glibc locales shown as a line edit shows them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTime>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include <pellix/LocaleLoading.h>
#include <pellix/LocaleSettings.h>
#include <pellix/PellixEdit.h>

namespace pellix {
namespace {

// How many pixels of each column of `area` are darker than mid-grey.
std::vector<int> InkColumns(const QImage& image, const QRect& area) {
  std::vector<int> columns;
  for (int x = area.left(); x <= area.right(); ++x) {
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) ink += qGray(image.pixel(x, y)) < 128;
    columns.push_back(ink);
  }
  return columns;
}

int FirstInk(const std::vector<int>& columns) {
  const auto it = std::ranges::find_if(columns, [](int ink) { return ink > 0; });
  return it == columns.end() ? -1 : static_cast<int>(it - columns.begin());
}

int LastInk(const std::vector<int>& columns) {
  const auto it = std::find_if(columns.rbegin(), columns.rend(), [](int ink) { return ink > 0; });
  return it == columns.rend() ? -1 : static_cast<int>(columns.rend() - it) - 1;
}

// The pixels of ink the two pictures do not share, their ink's left edges
// put together: small for one text drawn twice, large for the same glyphs
// in another order.
int UnsharedInk(const std::vector<int>& a, const std::vector<int>& b) {
  const int shift = FirstInk(b) - FirstInk(a);
  int unshared = 0;
  for (std::size_t x = 0; x < a.size(); ++x) {
    const auto other = static_cast<std::ptrdiff_t>(x) + shift;
    const int inB =
        other >= 0 && other < static_cast<std::ptrdiff_t>(b.size()) ? b[std::size_t(other)] : 0;
    unshared += std::abs(a[x] - inB);
  }
  return unshared;
}

int TotalInk(const std::vector<int>& columns) {
  int total = 0;
  for (const int ink : columns) total += ink;
  return total;
}

// A line edit and the field side by side, both laid out right to left, in
// one font and size, with no caret.
class RightToLeftPair : public ::testing::Test {
 protected:
  // The fields show `settings`, installed before they are made.
  explicit RightToLeftPair(const LocaleSettings& settings = UsLocale()) : installed(settings) {
    auto* layout = new QHBoxLayout(&window);
    window.setLayoutDirection(Qt::RightToLeft);
    window.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    line = new QLineEdit;
    field = new PellixEdit;
    layout->addWidget(line);
    layout->addWidget(field);
    line->setFocusPolicy(Qt::NoFocus);
    field->setFocusPolicy(Qt::NoFocus);
  }

  // The line edit given `text`, which the field already shows.
  void Show(const QString& text, Qt::Alignment alignment) {
    line->setText(text);
    line->setAlignment(alignment);
    field->setAlignment(alignment);
    const QSize size(220, line->sizeHint().height());
    line->setFixedSize(size);
    field->setFixedSize(size);
    window.show();
    QApplication::processEvents();
  }

  // Inside the frame, where only text is drawn.
  static QRect Inside(const QWidget* w) { return w->rect().adjusted(4, 3, -4, -3); }

  // The field's picture against the line edit's: the text's ink starts and
  // ends within two pixels of the line edit's, and the columns of ink agree.
  void ExpectDrawnAsTheLineEdit(const QString& text) {
    const std::vector<int> lineInk = InkColumns(line->grab().toImage(), Inside(line));
    const std::vector<int> fieldInk = InkColumns(field->grab().toImage(), Inside(field));
    ASSERT_GE(FirstInk(lineInk), 0) << text.toStdString();
    EXPECT_NEAR(FirstInk(fieldInk), FirstInk(lineInk), 2) << text.toStdString();
    EXPECT_NEAR(LastInk(fieldInk), LastInk(lineInk), 2) << text.toStdString();
    EXPECT_LT(UnsharedInk(fieldInk, lineInk), TotalInk(lineInk) / 10) << text.toStdString();
  }

  ScopedLocale installed;
  QWidget window;
  QLineEdit* line = nullptr;
  PellixEdit* field = nullptr;
};

struct DrawnRow {
  const char* name;
  const char* text;
  Qt::Alignment alignment;
};

class RightToLeftDrawn : public RightToLeftPair, public ::testing::WithParamInterface<DrawnRow> {};

// Left alignment stands the text at the right, right alignment at the left,
// as Qt's visual alignment does; numbers inside keep their order.
TEST_P(RightToLeftDrawn, PlacesAndOrdersTheTextAsALineEdit) {
  const QString text = QString::fromUtf8(GetParam().text);
  field->setText(text);
  Show(text, GetParam().alignment);
  EXPECT_EQ(field->text(), text);
  ExpectDrawnAsTheLineEdit(text);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RightToLeftDrawn,
    ::testing::Values(DrawnRow{"Greeting", "مرحبا بالعالم", Qt::AlignLeft},
                      DrawnRow{"HebrewRightAligned", "שלום עולם", Qt::AlignRight},
                      DrawnRow{"MixedWithLatinAndDigits", "مرحبا abc 123 عالم", Qt::AlignLeft},
                      DrawnRow{"Centred", "مرحبا 42", Qt::AlignHCenter}),
    [](const auto& row) { return row.param.name; });

// The designator of ar_EG's times ("م") is read after the digits, so it
// stands at their left; the amounts of ar_EG (the symbol first) and ar_SA
// (the symbol last) read as glibc writes them, each as a line edit shows
// the same text in the same dark red, with the digits in order.
struct LocaleRow {
  const char* name;
  const char* locale;
  PellixEdit::Format format;
};

class RightToLeftLocale : public RightToLeftPair, public ::testing::WithParamInterface<LocaleRow> {
 protected:
  RightToLeftLocale() : RightToLeftPair(LocaleSettingsFor(GetParam().locale)) {}
};

TEST_P(RightToLeftLocale, ShowsItsTimesAndAmountsAsALineEdit) {
  if (!CurrentLocale().rightToLeft) GTEST_SKIP() << GetParam().locale << " is not generated here";
  field->setFormat(GetParam().format);
  if (GetParam().format == PellixEdit::Time) {
    field->setText(QString::fromUtf8("09:45م"));
    ASSERT_EQ(field->text(), QString::fromUtf8("09:45م"));
  } else {
    field->setValue(-1234.5);
    QPalette red = line->palette();
    red.setColor(QPalette::Text, QColor(128, 0, 0));
    line->setPalette(red);
  }
  const QString text = field->text();
  Show(text, field->alignment());
  ExpectDrawnAsTheLineEdit(text);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RightToLeftLocale,
    ::testing::Values(LocaleRow{"EgyptTime", "ar_EG.UTF-8", PellixEdit::Time},
                      LocaleRow{"EgyptAmount", "ar_EG.UTF-8", PellixEdit::Currency},
                      LocaleRow{"SaudiAmount", "ar_SA.UTF-8", PellixEdit::Currency}),
    [](const auto& row) { return row.param.name; });

// The arrows move the caret one position at a time through the text in
// reading order, Left going on in a text read from the right, and its
// column is the layout's for that position, as the line edit's is: over
// Arabic it goes left, over the digits inside it right.
TEST_F(RightToLeftPair, TheCaretMovesLogicallyThroughMixedText) {
  const QString text = QString::fromUtf8("مرح 123 عا");
  field->setText(text);
  Show(text, Qt::AlignLeft);
  line->setFocusPolicy(Qt::StrongFocus);
  field->setFocusPolicy(Qt::StrongFocus);
  for (QWidget* w : {static_cast<QWidget*>(line), static_cast<QWidget*>(field)}) {
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Home);
  }
  std::vector<int> lineColumns;
  std::vector<int> fieldColumns;
  for (int i = 0; i <= text.size(); ++i) {
    EXPECT_EQ(field->cursorPosition(), i);
    EXPECT_EQ(line->cursorPosition(), i);
    fieldColumns.push_back(field->inputMethodQuery(Qt::ImCursorRectangle).toRect().x());
    lineColumns.push_back(line->inputMethodQuery(Qt::ImCursorRectangle).toRect().x());
    QTest::keyClick(line, Qt::Key_Left);
    QTest::keyClick(field, Qt::Key_Left);
  }
  // Each step as long as the line edit's (their margins to the frame differ).
  for (std::size_t i = 1; i < lineColumns.size(); ++i) {
    EXPECT_NEAR(fieldColumns[i] - fieldColumns[0], lineColumns[i] - lineColumns[0], 2)
        << "position " << i;
  }
  // Over the first letters the caret goes left, over the digits right.
  EXPECT_LT(fieldColumns[2], fieldColumns[1]);
  EXPECT_GT(fieldColumns[6], fieldColumns[5]);
}

// The columns of `area` holding the highlight colour, as runs [first, last].
std::vector<std::pair<int, int>> HighlightRuns(const QImage& image, const QRect& area,
                                               const QColor& highlight) {
  std::vector<std::pair<int, int>> runs;
  for (int x = area.left(); x <= area.right(); ++x) {
    bool lit = false;
    for (int y = area.top(); y <= area.bottom() && !lit; ++y)
      lit = image.pixelColor(x, y) == highlight;
    if (!lit) continue;
    if (!runs.empty() && runs.back().second == x - 1) {
      runs.back().second = x;
    } else {
      runs.emplace_back(x, x);
    }
  }
  return runs;
}

// Selecting "مرح 1" of "مرح 123 عا" selects the Arabic at the right and the
// first digit at the left end of the number: two stretches, where the line
// edit shows them.
TEST_F(RightToLeftPair, ASelectionAcrossBothDirectionsShowsWhereALineEditsDoes) {
  const QString text = QString::fromUtf8("مرح 123 عا");
  field->setText(text);
  Show(text, Qt::AlignLeft);
  std::vector<std::vector<std::pair<int, int>>> shown;
  for (QWidget* w : {static_cast<QWidget*>(line), static_cast<QWidget*>(field)}) {
    w->setFocusPolicy(Qt::StrongFocus);
    w->setFocus();
    QApplication::processEvents();
    QTest::keyClick(w, Qt::Key_Home);
    for (int i = 0; i < 5; ++i) QTest::keyClick(w, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(w == line ? line->selectedText() : field->selectedText(), text.left(5));
    shown.push_back(HighlightRuns(w->grab().toImage(), Inside(w),
                                  w->palette().color(QPalette::Active, QPalette::Highlight)));
  }
  ASSERT_EQ(shown[0].size(), 2u);
  ASSERT_EQ(shown[1].size(), shown[0].size());
  // Measured from the first stretch's start: a focused line edit keeps its
  // text a few pixels further in than an unfocused one, and lights a pixel
  // more past the text's right end.
  const int lineLeft = shown[0][0].first;
  const int fieldLeft = shown[1][0].first;
  EXPECT_NEAR(shown[1][0].second - fieldLeft, shown[0][0].second - lineLeft, 2);
  EXPECT_NEAR(shown[1][1].first - fieldLeft, shown[0][1].first - lineLeft, 2);
  EXPECT_NEAR(shown[1][1].second - fieldLeft, shown[0][1].second - lineLeft, 3);
}

}  // namespace
}  // namespace pellix
