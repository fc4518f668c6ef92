// The edit control: one line of text with caret and selection, the set-text path and automatic height.
#include "platform/controls/CustomEdit.h"

#include <algorithm>

#include "platform/controls/Label.h"
#include "platform/edit/CaretPlacement.h"
#include "platform/seam/Services.h"
#include "platform/runtime/Utf8.h"

namespace pellix {
namespace {

// Sets a flag for the length of a scope, also when the scope is left by an
// exception.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

std::size_t Index(int value) { return value > 0 ? static_cast<std::size_t>(value) : 0; }

}  // namespace

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  edit_.OnChange = [this] {
    Invalidate();
    Change();
  };
  SetBounds(Left(), Top(), 121, 25);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  AdjustHeight();
}

void TCustomEdit::SetText(const std::string& text) {
  std::string fitted = FitText(text);
  if (fitted == Text()) return;
  WMSetText(fitted);
}

void TCustomEdit::WMSetText(const std::string& text) { edit_.SetText(text); }

std::string TCustomEdit::FitText(std::string_view text) const { return Truncated(text); }

void TCustomEdit::Change() {
  if (OnChange) OnChange(*this);
}

void TCustomEdit::SetMaxLength(int maxLength) { edit_.SetMaxLength(Index(maxLength)); }

void TCustomEdit::SetReadOnly(bool readOnly) {
  if (readOnly == edit_.ReadOnly()) return;
  edit_.SetReadOnly(readOnly);
  Invalidate();
}

void TCustomEdit::SetAutoSize(bool autoSize) {
  if (autoSize == autoSize_) return;
  autoSize_ = autoSize;
  AdjustHeight();
}

void TCustomEdit::SetBorderStyle(TBorderStyle style) {
  style = style == bsNone ? bsNone : bsSingle;
  if (style == borderStyle_) return;
  borderStyle_ = style;
  AdjustHeight();
  RecreateWnd();
  Invalidate();
}

void TCustomEdit::SetCharCase(TEditCharCase charCase) { edit_.SetCharCase(charCase); }

void TCustomEdit::SetPasswordChar(char32_t passwordChar) {
  if (passwordChar == edit_.PasswordChar()) return;
  edit_.SetPasswordChar(passwordChar);
  Invalidate();
}

void TCustomEdit::SetSelStart(int start) {
  edit_.SetSelStart(Index(start));
  Invalidate();
}

void TCustomEdit::SetSelLength(int length) {
  edit_.SetSelLength(Index(length));
  Invalidate();
}

void TCustomEdit::SetSelText(const std::string& text) {
  edit_.SetSelText(text);
  Invalidate();
}

void TCustomEdit::SelectAll() {
  edit_.SelectAll();
  Invalidate();
}

void TCustomEdit::CreateParams(WindowParams& params) const {
  TWinControl::CreateParams(params);
  params.className = "EDIT";
  params.style |= ES_AUTOHSCROLL | ES_AUTOVSCROLL;
  if (borderStyle_ == bsSingle) params.style |= WS_BORDER;
  if (ReadOnly()) params.style |= ES_READONLY;
  if (PasswordChar() != 0) params.style |= ES_PASSWORD;
  if (CharCase() == ecUpperCase) params.style |= ES_UPPERCASE;
  if (CharCase() == ecLowerCase) params.style |= ES_LOWERCASE;
  params.caption = Text();
}

void TCustomEdit::CreateWindowHandle(const WindowParams& params) {
  WindowParams takingText = params;
  takingText.text = this;
  TWinControl::CreateWindowHandle(takingText);
  if (Focused()) StartBlinking();
}

// --- Focus and keys ------------------------------------------------------------------

void TCustomEdit::EnterFocus() {
  if (autoSelect_ && !clickEntry_ && !WantsEnterAndEscape()) edit_.SelectAll();
  caretOn_ = true;
  StartBlinking();
  Invalidate();
  TWinControl::EnterFocus();
}

void TCustomEdit::ExitFocus() {
  caretOn_ = false;
  if (Host* host = WindowHost()) host->StopTimer();
  Invalidate();
  TWinControl::ExitFocus();
}

bool TCustomEdit::KeyCommand(Key key, Modifiers shift) {
  const std::optional<EditCommand> command = CommandForKey(key, shift);
  if (!command) return false;
  ExecuteCommand(*command);
  return true;
}

void TCustomEdit::ExecuteCommand(EditCommand command) {
  if (edit_.Execute(command, GetClipboard())) UserInputDone();
}

void TCustomEdit::WMChar(char32_t key) {
  // Enter, Escape and the other control codes type nothing, and say nothing.
  const bool printable = key >= 32 && key != 127;
  if (!printable && key != kCharBackspace) return;
  if (edit_.TypeChar(key)) {
    UserInputDone();
  } else if (printable) {
    Beep();
  }
}

bool TCustomEdit::WantsEnterAndEscape() const { return (CurrentStyle() & ES_MULTILINE) != 0; }

