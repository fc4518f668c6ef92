// What the core calls out to, handed to a root component and found from there.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/seam/Clipboard.h"
#include "platform/seam/Host.h"
#include "platform/seam/TextMetrics.h"
#include "platform/seam/TextStorage.h"
#include "platform/seam/WindowParams.h"

namespace pellix {

// Makes the peer of each window. Without one, controls work as models and
// never get a window.
class WindowSystem {
 public:
  virtual ~WindowSystem() = default;
  virtual std::unique_ptr<Host> CreateHost(TWinControl& control, const WindowParams& params) = 0;
};

// The services outlive every component that finds them; nothing copies them.
// Their owner makes the Set calls before the components use the services.
class Services {
 public:
  Services(const TextMetrics& metrics, Clipboard& clipboard, WindowSystem* windows = nullptr,
           std::function<void()> beep = {}, int pixelsPerInch = 96)
      : metrics_(metrics),
        clipboard_(clipboard),
        windows_(windows),
        beep_(std::move(beep)),
        pixelsPerInch_(pixelsPerInch) {}
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  const TextMetrics& Metrics() const { return metrics_; }
  Clipboard& GetClipboard() const { return clipboard_; }
  // Null when controls are to have no windows.
  WindowSystem* Windows() const { return windows_; }
  // The beep of a control that has no window to beep through.
  void Beep() const {
    if (beep_) beep_();
  }
  // The screen's density, which turns font points into pixels.
  int PixelsPerInch() const { return pixelsPerInch_; }
  // Where the windows of edit fields take the blocks for their texts.
  TextStorageAllocator& StorageAllocator() const { return *storage_; }
  void SetStorageAllocator(TextStorageAllocator& storage) { storage_ = &storage; }
  // Milliseconds the caret stays on, and then off; 0 when it does not blink.
  int CaretBlinkMs() const { return caretBlinkMs_; }
  void SetCaretBlinkMs(int ms) { caretBlinkMs_ = ms > 0 ? ms : 0; }

 private:
  const TextMetrics& metrics_;
  Clipboard& clipboard_;
  WindowSystem* windows_;
  std::function<void()> beep_;
  int pixelsPerInch_;
  TextStorageAllocator* storage_ = &HeapTextStorage();
  // The desktop's usual rate, until the port reads the user's.
  int caretBlinkMs_ = 530;
};

}  // namespace pellix
