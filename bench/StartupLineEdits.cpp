// Twelve QLineEdits in a window, ended at its first paint: the peer of the start-up benchmark.
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include "bench/FirstPaint.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  pellix::bench::FirstPaint done([] { QCoreApplication::exit(0); });
  app.installEventFilter(&done);
  QWidget window;
  window.setFixedSize(612, 339);
  window.setWindowTitle(QStringLiteral("Pellix Control from Varnholt"));
  for (int i = 0; i < 12; ++i) {
    auto* edit = new QLineEdit(QStringLiteral("Pellix Easy!"), &window);
    edit->setGeometry(i < 6 ? 128 : 408, 96 + 32 * (i % 6), 130, 24);
  }
  window.show();
  return QApplication::exec();
}
