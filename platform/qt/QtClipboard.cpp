// The desktop's clipboard, and on X11 its primary selection, as the core reaches them.
#include "platform/qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>
#include <algorithm>

#include "platform/edit/TypableText.h"
#include "platform/qt/QtConvert.h"

namespace pellix {
namespace {

bool readingSelection = false;

QString ClipboardText() {
  return QGuiApplication::clipboard()->text(readingSelection ? QClipboard::Selection
                                                             : QClipboard::Clipboard);
}

}  // namespace

std::string QtClipboard::Text() const { return ToUtf8(ClipboardText()); }

std::string QtClipboard::LeadingText(std::size_t maxChars) const {
  // A character takes one or two UTF-16 units, so twice as many units hold
  // at least that many whole characters: a pair cut at the end is past them.
  const QString text = ClipboardText();
  const auto chars = static_cast<qsizetype>(
      std::min<std::size_t>(maxChars, static_cast<std::size_t>(text.size())));
  const QString head = text.left(2 * chars);
  // What follows a first line that ends among them tells whether a paste
  // left something out: such a text is given whole.
  const bool lineEnds = std::ranges::any_of(head, [](QChar c) { return IsLineBreak(c.unicode()); });
  return ToUtf8(lineEnds ? text : head);
}

void QtClipboard::SetText(const std::string& text) {
  QGuiApplication::clipboard()->setText(ToQString(text), QClipboard::Clipboard);
}

void QtClipboard::SetSelectionText(const std::string& text) {
  if (readingSelection) return;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard->supportsSelection()) clipboard->setText(ToQString(text), QClipboard::Selection);
}

QtClipboard::ReadingSelection::ReadingSelection() : outer_(readingSelection) {
  readingSelection = true;
}

QtClipboard::ReadingSelection::~ReadingSelection() { readingSelection = outer_; }

}  // namespace pellix
