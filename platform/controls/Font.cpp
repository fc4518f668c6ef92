// A control's font: name, height or size, style and colour, with a change notification.
#include "platform/controls/Font.h"

namespace pellix {
namespace {

// a * b / c rounded half away from zero, as pixel and point conversions are.
int MulDiv(int a, int b, int c) {
  long long p = static_cast<long long>(a) * b;
  long long q = c;
  if (q < 0) p = -p, q = -q;
  return static_cast<int>((p >= 0 ? p + q / 2 : p - q / 2) / q);
}

}  // namespace

TFont::TFont(int pixelsPerInch) : pixelsPerInch_(pixelsPerInch > 0 ? pixelsPerInch : 96) {}

TFont::TFont(const TFont& other)
    : spec_(other.spec_), color_(other.color_), pixelsPerInch_(other.pixelsPerInch_) {}

TFont& TFont::operator=(const TFont& other) {
  Assign(other);
  return *this;
}

void TFont::SetName(const std::string& name) {
  if (name.empty()) return;
  FontSpec changed = spec_;
  changed.name = name;
  Change(changed, color_);
}

void TFont::SetHeight(int height) {
  FontSpec changed = spec_;
  changed.height = height;
  Change(changed, color_);
}

int TFont::Size() const { return -MulDiv(spec_.height, 72, pixelsPerInch_); }

void TFont::SetSize(int points) { SetHeight(-MulDiv(points, pixelsPerInch_, 72)); }

void TFont::SetStyle(FontStyles style) {
  FontSpec changed = spec_;
  changed.style = style;
  Change(changed, color_);
}

void TFont::SetColor(TColor color) { Change(spec_, color); }

void TFont::Assign(const TFont& other) { Change(other.spec_, other.color_); }

void TFont::Change(const FontSpec& changed, TColor color) {
  if (changed == spec_ && color == color_) return;
  spec_ = changed;
  color_ = color;
  if (OnChange) OnChange();
}

}  // namespace pellix
