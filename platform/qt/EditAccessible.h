// What assistive technology reads of a widget whose window takes text, and the events it is sent.
#pragma once

#include <QAccessibleWidget>
#include <QString>
#include <functional>

#include "platform/seam/EditableText.h"

namespace pellix {

// A line of editable text: its value is what the user sees without the
// blanks of empty masked positions, its name the widget's accessible name,
// else its buddy label's, else the caption of the core's label beside it.
// Offsets are Qt's (UTF-16); the window counts characters.
class EditAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  // `text` finds the window's text, null once the window is gone.
  EditAccessible(QWidget* widget, std::function<EditableText*()> text);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessible::State state() const override;
  QString text(QAccessible::Text t) const override;

  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

 private:
  QString Shown() const;

  std::function<EditableText*()> text_;
};

// Tells assistive technology, when it listens, what changed in a window's
// text since the last call: the text and value, the caret, the selection.
class EditAccessibleEvents {
 public:
  void Update(QWidget* widget, const EditableText& text);

 private:
  QString text_;
  int caret_ = 0;
  int selectionStart_ = 0;
  int selectionEnd_ = 0;
};

// The interfaces of the port's edit windows, for Qt's accessibility.
void InstallEditAccessibility();

}  // namespace pellix
