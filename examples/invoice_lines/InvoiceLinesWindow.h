// Invoice lines: a QTableView whose quantity, unit price, amount and date columns are Pellix
// fields.
#pragma once

#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QWidget>

#include <pellix/PellixDelegate.h>

// What a Qt program's table of amounts and dates looks like with Pellix: a
// PellixDelegate per column shows each item as the field would and edits it
// in a PellixEdit; the amount of each line and the total follow the model
// as each edit is committed.
class InvoiceLinesWindow : public QWidget {
 public:
  enum Column { Quantity, UnitPrice, Amount, Date, Columns };

  explicit InvoiceLinesWindow(QWidget* parent = nullptr);

  QTableView* view() const { return view_; }
  QStandardItemModel* model() const { return model_; }
  QLabel* total() const { return total_; }

 private:
  void addLine(int quantity, double unitPrice, QDate date);
  // The amounts of the lines from `first` to `last`, then the total.
  void updateAmounts(int first, int last);

  QStandardItemModel* model_;
  QTableView* view_;
  QLabel* total_;
  pellix::PellixDelegate quantity_{pellix::PellixEdit::Integer};
  pellix::PellixDelegate unitPrice_{pellix::PellixEdit::Dollar};
  pellix::PellixDelegate amount_{pellix::PellixEdit::Dollar};
  pellix::PellixDelegate date_{pellix::PellixEdit::FullDate};
};
