// The edit control: one line with caret and selection, the change path, the text layout, automatic
// height.
#include "platform/controls/CustomEdit.h"

#include <algorithm>
#include <utility>

#include "platform/controls/Label.h"
#include "platform/edit/CaretPlacement.h"
#include "platform/runtime/Utf8.h"
#include "platform/seam/Services.h"

namespace pellix {
namespace {

// Sets a flag for the length of a scope, also when the scope is left by an
// exception.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  // Clears the flag instead of restoring its former value, so two scopes must not nest on the same
  // flag.
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

// Negative positions and lengths count as 0; a bare cast would turn -1 into the largest
// std::size_t.
std::size_t Index(int value) { return value > 0 ? static_cast<std::size_t>(value) : 0; }

}  // namespace

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  edit_.OnChange = [this] {
    textChanged_ = true;
    direction_.reset();
  };
  SetBounds(Left(), Top(), 121, 25);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  AdjustHeight();
}

void TCustomEdit::SetText(const std::string& text) {
  std::string fitted = FitText(text);
  // The fitted text is compared, not the one passed in, so a text that fits down to what is
  // already shown changes nothing and fires no OnChange.
  if (fitted == Text()) return;
  WMSetText(fitted);
}

void TCustomEdit::WMSetText(const std::string& text) {
  edit_.SetText(text);
  FinishChange(TChangeOrigin::coSetText);
}

std::string TCustomEdit::FitText(std::string_view text) const { return Truncated(text); }

