// Painting through the QPainter canvas: real pixels of fills, frames, clipped text and system
// colours.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtConvert.h"

namespace pellix {
namespace {

constexpr QRgb kUntouched = 0xFF123456;
const FontSpec kMono{"Courier New", -13, 0};

// A 60 x 30 image painted once through a canvas over `palette`.
QImage Paint(const std::function<void(Canvas&)>& draw, const QPalette& palette = QPalette()) {
  QImage image(60, 30, QImage::Format_ARGB32);
  image.fill(kUntouched);
  QPainter painter(&image);
  QtCanvas canvas(painter, palette);
  draw(canvas);
  return image;
}

// The smallest rectangle holding every pixel not of `background`; empty
// when there is none.
QRect InkBounds(const QImage& image, QRgb background) {
  QRect ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != background) ink |= QRect(x, y, 1, 1);
    }
  }
  return ink;
}

// The canvas draws text from shapes it keeps; the pixels must be those
// QPainter::drawText gives, for every font, fallback glyph and resolution,
// again when the kept shapes are reused, and for a text scrolled past both
// edges of a narrow clip (of which only the glyphs in reach are drawn).
TEST(QtCanvasTest, KeptShapesDrawTheSamePixelsAsDrawText) {
  const FontSpec fonts[] = {kMono, {"DejaVu Sans", -16, fsBold}, {"Courier New", 20, fsItalic}};
  const char* const texts[] = {
      "$150,400.00", "Mixed \xE2\x82\xAC \xCE\xA9 \xE6\xBC\xA2\xE5\xAD\x97 x", "  spaced  "};
  struct Placement {
    Rect clip;
    int x;
  };
  const Placement placements[] = {
      {{0, 0, 220, 40}, 3}, {{40, 0, 100, 40}, 10}, {{40, 0, 100, 40}, -25}};
  for (const qreal ratio : {1.0, 2.0}) {
    for (const FontSpec& font : fonts) {
      for (const char* text : texts) {
        for (const Placement& at : placements) {
          const auto image = [&](bool canvas) {
            QImage out(QSize(220, 40) * ratio, QImage::Format_ARGB32);
            out.setDevicePixelRatio(ratio);
            out.fill(Qt::white);
            QPainter painter(&out);
            if (canvas) {
              QtCanvas c(painter, QPalette());
              c.TextRect(at.clip, at.x, 4, text, font, clBlack, clWhite);
            } else {
              painter.setClipRect(ToQRect(at.clip));
              painter.setFont(ToQFont(font));
              painter.setPen(Qt::black);
              painter.drawText(QPoint(at.x, 4 + painter.fontMetrics().ascent()),
                               QString::fromUtf8(text));
            }
            return out;
          };
          const QImage want = image(false);
          EXPECT_EQ(image(true), want) << text << " at " << ratio << " from " << at.x;
          EXPECT_EQ(image(true), want) << text << " at " << ratio << ", shapes reused";
        }
      }
    }
  }
}

TEST(QtCanvasTest, FillCoversExactlyItsRectangleInTheRgbColour) {
  const QImage image = Paint([](Canvas& c) { c.FillRect({10, 5, 20, 8}, RGB(200, 10, 30)); });
  EXPECT_EQ(image.pixel(10, 5), qRgb(200, 10, 30));
  EXPECT_EQ(image.pixel(19, 7), qRgb(200, 10, 30));
  EXPECT_EQ(image.pixel(20, 5), kUntouched);
  EXPECT_EQ(image.pixel(10, 8), kUntouched);
  EXPECT_EQ(image.pixel(9, 5), kUntouched);
}

TEST(QtCanvasTest, FrameIsOnePixelAlongTheInsideAndLeavesTheMiddle) {
  const QImage image = Paint([](Canvas& c) { c.FrameRect({0, 0, 20, 10}, clBlack); });
  for (QPoint p : {QPoint(0, 0), QPoint(19, 0), QPoint(0, 9), QPoint(19, 9), QPoint(7, 0),
                   QPoint(7, 9), QPoint(0, 4), QPoint(19, 4)}) {
    EXPECT_EQ(image.pixel(p), qRgb(0, 0, 0)) << p.x() << "," << p.y();
  }
  EXPECT_EQ(image.pixel(1, 1), kUntouched);
  EXPECT_EQ(image.pixel(18, 8), kUntouched);
  EXPECT_EQ(image.pixel(20, 0), kUntouched);
  EXPECT_EQ(image.pixel(0, 10), kUntouched);
}

TEST(QtCanvasTest, TextFillsItsClipAndNoInkFallsOutsideIt) {
  const Rect clip{5, 4, 30, 24};
  const QImage image =
      Paint([&](Canvas& c) { c.TextRect(clip, 12, 6, "MMMMMMMM", kMono, clBlack, clWhite); });
  // The whole clip is painted, background or text, and nothing around it.
  const QRect painted = InkBounds(image, kUntouched);
  EXPECT_EQ(painted, ToQRect(clip));
  // Text starts at its given top-left corner, not at a baseline there, and
  // the part beyond the clip's right edge is cut off.
  QImage inside = image.copy(ToQRect(clip));
  const QRect ink = InkBounds(inside, qRgb(255, 255, 255)).translated(clip.left, clip.top);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_GE(ink.left(), 12);
  EXPECT_GE(ink.top(), 6);
  EXPECT_LE(ink.top(), 6 + 5);
  EXPECT_EQ(ink.right(), clip.right - 1);
}

