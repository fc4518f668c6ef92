// The invoice lines example's program: the table, under the desktop's locale settings.
#include <QApplication>

#include "examples/invoice_lines/InvoiceLinesWindow.h"
#include <pellix/LocaleLoading.h>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Amounts and dates as the user's locale has them.
  pellix::LoadLocaleSettings();
  InvoiceLinesWindow window;
  window.show();
  return QApplication::exec();
}
