// The edit control: one line with caret and selection, the change path, the text layout, automatic
// height.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/Alignment.h"
#include "platform/controls/WinControl.h"
#include "platform/edit/EditCommands.h"
#include "platform/edit/EditControl.h"
#include "platform/seam/Clipboard.h"
#include "platform/seam/EditableText.h"

namespace pellix {

// Where a change of an edit control's text, caret or selection came from.
enum class TChangeOrigin : std::uint8_t {
  coUser,     // typing, editing commands, the mouse: the caret shows at once
  coProgram,  // a program's write of the selection or the selected text
  coSetText,  // the set-text handler: a whole new text
};

// Where an edit's line of text is drawn, in client coordinates: clipped to
// `area` (inside the frame), the left edge of its first character at `x`
// and its top at `y`; `width` is the text's.
struct TextLayout {
  Rect area;
  int x = 0;
  int y = 0;
  int width = 0;
};

// Holds its text in an EditControl, with or without a window.
//
// Two ways change the text. Writing Text sends the new text through the
// set-text handler WMSetText (unless it equals the current text), before the
// window exists as well as after. The user's typing, deleting, cutting,
// pasting and undoing change the text directly. Every change of the edit
// model, of either kind, ends in FinishChange, which fires OnChange once
// when the text changed.
//
// Typed characters reach KeyPress first; what it leaves non-zero is typed.
// Keys map to editing commands through CommandForKey; Backspace arrives as
// the character 8. With ES_MULTILINE in its style the control keeps Enter
// and Escape, which then reach KeyPress as the characters 13 and 27;
// without it they are offered to the form first. Tab always goes to the
// form.
//
// Its window takes text: the port reads and selects it through the
// EditableText the window is created with, and is offered what the user
// selects.
class TCustomEdit : public TWinControl, private EditableText {
 public:
  explicit TCustomEdit(TComponent* owner);

  const std::string& Text() const { return edit_.Text(); }
  void SetText(const std::string& text);

  // Most characters the user may type; 0 is no limit.
  int MaxLength() const { return static_cast<int>(edit_.MaxLength()); }
  void SetMaxLength(int maxLength);
  bool ReadOnly() const { return edit_.ReadOnly(); }
  void SetReadOnly(bool readOnly);
  // Select the whole text when the focus arrives from the keyboard; a
  // multi-line window never does.
  bool AutoSelect() const { return autoSelect_; }
  void SetAutoSelect(bool autoSelect) { autoSelect_ = autoSelect; }
  // With a single border the height follows the font: F + min(F, S) / 4 +
  // 4 × the border height, F and S the text heights of the control's font
  // and the system font; set after construction and after every change of
  // the font's name, height or style.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  // Anything but bsNone is a single border.
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);
  // Pixels at the right end of the text's area the text keeps clear of,
  // for a button the host shows there.
  int RightInset() const { return rightInset_; }
  void SetRightInset(int pixels);
  TEditCharCase CharCase() const { return edit_.CharCase(); }
  void SetCharCase(TEditCharCase charCase);
  char32_t PasswordChar() const { return edit_.PasswordChar(); }
  void SetPasswordChar(char32_t passwordChar);

  // Character positions from 0.
  int SelStart() const { return static_cast<int>(edit_.SelStart()); }
  void SetSelStart(int start);
  int SelLength() const { return static_cast<int>(edit_.SelLength()); }
  void SetSelLength(int length);
  std::string SelText() const { return edit_.SelText(); }
  void SetSelText(const std::string& text);
  void SelectAll();
  void Clear() { SetText(""); }
  void ClearSelection() { SetSelText(""); }

  void CutToClipboard() { ExecuteCommand(EditCommand::Cut); }
  void CopyToClipboard() { ExecuteCommand(EditCommand::Copy); }
  void PasteFromClipboard() { ExecuteCommand(EditCommand::Paste); }
  void Undo() { ExecuteCommand(EditCommand::Undo); }
  void Redo() { ExecuteCommand(EditCommand::Redo); }
  bool CanUndo() const { return edit_.CanUndo(); }
  bool CanRedo() const { return edit_.CanRedo(); }

  // A press puts the caret at the character nearest the mouse (focusing the
  // control first if need be), a drag selects, a double-click selects a word.
  void MouseDown(TMouseButton button, Modifiers shift, int x, int y) override;
  void MouseMove(Modifiers shift, int x, int y) override;
  void MouseUp(TMouseButton button, Modifiers shift, int x, int y) override;
  void DoubleClick(Modifiers shift, int x, int y) override;
  // The caret blinks at the services' rate; with a rate of 0 it stays on.
  void TimerTick() override;
  // Frame, then text on TextBackground, and while focused the selection and
  // caret.
  void Paint(Canvas& canvas) override;

  TNotifyEvent OnChange;