TEST(QtCanvasTest, TextLeftOfTheClipIsCutOffThere) {
  // Right-aligned text wider than its field starts left of the clip.
  const QImage image = Paint([](Canvas& c) {
    c.TextRect({10, 0, 40, 20}, -20, 2, "MMMMMMMMMM", kMono, clBlack, clWhite);
  });
  EXPECT_EQ(InkBounds(image, kUntouched), QRect(10, 0, 30, 20));
  EXPECT_NE(InkBounds(image.copy(10, 0, 30, 20), qRgb(255, 255, 255)).left(), -1);
}

TEST(QtCanvasTest, SystemColoursComeFromThePalette) {
  struct Row {
    const char* name;
    TColor color;
    QPalette::ColorRole role;
  };
  const Row rows[] = {
      {"window", clWindow, QPalette::Base},
      {"window frame", clWindowFrame, QPalette::WindowText},
      {"window text", clWindowText, QPalette::Text},
      {"button face", clBtnFace, QPalette::Button},
      {"button shadow", clBtnShadow, QPalette::Dark},
      {"button highlight", clBtnHighlight, QPalette::Light},
      {"highlight", -14, QPalette::Highlight},
  };
  QPalette palette;
  int shade = 10;
  for (const Row& row : rows) {
    palette.setColor(row.role, QColor(shade, 255 - shade, 99));
    shade += 30;
  }
  // A disabled or inactive window keeps the user's colours.
  palette.setColor(QPalette::Disabled, QPalette::Base, Qt::magenta);
  palette.setColor(QPalette::Inactive, QPalette::Base, Qt::magenta);
  for (const Row& row : rows) {
    const QImage image = Paint([&](Canvas& c) { c.FillRect({0, 0, 4, 4}, row.color); }, palette);
    EXPECT_EQ(QColor(image.pixel(1, 1)), palette.color(QPalette::Active, row.role)) << row.name;
  }
}

// Each glyph is drawn once, but the pixels are those of the line drawn in
// its colours with the selected parts showing the line in the highlight
// colours: for a selection starting at every pixel of a few glyphs, one
// pixel, about a glyph and more than one wide, and of two parts, in upright
// fonts, in one whose glyphs lean over their neighbours and in an underlined
// one, over a scrolled text, over a line read from the right, and reaching
// past the clip.
TEST(QtCanvasTest, SelectedTextShowsTheHighlightedLineInsideTheSelectionOnly) {
  QPalette palette;
  palette.setColor(QPalette::Highlight, QColor(0, 0, 200));
  palette.setColor(QPalette::HighlightedText, QColor(255, 255, 0));
  const Rect clip{4, 2, 196, 36};
  struct Line {
    FontSpec font;
    int x;
    const char* text;
    TextDirection direction;
  };
  const char* const latin = "(555)555-0100 Wavy fj";
  const Line lines[] = {
      {kMono, 6, latin, TextDirection::LeftToRight},
      {{"Times New Roman", -20, fsItalic}, 6, latin, TextDirection::LeftToRight},
      {{"DejaVu Sans", -16, fsBold}, -40, latin, TextDirection::LeftToRight},
      {{"Arial", -13, fsUnderline}, 6, latin, TextDirection::LeftToRight},
      {{"DejaVu Sans", -15, 0},
       10,
       "\xD7\xA1\xD7\x9A \xD7\x94\xD7\x9B\xD7\x9C 1,234.50 \xD7\xA9\xD7\x97",
       TextDirection::RightToLeft},
  };
  std::vector<std::vector<Rect>> selections{
      {{0, 2, 120, 36}}, {{150, 2, 200, 36}}, {{12, 2, 30, 36}, {60, 2, 75, 36}}};
  for (int left = 10; left < 34; ++left) {
    for (int width : {1, 8, 9}) selections.push_back({{left, 2, left + width, 36}});
  }
  const auto image = [&](const std::function<void(Canvas&)>& draw) {
    QImage out(200, 40, QImage::Format_ARGB32);
    out.fill(kUntouched);
    QPainter painter(&out);
    QtCanvas canvas(painter, palette);
    draw(canvas);
    return out;
  };
  for (const Line& line : lines) {
    const QImage plain = image([&](Canvas& c) {
      c.TextRect(clip, line.x, 4, line.text, line.font, clBlack, clWhite, line.direction);
    });
    const QImage highlighted = image([&](Canvas& c) {
      c.TextRect(clip, line.x, 4, line.text, line.font, RGB(255, 255, 0), RGB(0, 0, 200),
                 line.direction);
    });
    for (const std::vector<Rect>& selected : selections) {
      const QImage drawn = image([&](Canvas& c) {
        c.SelectedTextRect(clip, line.x, 4, line.text, line.font, clBlack, clWhite, line.direction,
                           selected);
      });
      int wrong = 0;
      for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
          const bool inside =
              clip.Contains(x, y) &&
              std::ranges::any_of(selected, [&](const Rect& r) { return r.Contains(x, y); });
          wrong += drawn.pixel(x, y) != (inside ? highlighted : plain).pixel(x, y);
        }
      }
      EXPECT_EQ(wrong, 0) << line.font.name << " from " << selected.front().left << " to "
                          << selected.back().right;
    }
  }
}

TEST(QtCanvasTest, CaretIsOnePixelWide) {
  const QImage image = Paint([](Canvas& c) { c.DrawCaret(7, 3, 12, clBlack); });
  EXPECT_EQ(InkBounds(image, kUntouched), QRect(7, 3, 1, 12));
}

}  // namespace
}  // namespace pellix
