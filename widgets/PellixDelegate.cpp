// PellixDelegate: the field's rendering in a view's items, and a PellixEdit as their editor.
#include "pellix/PellixDelegate.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QStyle>
#include <QTimeZone>
#include <cmath>

#include "field/DateTimeText.h"
#include "field/DisplayText.h"
#include "platform/qt/QtConvert.h"
#include "widgets/LocaleFollowing.h"
#include "widgets/NegativeColor.h"

namespace pellix {
namespace {

// The two enums are converted by number, here and in displayText(), so their enumerators must keep
// equal values.
bool IsNumeric(PellixEdit::Format f) { return IsNumericFormat(static_cast<TFormat>(f)); }

// `edited` in the type the model held, where that type holds it exactly.
QVariant AsTheModelHolds(const QVariant& edited, const QVariant& held) {
  // For a model that holds an int, an edited 7.0 goes back as the int 7, while 7.5 stays a double.
  // The bound of 9.0e15 lies just under 2^53, up to which a double holds each whole number
  // exactly.
  const QMetaType type = held.metaType();
  if (edited.typeId() == QMetaType::Double && held.isValid() && type.id() != QMetaType::Double &&
      held.canConvert(QMetaType::fromType<double>())) {
    const double d = edited.toDouble();
    const bool integer = type.id() == QMetaType::Int || type.id() == QMetaType::LongLong ||
                         type.id() == QMetaType::UInt || type.id() == QMetaType::ULongLong;
    // Converted in a copy, since convert() changes its variant in place and the edited value is
    // still needed if it fails.
    QVariant converted = edited;
    if (integer && std::trunc(d) == d && std::abs(d) < 9.0e15 && converted.convert(type)) {
      return converted;
    }
  }
  if (edited.typeId() == QMetaType::QDate && type.id() == QMetaType::QDateTime &&
      edited.toDate().isValid()) {
    // The editor gives only a date, so time of day and zone come from the held value: 14:30 on the
    // 15th, edited to the 16th, becomes 14:30 on the 16th.
    const QDateTime was = held.toDateTime();
    return QDateTime(edited.toDate(), was.time(), was.timeZone());
  }
  return edited;
}

}  // namespace

PellixDelegate::PellixDelegate(PellixEdit::Format format, QObject* parent)
    : QStyledItemDelegate(parent), format_(format) {}

QString PellixDelegate::displayText(const QVariant& value, const QLocale& locale) const {
  const auto format = static_cast<TFormat>(format_);
  const SharedLocale settings = FollowLocale(locale, currency_).settings;
  if (IsNumeric(format_)) {
    // Data that does not convert to a number gives 0 here, so an empty cell is blank when zeros
    // are not shown.
    const double v = value.toDouble();
    if (v == 0 && !showZero_) return {};
    const RenderOptions options{.decimals = static_cast<std::int16_t>(decimals_),
                                .digits = static_cast<std::int16_t>(digits_),
                                .round = roundValue_};
    return ToQString(RenderValue(format, v, options, settings.Settings()));
  }
  if (format_ == PellixEdit::Date || format_ == PellixEdit::FullDate) {
    const QDate date = value.toDate();
    if (!date.isValid()) return {};
    return ToQString(DateText(format, FromQDate(date), settings));
  }
  if (format_ == PellixEdit::Time || format_ == PellixEdit::MilitaryTime) {
    const QTime time = value.toTime();
    if (!time.isValid()) return {};
    return ToQString(TimeText(format, FromQTime(time), settings));
  }
  return value.toString();
}

void PellixDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  // The base call comes first because it fills in alignment and colours from the model, which
  // would otherwise overwrite those set below. The sign is read from the edit role, not from the
  // formatted text.
  QStyledItemDelegate::initStyleOption(option, index);
  if (!IsNumeric(format_)) return;
  option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
  if (index.data(Qt::EditRole).toDouble() < 0) {
    const QColor red = ReadableNegative(ToQColor(kNegativeColor, option->palette),
                                        option->palette.color(QPalette::Base));
    option->palette.setColor(QPalette::Text, red);
  }
}

QWidget* PellixDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex&) const {
  auto* editor = new PellixEdit(parent);
  // Framed only where the style frames a view's own editors.
  editor->setFrame(
      editor->style()->styleHint(QStyle::SH_ItemView_DrawDelegateFrame, nullptr, editor) != 0);
  // The format is set before the other properties, as setting it may change some of them. The
  // setup_ callback runs last, so its settings win over the delegate's.
  editor->setFormat(format_);
  editor->setDecimals(decimals_);
  editor->setDigits(digits_);
  editor->setRoundValue(roundValue_);
  editor->setShowZero(showZero_);
  // Its locale is the view's, as a child's is.
  editor->setCurrency(currency_);
  if (setup_) setup_(*editor);
  return editor;
}

void PellixDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
  auto* edit = qobject_cast<PellixEdit*>(editor);
  if (!edit) {
    QStyledItemDelegate::setModelData(editor, model, index);
    return;
  }
  // Reads typed text into the value before it is judged and fetched. Input that is still not
  // acceptable leaves the model's data as it was.
  edit->interpretText();
  if (!edit->hasAcceptableInput()) return;
  model->setData(index, AsTheModelHolds(edit->content(), index.data(Qt::EditRole)), Qt::EditRole);
}

// Checks the input before Enter, Tab or Backtab may end the editing. Returning true on bad input
// swallows the key, so the editor stays open with its text; other keys go to the base class
// unchecked.
bool PellixDelegate::eventFilter(QObject* object, QEvent* event) {
  auto* edit = qobject_cast<PellixEdit*>(object);
  if (!edit || event->type() != QEvent::KeyPress) {
    return QStyledItemDelegate::eventFilter(object, event);
  }
  const int key = static_cast<QKeyEvent*>(event)->key();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (!enter && key != Qt::Key_Tab && key != Qt::Key_Backtab) {
    return QStyledItemDelegate::eventFilter(object, event);
  }
  edit->interpretText();
  if (!edit->hasAcceptableInput()) {
    QApplication::beep();
    return true;
  }
  // Tab and Backtab are left to the base class, which commits, closes and asks the view to edit
  // the next or previous item.
  if (!enter) return QStyledItemDelegate::eventFilter(object, event);
  // Commit before close, since the view answers commitData by calling setModelData() with this
  // editor. Returning true then keeps Enter from the PellixEdit, whose own key handling would
  // finish the editing a second time.
  emit commitData(edit);
  emit closeEditor(edit, QAbstractItemDelegate::SubmitModelCache);
  return true;
}

}  // namespace pellix