void TCustomEdit::UserInputDone() {
  caretOn_ = true;
  if (Focused()) StartBlinking();
  Invalidate();
  if (Host* host = WindowHost(); host && PasswordChar() == 0 && SelLength() > 0) {
    host->OfferSelection(SelText());
  }
}

std::string TCustomEdit::LabelText() const { return LabelCaptionFor(*this); }

void TCustomEdit::SelectRange(std::size_t anchor, std::size_t caret) {
  const std::size_t start = std::min(anchor, caret);
  edit_.SetSelection(start, std::max(anchor, caret) - start);
  Invalidate();
}

void TCustomEdit::StartBlinking() {
  Host* host = WindowHost();
  const Services* services = FindServices();
  if (!host || !services) return;
  // Starting anew gives the caret a whole "on" phase after each input.
  if (const int ms = services->CaretBlinkMs(); ms > 0) host->StartTimer(ms);
}

Clipboard& TCustomEdit::GetClipboard() {
  const Services* services = FindServices();
  return services ? services->GetClipboard() : ownClipboard_;
}

// --- Mouse ---------------------------------------------------------------------------

std::size_t TCustomEdit::CharIndexAt(int x) const {
  const Services* services = FindServices();
  if (!services) return 0;
  return CharIndexAtX(services->Metrics(), Font().Spec(), edit_.DisplayText(), TextLeft(), x);
}

void TCustomEdit::MouseDown(TMouseButton button, Modifiers shift, int x, int y) {
  if (button == mbLeft) {
    if (!Focused()) {
      // The click places the caret itself, so entry selects nothing.
      FlagScope entering(clickEntry_);
      FocusIn();
    }
    if (Focused()) {
      dragging_ = true;
      if (edit_.PressAt(CharIndexAt(x), (shift & kShift) != 0)) UserInputDone();
    }
  }
  TWinControl::MouseDown(button, shift, x, y);
}

void TCustomEdit::MouseMove(Modifiers shift, int x, int y) {
  if (dragging_ && edit_.DragTo(CharIndexAt(x))) UserInputDone();
  TWinControl::MouseMove(shift, x, y);
}

void TCustomEdit::MouseUp(TMouseButton button, Modifiers shift, int x, int y) {
  if (button == mbLeft) dragging_ = false;
  TWinControl::MouseUp(button, shift, x, y);
}

void TCustomEdit::DoubleClick(Modifiers shift, int x, int y) {
  if (Focused() && edit_.DoubleClickAt(CharIndexAt(x))) UserInputDone();
  TWinControl::DoubleClick(shift, x, y);
}

int TCustomEdit::TextLeft() const { return borderStyle_ == bsSingle ? 2 : 0; }

// --- Painting and height -----------------------------------------------------------------

void TCustomEdit::TimerTick() {
  if (!Focused()) return;
  caretOn_ = !caretOn_;
  Invalidate();
}

void TCustomEdit::Paint(Canvas& canvas) {
  Rect r = ClientRect();
  if (borderStyle_ == bsSingle) {
    canvas.FrameRect(r, clWindowFrame);
    r = r.Shrunk(1);
  }
  const int top = borderStyle_ == bsSingle ? 2 : 0;
  canvas.TextRect(r, TextLeft(), top, edit_.DisplayText(), Font().Spec(), Font().Color(), Color());
  PaintEditState(canvas, r, TextLeft(), top);
}

void TCustomEdit::PaintEditState(Canvas& canvas, const Rect& clip, int x, int y) const {
  const Services* services = FindServices();
  if (!Focused() || !services) return;
  const TextMetrics& metrics = services->Metrics();
  const FontSpec& font = Font().Spec();
  const std::string shown = edit_.DisplayText();
  auto column = [&](std::size_t chars) { return x + metrics.TextWidth(font, Truncated(shown, chars)); };
  if (edit_.SelLength() > 0) {
    const Rect area{std::max(clip.left, column(edit_.SelStart())), clip.top,
                    std::min(clip.right, column(edit_.SelStart() + edit_.SelLength())), clip.bottom};
    if (area.Width() > 0) canvas.DrawSelection(area, x, y, shown, font);
  }
  if (caretOn_) canvas.DrawCaret(column(edit_.Caret()), y, metrics.TextHeight(font), Font().Color());
}

void TCustomEdit::FontChanged() {
  TWinControl::FontChanged();
  // A new colour alone leaves the height as it is.
  if (Font().Spec() != heightFont_) AdjustHeight();
}

void TCustomEdit::AdjustHeight() {
  heightFont_ = Font().Spec();
  const Services* services = FindServices();
  if (!autoSize_ || borderStyle_ != bsSingle || !services) return;
  const TextMetrics& metrics = services->Metrics();
  const int font = metrics.TextHeight(Font().Spec());
  const int system = metrics.TextHeight(metrics.SystemFont());
  SetHeight(font + std::min(font, system) / 4 + 4 * metrics.BorderHeight());
}

}  // namespace pellix
