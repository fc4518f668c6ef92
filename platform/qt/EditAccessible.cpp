// What assistive technology reads of a widget whose window takes text, and the events it is sent.
#include "platform/qt/EditAccessible.h"

#include <QAccessibleEvent>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "platform/qt/EventTranslator.h"
#include "platform/qt/QtConvert.h"

namespace pellix {
namespace {

// The UTF-16 offset of character `index` of `text`, at most its length.
int OffsetOf(const QString& text, std::size_t index) {
  // Walks from the start, as characters differ in width. With the text A, a surrogate pair, B,
  // index 2 gives 1 + 2 = 3, and index 9 stops at the length, 4.
  int offset = 0;
  for (std::size_t i = 0; i < index && offset < text.size(); ++i) {
    // A high surrogate in the last place counts as one, so the offset cannot step past the end.
    offset += text.at(offset).isHighSurrogate() && offset + 1 < text.size() ? 2 : 1;
  }
  return offset;
}

// The character at UTF-16 `offset` of `text`, clamped to it.
std::size_t IndexOf(const QString& text, int offset) {
  // The reverse of OffsetOf. In the text A, a surrogate pair, B, offset 3 gives index 2; offset 2,
  // inside the pair, also gives 2, as the pair is counted whole.
  std::size_t index = 0;
  const int end = std::clamp(offset, 0, static_cast<int>(text.size()));
  for (int i = 0; i < end; ++index) {
    i += text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
  }
  return index;
}

// Every widget whose translator has a text, a form's field or a PellixEdit.
QAccessibleInterface* EditFactory(const QString&, QObject* object) {
  // Null tells Qt that this factory does not serve the object, and Qt goes on to others.
  if (!object || !object->isWidgetType()) return nullptr;
  const EventTranslator* translator = EventTranslator::Of(object);
  if (!translator || !translator->Text()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  // The text is looked up anew at each use instead of being kept, because a detached translator no
  // longer has one. Of uses the widget's address only as a key.
  return new EditAccessible(widget, [widget]() -> EditableText* {
    const EventTranslator* t = EventTranslator::Of(widget);
    return t ? t->Text() : nullptr;
  });
}

}  // namespace

EditAccessible::EditAccessible(QWidget* widget, std::function<EditableText*()> text)
    : QAccessibleWidget(widget, QAccessible::EditableText), text_(std::move(text)) {}

void* EditAccessible::interface_cast(QAccessible::InterfaceType type) {
  // The cast to the base class matters: with two base classes their addresses differ, and a void
  // pointer can no longer be adjusted by the receiver.
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QAccessible::State EditAccessible::state() const {
  QAccessible::State s = QAccessibleWidget::state();
  // The core moves the focus of its windows itself, yet each can take it.
  s.focusable = true;
  s.focused = widget()->hasFocus();
  s.selectableText = true;
  const EditableText* text = text_();
  // A window that is gone reads as read-only, so editable is false then too.
  s.readOnly = !text || text->TextReadOnly();
  s.editable = !s.readOnly;
  return s;
}

QString EditAccessible::text(QAccessible::Text t) const {
  const EditableText* text = text_();
  // The value comes from ReadableText, while offsets count in ShownText. The two can differ, so an
  // offset must not be applied to the value.
  if (t == QAccessible::Value) return text ? ToQString(text->ReadableText()) : QString();
  QString s = QAccessibleWidget::text(t);
  // The core's label is only a fallback, used when Qt finds no name of its own.
  if (t == QAccessible::Name && s.isEmpty() && text) s = ToQString(text->LabelText());
  return s;
}

// The text that offsets refer to; methods that convert an offset must use this one so that their
// numbers agree.
QString EditAccessible::Shown() const {
  const EditableText* text = text_();
  return text ? ToQString(text->ShownText()) : QString();
}

void EditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  const EditableText* text = text_();
  // There is at most one selection, number 0. Any other number, or an empty selection, leaves both
  // offsets at 0.
  if (selectionIndex != 0 || !text || text->SelectionLength() == 0) return;
  const QString shown = Shown();
  *startOffset = OffsetOf(shown, text->SelectionStart());
  *endOffset = OffsetOf(shown, text->SelectionStart() + text->SelectionLength());
}

int EditAccessible::selectionCount() const {
  const EditableText* text = text_();
  return text && text->SelectionLength() > 0 ? 1 : 0;
}

void EditAccessible::addSelection(int startOffset, int endOffset) {
  // With room for one selection only, adding one replaces the current one.
  setSelection(0, startOffset, endOffset);
}

void EditAccessible::removeSelection(int selectionIndex) {
  // Selecting an empty range at the caret clears the selection and leaves the caret where it was.
  if (selectionIndex == 0) setCursorPosition(cursorPosition());
}

void EditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  EditableText* text = text_();
  if (selectionIndex != 0 || !text) return;
  const QString shown = Shown();
  // IndexOf clamps, so offsets beyond the text select up to its end.
  text->SelectRange(IndexOf(shown, startOffset), IndexOf(shown, endOffset));
}

int EditAccessible::cursorPosition() const {
  const EditableText* text = text_();
  return text ? OffsetOf(Shown(), text->CaretIndex()) : 0;
}

void EditAccessible::setCursorPosition(int position) {
  EditableText* text = text_();
  if (!text) return;
  const std::size_t index = IndexOf(Shown(), position);
  // A range whose ends are equal moves the caret without selecting.
  text->SelectRange(index, index);
}

QString EditAccessible::text(int startOffset, int endOffset) const {
  const QString shown = Shown();
  const int start = std::clamp(startOffset, 0, static_cast<int>(shown.size()));
  // A negative end means the end of the text. Clamping to start keeps the length from going
  // negative: of five units, 3 to 1 gives nothing and 2 to -1 gives the last three.
  const int end = endOffset < 0 ? static_cast<int>(shown.size())
                                : std::clamp(endOffset, start, static_cast<int>(shown.size()));
  return shown.mid(start, end - start);
}

// Counts UTF-16 units, not characters, to match the offsets.
int EditAccessible::characterCount() const { return static_cast<int>(Shown().size()); }

QRect EditAccessible::characterRect(int) const { return {}; }

int EditAccessible::offsetAtPoint(const QPoint&) const { return -1; }

void EditAccessible::scrollToSubstring(int, int) {}

QString EditAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = std::max(offset, characterCount());
  return {};
}

