// The clipboard as the edit model reaches it; the port supplies the real one.
#pragma once

#include <string>

namespace pellix {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // UTF-8 text on the clipboard, empty when it holds none.
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
};

// A clipboard of its own, for tests and for a control with no port.
class MemoryClipboard final : public Clipboard {
 public:
  std::string Text() const override { return text_; }
  void SetText(const std::string& text) override { text_ = text; }

 private:
  std::string text_;
};

}  // namespace pellix
