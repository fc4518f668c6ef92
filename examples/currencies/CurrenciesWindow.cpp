// A price list: one window with amounts in US dollars, euros and yen, each in its own conventions.
#include "examples/currencies/CurrenciesWindow.h"

#include <QFormLayout>
#include <QLocale>

namespace {

// A currency field in `locale`'s conventions showing the currency of ISO
// 4217 code `isoCode`.
pellix::PellixEdit* Price(const QLocale& locale, const QString& isoCode) {
  auto* field = new pellix::PellixEdit;
  field->setFormat(pellix::PellixEdit::Currency);
  field->setLocale(locale);
  field->setCurrency(isoCode);
  field->setEnterMovesFocus(true);
  field->setValue(1234.5);
  return field;
}

}  // namespace

CurrenciesWindow::CurrenciesWindow(QWidget* parent)
    : QWidget(parent),
      dollars_(Price(QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("USD"))),
      euros_(Price(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("EUR"))),
      yen_(Price(QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("JPY"))) {
  setWindowTitle(tr("Prices"));
  auto* form = new QFormLayout(this);
  form->addRow(tr("US &dollars"), dollars_);
  form->addRow(tr("&Euros"), euros_);
  form->addRow(tr("&Yen"), yen_);
}
