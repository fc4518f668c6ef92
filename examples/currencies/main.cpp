// The currencies example's program: the price list, whatever the desktop's locale.
#include <QApplication>

#include "examples/currencies/CurrenciesWindow.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  CurrenciesWindow window;
  window.show();
  return QApplication::exec();
}
