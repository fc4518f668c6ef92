// The store of shaped texts, keyed by font and text, and each text's one layout.
#include "platform/qt/QtShapedText.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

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

// The texts most recently used first; past the limit the one used longest
// ago goes, so a window showing more texts than the limit lays out again
// only those it has not shown for the longest.
struct Store {
  static constexpr std::size_t kLimit = 1024;
  using Entry = std::pair<ShapedKey, std::unique_ptr<ShapedText>>;
  std::list<Entry> used;
  std::unordered_map<ShapedKey, std::list<Entry>::iterator, KeyHash> index;
};

Store& TheStore() {
  static Store store;
  // The glyphs hold Qt's font engines, which must go before the application
  // that made them.
  [[maybe_unused]] static const bool emptiedAtExit = (qAddPostRoutine([] {
                                                        TheStore().index.clear();
                                                        TheStore().used.clear();
                                                      }),
                                                      true);
  return store;
}

// The resolution a layout without a device takes its font's at: the screen's.
std::pair<int, int> ScreenDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {0, 0};
  return {static_cast<int>(std::lround(screen->logicalDotsPerInchX())),
          static_cast<int>(std::lround(screen->logicalDotsPerInchY()))};
}

}  // namespace

ShapedText& ShapedText::Of(const FontSpec& font, std::string_view text, TextDirection direction) {
  Store& store = TheStore();
  ShapedKey key{font, std::string(text), direction};
  if (const auto it = store.index.find(key); it != store.index.end()) {
    store.used.splice(store.used.begin(), store.used, it->second);
    return *it->second->second;
  }
  if (store.index.size() >= Store::kLimit) {
    store.index.erase(store.used.back().first);
    store.used.pop_back();
  }
  store.used.emplace_front(key, std::unique_ptr<ShapedText>(new ShapedText(font, text, direction)));
  store.index.emplace(std::move(key), store.used.begin());
  return *store.used.front().second;
}

ShapedText::ShapedText(const FontSpec& font, std::string_view text, TextDirection direction)
    : font_(font), text_(ToQString(text)), direction_(direction) {
  LayOut(nullptr);
}

void ShapedText::LayOut(const QPaintDevice* device) {
  QTextLayout layout(text_, ToQFont(font_), const_cast<QPaintDevice*>(device));
  // Given, not guessed: a layout's own guess for a text without letters
  // would follow the application's direction.
  QTextOption option;
  option.setTextDirection(direction_ == TextDirection::RightToLeft ? Qt::RightToLeft
                                                                   : Qt::LeftToRight);
  layout.setTextOption(option);
  // Kept past endLayout(), which would otherwise drop the glyphs it shaped
  // and have glyphRuns() shape the text again.
  layout.setCacheEnabled(true);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  ascent_ = line.isValid() ? line.ascent() : 0;
  runs_ = layout.glyphRuns();
  if (device) {
    runsDpiX_ = device->logicalDpiX();
    runsDpiY_ = device->logicalDpiY();
    return;
  }
  std::tie(runsDpiX_, runsDpiY_) = ScreenDpi();
  line_.carets.assign(1, 0);
  if (!line.isValid()) return;
  line_.width = static_cast<int>(std::lround(line.horizontalAdvance()));
  Position(layout, line);
}

void ShapedText::Position(const QTextLayout& layout, const QTextLine& line) {
  const auto at = [](qreal x) { return static_cast<int>(std::lround(x)); };
  std::vector<int>& carets = line_.carets;
  std::vector<CharSpan>& chars = line_.chars;
  // Shaped one glyph per character, left to right, as digits and most text
  // in a field are, each character ends where the next glyph starts: one
  // pass over the glyphs, where asking the line for each character's
  // position costs thousands of instructions a character.
  const auto pairs = std::ranges::count_if(text_, [](QChar c) { return c.isLowSurrogate(); });
  const auto count = static_cast<std::size_t>(text_.size() - pairs);
  if (count == 0) return;
  const auto spanned = [&] {
    chars.clear();
    for (std::size_t i = 0; i < count; ++i) {
      chars.push_back({std::min(carets[i], carets[i + 1]), std::max(carets[i], carets[i + 1])});
    }
  };
  if (direction_ == TextDirection::LeftToRight) {
    carets.reserve(count + 1);
    bool first = true;
    for (const QGlyphRun& run : runs_) {
      for (const QPointF& start : run.positions()) {
        if (!std::exchange(first, false)) carets.push_back(at(start.x()));
      }
    }
    carets.push_back(line_.width);
    if (carets.size() == count + 1 && std::ranges::is_sorted(carets)) return spanned();
  }
  // Ligatures, marks, more than one script or right-to-left text: the line
  // places each caret, as a line edit's cursor stands.
  carets.clear();
  std::vector<int> starts;  // where each character begins in the text
  for (qsizetype i = 0; i < text_.size(); ++i) {
    starts.push_back(static_cast<int>(i));
    carets.push_back(at(line.cursorToX(static_cast<int>(i))));
    // The second unit of a pair belongs to the character the first began.
    if (text_[i].isHighSurrogate() && i + 1 < text_.size() && text_[i + 1].isLowSurrogate()) ++i;
  }
  carets.push_back(at(line.cursorToX(static_cast<int>(text_.size()))));
  const bool mixed = std::ranges::any_of(text_, [](QChar c) {
    const QChar::Direction d = c.direction();
    return d == QChar::DirR || d == QChar::DirAL || d == QChar::DirAN;
  });
  if (direction_ == TextDirection::LeftToRight && !mixed) return spanned();
  // Where runs of both directions meet, a character's two carets may lie
  // apart: its glyphs say what it covers.
  starts.push_back(static_cast<int>(text_.size()));
  chars.clear();
  for (std::size_t i = 0; i < count; ++i) {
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
    chars.push_back(left <= right ? CharSpan{at(left), at(right)} : CharSpan{carets[i], carets[i]});
  }
}

const QList<QGlyphRun>& ShapedText::Runs(const QPaintDevice& device) {
  if (runsDpiX_ != device.logicalDpiX() || runsDpiY_ != device.logicalDpiY()) LayOut(&device);
  return runs_;
}

}  // namespace pellix
