// An invoice window: six Pellix fields in a QFormLayout and a total that follows them.
#include "examples/invoice/InvoiceWindow.h"

#include <QFormLayout>

#include <pellix/NumberFormat.h>

namespace {

pellix::PellixEdit* Field(pellix::PellixEdit::Format format) {
  auto* field = new pellix::PellixEdit;
  field->setFormat(format);
  // A data-entry window: Enter goes on to the next field.
  field->setEnterMovesFocus(true);
  return field;
}

}  // namespace

InvoiceWindow::InvoiceWindow(QWidget* parent)
    : QWidget(parent),
      customer_(Field(pellix::PellixEdit::Text)),
      date_(Field(pellix::PellixEdit::Date)),
      quantity_(Field(pellix::PellixEdit::Integer)),
      unitPrice_(Field(pellix::PellixEdit::Currency)),
      taxRate_(Field(pellix::PellixEdit::Percent)),
      phone_(Field(pellix::PellixEdit::Phone)),
      total_(new QLabel) {
  setWindowTitle(tr("Invoice"));
  customer_->setMaxLength(40);
  quantity_->setMinValue(1);
  quantity_->setValue(1);
  taxRate_->setShowZero(true);

  // The "&" in each label gives Alt+letter, which focuses the field.
  auto* form = new QFormLayout(this);
  form->addRow(tr("&Customer"), customer_);
  form->addRow(tr("Invoice &date"), date_);
  form->addRow(tr("&Quantity"), quantity_);
  form->addRow(tr("Unit &price"), unitPrice_);
  form->addRow(tr("Tax &rate"), taxRate_);
  form->addRow(tr("P&hone"), phone_);
  form->addRow(tr("Total"), total_);

  // A value changes when the user leaves a field (or presses Enter).
  for (pellix::PellixEdit* field : {quantity_, unitPrice_, taxRate_}) {
    connect(field, &pellix::PellixEdit::valueChanged, this, &InvoiceWindow::updateTotal);
  }
  updateTotal();
}

void InvoiceWindow::updateTotal() {
  // The exact values, so that the total is rounded once, at the end.
  const pellix::Extended total =
      quantity_->exactValue() * unitPrice_->exactValue() * (1 + taxRate_->exactValue());
  total_->setText(QString::fromStdString(pellix::FormatCurrency(total, 18, 2)));
}
