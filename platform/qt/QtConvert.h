// Conversions between the core's types and Qt's, all in one place.
#pragma once

#include <QColor>
#include <QDate>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QTime>
#include <Qt>
#include <optional>
#include <string>
#include <string_view>

#include "platform/controls/Control.h"
#include "platform/seam/Colors.h"
#include "platform/seam/Keys.h"
#include "platform/seam/Rect.h"
#include "platform/seam/TextMetrics.h"

namespace pellix {

QString ToQString(std::string_view utf8);
std::string ToUtf8(const QString& text);

QRect ToQRect(const Rect& r);
Rect FromQRect(const QRect& r);

// The palette role a system colour index stands for; the window background
// is Base, its text Text, the frame WindowText, a button's face Button.
QPalette::ColorRole SystemColorRole(int index);
// RGB colours as they are; system colours from `group` of `palette`: the
// active one, so a control's own state never tints them, unless a widget
// paints in its state's colours as Qt's own do.
QColor ToQColor(TColor color, const QPalette& palette,
                QPalette::ColorGroup group = QPalette::Active);

// The installed family that stands in for a font the stored forms name:
// metric-compatible where one is installed, the name itself otherwise.
QString InstalledFamily(std::string_view name);
// A negative height is the character height in pixels, a positive one the
// cell height, of which the font's internal leading is taken off.
QFont ToQFont(const FontSpec& font);
// The character height in pixels (as a negative height), family and style.
FontSpec FromQFont(const QFont& font);

// The core's key for a Qt key code: letters and digits by their ASCII code,
// function keys from F1 on, and Key::None for keys the core has no name
// for, such as "é" or "€", which bring only their text.
Key KeyFromQt(int qtKey);
Modifiers ModifiersFromQt(Qt::KeyboardModifiers modifiers);
// Buttons beyond the three the core knows give nothing.
std::optional<TMouseButton> MouseButtonFromQt(Qt::MouseButton button);

// A day number (day 1 is 1 January 1, its fraction ignored) as a QDate,
// null below day 1; a null date is day 0.
QDate ToQDate(double day);
double FromQDate(QDate date);
// The elapsed part of a day, at least 0 and below 1, as a QTime to the
// millisecond; a null time is 0.
QTime ToQTime(double time);
double FromQTime(QTime time);

}  // namespace pellix