void EditAccessibleEvents::Update(QWidget* widget, const EditableText& text) {
  // The remembered state is left alone while nobody listens, so the first call afterwards reports
  // the difference from what was last announced.
  if (!QAccessible::isActive()) return;
  const QString shown = ToQString(text.ShownText());
  if (shown != text_) {
    // Reported as one replacement from offset 0, old text for new, without working out which part
    // changed.
    QAccessibleTextUpdateEvent update(widget, 0, text_, shown);
    QAccessible::updateAccessibility(&update);
    QAccessibleValueChangeEvent value(widget, ToQString(text.ReadableText()));
    QAccessible::updateAccessibility(&value);
    text_ = shown;
  }
  // Measured in the new text. An edit before the caret can change its offset even if its character
  // index stays the same.
  const int caret = OffsetOf(shown, text.CaretIndex());
  const int start = OffsetOf(shown, text.SelectionStart());
  const int end = OffsetOf(shown, text.SelectionStart() + text.SelectionLength());
  // Compared apart from the caret, so a call may announce either one, both or neither.
  if (start != selectionStart_ || end != selectionEnd_) {
    QAccessibleTextSelectionEvent selection(widget, start, end);
    QAccessible::updateAccessibility(&selection);
    selectionStart_ = start;
    selectionEnd_ = end;
  }
  if (caret != caret_) {
    QAccessibleTextCursorEvent cursor(widget, caret);
    QAccessible::updateAccessibility(&cursor);
    caret_ = caret;
  }
}

void InstallEditAccessibility() {
  // Runs once however often this is called, which matters as the constructor of each translator
  // calls it and a second install would be needless.
  static const bool installed = [] {
    QAccessible::installFactory(EditFactory);
    return true;
  }();
  static_cast<void>(installed);
}

}  // namespace pellix
