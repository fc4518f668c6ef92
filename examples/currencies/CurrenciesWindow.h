// A price list: one window with amounts in US dollars, euros and yen, each in its own conventions.
#pragma once

#include <QWidget>

#include <pellix/PellixEdit.h>

// Fields of different currencies side by side: each PellixEdit shows and
// reads back the currency and the conventions of its own locale(), set on
// it as on any Qt widget, whatever the program's or the desktop's locale.
// The dollar field follows American conventions, the euro field German
// ones, and the yen field American ones with the yen's CLDR symbol and no
// decimals.
class CurrenciesWindow : public QWidget {
 public:
  explicit CurrenciesWindow(QWidget* parent = nullptr);

  pellix::PellixEdit* dollars() const { return dollars_; }
  pellix::PellixEdit* euros() const { return euros_; }
  pellix::PellixEdit* yen() const { return yen_; }

 private:
  pellix::PellixEdit* dollars_;
  pellix::PellixEdit* euros_;
  pellix::PellixEdit* yen_;
};
