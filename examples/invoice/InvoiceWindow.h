// An invoice window: six Pellix fields in a QFormLayout and a total that follows them.
#pragma once

#include <QLabel>
#include <QWidget>

#include <pellix/PellixEdit.h>

// What a Qt program's own window looks like with Pellix fields in it: each
// field is a PellixEdit with a format, labelled through the form layout,
// and the total is worked out from the fields' values whenever one changes.
class InvoiceWindow : public QWidget {
 public:
  explicit InvoiceWindow(QWidget* parent = nullptr);

  pellix::PellixEdit* customer() const { return customer_; }
  pellix::PellixEdit* date() const { return date_; }
  pellix::PellixEdit* quantity() const { return quantity_; }
  pellix::PellixEdit* unitPrice() const { return unitPrice_; }
  pellix::PellixEdit* taxRate() const { return taxRate_; }
  pellix::PellixEdit* phone() const { return phone_; }
  QLabel* total() const { return total_; }

 private:
  void updateTotal();

  pellix::PellixEdit* customer_;
  pellix::PellixEdit* date_;
  pellix::PellixEdit* quantity_;
  pellix::PellixEdit* unitPrice_;
  pellix::PellixEdit* taxRate_;
  pellix::PellixEdit* phone_;
  QLabel* total_;
};
