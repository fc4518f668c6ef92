// Invoice lines: the model, its delegates, and the amounts that follow each edit.
#include "examples/invoice_lines/InvoiceLinesWindow.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include <pellix/NumberFormat.h>

// Shows invoice lines in a table and keeps their amounts and the total in step with the quantities
// and prices. Edits reach the model through the column delegates, and the model's dataChanged
// signal leads to updateAmounts, which writes the amounts back into the model and sums them for
// the label. The sample lines take the same path, so the signal must be connected before they are
// added.
InvoiceLinesWindow::InvoiceLinesWindow(QWidget* parent)
    : QWidget(parent),
      model_(new QStandardItemModel(0, Columns, this)),
      view_(new QTableView),
      total_(new QLabel) {
  setWindowTitle(tr("Invoice lines"));
  model_->setHorizontalHeaderLabels({tr("Quantity"), tr("Unit price"), tr("Amount"), tr("Date")});
  // At least one of each; a price of 0 is allowed, a negative one is not.
  quantity_.setEditorSetup([](pellix::PellixEdit& e) { e.setMinValue(1); });
  unitPrice_.setEditorSetup([](pellix::PellixEdit& e) { e.setMinAtZero(true); });
  // A date is picked from a calendar as well as typed.
  date_.setEditorSetup([](pellix::PellixEdit& e) { e.setCalendarPopup(true); });
  amount_.setShowZero(true);
  unitPrice_.setShowZero(true);
  // The view does not take ownership of a delegate, so these can be members of the window.
  view_->setItemDelegateForColumn(Quantity, &quantity_);
  view_->setItemDelegateForColumn(UnitPrice, &unitPrice_);
  view_->setItemDelegateForColumn(Amount, &amount_);
  view_->setItemDelegateForColumn(Date, &date_);
  view_->setModel(model_);
  view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  connect(model_, &QStandardItemModel::dataChanged, this,
          [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
            // Writing an amount emits dataChanged again, but for a column past UnitPrice, so this
            // test stops updateAmounts from calling itself without end.
            if (topLeft.column() <= UnitPrice) updateAmounts(topLeft.row(), bottomRight.row());
          });

  addLine(3, 19.99, QDate(2024, 3, 15));
  addLine(1, 249.00, QDate(2024, 3, 18));
  addLine(12, 0.85, QDate(2024, 4, 2));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view_);
  layout->addWidget(total_, 0, Qt::AlignRight);
  resize(560, 240);
}

void InvoiceLinesWindow::addLine(int quantity, double unitPrice, QDate date) {
  auto* amount = new QStandardItem;
  // Worked out from the line, never typed.
  amount->setEditable(false);
  // The row goes in empty because its insertion does not emit dataChanged; the setData calls below
  // do, and so fill in the amount.
  model_->appendRow({new QStandardItem, new QStandardItem, amount, new QStandardItem});
  const int row = model_->rowCount() - 1;
  model_->setData(model_->index(row, Quantity), quantity);
  model_->setData(model_->index(row, UnitPrice), unitPrice);
  model_->setData(model_->index(row, Date), date);
}

void InvoiceLinesWindow::updateAmounts(int first, int last) {
  for (int row = first; row <= last; ++row) {
    // An item not yet filled reads as 0: a new line of 3 at 19.99 first gets the amount 0, then
    // 59.97 once its price is set.
    const double amount = model_->index(row, Quantity).data().toDouble() *
                          model_->index(row, UnitPrice).data().toDouble();
    model_->setData(model_->index(row, Amount), amount);
  }
  pellix::Extended total = 0;
  // The sum runs over the whole model, not just the changed rows.
  for (int row = 0; row < model_->rowCount(); ++row) {
    total += model_->index(row, Amount).data().toDouble();
  }
  total_->setText(
      tr("Total: %1").arg(QString::fromStdString(pellix::FormatCurrency(total, 18, 2))));
}
