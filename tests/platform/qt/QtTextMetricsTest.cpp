// Measuring text through Qt: the stand-in fonts, the two height conventions and the system font.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTextLayout>
#include <string>
#include <vector>

#include "platform/controls/Font.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtTextMetrics.h"
#include "platform/runtime/Utf8.h"

namespace pellix {
namespace {

TEST(QtTextMetricsTest, StoredFamiliesResolveToInstalledStandIns) {
  struct Row {
    const char* stored;
    const char* installed;
  };
  for (const Row& row :
       {Row{"Courier New", "Liberation Mono"}, Row{"courier new", "Liberation Mono"},
        Row{"MS Sans Serif", "Liberation Sans"}, Row{"Arial", "Liberation Sans"},
        Row{"Times New Roman", "Liberation Serif"}, Row{"DejaVu Sans", "DejaVu Sans"}}) {
    EXPECT_EQ(QFontInfo(ToQFont({row.stored, -13, 0})).family(), row.installed) << row.stored;
  }
}

TEST(QtTextMetricsTest, CourierNewIsMonospaceWithLiberationMonosWidths) {
  const QtTextMetrics metrics;
  const FontSpec courier{"Courier New", -13, 0};
  QFont mono("Liberation Mono");
  mono.setPixelSize(13);
  const QFontMetrics reference(mono);
  EXPECT_EQ(metrics.TextWidth(courier, "iiiiiiii"), metrics.TextWidth(courier, "WWWWWWWW"));
  EXPECT_EQ(metrics.TextWidth(courier, "$150,400.00"), reference.horizontalAdvance("$150,400.00"));
  EXPECT_EQ(metrics.TextHeight(courier), reference.height());
  EXPECT_EQ(metrics.Ascent(courier), reference.ascent());
  // Non-ASCII text is measured as characters, not bytes.
  EXPECT_EQ(metrics.TextWidth(courier, "é€"), metrics.TextWidth(courier, "ab"));
  EXPECT_EQ(metrics.TextWidth(courier, ""), 0);
}

// The caret, the selection and clicks are placed by these positions, and
// the text's width is where the last one ends: they must agree with what
// measuring a prefix gives, character by character.
TEST(QtTextMetricsTest, CharacterPositionsAreThePrefixesWidths) {
  const QtTextMetrics metrics;
  for (const FontSpec& font : {FontSpec{"Courier New", -13, 0}, FontSpec{"Arial", -13, fsBold}}) {
    for (const std::string text :
         {"$150,400.00", "Wide words", "é€ab", "(555)555-0100", "12/  /  "}) {
      const LineLayout line = metrics.LayOutLine(font, text, TextDirection::LeftToRight);
      const std::vector<CharSpan> spans =
          metrics.CharSpans(font, text, TextDirection::LeftToRight, line);
      const std::u32string chars = ToUtf32(text);
      ASSERT_EQ(line.carets.size(), chars.size() + 1) << text;
      EXPECT_EQ(line.carets[0], 0) << text;
      std::string prefix;
      for (std::size_t i = 0; i < chars.size(); ++i) {
        AppendUtf8(prefix, chars[i]);
        EXPECT_NEAR(line.carets[i + 1], metrics.TextWidth(font, prefix), 1) << text << " " << i;
        EXPECT_EQ(spans[i], (CharSpan{line.carets[i], line.carets[i + 1]})) << text << " " << i;
      }
      EXPECT_EQ(line.carets.back(), metrics.TextWidth(font, text)) << text;
      EXPECT_EQ(line.width, metrics.TextWidth(font, text)) << text;
    }
  }
  const LineLayout empty =
      metrics.LayOutLine({"Courier New", -13, 0}, "", TextDirection::LeftToRight);
  EXPECT_EQ(empty.carets, std::vector<int>{0});
  EXPECT_TRUE(
      metrics.CharSpans({"Courier New", -13, 0}, "", TextDirection::LeftToRight, empty).empty());
}

// A line read from the right: its carets stand where QTextLine puts a
// line edit's cursor, the runs of the other direction inside keep their
// order (the digits of "123", the letters of "ab"), and what is read last
// lies furthest left.
TEST(QtTextMetricsTest, RightToLeftLinesKeepTheirRunsInOrder) {
  const QtTextMetrics metrics;
  const FontSpec font{"DejaVu Sans", -13, 0};
  const auto spansOf = [&](const char* text) {
    const LineLayout line = metrics.LayOutLine(font, text, TextDirection::RightToLeft);
    return metrics.CharSpans(font, text, TextDirection::RightToLeft, line);
  };
  for (const char* text : {"ab مرح 123", "09:45 م", "ج.م. 1,234.50-", "1,234.50 ر.س"}) {
    SCOPED_TRACE(text);
    const LineLayout line = metrics.LayOutLine(font, text, TextDirection::RightToLeft);
    const std::vector<CharSpan> spans = spansOf(text);
    const QString qtext = QString::fromUtf8(text);
    QTextLayout layout(qtext, ToQFont(font));
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine qline = layout.createLine();
    layout.endLayout();
    ASSERT_EQ(line.carets.size(), static_cast<std::size_t>(qtext.size()) + 1);
    for (int i = 0; i <= qtext.size(); ++i) {
      EXPECT_NEAR(line.carets[std::size_t(i)], qline.cursorToX(i), 1) << i;
    }
    // Each digit (and each Latin letter) stands right of the one before it,
    // each Arabic letter left of the one before it.
    for (int i = 1; i < qtext.size(); ++i) {
      const CharSpan before = spans[std::size_t(i - 1)];
      const CharSpan at = spans[std::size_t(i)];
      const auto kind = [&](int k) {
        return qtext[k].isDigit() ? 'd' : qtext[k].script() == QChar::Script_Arabic ? 'a' : 'o';
      };
      if (kind(i) != kind(i - 1) || kind(i) == 'o') continue;
      if (kind(i) == 'd') {
        EXPECT_GE(at.left, before.right) << i;
      } else if (kind(i) == 'a') {
        EXPECT_LE(at.right, before.left) << i;
      }
    }
  }
  // The designator, read after the time, stands left of its digits.
  const std::vector<CharSpan> time = spansOf("09:45 م");
  EXPECT_LT(time[6].right, time[0].left);
  // The Egyptian pound's symbol, read first, stands right of the amount;
  // the riyal's, read last, left of it.
  const std::vector<CharSpan> pound = spansOf("ج.م. 1,234.50");
  EXPECT_GT(pound[0].left, pound[5].right);
  const std::vector<CharSpan> riyal = spansOf("1,234.50 ر.س");
  EXPECT_LT(riyal[9].right, riyal[0].left);
}

TEST(QtTextMetricsTest, HeightConventions) {
  const QtTextMetrics metrics;
  // Negative: the character is that many pixels high.
  EXPECT_EQ(ToQFont({"Arial", -11, 0}).pixelSize(), 11);
  // Positive: the whole cell, leading included, is that high.
  for (int cell : {13, 16, 24}) {
    EXPECT_NEAR(metrics.TextHeight({"Arial", cell, 0}), cell, 1) << cell;
    EXPECT_LT(ToQFont({"Arial", cell, 0}).pixelSize(), cell) << cell;
  }
}

TEST(QtTextMetricsTest, StylesAreApplied) {
  const QFont font = ToQFont({"Arial", -13, fsBold | fsItalic | fsUnderline | fsStrikeOut});
  EXPECT_TRUE(font.bold());
  EXPECT_TRUE(font.italic());
  EXPECT_TRUE(font.underline());
  EXPECT_TRUE(font.strikeOut());
  const QtTextMetrics metrics;
  EXPECT_GT(metrics.TextWidth({"Arial", -13, fsBold}, "Wide words"),
            metrics.TextWidth({"Arial", -13, 0}, "Wide words"));
}

TEST(QtTextMetricsTest, SystemFontIsTheApplicationFontInPixels) {
  const QtTextMetrics metrics;
  const FontSpec system = metrics.SystemFont();
  EXPECT_EQ(system.name, QGuiApplication::font().family().toStdString());
  EXPECT_EQ(-system.height, QFontInfo(QGuiApplication::font()).pixelSize());
  EXPECT_EQ(metrics.BorderHeight(), 1);
}

}  // namespace
}  // namespace pellix
