// A fake port for tests: fixed-width metrics, a memory clipboard and a window system that records.
#include "tests/support/TestServices.h"

#include <algorithm>

#include "platform/controls/WinControl.h"
#include "platform/runtime/Utf8.h"

namespace pellix {
namespace {

// The four edges in the order left, top, right, bottom, not a width and height.
std::string Coords(const Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

std::string At(int x, int y) { return "@" + std::to_string(x) + "," + std::to_string(y); }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Left to right adds nothing, so only right-to-left text carries a mark in the record.
std::string DirectionMark(TextDirection direction) {
  return direction == TextDirection::RightToLeft ? " rtl" : "";
}

// Stands in for a control's window: most calls only append an event to the shared
// TestWindowSystem, tagged with the control's address. It holds references to both, so the system
// and the control must outlive it.
class TestHost final : public Host {
 public:
  TestHost(TestWindowSystem& system, TWinControl& control) : system_(system), control_(control) {}

  void Invalidate() override {
    // Nothing is painted yet. Several calls before a RepaintNow lead to one paint, though each
    // leaves its own event.
    invalid_ = true;
    Log(HostCall::kInvalidate);
  }
  void RepaintNow() override {
    // Logged before the check, so a repaint request shows up even when there is nothing to paint.
    Log(HostCall::kRepaintNow);
    if (!invalid_) return;
    // Cleared before painting, so that an Invalidate made by the paint itself stays pending for
    // the next RepaintNow.
    invalid_ = false;
    system_.paints[&control_] = PaintCalls(control_);
  }
  void TakeFocus() override { Log(HostCall::kTakeFocus); }
  void Beep() override { Log(HostCall::kBeep); }
  void StartTimer(int intervalMs) override {
    // Keeps the last interval started. StopTimer leaves it in place, so only the events tell
    // whether the timer has been stopped.
    system_.timerMs[&control_] = intervalMs;
    Log(HostCall::kStartTimer);
  }
  void StopTimer() override { Log(HostCall::kStopTimer); }
  void StateChanged() override { Log(HostCall::kStateChanged); }
  void OfferSelection(const std::string& text) override { system_.offered.push_back(text); }
  void DestroyPeer() override { Log(HostCall::kDestroy); }

 private:
  void Log(HostCall call) { system_.events.push_back({call, &control_}); }

  TestWindowSystem& system_;
  TWinControl& control_;
  bool invalid_ = false;
};

}  // namespace

// Counts characters rather than bytes and ignores the font: "午前" is two charWidths wide though it
// has six bytes.
int FixedMetrics::TextWidth(const FontSpec&, std::string_view text) const {
  ++measured;
  return static_cast<int>(CharCount(text)) * charWidth;
}

LineLayout FixedMetrics::LayOutLine(const FontSpec&, std::string_view text,
                                    TextDirection direction) const {
  ++measured;
  const int chars = static_cast<int>(CharCount(text));
  LineLayout line;
  line.width = chars * charWidth;
  const bool rtl = direction == TextDirection::RightToLeft;
  // One caret more than there are characters, in text order: three characters of width 6 give 0,
  // 6, 12, 18, or 18, 12, 6, 0 right to left. Empty text still gets one caret, at 0.
  for (int i = 0; i <= chars; ++i) {
    line.carets.push_back(rtl ? line.width - i * charWidth : i * charWidth);
  }
  return line;
}

int FixedMetrics::TextHeight(const FontSpec& font) const {
  // A height of -13 gives 16, while a positive height is taken as it is.
  return font.height < 0 ? 3 - font.height : font.height;
}

// Multiplying first loses less to integer division: a height of 15 gives 45 / 4 = 11, where
// dividing first would give 9.
int FixedMetrics::Ascent(const FontSpec& font) const { return TextHeight(font) * 3 / 4; }

void RecordingCanvas::FrameRect(const Rect& r, TColor color) {
  calls.push_back("frame " + Coords(r) + " " + std::to_string(color));
}

void RecordingCanvas::FillRect(const Rect& r, TColor color) {
  calls.push_back("fill " + Coords(r) + " " + std::to_string(color));
}

void RecordingCanvas::TextRect(const Rect& clip, int x, int y, std::string_view text,
                               const FontSpec& font, TColor textColor, TColor background,
                               TextDirection direction) {
  // A line reads: text 0,0,50,16 @2,1 "ab" name/-13 0 on 255, with the colors as decimal numbers
  // and quotes inside the text left unescaped.
  calls.push_back("text " + Coords(clip) + " " + At(x, y) + " " + Quoted(text) + " " + font.name +
                  "/" + std::to_string(font.height) + " " + std::to_string(textColor) + " on " +
                  std::to_string(background) + DirectionMark(direction));
}

void RecordingCanvas::SelectedTextRect(const Rect& clip, int x, int y, std::string_view text,
                                       const FontSpec& font, TColor textColor, TColor background,
                                       TextDirection direction, std::span<const Rect> selected) {
  // Recorded as plain text first, then one line per selected area, so with no areas the record is
  // the same as TextRect's.
  TextRect(clip, x, y, text, font, textColor, background, direction);
  for (const Rect& area : selected) {
    calls.push_back("selection " + Coords(area) + " " + At(x, y) + " " + Quoted(text) +
                    DirectionMark(direction));
  }
}

void RecordingCanvas::DrawCaret(int x, int top, int height, TColor color) {
  calls.push_back("caret " + std::to_string(x) + "," + std::to_string(top) + "," +
                  std::to_string(height) + " " + std::to_string(color));
}

// Makes a name of letters, digits and underscores. A gap is written only when a kept character
// follows, so runs collapse and the ends stay bare: "R&D: 1,5!" becomes "RAmpD_1_5". Bytes outside
// ASCII count as gaps, and different texts can share a name, as "1.5" and "1,5" do.
std::string RowNameOf(std::string_view text) {
  std::string name;
  bool gap = false;
  for (const char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!plain && c != '&') {
      gap = true;
      continue;
    }
    if (gap && !name.empty()) name += '_';
    gap = false;
    name += c == '&' ? std::string_view("Amp") : std::string_view(&c, 1);
  }
  return name.empty() ? "Empty" : name;
}

// Paints at once onto a fresh canvas, with no event and no regard to whether the control was
// invalidated; RepaintNow adds both.
std::vector<std::string> PaintCalls(TWinControl& control) {
  RecordingCanvas canvas;
  control.PaintWindow(canvas);
  return canvas.calls;
}

std::unique_ptr<Host> TestWindowSystem::CreateHost(TWinControl& control,
                                                   const WindowParams& windowParams) {
  // Keyed by address, so creating a host for the same control again replaces its earlier
  // parameters.
  params[&control] = windowParams;
  events.push_back({HostCall::kCreate, &control});
  return std::make_unique<TestHost>(*this, control);
}

int TestWindowSystem::Count(HostCall call, const TWinControl* control) const {
  return static_cast<int>(std::ranges::count_if(events, [&](const HostEvent& e) {
    // A null control counts the call across all controls.
    return e.call == call && (!control || e.control == control);
  }));
}

std::vector<HostCall> TestWindowSystem::CallsFor(const TWinControl& control) const {
  std::vector<HostCall> calls;
  for (const HostEvent& e : events) {
    if (e.control == &control) calls.push_back(e.call);
  }
  return calls;
}

TestServices::TestServices(bool withWindows)
    : services_(metrics, clipboard, withWindows ? &windows : nullptr, [this] { ++serviceBeeps_; }) {
}

}  // namespace pellix
