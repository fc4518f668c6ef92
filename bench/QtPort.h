// The Qt port's services, as QtApplication makes them, over the QApplication
// a benchmark's main has made: fields built on them have windows and paint.
#pragma once

#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtTextMetrics.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/runtime/LocaleSettings.h"
#include "platform/seam/Services.h"

namespace pellix::bench {

struct QtPort {
  ScopedLocale us{UsLocale()};
  QtTextMetrics metrics;
  QtClipboard clipboard;
  QtWindowSystem windows;
  Services services{metrics, clipboard, &windows};
};

}  // namespace pellix::bench
