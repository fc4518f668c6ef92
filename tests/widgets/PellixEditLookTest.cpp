// PellixEdit beside a QLineEdit under each style: frame from the style, text in the same place,
// disabled text dimmed alike, the same height.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <memory>
#include <string>

#include <pellix/LocaleSettings.h>
#include <pellix/PellixEdit.h>

namespace pellix {
namespace {

// The first and last rows of `area` holding a pixel darker than `limit`.
struct InkRows {
  // Stays at -1 when no dark pixel is found, which the tests check before comparing.
  int top = -1;
  int bottom = -1;
};

// Scans from the top down and leaves each row at its first dark pixel. The first such row sets the
// top once, and every later one moves the bottom: with ink in rows 7 to 15, the result is 7 and
// 15.
InkRows RowsOfInk(const QImage& image, const QRect& area, int limit) {
  InkRows rows;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (qGray(image.pixel(x, y)) >= limit) continue;
      if (rows.top < 0) rows.top = y;
      rows.bottom = y;
      break;
    }
  }
  return rows;
}

// The darkest grey inside `area`.
int Darkest(const QImage& image, const QRect& area) {
  // Starts at white, so an area without ink gives 255.
  int darkest = 255;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      darkest = std::min(darkest, qGray(image.pixel(x, y)));
    }
  }
  return darkest;
}

// A line edit and the field side by side, in one style, the same size and text.
class Pair {
 public:
  explicit Pair(const char* styleName, bool frame = true)
      : style_(QStyleFactory::create(QString::fromLatin1(styleName))) {
    window.setStyle(style_.get());
    auto* layout = new QHBoxLayout(&window);
    line = new QLineEdit;
    field = new PellixEdit;
    // A style set on a window does not pass to its children, so each widget is given it directly.
    line->setStyle(style_.get());
    field->setStyle(style_.get());
    line->setFrame(frame);
    field->setFrame(frame);
    layout->addWidget(line);
    layout->addWidget(field);
    // No caret in either picture.
    line->setFocusPolicy(Qt::NoFocus);
    field->setFocusPolicy(Qt::NoFocus);
  }

  void Show(const QString& text) {
    line->setText(text);
    field->setText(text);
    // Both get the line edit's hint as a fixed size, so the two pictures share one set of
    // coordinates and a difference is one of drawing, not of layout.
    field->setFixedSize(line->sizeHint());
    line->setFixedSize(line->sizeHint());
    window.show();
    QApplication::processEvents();
  }

  // The inside of the frame of `w`, where only text is drawn.
  static QRect Inside(const QWidget* w) { return w->rect().adjusted(4, 3, -4, -3); }

  // setStyle() does not take ownership. The style is declared before the window so that it is
  // destroyed after the window and the widgets in it, which use it until then.
  std::unique_ptr<QStyle> style_;
  QWidget window;
  QLineEdit* line = nullptr;
  PellixEdit* field = nullptr;
};

struct StyleRow {
  const char* name;
  const char* style;
  bool frame;
};

class PellixEditLook : public ::testing::TestWithParam<StyleRow> {
 protected:
  ScopedLocale us{UsLocale()};
};

TEST_P(PellixEditLook, StandsItsTextWhereALineEditDoes) {
  Pair pair(GetParam().style, GetParam().frame);
  pair.Show(QStringLiteral("1234"));
  const QImage line = pair.line->grab().toImage();
  const QImage field = pair.field->grab().toImage();
  const InkRows lineRows = RowsOfInk(line, Pair::Inside(pair.line), 128);
  const InkRows fieldRows = RowsOfInk(field, Pair::Inside(pair.field), 128);
  // Without these checks, two pictures with no text at all would both give -1 and pass as equal.
  ASSERT_GE(lineRows.top, 0);
  ASSERT_GE(fieldRows.top, 0);
  EXPECT_NEAR(fieldRows.top, lineRows.top, 1);
  EXPECT_NEAR(fieldRows.bottom, lineRows.bottom, 1);
}

TEST_P(PellixEditLook, DimsItsDisabledTextAsALineEditDoes) {
  Pair pair(GetParam().style, GetParam().frame);
  pair.Show(QStringLiteral("1234"));
  // Measured before disabling, as the dark reference for the dimmed text.
  const int enabled = Darkest(pair.field->grab().toImage(), Pair::Inside(pair.field));
  pair.line->setEnabled(false);
  pair.field->setEnabled(false);
  const int line = Darkest(pair.line->grab().toImage(), Pair::Inside(pair.line));
  const int field = Darkest(pair.field->grab().toImage(), Pair::Inside(pair.field));
  // Being close to the line edit is not enough on its own, since both could have stayed dark. The
  // field's text must also have grown clearly lighter than it was.
  EXPECT_GT(field, enabled + 40);
  EXPECT_NEAR(field, line, 12);
}

