// The masked edit: an edit control whose text follows a compiled edit mask.
#include "platform/controls/CustomMaskEdit.h"

#include <utility>

#include "platform/runtime/Utf8.h"

namespace pellix {

TCustomMaskEdit::TCustomMaskEdit(TComponent* owner) : TCustomEdit(owner) {}

void TCustomMaskEdit::SetEditMask(const std::string& mask) {
  if (mask == mask_.Source()) return;
  pellix::EditMask next(mask);
  const std::string relaid = pellix::EditMask::Relay(mask_, Text(), next);
  mask_ = std::move(next);
  SetMaxLength(static_cast<int>(mask_.Size()));
  SetText(relaid);
}

std::string TCustomMaskEdit::FitText(std::string_view text) const { return mask_.Fit(text); }

std::string TCustomMaskEdit::ListenerText() const {
  const std::string shown = EditModel().DisplayText();
  if (!IsMasked()) return shown;
  const std::u32string text = ToUtf32(shown);
  std::u32string kept;
  bool filled = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool literal = i >= mask_.Size() || mask_.IsLiteral(i);
    if (!literal && text[i] == mask_.Blank()) continue;
    filled = filled || !literal;
    kept.push_back(text[i]);
  }
  return filled ? ToUtf8(kept) : std::string();
}

void TCustomMaskEdit::WMSetText(const std::string& text) {
  TCustomEdit::WMSetText(text);
  savedText_ = Text();
}

void TCustomMaskEdit::SetSelText(const std::string& text) {
  if (!IsMasked()) {
    TCustomEdit::SetSelText(text);
    return;
  }
  MaskEditResult result = text.empty() ? mask_.Delete(State()) : mask_.Paste(State(), text);
  result.beep = false;
  Apply(result);
}

void TCustomMaskEdit::KeyPress(char32_t& key) {
  TCustomEdit::KeyPress(key);
  if (!IsMasked() || key == 0) return;
  const char32_t c = std::exchange(key, 0);
  if (c == kCharEscape) {
    if (Text() == savedText_) return;
    MaskState restored = State();
    restored.text = ToUtf32(savedText_);
    Apply(mask_.NormalizeSelection(restored));
    return;
  }
  const bool printable = c >= 32 && c != 127;
  if (!printable && c != kCharBackspace) return;
  if (ReadOnly()) {
    if (printable) Beep();
    return;
  }
  Apply(printable ? mask_.TypeChar(State(), c) : mask_.Backspace(State()));
}

void TCustomMaskEdit::ExecuteCommand(EditCommand command) {
  if (!IsMasked()) {
    TCustomEdit::ExecuteCommand(command);
    return;
  }
  const MaskState state = State();
  switch (command) {
    case EditCommand::MoveLeft: return Apply(mask_.Left(state));
    case EditCommand::SelectLeft: return Apply(mask_.Left(state, true));
    case EditCommand::MoveRight: return Apply(mask_.Right(state));
    case EditCommand::SelectRight: return Apply(mask_.Right(state, true));
    case EditCommand::MoveHome: return Apply(mask_.Home(state));
    case EditCommand::SelectHome: return Apply(mask_.Home(state, true));
    case EditCommand::MoveEnd: return Apply(mask_.End(state));
    case EditCommand::SelectEnd: return Apply(mask_.End(state, true));
    case EditCommand::DeleteForward:
      if (!ReadOnly()) Apply(mask_.Delete(state));
      return;
    case EditCommand::DeleteBack:
      if (!ReadOnly()) Apply(mask_.Backspace(state));
      return;
    case EditCommand::Cut:
      // A password stays off the clipboard, as in the plain edit.
      if (ReadOnly() || PasswordChar() != 0 || state.selLength == 0) return;
      GetClipboard().SetText(SelectedText(state));
      return Apply(mask_.Cut(state));
    case EditCommand::Paste:
      if (!ReadOnly()) Apply(mask_.Paste(state, GetClipboard().Text()));
      return;
    default:
      // Word moves, SelectAll, Copy and Undo work on the text as it stands;
      // only the cursor is settled afterwards.
      TCustomEdit::ExecuteCommand(command);
      return Apply(mask_.NormalizeSelection(State()));
  }
}

void TCustomMaskEdit::EnterFocus() {
  if (IsMasked()) savedText_ = Text();
  TCustomEdit::EnterFocus();
  if (IsMasked() && Focused()) Apply(mask_.NormalizeSelection(State()));
}

void TCustomMaskEdit::MouseUp(TMouseButton button, Modifiers shift, int x, int y) {
  TCustomEdit::MouseUp(button, shift, x, y);
  if (button == mbLeft && IsMasked() && Focused()) Apply(mask_.NormalizeSelection(State()));
}

MaskState TCustomMaskEdit::State() const {
  const EditControl& edit = EditModel();
  MaskState state{std::u32string(edit.Chars()), edit.SelStart(), edit.SelLength(),
                  edit.Caret() < edit.Anchor()};
  if (state.selStart == caretSelStart_ && state.selLength == caretSelLength_) {
    state.caretAtStart = caretAtStart_;
  }
  return state;
}

void TCustomMaskEdit::Apply(const MaskEditResult& result) {
  EditControl& edit = EditModel();
  const MaskState& next = result.state;
  if (result.beep) Beep();
  caretAtStart_ = next.caretAtStart;
  caretSelStart_ = next.selStart;
  caretSelLength_ = next.selLength;
  if (next.text != edit.Chars()) {
    edit.SetState(next.text, next.selStart, next.selLength);
  } else if (next.selStart != edit.SelStart() || next.selLength != edit.SelLength()) {
    edit.SetSelection(next.selStart, next.selLength);
  } else {
    return;
  }
  UserInputDone();
}

}  // namespace pellix