void TCustomEdit::Change(TChangeOrigin) {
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

void TCustomEdit::SetRightInset(int pixels) {
  if (pixels == rightInset_) return;
  rightInset_ = pixels;
  scrollPending_ = true;
  Invalidate();
}

void TCustomEdit::SetBorderStyle(TBorderStyle style) {
  // Everything but bsNone becomes bsSingle before the comparison, so writing bsDialog to an edit
  // with a single border is no change.
  style = style == bsNone ? bsNone : bsSingle;
  if (style == borderStyle_) return;
  borderStyle_ = style;
  AdjustHeight();
  // CreateParams turns the border into a window style, so the window has to be made again to show
  // it.
  RecreateWnd();
  Invalidate();
}

void TCustomEdit::SetCharCase(TEditCharCase charCase) { edit_.SetCharCase(charCase); }

void TCustomEdit::SetPasswordChar(char32_t passwordChar) {
  if (passwordChar == edit_.PasswordChar()) return;
  edit_.SetPasswordChar(passwordChar);
  direction_.reset();
  Invalidate();
}

void TCustomEdit::SetSelStart(int start) {
  edit_.SetSelStart(Index(start));
  FinishChange(TChangeOrigin::coProgram);
}

void TCustomEdit::SetSelLength(int length) {
  edit_.SetSelLength(Index(length));
  FinishChange(TChangeOrigin::coProgram);
}

void TCustomEdit::SetSelText(const std::string& text) {
  edit_.SetSelText(text);
  FinishChange(TChangeOrigin::coProgram);
}

void TCustomEdit::SelectAll() {
  edit_.SelectAll();
  FinishChange(TChangeOrigin::coProgram);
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
  // Hands the window this edit as its text source. The parameters arrive const, hence the copy.
  takingText.text = this;
  TWinControl::CreateWindowHandle(takingText);
  // The timer is the window host's, so an edit that has the focus while its window is made starts
  // it for the new one.
  if (Focused()) StartBlinking();
}

// --- Focus and keys ------------------------------------------------------------------

void TCustomEdit::EnterFocus() {
  // A click places the caret itself and a multi-line edit keeps its selection, so neither selects
  // everything on entry.
  if (autoSelect_ && !clickEntry_ && !WantsEnterAndEscape()) edit_.SelectAll();
  caretOn_ = true;
  StartBlinking();
  scroll_ = 0;
  scrollPending_ = true;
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
  // The arrows move the way they point: in a text read from the right,
  // Left goes on to the next character, as in a line edit.
  if (Direction() == TextDirection::RightToLeft && (key == Key::Left || key == Key::Right)) {
    key = key == Key::Left ? Key::Right : Key::Left;
  }
  const std::optional<EditCommand> command = CommandForKey(key, shift);
  if (!command) return false;
  ExecuteCommand(*command);
  return true;
}

void TCustomEdit::ExecuteCommand(EditCommand command) {
  if (edit_.Execute(command, GetClipboard())) FinishChange(TChangeOrigin::coUser);
  if (edit_.Refused()) Beep();
}

void TCustomEdit::WMChar(char32_t key) {
  // Enter, Escape and the other control codes type nothing, and say nothing.
  if (edit_.TypeChar(key)) FinishChange(TChangeOrigin::coUser);
  if (edit_.Refused()) Beep();
}

bool TCustomEdit::WantsEnterAndEscape() const { return (CurrentStyle() & ES_MULTILINE) != 0; }

// The common end of each operation on the text or the selection. It asks for the caret to be
// scrolled into view and a repaint, and calls Change only if the text itself changed. With coUser
// it also restarts the blink and offers the selection; changes made by the program do neither.
void TCustomEdit::FinishChange(TChangeOrigin origin) {
  if (origin == TChangeOrigin::coUser) {
    caretOn_ = true;
    if (Focused()) StartBlinking();
  }
  scrollPending_ = true;
  Invalidate();
  // The user's selection is offered to the desktop; a password's never is.
  if (origin == TChangeOrigin::coUser) {
    if (Host* host = WindowHost(); host && PasswordChar() == 0 && SelLength() > 0) {
      host->OfferSelection(SelText());
    }
  }
  // The flag is cleared before Change runs, so a handler that writes the text again gets its own
  // notification and leaves nothing behind for the next operation.
  if (std::exchange(textChanged_, false)) Change(origin);
}

std::string TCustomEdit::LabelText() const { return LabelCaptionFor(*this); }

void TCustomEdit::SelectRange(std::size_t anchor, std::size_t caret) {
  // The ends may come in either order: anchor 7 and caret 3 select 4 characters from 3.
  const std::size_t start = std::min(anchor, caret);
  edit_.SetSelection(start, std::max(anchor, caret) - start);
  Invalidate();
}

bool TCustomEdit::CanRun(TextCommand command) const {
  const bool writable = !ReadOnly();
  const bool selected = SelLength() > 0;
  // A hidden text stays in the field.
  const bool hidden = PasswordChar() != 0;
  switch (command) {
    case TextCommand::Undo:
      return writable && CanUndo();
    case TextCommand::Redo:
      return writable && CanRedo();
    case TextCommand::Cut:
      return writable && selected && !hidden;
    case TextCommand::Copy:
      return selected && !hidden;
    case TextCommand::Paste:
      return writable;
    case TextCommand::Delete:
      return writable && selected && !Text().empty();
    case TextCommand::SelectAll:
      // Not offered when the selection already covers the whole text.
      return !Text().empty() && !(SelStart() == 0 && SelText() == Text());
  }
  return false;
}

void TCustomEdit::Run(TextCommand command) {
  switch (command) {
    case TextCommand::Undo:
      Undo();
      break;
    case TextCommand::Redo:
      Redo();
      break;
    case TextCommand::Cut:
      CutToClipboard();
      break;
    case TextCommand::Copy:
      CopyToClipboard();
      break;
    case TextCommand::Paste:
      PasteFromClipboard();
      break;
    case TextCommand::Delete:
      // As the key, so that a mask blanks what it deletes.
      KeyDown(Key::Delete, kNoModifier, {});
      break;
    case TextCommand::SelectAll:
      SelectAll();
      break;
  }
}

// Does nothing without a window or services. With a blink time of 0 or less no timer starts, and
// the caret simply stays on as the callers set it.
void TCustomEdit::StartBlinking() {
  Host* host = WindowHost();
  const Services* services = FindServices();
  if (!host || !services) return;
  // Starting anew gives the caret a whole "on" phase after each input.
  if (const int ms = services->CaretBlinkMs(); ms > 0) host->StartTimer(ms);
}

Clipboard& TCustomEdit::GetClipboard() {
  const Services* services = FindServices();
  // Without services the edit's own clipboard serves, so cut and paste still work within this
  // control.
  return services ? services->GetClipboard() : ownClipboard_;
}

// --- Mouse ---------------------------------------------------------------------------

std::size_t TCustomEdit::CharIndexAt(int x) const {
  const Services* services = FindServices();
  if (!services) return 0;
  return CharIndexAtX(Line().carets, Layout().x, x);
}

void TCustomEdit::MouseDown(TMouseButton button, Modifiers shift, int x, int y) {
  if (button == mbLeft) {
    if (!Focused()) {
      // The click places the caret itself, so entry selects nothing.
      FlagScope entering(clickEntry_);
      FocusIn();
      // It lands in the text as it was shown before the focus came, not
      // where entry's selection would scroll it.
      ShowAligned();
    }
    // Asked again because FocusIn may not have brought the focus; without it the press places no
    // caret and starts no drag.
    if (Focused()) {
      dragging_ = true;
      if (edit_.PressAt(CharIndexAt(x), (shift & kShift) != 0)) FinishChange(TChangeOrigin::coUser);
    }
  }
  TWinControl::MouseDown(button, shift, x, y);
}

void TCustomEdit::MouseMove(Modifiers shift, int x, int y) {
  if (dragging_ && edit_.DragTo(CharIndexAt(x))) FinishChange(TChangeOrigin::coUser);
  TWinControl::MouseMove(shift, x, y);
}

void TCustomEdit::MouseUp(TMouseButton button, Modifiers shift, int x, int y) {
  if (button == mbLeft) dragging_ = false;
  TWinControl::MouseUp(button, shift, x, y);
}

void TCustomEdit::DoubleClick(Modifiers shift, int x, int y) {
  if (Focused() && edit_.DoubleClickAt(CharIndexAt(x))) FinishChange(TChangeOrigin::coUser);
  TWinControl::DoubleClick(shift, x, y);
}

// --- Painting and height -----------------------------------------------------------------

void TCustomEdit::TimerTick() {
  if (!Focused()) return;
  caretOn_ = !caretOn_;
  Invalidate();
}

TCustomEdit::TextBand TCustomEdit::Band() const {
  const bool framed = borderStyle_ == bsSingle;
  TextBand band;
  band.area = framed ? ClientRect().Shrunk(1) : ClientRect();
  band.margin = framed ? 2 : 0;
  band.left = band.margin;
  // An inset wider than the field leaves an empty band instead of one with its right end before
  // its left.
  band.right = std::max(band.left, band.area.right - band.margin - rightInset_);
  // Without a margin a caret on the area's right edge would be clipped.
  band.caretRight = std::min(band.right, band.area.right - 1);
  return band;
}

// A text that fits, or one without the focus, is placed by its alignment. Only a focused text
// wider than the band scrolls. The scroll position is brought up to date here, when a layout is
// asked for, so several changes before a paint cost one calculation.
TextLayout TCustomEdit::Layout() const {
  const TextBand band = Band();
  const int width = ShownWidth();
  TextLayout layout{band.area, band.left, band.margin, width};
  if (width > band.right - band.left && Focused()) {
    if (std::exchange(scrollPending_, false)) ScrollToCaret(band, width);
    // The upper limit stops the text's end at caretRight. With left 2, caretRight 118 and a width
    // of 200 the scroll reaches at most 84, which puts x at -82 and the end at 118.
    layout.x = band.left - std::clamp(scroll_, 0, width - (band.caretRight - band.left));
  } else {
    layout.x = AlignedX(band, width);
  }
  return layout;
}

TextDirection TCustomEdit::Direction() const {
  if (!direction_) {
    // A password's stand-ins read left to right, whatever they hide.
    const bool rightToLeft = PasswordChar() == 0 && StartsRightToLeft(edit_.Text());
    direction_ = rightToLeft ? TextDirection::RightToLeft : TextDirection::LeftToRight;
  }
  return *direction_;
}

bool TCustomEdit::MirrorsAlignment() const { return Direction() == TextDirection::RightToLeft; }

int TCustomEdit::AlignedX(const TextBand& band, int width) const {
  TAlignment alignment = TextAlignment();
  if (alignment != taCenter && MirrorsAlignment()) {
    alignment = alignment == taRightJustify ? taLeftJustify : taRightJustify;
  }
  switch (alignment) {
    case taRightJustify:
      return band.right - width;
    case taCenter:
      return (band.area.left + band.area.right - width) / 2;
    default:
      return band.left;
  }
}

void TCustomEdit::ScrollToCaret(const TextBand& band, int width) const {
  const int room = band.caretRight - band.left;
  if (room <= 0) return;
  const int caret = Column(edit_.Caret());
  // Moves no further than the caret needs. With room 116 and scroll 0, a caret at 150 scrolls to
  // 34; going back to 100 keeps 34, and going to 20 scrolls to 20. The next line then keeps the
  // view within the text, which relies on the caller passing a width greater than the room.
  scroll_ = std::clamp(scroll_, caret - room, caret);
  scroll_ = std::clamp(scroll_, 0, width - room);
}

void TCustomEdit::ShowAligned() {
  const TextBand band = Band();
  // Turns the aligned position into a scroll offset. A right-justified text 200 wide in a band
  // from 2 to 118 starts at -82, so the scroll becomes 84 and Layout arrives at the same -82.
  // Clearing scrollPending_ keeps the next Layout from moving it to the caret.
  scroll_ = std::max(band.left - AlignedX(band, ShownWidth()), 0);
  scrollPending_ = false;
}

bool TCustomEdit::IsMeasured(const std::string& shown, TextDirection direction) const {
  return measured_ && measured_->shown == shown && measured_->font == Font().Spec() &&
         measured_->direction == direction;
}

int TCustomEdit::ShownWidth() const {
  std::string shown = edit_.DisplayText();
  const TextDirection direction = Direction();
  if (IsMeasured(shown, direction)) return measured_->Width();
  // A short text without the focus needs its width only, which the port
  // gives from the same shaping it paints with; its positions are not kept.
  // That shaping reads left to right, so a line that does not is laid out
  // as it is painted instead.
  if (!Focused() && direction == TextDirection::LeftToRight) {
    const Services* services = FindServices();
    const int width = services ? services->Metrics().TextWidth(Font().Spec(), shown) : 0;
    const TextBand band = Band();
    if (width <= band.right - band.left) return width;
  }
  return Measure(std::move(shown), direction).Width();
}

const LineLayout& TCustomEdit::Line() const {
  std::string shown = edit_.DisplayText();
  const TextDirection direction = Direction();
  if (IsMeasured(shown, direction)) return measured_->line;
  return Measure(std::move(shown), direction).line;
}

const std::vector<CharSpan>& TCustomEdit::Spans() const {
  const LineLayout& line = Line();
  if (!measured_->spans) {
    const Services* services = FindServices();
    measured_->spans = services ? services->Metrics().CharSpans(Font().Spec(), measured_->shown,
                                                                measured_->direction, line)
                                : std::vector<CharSpan>{};
  }
  return *measured_->spans;
}

int TCustomEdit::Column(std::size_t chars) const {
  const std::vector<int>& carets = Line().carets;
  return carets.empty() ? 0 : carets[std::min(chars, carets.size() - 1)];
}

const TCustomEdit::MeasuredText& TCustomEdit::Measure(std::string shown,
                                                      TextDirection direction) const {
  if (!measured_) measured_ = std::make_unique<MeasuredText>();
  const Services* services = FindServices();
  measured_->line =
      services ? services->Metrics().LayOutLine(Font().Spec(), shown, direction) : LineLayout{};
  measured_->shown = std::move(shown);
  measured_->font = Font().Spec();
  measured_->direction = direction;
  measured_->spans.reset();
  return *measured_;
}

void TCustomEdit::Paint(Canvas& canvas) {
  if (borderStyle_ == bsSingle) canvas.FrameRect(ClientRect(), clWindowFrame);
  const TextLayout layout = Layout();
  // What the edit window shows: a password stays hidden.
  const std::string shown = edit_.DisplayText();
  const Services* services = FindServices();
  // The selection and the caret show only in the focused control.
  const bool editing = Focused() && services;
  const std::vector<Rect> selected = editing ? SelectedAreas(layout) : std::vector<Rect>{};
  if (selected.empty()) {
    canvas.TextRect(layout.area, layout.x, layout.y, shown, Font().Spec(), Font().Color(),
                    TextBackground(), Direction());
  } else {
    canvas.SelectedTextRect(layout.area, layout.x, layout.y, shown, Font().Spec(), Font().Color(),
                            TextBackground(), Direction(), selected);
  }
  if (editing && caretOn_) {
    canvas.DrawCaret(layout.x + Column(edit_.Caret()), layout.y,
                     services->Metrics().TextHeight(Font().Spec()), Font().Color());
  }
}

std::vector<Rect> TCustomEdit::SelectedAreas(const TextLayout& layout) const {
  std::vector<Rect> areas;
  if (edit_.SelLength() == 0) return areas;
  const Rect& clip = layout.area;
  // The selected characters may lie in several places on the line where
  // its directions mix; each stretch they cover is one area.
  const std::vector<CharSpan>& spans = Spans();
  const std::size_t end = std::min(edit_.SelStart() + edit_.SelLength(), spans.size());
  const auto at = [&](std::size_t i) { return spans.begin() + static_cast<std::ptrdiff_t>(i); };
  std::vector<CharSpan> covered(at(std::min(edit_.SelStart(), end)), at(end));
  std::ranges::sort(covered, {}, &CharSpan::left);
  for (std::size_t i = 0; i < covered.size();) {
    CharSpan stretch = covered[i];
    for (++i; i < covered.size() && covered[i].left <= stretch.right; ++i) {
      stretch.right = std::max(stretch.right, covered[i].right);
    }
    const Rect area{std::max(clip.left, layout.x + stretch.left), clip.top,
                    std::min(clip.right, layout.x + stretch.right), clip.bottom};
    if (area.Width() > 0) areas.push_back(area);
  }
  return areas;
}

// The caret's place whether or not it is blinked on at the moment; without services its height is
// 0.
Rect TCustomEdit::CaretRect() const {
  const Services* services = FindServices();
  const TextLayout layout = Layout();
  const int x = layout.x + Column(edit_.Caret());
  const int height = services ? services->Metrics().TextHeight(Font().Spec()) : 0;
  return {x, layout.y, x + 1, layout.y + height};
}

void TCustomEdit::FontChanged() {
  TWinControl::FontChanged();
  // Other widths may have put the caret out of view.
  scrollPending_ = true;
  // A new colour alone leaves the height as it is.
  if (Font().Spec() != heightFont_) AdjustHeight();
}

void TCustomEdit::AdjustHeight() {
  // Remembered so that FontChanged can tell a new face or size from a new colour, which needs no
  // new height.
  heightFont_ = Font().Spec();
  const Services* services = FindServices();
  if (!autoSize_ || borderStyle_ != bsSingle || !services) return;
  const TextMetrics& metrics = services->Metrics();
  const int font = metrics.TextHeight(Font().Spec());
  const int system = metrics.TextHeight(metrics.SystemFont());
  // The font's height plus a quarter of the smaller of the two heights, rounded down, plus four
  // borders. With a font of 16, a system font of 13 and a border of 1 that is 16 + 3 + 4 = 23.
  SetHeight(font + std::min(font, system) / 4 + 4 * metrics.BorderHeight());
}

}  // namespace pellix
