// The desktop's clipboard, and on X11 its primary selection, as the core reaches them.
#include "platform/qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/qt/QtConvert.h"

namespace pellix {
namespace {

bool readingSelection = false;

}  // namespace

std::string QtClipboard::Text() const {
  return ToUtf8(QGuiApplication::clipboard()->text(readingSelection ? QClipboard::Selection
                                                                    : QClipboard::Clipboard));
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
