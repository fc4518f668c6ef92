// TBitBtn: a push button with a glyph; its kind gives caption, default state and modal result.
#pragma once

#include <cstdint>
#include <string>

#include "platform/controls/ButtonGlyph.h"
#include "platform/controls/Form.h"
#include "platform/controls/WinControl.h"
#include "platform/runtime/NamedValues.h"

namespace pellix {

enum TBitBtnKind : std::uint8_t { bkCustom, bkOK, bkHelp };
inline constexpr Named<TBitBtnKind> kBitBtnKindNames[] = {
    {"bkCustom", bkCustom}, {"bkOK", bkOK}, {"bkHelp", bkHelp}};

// A click (a press and release of the left button inside it, or Space or
// Enter while it has the focus) copies ModalResult into the form's and
// then fires OnClick. Pressing the mouse button on it takes the focus, as
// a push button does. A Default button also takes Enter that the focused
// control leaves to the form.
//
// Kind bkOK makes the button Default with ModalResult mrOk, bkHelp neither;
// either gives the kind's glyph and, unless a caption is written, its
// caption ("OK", "Help"). While loading, the caption waits for Loaded, so a
// stored Caption wins whatever its place in the description.
class TBitBtn : public TWinControl {
 public:
  explicit TBitBtn(TComponent* owner);

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  TBitBtnKind Kind() const { return kind_; }
  void SetKind(TBitBtnKind kind);
  bool Default() const { return default_; }
  void SetDefault(bool isDefault);
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult result) { modalResult_ = result; }
  // The normal image; the disabled one is drawn from it. Null without one.
  const ButtonGlyph* Glyph() const { return glyph_; }

  // Runs the click as the user's would.
  void Click() override;

  void Paint(Canvas& canvas) override;
  void Loaded() override;
  void MouseDown(TMouseButton button, Modifiers shift, int x, int y) override;
  void MouseUp(TMouseButton button, Modifiers shift, int x, int y) override;
  bool DialogKey(Key key, Modifiers shift) override;

 protected:
  void CreateParams(WindowParams& params) const override;
  bool KeyCommand(Key key, Modifiers shift) override;
  bool WantsEnterAndEscape() const override { return true; }

 private:
  std::string caption_;
  bool captionWritten_ = false;
  TBitBtnKind kind_ = bkCustom;
  bool default_ = false;
  TModalResult modalResult_ = mrNone;
  const ButtonGlyph* glyph_ = nullptr;
  bool pressed_ = false;
};

}  // namespace pellix
