// The Qt port's services, as QtApplication makes them, over the QApplication
// a benchmark's main has made: fields built on them have windows and paint.
// And what every benchmark of a change ends with on both sides: the paint.
#pragma once

#include <QImage>
#include <QLineEdit>
#include <QWidget>
#include <string>

#include "platform/controls/Font.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtTextMetrics.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/seam/Services.h"
#include <pellix/LocaleSettings.h>

namespace pellix::bench {

struct QtPort {
  ScopedLocale us{UsLocale()};
  QtTextMetrics metrics;
  QtClipboard clipboard;
  QtWindowSystem windows;
  Services services{metrics, clipboard, &windows};
};

// The paint a change asks for, run at once: the widget rendered into an
// image of its size, which is what its update would draw. Without it a side
// that lays its text out when it paints would skip work the other side
// does when the text changes.
class Paint {
 public:
  explicit Paint(QWidget& widget)
      : widget_(widget), image_(widget.size(), QImage::Format_ARGB32_Premultiplied) {}
  void operator()() { widget_.render(&image_); }

 private:
  QWidget& widget_;
  QImage image_;
};

// A line edit set up to show what a field shows: its font, its alignment,
// the 255 characters it keeps; with the style's frame or without it.
inline void LikeField(QLineEdit& edit, const TFont& font, bool rightAligned, bool framed) {
  edit.setFont(ToQFont(font.Spec()));
  edit.setAlignment(rightAligned ? Qt::AlignRight | Qt::AlignVCenter
                                 : Qt::AlignLeft | Qt::AlignVCenter);
  edit.setMaxLength(255);
  edit.setFrame(framed);
}

// A text no earlier iteration showed, so that neither side's shaping cache
// answers for it: 1000 plus quarters, "1,000.25", "1,000.50" ... "9,999.75".
inline double NewValue(unsigned iteration) { return 1000.0 + iteration * 0.25; }

}  // namespace pellix::bench
