// PellixDelegate: a column of a Qt item view shown and edited as a Pellix field.
#pragma once

#include <QStyledItemDelegate>
#include <functional>

#include <pellix/PellixEdit.h>

namespace pellix {

// Shows each item of its column as a PellixEdit of its format shows it (the
// field's rendering of numbers with its decimals and the locale's currency,
// dark red for a negative value, dates and times in the layout of the
// format's mask) and edits it in one. Both follow the view's locale(), as
// a PellixEdit in the view would: a table of euro amounts under German
// conventions shows and edits "1.234,50 €". The editor commits on Return, Tab,
// Backtab and when it loses the focus; Escape leaves the model as it was.
// A number keeps the integer type of the model's item where it can, a date
// the time of a QDateTime item.
//
//   auto* price = new pellix::PellixDelegate(pellix::PellixEdit::Dollar, view);
//   price->setEditorSetup([](pellix::PellixEdit& e) { e.setMinAtZero(true); });
//   view->setItemDelegateForColumn(2, price);
class PellixDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit PellixDelegate(PellixEdit::Format format, QObject* parent = nullptr);

  // What both the display and the editors follow.
  PellixEdit::Format format() const { return format_; }
  void setFormat(PellixEdit::Format format) { format_ = format; }
  int decimals() const { return decimals_; }
  void setDecimals(int decimals) { decimals_ = decimals; }
  int digits() const { return digits_; }
  void setDigits(int digits) { digits_ = digits; }
  bool roundValue() const { return roundValue_; }
  void setRoundValue(bool round) { roundValue_ = round; }
  bool showZero() const { return showZero_; }
  void setShowZero(bool show) { showZero_ = show; }
  // The currency of a Currency column by its ISO 4217 code, as a
  // PellixEdit's currency; empty for the locale's own.
  QString currency() const { return currency_; }
  void setCurrency(const QString& isoCode) { currency_ = isoCode.trimmed().toUpper(); }
  // Sets each new editor up further, after the properties above: its
  // limits, its epoch, what else the column needs.
  void setEditorSetup(std::function<void(PellixEdit&)> setup) { setup_ = std::move(setup); }

  // The text the field would show for `value` in `locale` (the view's), as
  // a PellixEdit whose locale() is `locale` shows it.
  QString displayText(const QVariant& value, const QLocale& locale) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  // Writes what the user typed, read back first; an impossible date or time
  // is not written over the model's.
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;

 protected:
  // Numbers right-aligned, negative ones in a dark red that reads on the
  // view's background.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
  // Return, Tab and Backtab leave an editor whose text cannot be taken
  // open, with a beep; Return commits at once, so the field's own Enter
  // never moves the focus out of the view's editor.
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  PellixEdit::Format format_;
  int decimals_ = 2;
  int digits_ = 8;
  bool roundValue_ = false;
  bool showZero_ = false;
  QString currency_;
  std::function<void(PellixEdit&)> setup_;
};

}  // namespace pellix
