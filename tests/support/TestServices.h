// A fake port for tests: fixed-width metrics, a memory clipboard and a window system that records.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/seam/Canvas.h"
#include "platform/seam/Clipboard.h"
#include "platform/seam/Services.h"
#include "platform/seam/TextMetrics.h"

namespace pellix {

class TWinControl;

// Every character is `charWidth` pixels wide; a font with a negative height
// h is 3 - h pixels high (so the usual -13 is 16), a positive height is
// taken as it is. `measured` counts the texts measured, as a port would lay
// each out.
struct FixedMetrics : TextMetrics {
  int charWidth = 8;
  int borderHeight = 1;
  FontSpec systemFont{"System", -13, 0};
  mutable int measured = 0;

  int TextWidth(const FontSpec& font, std::string_view text) const override;
  // Every character goes the line's way.
  LineLayout LayOutLine(const FontSpec& font, std::string_view text,
                        TextDirection direction) const override;
  int TextHeight(const FontSpec& font) const override;
  int Ascent(const FontSpec& font) const override;
  FontSpec SystemFont() const override { return systemFont; }
  int BorderHeight() const override { return borderHeight; }
};

// Writes each drawing call as one line of text, so a paint compares as a
// list of lines:
//   frame 0,0,130,24 -7
//   text 1,1,129,23 @2,2 "abc" Courier New/-13 -9 on -6
//   selection 10,1,26,23 @2,2 "abc"
//   caret 26,2,16 -9
// A line laid out right to left ends in " rtl".
class RecordingCanvas : public Canvas {
 public:
  std::vector<std::string> calls;

  void FrameRect(const Rect& r, TColor color) override;
  void FillRect(const Rect& r, TColor color) override;
  void TextRect(const Rect& clip, int x, int y, std::string_view text, const FontSpec& font,
                TColor textColor, TColor background, TextDirection direction) override;
  // Recorded as its text, then each stretch of the selection over it.
  void SelectedTextRect(const Rect& clip, int x, int y, std::string_view text, const FontSpec& font,
                        TColor textColor, TColor background, TextDirection direction,
                        std::span<const Rect> selected) override;
  void DrawCaret(int x, int top, int height, TColor color) override;
};

// The drawing calls of one PaintWindow of `control`.
std::vector<std::string> PaintCalls(TWinControl& control);

// `text` as a parameterised row's name, which GoogleTest allows only ASCII
// letters, digits and "_" in: every run of other characters becomes one
// "_", and "&" becomes "Amp" so that accelerator marks still show.
// RowNameOf("Line 7: Unknown class 'TCombo'") == "Line_7_Unknown_class_TCombo".
std::string RowNameOf(std::string_view text);

enum class HostCall {
  kCreate,
  kInvalidate,
  kRepaintNow,
  kTakeFocus,
  kBeep,
  kStartTimer,
  kStopTimer,
  kStateChanged,
  kDestroy,
};

struct HostEvent {
  HostCall call;
  const TWinControl* control;
};

// Creates hosts that log every call. RepaintNow paints a pending
// invalidation at once into a RecordingCanvas, keeping the result.
class TestWindowSystem : public WindowSystem {
 public:
  std::unique_ptr<Host> CreateHost(TWinControl& control, const WindowParams& params) override;

  std::vector<HostEvent> events;
  // The parameters of the latest window of each control.
  std::map<const TWinControl*, WindowParams> params;
  // The interval of the latest timer started for each control.
  std::map<const TWinControl*, int> timerMs;
  // The selections offered to the desktop, in order.
  std::vector<std::string> offered;
  // The latest paint RepaintNow made of each control.
  std::map<const TWinControl*, std::vector<std::string>> paints;

  // Calls of `call`, for `control` or, when null, for any.
  int Count(HostCall call, const TWinControl* control = nullptr) const;
  // The calls made for `control`, in order.
  std::vector<HostCall> CallsFor(const TWinControl& control) const;
};

// The services a test hands its root:
//   TestServices services;
//   TComponent root(services.Get());
class TestServices {
 public:
  // Without windows the controls stay models with no peer.
  explicit TestServices(bool withWindows = true);
  TestServices(const TestServices&) = delete;
  TestServices& operator=(const TestServices&) = delete;

  const Services& Get() const { return services_; }
  // For a test that sets what the services hold.
  Services& Get() { return services_; }
  // Beeps through a window and through the services alike.
  int Beeps() const { return serviceBeeps_ + windows.Count(HostCall::kBeep); }

  FixedMetrics metrics;
  MemoryClipboard clipboard;
  TestWindowSystem windows;

 private:
  int serviceBeeps_ = 0;
  Services services_;
};

}  // namespace pellix
