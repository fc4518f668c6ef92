// Conversions between the core's types and Qt's, all in one place.
#include "platform/qt/QtConvert.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace pellix {

namespace {

// By system colour index: scroll bar, desktop, active and inactive caption,
// menu, window, window frame, menu text, window text, caption text, active
// and inactive border, application workspace, highlight, highlighted text,
// button face, button shadow, grey text, button text, inactive caption
// text, button highlight, 3-D dark shadow, 3-D light, tooltip text and
// tooltip background.
constexpr std::array<QPalette::ColorRole, 25> kSystemRoles = {
    QPalette::Button,
    QPalette::Window,
    QPalette::Highlight,
    QPalette::Window,
    QPalette::Window,
    QPalette::Base,
    QPalette::WindowText,
    QPalette::WindowText,
    QPalette::Text,
    QPalette::HighlightedText,
    QPalette::Button,
    QPalette::Button,
    QPalette::Dark,
    QPalette::Highlight,
    QPalette::HighlightedText,
    QPalette::Button,
    QPalette::Dark,
    QPalette::PlaceholderText,
    QPalette::ButtonText,
    QPalette::WindowText,
    QPalette::Light,
    QPalette::Shadow,
    QPalette::Midlight,
    QPalette::ToolTipText,
    QPalette::ToolTipBase,
};

struct FamilyStandIn {
  std::string_view stored;
  const char* installed;
};

// Liberation's three families share the metrics of the fonts they stand
// for; the old bitmap sans is closest to Liberation Sans at its small sizes.
constexpr std::array<FamilyStandIn, 4> kFamilies = {{
    {"Courier New", "Liberation Mono"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
}};

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

QString ToQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToUtf8(const QString& text) { return text.toStdString(); }

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

Rect FromQRect(const QRect& r) {
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

QPalette::ColorRole SystemColorRole(int index) {
  if (index < 0 || index >= static_cast<int>(kSystemRoles.size())) return QPalette::Base;
  return kSystemRoles[static_cast<std::size_t>(index)];
}

QColor ToQColor(TColor color, const QPalette& palette, QPalette::ColorGroup group) {
  if (IsSystemColor(color)) {
    return palette.color(group, SystemColorRole(SystemColorIndex(color)));
  }
  const auto rgb = static_cast<std::uint32_t>(color);
  return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>((rgb >> 16) & 0xFF));
}

QString InstalledFamily(std::string_view name) {
  for (const FamilyStandIn& f : kFamilies) {
    if (SameNameIgnoringCase(f.stored, name)) return QString::fromLatin1(f.installed);
  }
  return ToQString(name);
}

namespace {

QFont Converted(const FontSpec& font) {
  QFont q(InstalledFamily(font.name));
  q.setBold((font.style & static_cast<FontStyles>(FontStyle::Bold)) != 0);
  q.setItalic((font.style & static_cast<FontStyles>(FontStyle::Italic)) != 0);
  q.setUnderline((font.style & static_cast<FontStyles>(FontStyle::Underline)) != 0);
  q.setStrikeOut((font.style & static_cast<FontStyles>(FontStyle::StrikeOut)) != 0);
  if (font.height < 0) {
    q.setPixelSize(-font.height);
  } else if (font.height > 0) {
    // The cell grows with the character height in the font's own ratio, so
    // measuring once at the cell height gives the character height to ask for.
    q.setPixelSize(font.height);
    const int cell = QFontMetrics(q).height();
    if (cell > 0) {
      const double character = static_cast<double>(font.height) * font.height / cell;
      q.setPixelSize(std::max(1, static_cast<int>(std::lround(character))));
    }
  }
  return q;
}

}  // namespace

QFont ToQFont(const FontSpec& font) {
  // Every layout and paint converts its font: a copy of an earlier
  // conversion shares the engines Qt found for it, where a new QFont looks
  // them up again. The fonts converted last are kept; they hold Qt's font
  // engines, so they go before the application that made them.
  struct Kept {
    FontSpec key;
    QFont font;
  };
  static constexpr std::size_t kKept = 16;
  static std::vector<Kept> kept;
  static std::size_t next = 0;
  [[maybe_unused]] static const bool clearedAtExit = (qAddPostRoutine([] { kept.clear(); }), true);
  for (const Kept& k : kept) {
    if (k.key == font) return k.font;
  }
  Kept k{font, Converted(font)};
  if (kept.size() < kKept) return kept.emplace_back(std::move(k)).font;
  // Past the limit the oldest goes.
  Kept& slot = kept[next];
  next = (next + 1) % kKept;
  return (slot = std::move(k)).font;
}

FontSpec FromQFont(const QFont& font) {
  FontStyles style = 0;
  if (font.bold()) style |= static_cast<FontStyles>(FontStyle::Bold);
  if (font.italic()) style |= static_cast<FontStyles>(FontStyle::Italic);
  if (font.underline()) style |= static_cast<FontStyles>(FontStyle::Underline);
  if (font.strikeOut()) style |= static_cast<FontStyles>(FontStyle::StrikeOut);
  return {ToUtf8(font.family()), -QFontInfo(font).pixelSize(), style};
}

Key KeyFromQt(int qtKey) {
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
    return static_cast<Key>(qtKey);
  }
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
    return static_cast<Key>(static_cast<int>(Key::F1) + (qtKey - Qt::Key_F1));
  }
  switch (qtKey) {
    case Qt::Key_Backspace:
      return Key::Backspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return Key::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return Key::Enter;
    case Qt::Key_Escape:
      return Key::Escape;
    case Qt::Key_Space:
      return Key::Space;
    case Qt::Key_PageUp:
      return Key::PageUp;
    case Qt::Key_PageDown:
      return Key::PageDown;
    case Qt::Key_End:
      return Key::End;
    case Qt::Key_Home:
      return Key::Home;
    case Qt::Key_Left:
      return Key::Left;
    case Qt::Key_Up:
      return Key::Up;
    case Qt::Key_Right:
      return Key::Right;
    case Qt::Key_Down:
      return Key::Down;
    case Qt::Key_Insert:
      return Key::Insert;
    case Qt::Key_Delete:
      return Key::Delete;
    default:
      return Key::None;
  }
}

