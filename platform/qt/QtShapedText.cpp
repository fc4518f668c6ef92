// The store of shaped texts, keyed by font and text, and each text's one layout.
#include "platform/qt/QtShapedText.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/qt/LeastRecentlyUsed.h"
#include "platform/qt/QtConvert.h"

namespace pellix {
namespace {

struct ShapedKey {
  FontSpec font;
  std::string text;
  TextDirection direction;
  bool operator==(const ShapedKey&) const = default;
};

struct KeyHash {
  std::size_t operator()(const ShapedKey& key) const {
    std::size_t h = std::hash<std::string>()(key.text) + static_cast<std::size_t>(key.direction);
    h = h * 31 + std::hash<std::string>()(key.font.name);
    h = h * 31 + std::hash<int>()(key.font.height);
    return h * 31 + std::hash<int>()(static_cast<int>(key.font.style));
  }
};

// A window showing more texts than this lays out again only those it has
// not shown for the longest.
using Store = LeastRecentlyUsed<ShapedKey, std::unique_ptr<ShapedText>, KeyHash>;
constexpr std::size_t kKeptTexts = 1024;

Store& TheStore() {
  static Store store(kKeptTexts);
  // The glyphs hold Qt's font engines, which must go before the application
  // that made them.
  [[maybe_unused]] static const bool emptiedAtExit =
      (qAddPostRoutine([] { TheStore().Clear(); }), true);
  return store;
}

// The resolution a layout without a device takes its font's at: the screen's.
std::pair<int, int> ScreenDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {0, 0};
  return {static_cast<int>(std::lround(screen->logicalDotsPerInchX())),
          static_cast<int>(std::lround(screen->logicalDotsPerInchY()))};
}

int At(qreal x) { return static_cast<int>(std::lround(x)); }

std::size_t CharCount(const QString& text) {
  const auto pairs = std::ranges::count_if(text, [](QChar c) { return c.isLowSurrogate(); });
  return static_cast<std::size_t>(text.size() - pairs);
}

// Where each character (code point) of `text` begins, in UTF-16 units, and
// its end: one more than the characters.
std::vector<int> CharStarts(const QString& text) {
  std::vector<int> starts;
  for (qsizetype i = 0; i < text.size(); ++i) {
    starts.push_back(static_cast<int>(i));
    // The second unit of a pair belongs to the character the first began.
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
  }
  starts.push_back(static_cast<int>(text.size()));
  return starts;
}

// Lays `layout` out as one line from `direction`.
QTextLine OneLine(QTextLayout& layout, TextDirection direction) {
  // A layout's own guess is the text's first letter's, left to right for
  // a text without one, which is what a line read left to right asks (and
  // what a caption in another script has always had).
  if (direction == TextDirection::RightToLeft) {
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
  }
  // Kept past endLayout(), which would otherwise drop the glyphs it shaped
  // and have glyphRuns() shape the text again.
  layout.setCacheEnabled(true);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  return line;
}

}  // namespace

ShapedText& ShapedText::Of(const FontSpec& font, std::string_view text, TextDirection direction) {
  return *TheStore().Get(ShapedKey{font, std::string(text), direction}, [&] {
    return std::unique_ptr<ShapedText>(new ShapedText(font, text, direction));
  });
}

ShapedText::ShapedText(const FontSpec& font, std::string_view text, TextDirection direction)
    : font_(font), text_(ToQString(text)), direction_(direction) {
  LayOut(nullptr);
}

void ShapedText::LayOut(const QPaintDevice* device) {
  QTextLayout layout(text_, ToQFont(font_), const_cast<QPaintDevice*>(device));
  const QTextLine line = OneLine(layout, direction_);
  ascent_ = line.isValid() ? line.ascent() : 0;
  // The line's own runs: the layout's would gather the runs of its lines
  // by font, work a text of one line does not need.
  runs_ = line.isValid() ? line.glyphRuns() : QList<QGlyphRun>();
  if (device) {
    runsDpiX_ = device->logicalDpiX();
    runsDpiY_ = device->logicalDpiY();
    return;
  }
  std::tie(runsDpiX_, runsDpiY_) = ScreenDpi();
  line_.carets.clear();
  if (!line.isValid()) {
    line_.carets.push_back(0);
    return;
  }
  line_.width = static_cast<int>(std::lround(line.horizontalAdvance()));
  Position(line);
}

void ShapedText::Position(const QTextLine& line) {
  std::vector<int>& carets = line_.carets;
  // Shaped one glyph per character, left to right, as digits and most text
  // in a field are, each character ends where the next glyph starts: one
  // pass over the glyphs, where asking the line for each character's
  // position costs thousands of instructions a character.
  const std::size_t count = CharCount(text_);
  carets.reserve(count + 1);
  carets.push_back(0);
  if (count == 0) return;
  if (direction_ == TextDirection::LeftToRight) {
    bool first = true;
    for (const QGlyphRun& run : runs_) {
      for (const QPointF& start : run.positions()) {
        if (!std::exchange(first, false)) carets.push_back(At(start.x()));
      }
    }
    carets.push_back(line_.width);
    if (carets.size() == count + 1 && std::ranges::is_sorted(carets)) return;
  }
  // Ligatures, marks, more than one script or right-to-left text: the line
  // places each caret, as a line edit's cursor stands.
  carets.clear();
  for (const int start : CharStarts(text_)) carets.push_back(At(line.cursorToX(start)));
  mixed_ = direction_ == TextDirection::RightToLeft || std::ranges::any_of(text_, [](QChar c) {
             const QChar::Direction d = c.direction();
             return d == QChar::DirR || d == QChar::DirAL || d == QChar::DirAN;
           });
}

const std::vector<CharSpan>& ShapedText::Spans() {
  if (spans_) return *spans_;
  spans_.emplace();
  std::vector<CharSpan>& spans = *spans_;
  const std::vector<int>& carets = line_.carets;
  if (!mixed_) {
    for (std::size_t i = 0; i + 1 < carets.size(); ++i) {
      spans.push_back({std::min(carets[i], carets[i + 1]), std::max(carets[i], carets[i + 1])});
    }
    return spans;
  }
  // Where runs of both directions meet, a character's two carets may lie
  // apart: its glyphs say what it covers.
  QTextLayout layout(text_, ToQFont(font_));
  OneLine(layout, direction_);
  const std::vector<int> starts = CharStarts(text_);
  for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
    qreal left = line_.width;
    qreal right = 0;
    for (const QGlyphRun& run : layout.glyphRuns(starts[i], starts[i + 1] - starts[i])) {
      const QList<QPointF> positions = run.positions();
      const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(run.glyphIndexes());
      for (qsizetype g = 0; g < positions.size(); ++g) {
        left = std::min(left, positions[g].x());
        right = std::max(right, positions[g].x() + advances[g].x());
      }
    }
    // A mark of no glyph of its own covers nothing, at its caret.
    spans.push_back(left <= right ? CharSpan{At(left), At(right)} : CharSpan{carets[i], carets[i]});
  }
  return spans;
}

const QList<QGlyphRun>& ShapedText::Runs(const QPaintDevice& device) {
  if (runsDpiX_ != device.logicalDpiX() || runsDpiY_ != device.logicalDpiY()) LayOut(&device);
  return runs_;
}

}  // namespace pellix