 protected:
  // The "EDIT" class with the styles of border, read-only, password and
  // character case; the text as caption.
  void CreateParams(WindowParams& params) const override;
  // The window takes text; one made while the control has the focus blinks
  // the caret at once.
  void CreateWindowHandle(const WindowParams& params) override;
  // The set-text handler: stores the text into the edit model.
  virtual void WMSetText(const std::string& text);
  // A written text as it is to be stored: cut to a short string.
  virtual std::string FitText(std::string_view text) const;
  // The text has changed, from `origin`; fires OnChange. The one hook for
  // every change of the text.
  virtual void Change(TChangeOrigin origin);
  // How the text stands in its area; a plain edit's is left. Where the
  // alignment is mirrored, left and right swap.
  virtual TAlignment TextAlignment() const { return taLeftJustify; }
  // Whether left and right alignment swap, as in a form laid out from the
  // right; a plain edit's do when its text reads right to left.
  virtual bool MirrorsAlignment() const;
  // The direction the text is laid out from: its first letter's, as a line
  // edit's is, so that digits, dates and signs without one read left to
  // right in every locale ("-780" is never "780-").
  TextDirection Direction() const;
  // What the text is drawn on; a plain edit's is its Color.
  virtual TColor TextBackground() const { return Color(); }
  // The one place the text's geometry is worked out, for painting, the
  // caret and the mouse: the frame's inside, a margin of 2 pixels inside a
  // single border (none without one), the alignment, and the scroll. A text
  // that fits between the margins stands by the alignment; one wider than
  // that stands by the alignment too while the control is unfocused, and
  // while focused it scrolls so that the caret stays in view.
  TextLayout Layout() const;
  // Runs an editing command on the model.
  virtual void ExecuteCommand(EditCommand command);

  // AutoSelect and the caret around the focus-entry notification.
  void EnterFocus() override;
  void ExitFocus() override;
  // Left and Right swap in a text read right to left.
  bool KeyCommand(Key key, Modifiers shift) override;
  // Types the character into the model; Backspace deletes.
  void WMChar(char32_t key) override;
  bool WantsEnterAndEscape() const override;
  void FontChanged() override;

  // The character boundary nearest to column `x`.
  std::size_t CharIndexAt(int x) const;

  EditControl& EditModel() { return edit_; }
  const EditControl& EditModel() const { return edit_; }
  Clipboard& GetClipboard();
  // Settles a change of the edit model: paints the control again (the next
  // layout scrolls to the caret), shows the caret at once after the user's
  // input, and runs Change once when the text changed.
  void FinishChange(TChangeOrigin origin);

  // The text as a listener hears it; a masked edit drops its blanks.
  virtual std::string ListenerText() const { return EditModel().DisplayText(); }

 private:
  std::string ShownText() const override { return edit_.DisplayText(); }
  std::string ReadableText() const override { return ListenerText(); }
  std::string LabelText() const override;
  std::size_t CaretIndex() const override { return edit_.Caret(); }
  std::size_t SelectionStart() const override { return edit_.SelStart(); }
  std::size_t SelectionLength() const override { return edit_.SelLength(); }
  Rect CaretRect() const override;
  void SelectRange(std::size_t anchor, std::size_t caret) override;
  bool TextReadOnly() const override { return ReadOnly(); }
  bool CanRun(TextCommand command) const override;
  void Run(TextCommand command) override;

  // The columns a text may take: from `left` to `right` when it fits, and
  // when it does not, the caret kept between `left` and `caretRight`.
  struct TextBand {
    Rect area;
    int margin = 0;
    int left = 0;
    int right = 0;
    int caretRight = 0;
  };
  TextBand Band() const;
  // The left edge of a text `width` wide placed by the alignment, mirrored
  // for a text read right to left.
  int AlignedX(const TextBand& band, int width) const;
  // Scrolls a text too wide for its band as little as keeps the caret in
  // view, no further than the text's end needs. Layout runs it, once after
  // each change, so typing measures nothing until the next paint.
  void ScrollToCaret(const TextBand& band, int width) const;
  // Scrolls to where the alignment puts the text.
  void ShowAligned();

  void AdjustHeight();
  // The width of the text as painted.
  int ShownWidth() const;
  // The text as painted laid out in its direction: what the caret, the
  // selection, a click and scrolling are placed by.
  const LineLayout& Line() const;
  // What each character of that line covers: a selection's stretches.
  const std::vector<CharSpan>& Spans() const;
  // The caret's offset from the text's left edge at position `chars` of
  // the text as painted.
  int Column(std::size_t chars) const;
  // Where the selection shows over the text: one area for each stretch of
  // the line its characters cover, inside the text's clip.
  std::vector<Rect> SelectedAreas(const TextLayout& layout) const;
  // Starts the window's blink timer again, if the caret blinks.
  void StartBlinking();

  EditControl edit_;
  MemoryClipboard ownClipboard_;
  bool autoSelect_ = true;
  bool autoSize_ = true;
  TBorderStyle borderStyle_ = bsSingle;
  int rightInset_ = 0;
  // The font the height was last set for.
  FontSpec heightFont_;
  bool clickEntry_ = false;
  bool dragging_ = false;
  bool caretOn_ = false;
  // Set by the edit model's change notification, taken by FinishChange.
  bool textChanged_ = false;
  // Pixels of a focused, overflowing text scrolled out at the left, and
  // whether a change since the last layout may have moved the caret.
  mutable int scroll_ = 0;
  mutable bool scrollPending_ = false;
  // The text as painted, measured in one call to the metrics, so that the
  // caret, the selection, clicks and repaints (a blinking caret, an
  // exposure) measure nothing again. Kept for a focused field and for a
  // text too wide for its band; none until one of them is painted.
  struct MeasuredText {
    std::string shown;
    FontSpec font;
    TextDirection direction = TextDirection::LeftToRight;
    LineLayout line;
    // Asked for once a selection shows.
    std::optional<std::vector<CharSpan>> spans;
    int Width() const { return line.width; }
  };
  bool IsMeasured(const std::string& shown, TextDirection direction) const;
  const MeasuredText& Measure(std::string shown, TextDirection direction) const;
  mutable std::unique_ptr<MeasuredText> measured_;
  // The text's direction, found again after each change of the text.
  mutable std::optional<TextDirection> direction_;
};

}  // namespace pellix
