// A program outside the tree that uses Pellix as an application would: a field in a Qt form, and
// the core alone.
#include <QApplication>
#include <QFormLayout>
#include <QWidget>
#include <cstdio>

#include <pellix/LocaleSettings.h>
#include <pellix/NumberReading.h>
#include <pellix/PellixEdit.h>

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  pellix::ScopedLocale us(pellix::UsLocale());

  QWidget window;
  auto* form = new QFormLayout(&window);
  auto* price = new pellix::PellixEdit;
  price->setFormat(pellix::PellixEdit::Dollar);
  price->setValue(150400);
  form->addRow(QStringLiteral("&Price"), price);
  window.show();
  QApplication::processEvents();

  // The window gave the field the focus, so it shows the plain number.
  const QString shown = price->text();
  const pellix::Extended read = pellix::TextToNumber("1234.5");
  if (shown != QStringLiteral("150400.00") || price->asLongint() != 150400 || read != 1234.5L) {
    std::fprintf(stderr, "unexpected: %s, %Lg\n", qPrintable(shown), read);
    return 1;
  }
  std::printf("consumer ok: %s\n", qPrintable(shown));
  return 0;
}
