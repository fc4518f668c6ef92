// The invoice example's program: the window, under the desktop's locale settings.
#include <QApplication>

#include "examples/invoice/InvoiceWindow.h"
#include <pellix/LocaleLoading.h>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Dates, separators and the currency as the user's locale has them.
  pellix::LoadLocaleSettings();
  InvoiceWindow window;
  window.show();
  return QApplication::exec();
}