Modifiers ModifiersFromQt(Qt::KeyboardModifiers modifiers) {
  Modifiers m = kNoModifier;
  if (modifiers & Qt::ShiftModifier) m |= kShift;
  if (modifiers & Qt::ControlModifier) m |= kCtrl;
  if (modifiers & Qt::AltModifier) m |= kAlt;
  if (modifiers & Qt::KeypadModifier) m |= kKeypad;
  return m;
}

std::optional<TMouseButton> MouseButtonFromQt(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return mbLeft;
    case Qt::RightButton:
      return mbRight;
    case Qt::MiddleButton:
      return mbMiddle;
    default:
      return std::nullopt;
  }
}

namespace {

// QDate's Julian day of the day before 1 January 1, the core's day 0.
constexpr qint64 kJulianDayZero = 1721425;
constexpr double kMsPerDay = 86400000;

}  // namespace

QDate ToQDate(double day) {
  return day >= 1 && day < 3652060 ? QDate::fromJulianDay(static_cast<qint64>(day) + kJulianDayZero)
                                   : QDate();
}

double FromQDate(QDate date) {
  return date.isValid() ? static_cast<double>(date.toJulianDay() - kJulianDayZero) : 0;
}

QTime ToQTime(double time) {
  const long ms = std::lround(time * kMsPerDay);
  return ms >= 0 && ms < static_cast<long>(kMsPerDay)
             ? QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms))
             : QTime();
}

double FromQTime(QTime time) {
  return time.isValid() ? time.msecsSinceStartOfDay() / kMsPerDay : 0;
}

}  // namespace pellix
