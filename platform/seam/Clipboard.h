// The clipboard as the edit model reaches it; the port supplies the real one.
#pragma once

#include <cstddef>
#include <string>

namespace pellix {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // UTF-8 text on the clipboard, empty when it holds none.
  virtual std::string Text() const = 0;
  // The same for a caller that reads no more than its first `maxChars`
  // characters, and all of it once its first line ends among them (a
  // paste), and cuts it there itself: a port that converts from another
  // encoding converts no more than that, so a paste of megabytes costs what
  // one that fits does. At least those characters, when the clipboard has
  // them.
  virtual std::string LeadingText(std::size_t maxChars) const {
    static_cast<void>(maxChars);
    return Text();
  }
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