TEST_P(PellixEditLook, DrawsAFrameWhereALineEditDoes) {
  Pair pair(GetParam().style, GetParam().frame);
  pair.Show(QStringLiteral("1234"));
  const QImage line = pair.line->grab().toImage();
  const QImage field = pair.field->grab().toImage();
  const int middle = line.height() / 2;
  // Takes the middle of each of the four edges, away from the corners. In the frameless rows the
  // same points must match whatever the line edit shows without a frame.
  for (const QPoint p :
       {QPoint(0, middle), QPoint(line.width() - 1, middle), QPoint(line.width() / 2, 0),
        QPoint(line.width() / 2, line.height() - 1)}) {
    EXPECT_EQ(field.pixelColor(p), line.pixelColor(p)) << p.x() << "," << p.y();
  }
}

TEST_P(PellixEditLook, DrawsAStyleSheetsBorder) {
  Pair pair(GetParam().style);
  pair.field->setStyleSheet(QStringLiteral("border: 2px solid red"));
  pair.Show(QStringLiteral("1234"));
  const QImage image = pair.field->grab().toImage();
  const int middle = image.height() / 2;
  for (const QPoint p :
       {QPoint(0, middle), QPoint(1, middle), QPoint(image.width() - 1, middle),
        QPoint(image.width() / 2, 0), QPoint(image.width() / 2, image.height() - 2)}) {
    // With a 2 pixel border, columns 0 and 1 are both red, and so is the last row but one.
    EXPECT_EQ(image.pixelColor(p), QColor(Qt::red)) << p.x() << "," << p.y();
  }
  // Column 3 lies past the border, so a field filled with red would fail here.
  EXPECT_NE(image.pixelColor(3, middle), QColor(Qt::red));
}

// The frameless rows repeat both styles with the frame off, since text position and edge pixels
// may depend on it.
INSTANTIATE_TEST_SUITE_P(Styles, PellixEditLook,
                         ::testing::Values(StyleRow{"Fusion", "Fusion", true},
                                           StyleRow{"Windows", "Windows", true},
                                           StyleRow{"FusionFrameless", "Fusion", false},
                                           StyleRow{"WindowsFrameless", "Windows", false}),
                         [](const auto& row) { return std::string(row.param.name); });

struct SizeRow {
  const char* name;
  const char* style;
  int points;
  // Defaults to framed, so only the frameless rows need to name it.
  bool frame = true;
};

class PellixEditSize : public ::testing::TestWithParam<SizeRow> {};

TEST_P(PellixEditSize, HintsTheHeightOfALineEdit) {
  Pair pair(GetParam().style, GetParam().frame);
  QFont font = QApplication::font();
  font.setPointSize(GetParam().points);
  // Set on the window and inherited by both widgets, so the hints are compared for the same font.
  // Nothing is shown here: the hints must be right before the first showing, when a layout asks
  // for them.
  pair.window.setFont(font);
  EXPECT_EQ(pair.field->sizeHint().height(), pair.line->sizeHint().height());
  EXPECT_EQ(pair.field->minimumSizeHint().height(), pair.line->minimumSizeHint().height());
  EXPECT_EQ(pair.field->sizeHint().width(), pair.line->sizeHint().width());
}

// Runs from 8 to 20 points, since a height that only suits one font size could match at 10 points
// and drift apart at the others.
INSTANTIATE_TEST_SUITE_P(
    FontSizes, PellixEditSize,
    ::testing::Values(SizeRow{"Fusion8pt", "Fusion", 8}, SizeRow{"Fusion10pt", "Fusion", 10},
                      SizeRow{"Fusion14pt", "Fusion", 14}, SizeRow{"Fusion20pt", "Fusion", 20},
                      SizeRow{"Windows10pt", "Windows", 10}, SizeRow{"Windows20pt", "Windows", 20},
                      SizeRow{"Fusion10ptFrameless", "Fusion", 10, false},
                      SizeRow{"Windows10ptFrameless", "Windows", 10, false}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace pellix
