// The store of shaped texts, keyed by font and text.
#include "platform/qt/QtShapedText.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QTextLayout>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/qt/QtConvert.h"

namespace pellix {

struct ShapedTextKey {
  FontSpec font;
  std::string text;
  bool operator==(const ShapedTextKey&) const = default;
};

struct ShapedTextKeyHash {
  std::size_t operator()(const ShapedTextKey& key) const {
    std::size_t h = std::hash<std::string>()(key.text);
    h = h * 31 + std::hash<std::string>()(key.font.name);
    h = h * 31 + std::hash<int>()(key.font.height);
    return h * 31 + std::hash<int>()(static_cast<int>(key.font.style));
  }
};

struct ShapedTextStore {
  // Enough for every field of a large form; beyond it the store starts
  // over rather than tracking which text was used last.
  static constexpr std::size_t kLimit = 1024;
  std::unordered_map<ShapedTextKey, std::unique_ptr<ShapedText>, ShapedTextKeyHash> texts;
};

ShapedTextStore& Store() {
  static ShapedTextStore store;
  // The glyphs hold Qt's font engines, which must go before the application
  // that made them.
  [[maybe_unused]] static const bool emptiedAtExit =
      (qAddPostRoutine([] { Store().texts.clear(); }), true);
  return store;
}

ShapedText& ShapedText::Of(const FontSpec& font, std::string_view text) {
  ShapedTextStore& store = Store();
  ShapedTextKey key{font, std::string(text)};
  if (const auto it = store.texts.find(key); it != store.texts.end()) return *it->second;
  if (store.texts.size() >= ShapedTextStore::kLimit) store.texts.clear();
  auto shaped = std::unique_ptr<ShapedText>(new ShapedText(font, text));
  return *store.texts.emplace(std::move(key), std::move(shaped)).first->second;
}

ShapedText::ShapedText(const FontSpec& font, std::string_view text)
    : font_(font),
      text_(ToQString(text)),
      width_(QFontMetrics(ToQFont(font)).horizontalAdvance(text_)) {}

const QList<QGlyphRun>& ShapedText::Runs(const QPaintDevice& device) {
  if (runsDpiX_ != device.logicalDpiX() || runsDpiY_ != device.logicalDpiY()) {
    QTextLayout layout(text_, ToQFont(font_), const_cast<QPaintDevice*>(&device));
    // Kept past endLayout(), which would otherwise drop the glyphs it shaped
    // and have glyphRuns() shape the text again.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    ascent_ = line.isValid() ? line.ascent() : 0;
    runs_ = layout.glyphRuns();
    runsDpiX_ = device.logicalDpiX();
    runsDpiY_ = device.logicalDpiY();
  }
  return runs_;
}

}  // namespace pellix
