// Forms: the top-level window that owns its components and moves the focus among them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/controls/WinControl.h"
#include "platform/runtime/NamedValues.h"
#include "platform/seam/WindowFrame.h"

namespace pellix {

enum TBorderIcon : std::uint8_t { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
using TBorderIcons = std::uint8_t;
inline constexpr Named<TBorderIcons> kBorderIconNames[] = {
    {"biSystemMenu", biSystemMenu}, {"biMinimize", biMinimize}, {"biMaximize", biMaximize}};

using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
// The other results are stored by name but have no constant of their own.
inline constexpr Named<TModalResult> kModalResultNames[] = {
    {"mrNone", mrNone}, {"mrOk", mrOk}, {"mrCancel", 2}, {"mrAbort", 3}, {"mrRetry", 4},
    {"mrIgnore", 5},    {"mrYes", 6},   {"mrNo", 7},     {"mrAll", 8}};

// What closing does: nothing, or hide the form (or end the program, for the
// main form).
enum TCloseAction : std::uint8_t { caNone, caHide };
using TCloseQueryEvent = std::function<void(TComponent& sender, bool& canClose)>;
using TCloseEvent = std::function<void(TComponent& sender, TCloseAction& action)>;

enum TPosition : std::uint8_t {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
};
inline constexpr Named<TPosition> kPositionNames[] = {{"poDesigned", poDesigned},
                                                      {"poDefault", poDefault},
                                                      {"poDefaultPosOnly", poDefaultPosOnly},
                                                      {"poDefaultSizeOnly", poDefaultSizeOnly},
                                                      {"poScreenCenter", poScreenCenter}};

// A form is its own top-level window and keeps track of the one control
// that has the focus in it. Focus moves run the exit of the control that
// loses the focus before the entry of the one that gets it; Tab and
// Shift+Tab (without Ctrl), and the next-control request a control makes,
// go to the next tab stop that can take the focus, wrapping round.
//
// The core knows no window frame: a form's size is the size of its client
// area, and the port adds its decorations, border and caption as the
// form's Frame asks.
class TCustomForm : public TWinControl, private TopLevelWindow {
 public:
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  int ClientWidth() const { return Width(); }
  void SetClientWidth(int width) { SetWidth(width); }
  int ClientHeight() const { return Height(); }
  void SetClientHeight(int height) { SetHeight(height); }
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle style);
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons icons);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition position);

  // The control that has the focus while the form is active, and gets it
  // when the form becomes active. Writing it moves the focus at once when a
  // control of the form has it. Throws EInvalidOperation for a control that
  // cannot take the focus, except while Loading.
  TWinControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TWinControl* control);
  // The control that has the focus now; null when none has.
  TWinControl* FocusedControl() const { return focusedControl_; }

  // The next-control request: the focus goes to the next (or previous)
  // tab stop after the active control. A form hosted in another toolkit's
  // window answers it with that toolkit's focus chain.
  virtual void PerformNextControl(bool forward = true);

  // Creates the window if need be and shows it.
  void Show();
  void Hide() { SetVisible(false); }

  // Asks OnCloseQuery whether the form may close, then OnClose what to do
  // (hide, unless it says otherwise). A form whose OnCloseMainForm is set
  // (the application's main form) runs it instead of hiding.
  void Close();
  void CloseRequested() override { Close(); }
  TCloseQueryEvent OnCloseQuery;
  TCloseEvent OnClose;
  // Set by the application on its main form: ends the program.
  std::function<void()> OnCloseMainForm;

  // Set by a button's click; the form is never shown modally, so nothing
  // waits for it.
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult result) { modalResult_ = result; }

  // The screen density and the form font's text height the layout was
  // stored for; 0 text height means none was stored. Reading a description
  // scales the layout from them (ScaleToScreen).
  int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int pixelsPerInch) { pixelsPerInch_ = pixelsPerInch; }
  int TextHeight() const { return textHeight_; }
  void SetTextHeight(int textHeight) { textHeight_ = textHeight; }

  // The form's window became active: the focus goes to ActiveControl or,
  // if that cannot take it, to the first tab stop.
  void FocusIn() override;
  // Tab and Shift+Tab move the focus; any other key is offered to the
  // visible and enabled controls of the form in turn.
  bool DialogKey(Key key, Modifiers shift) override;

 protected:
  void CreateParams(WindowParams& params) const override;

 private:
  friend class TWinControl;

  WindowFrame Frame() const override;

  void SetFocusedControl(TWinControl* control);
  // Runs the exit of the focused control. False when its exit handler has
  // moved the focus on by itself.
  bool ExitFocusedControl();
  // `control` can no longer take the focus: it loses it, with its exit.
  void DefocusControl(TWinControl* control);
  // `control` leaves the form: whatever it held of the focus is forgotten.
  void ControlRemoved(const TControl* control);

  std::string caption_;
  TFormBorderStyle borderStyle_ = bsSizeable;
  TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
  TPosition position_ = poDesigned;
  TWinControl* activeControl_ = nullptr;
  TWinControl* focusedControl_ = nullptr;
  TModalResult modalResult_ = mrNone;
  int pixelsPerInch_ = 96;
  int textHeight_ = 0;
};

class TForm : public TCustomForm {
 public:
  using TCustomForm::TCustomForm;
};

}  // namespace pellix
