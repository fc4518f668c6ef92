// Runs field sessions through the Qt port, offscreen, on pseudo-random bytes: pellix_qt_soak
// [events [seconds [seed [session file]]]].
#include <QtGlobal>

#include "QtFieldSession.h"
#include "SoakLoop.h"
#include "platform/qt/QtApplication.h"

// A session that failed replays with fuzz_replay_QtEvents.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  pellix::QtApplication app(qtArgc, argv);
  return pellix::RunSoak("qt soak", argc, argv, [&app](pellix::FuzzInput& in, std::size_t max) {
    return pellix::RunQtFieldSession(app, in, max);
  });
}
