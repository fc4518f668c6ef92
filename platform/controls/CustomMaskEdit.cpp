// The masked edit: an edit control whose text follows a compiled edit mask.
#include "platform/controls/CustomMaskEdit.h"

#include <utility>

#include "platform/runtime/Utf8.h"

namespace pellix {

TCustomMaskEdit::TCustomMaskEdit(TComponent* owner) : TCustomEdit(owner) {
  // The model keeps a pointer to mask_, so SetEditMask can replace the mask in place without
  // registering it again.
  EditModel().SetMask(&mask_);
}

void TCustomMaskEdit::SetEditMask(const std::string& mask, const LocaleSettings& settings) {
  pellix::EditMask next(mask, settings);
  if (mask == mask_.Source() && next.Positions() == mask_.Positions() &&
      next.DigitZero() == mask_.DigitZero())
    return;
  const std::string relaid = pellix::EditMask::Relay(mask_, Text(), next);
  mask_ = std::move(next);
  SetMaxLength(static_cast<int>(mask_.Size()));
  SetText(relaid);
}

std::string TCustomMaskEdit::FitText(std::string_view text) const { return mask_.Fit(text); }

void TCustomMaskEdit::Change(TChangeOrigin origin) {
  // Saved before the base fires OnChange; the user's edits leave the saved text alone, so Escape
  // can still undo them.
  if (origin == TChangeOrigin::coSetText) savedText_ = EditModel().Chars();
  TCustomEdit::Change(origin);
}

std::string TCustomMaskEdit::ListenerText() const {
  const std::string shown = EditModel().DisplayText();
  if (!IsMasked()) return shown;
  const std::u32string text = ToUtf32(shown);
  std::u32string kept;
  bool filled = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool literal = i >= mask_.Size() || mask_.IsLiteral(i);
    // A literal stays even if it equals the blank character. With blank "_" and literal "/",
    // "1_/__" yields "1/", while "__/__" yields an empty string.
    if (!literal && text[i] == mask_.Blank()) continue;
    filled = filled || !literal;
    kept.push_back(text[i]);
  }
  return filled ? ToUtf8(kept) : std::string();
}

void TCustomMaskEdit::KeyPress(char32_t& key) {
  TCustomEdit::KeyPress(key);
  if (key != kCharEscape) return;
  // Cleared before the comparison, so Escape is consumed even when there is nothing to restore.
  key = 0;
  if (EditModel().Chars() == savedText_) return;
  if (EditModel().Restore(savedText_)) FinishChange(TChangeOrigin::coUser);
}

void TCustomMaskEdit::EnterFocus() {
  savedText_ = EditModel().Chars();
  TCustomEdit::EnterFocus();
  // Focus is checked again because the entry notification may have moved it elsewhere.
  if (Focused()) SettleCursor();
}

void TCustomMaskEdit::MouseUp(TMouseButton button, Modifiers shift, int x, int y) {
  TCustomEdit::MouseUp(button, shift, x, y);
  if (button == mbLeft && Focused()) SettleCursor();
}

void TCustomMaskEdit::SettleCursor() {
  if (EditModel().SettleCursor()) FinishChange(TChangeOrigin::coUser);
}

}  // namespace pellix
