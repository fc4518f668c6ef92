// The desktop's clipboard, and on X11 its primary selection, as the core reaches them.
#pragma once

#include <cstddef>
#include <string>

#include "platform/seam/Clipboard.h"

namespace pellix {

// Needs a QGuiApplication for as long as it is used.
class QtClipboard final : public Clipboard {
 public:
  std::string Text() const override;
  std::string LeadingText(std::size_t maxChars) const override;
  void SetText(const std::string& text) override;
  // Offers `text` as the primary selection where the desktop has one (X11),
  // for a middle-click paste elsewhere; does nothing where it has none.
  static void SetSelectionText(const std::string& text);

  // While one lives, every QtClipboard reads the primary selection instead,
  // and no selection is offered: a middle-click places the caret and pastes
  // the selection through the edit's own paste, and what the click selects
  // (a masked edit's one-character cursor) must not replace it.
  class ReadingSelection {
   public:
    ReadingSelection();
    ~ReadingSelection();
    ReadingSelection(const ReadingSelection&) = delete;
    ReadingSelection& operator=(const ReadingSelection&) = delete;

   private:
    bool outer_;
  };
};

}  // namespace pellix
