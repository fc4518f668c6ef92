// Controls: parent, bounds, font, colour, enabled and visible state, mouse input.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/controls/Component.h"
#include "platform/controls/Font.h"
#include "platform/runtime/NamedValues.h"
#include "platform/seam/Canvas.h"
#include "platform/seam/Colors.h"
#include "platform/seam/Keys.h"
#include "platform/seam/Rect.h"

namespace pellix {

class TWinControl;

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };
enum TDragMode : std::uint8_t { dmManual, dmAutomatic };
inline constexpr Named<TDragMode> kDragModeNames[] = {{"dmManual", dmManual},
                                                      {"dmAutomatic", dmAutomatic}};
enum TDragState : std::uint8_t { dsDragEnter, dsDragLeave, dsDragMove };
// A control's border. Edits take only the first two.
enum TFormBorderStyle : std::uint8_t { bsNone, bsSingle, bsSizeable, bsDialog };
using TBorderStyle = TFormBorderStyle;
inline constexpr Named<TFormBorderStyle> kBorderStyleNames[] = {
    {"bsNone", bsNone}, {"bsSingle", bsSingle}, {"bsSizeable", bsSizeable}, {"bsDialog", bsDialog}};

using TCursor = std::int16_t;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crDrag = -12;
inline constexpr Named<TCursor> kCursorNames[] = {{"crDefault", crDefault}, {"crDrag", crDrag}};

using TNotifyEvent = std::function<void(TComponent& sender)>;
using TMouseEvent =
    std::function<void(TComponent& sender, TMouseButton button, Modifiers shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TComponent& sender, Modifiers shift, int x, int y)>;
using TDragDropEvent = std::function<void(TComponent& sender, TComponent* source, int x, int y)>;
using TDragOverEvent = std::function<void(TComponent& sender, TComponent* source, int x, int y,
                                          TDragState state, bool& accept)>;
using TEndDragEvent = std::function<void(TComponent& sender, TComponent* target, int x, int y)>;

// A control without a window of its own is painted by its parent, in the
// parent's client coordinates. Font, colour, 3-D look and hints follow the
// parent while the matching Parent* property is true; writing the property
// itself makes that false.
class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);
  // Services through the owner, else through the parent.
  const Services* FindServices() const override;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
  void SetTop(int top) { SetBounds(left_, top, width_, height_); }
  void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
  void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
  virtual void SetBounds(int left, int top, int width, int height);
  Rect BoundsRect() const { return {left_, top_, left_ + width_, top_ + height_}; }
  // The area the control paints in its own coordinates.
  virtual Rect ClientRect() const { return {0, 0, width_, height_}; }

  // Changes made through the reference reach FontChanged.
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font) { font_.Assign(font); }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool parentFont);

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool parentColor);

  bool Ctl3D() const { return ctl3D_; }
  void SetCtl3D(bool ctl3D);
  bool ParentCtl3D() const { return parentCtl3D_; }
  void SetParentCtl3D(bool parentCtl3D);

  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool showHint);
  bool ParentShowHint() const { return parentShowHint_; }
  void SetParentShowHint(bool parentShowHint);

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);

  TCursor DragCursor() const { return dragCursor_; }
  void SetDragCursor(TCursor cursor) { dragCursor_ = cursor; }
  TDragMode DragMode() const { return dragMode_; }
  void SetDragMode(TDragMode mode) { dragMode_ = mode; }
  // Kept for whoever shows menus; the control never opens it.
  TComponent* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TComponent* menu) { popupMenu_ = menu; }

  // Asks for the whole control to be painted again later.
  virtual void Invalidate();
  // Paints the control again before returning.
  virtual void Repaint();
  // Paints a control without a window, in its parent's coordinates.
  virtual void Paint(Canvas& canvas);

  // Mouse input, in the control's coordinates. A press and a release of the
  // left button inside the control make a click.
  virtual void MouseDown(TMouseButton button, Modifiers shift, int x, int y);
  virtual void MouseMove(Modifiers shift, int x, int y);
  virtual void MouseUp(TMouseButton button, Modifiers shift, int x, int y);
  virtual void DoubleClick(Modifiers shift, int x, int y);

  // A key the form offers its controls (Enter, Escape) before the focused
  // control types it; true takes it. Default and cancel buttons take theirs.
  virtual bool DialogKey(Key key, Modifiers shift);

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TDragDropEvent OnDragDrop;
  TDragOverEvent OnDragOver;
  TEndDragEvent OnEndDrag;

 protected:
  virtual void Click();
  virtual void DblClick();
  // After every change of the font, also one taken from the parent.
  virtual void FontChanged();
  // Position, size, visibility or enabled state changed.
  virtual void StateChanged();

 private:
  friend class TWinControl;
  enum class Inherited : std::uint8_t { kFont, kColor, kCtl3D, kShowHint };

  void FontWritten();
  // Takes the parent's value of `which` if this control follows the parent
  // in it, and passes it on.
  void Inherit(Inherited which);
  void InheritAll();
  virtual void NotifyChildren(Inherited which);

  TWinControl* parent_ = nullptr;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  TFont font_;
  bool parentFont_ = true;
  bool adoptingFont_ = false;
  TColor color_ = clWindow;
  bool parentColor_ = true;
  bool ctl3D_ = true;
  bool parentCtl3D_ = true;
  bool showHint_ = false;
  bool parentShowHint_ = true;
  bool enabled_ = true;
  bool visible_ = true;
  TCursor dragCursor_ = crDrag;
  TDragMode dragMode_ = dmManual;
  TComponent* popupMenu_ = nullptr;
  bool clicked_ = false;
};

}  // namespace pellix
