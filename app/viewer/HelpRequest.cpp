// What the viewer reads from a client: request lines, their requests, macros and the names they
// carry.
#include "app/viewer/HelpRequest.h"

#include <cctype>
#include <vector>

namespace pellix {

// Turns a client's bytes into requests and checks the names in them. Feed gathers bytes and Next
// hands out whole lines, which ParseRequest sorts by verb and field count. ParseJumpId takes a
// macro apart with a small scanner, and IsNameInsideFolder judges a name by its text alone,
// without looking at the disk.
void LineReader::Feed(std::string_view bytes) {
  if (overflowed_) return;
  const std::size_t from = buffer_.size();
  buffer_.append(bytes);
  for (std::size_t end = buffer_.find('\n', from); end != std::string::npos;
       end = buffer_.find('\n', end + 1)) {
    // Stopping here leaves openLine_ short of the last newline, which the comparison below takes
    // as overflow. With a limit of 4, "ab\nabcdef\n" stops with openLine_ at 3 while open is 10.
    if (end - openLine_ > limit_) break;
    openLine_ = end + 1;
  }
  const std::size_t lastNewline = buffer_.rfind('\n');
  const std::size_t open =
      lastNewline == std::string::npos || lastNewline < from ? openLine_ : lastNewline + 1;
  // The second test catches a long line that has no newline yet. Overflow also discards whole
  // lines that Next has not taken.
  if (open != openLine_ || buffer_.size() - openLine_ > limit_) {
    overflowed_ = true;
    buffer_.clear();
    buffer_.shrink_to_fit();
    openLine_ = 0;
  }
}

std::optional<std::string> LineReader::Next() {
  // openLine_ is past zero only while the buffer holds a newline, so the search below always finds
  // one.
  if (openLine_ == 0) return std::nullopt;
  const std::size_t end = buffer_.find('\n');
  std::string line = buffer_.substr(0, end);
  buffer_.erase(0, end + 1);
  openLine_ -= end + 1;
  return line;
}

HelpRequest ParseRequest(std::string_view line) {
  const std::vector<std::string> fields = help_channel::DecodeLine(line);
  const std::string& verb = fields.front();
  if (verb == help_channel::kContents && fields.size() == 2) {
    return {HelpRequest::kContents, fields[1], {}};
  }
  if (verb == help_channel::kCommand && fields.size() == 3) {
    return {HelpRequest::kCommand, fields[1], fields[2]};
  }
  if (verb == help_channel::kState && fields.size() == 1) return {HelpRequest::kState, {}, {}};
  // A known verb with the wrong number of fields ends here too, as kInvalid.
  return {};
}

namespace {

// Reads a macro from left to right, skipping spaces before each token. A failed step may already
// have moved past spaces or an opening quote, so the caller must give up at the first failure.
class MacroScanner {
 public:
  explicit MacroScanner(std::string_view text) : text_(text) {}

  void SkipSpaces() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_])) != 0) ++at_;
  }
  bool Take(char c) {
    SkipSpaces();
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  bool TakeWordIgnoringCase(std::string_view word) {
    SkipSpaces();
    if (text_.size() - at_ < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(text_[at_ + i])) !=
          std::tolower(static_cast<unsigned char>(word[i]))) {
        return false;
      }
    }
    at_ += word.size();
    return true;
  }
  std::optional<std::string> TakeQuoted() {
    if (!Take('"')) return std::nullopt;
    const std::size_t close = text_.find('"', at_);
    if (close == std::string_view::npos) return std::nullopt;
    std::string value(text_.substr(at_, close - at_));
    at_ = close + 1;
    return value;
  }
  bool AtEnd() {
    SkipSpaces();
    return at_ == text_.size();
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

std::optional<HelpJump> ParseJumpId(std::string_view macro) {
  MacroScanner scan(macro);
  if (!scan.TakeWordIgnoringCase("JumpID") || !scan.Take('(')) return std::nullopt;
  std::optional<std::string> file = scan.TakeQuoted();
  if (!file || !scan.Take(',')) return std::nullopt;
  std::optional<std::string> topic = scan.TakeQuoted();
  // Text after the closing parenthesis refuses the whole macro. JumpID("","Offer") gives an empty
  // file and the topic "Offer".
  if (!topic || !scan.Take(')') || !scan.AtEnd()) return std::nullopt;
  return HelpJump{std::move(*file), std::move(*topic)};
}

bool IsNameInsideFolder(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) {
    return false;
  }
  // A scheme is letters, digits, "+", "-" and "." before the first ":".
  const std::size_t colon = name.find(':');
  if (colon != std::string_view::npos) {
    const std::string_view head = name.substr(0, colon);
    // A colon after a slash cannot end a scheme: "a/b:c" passes this test, "file:x" does not.
    if (head.find('/') == std::string_view::npos) return false;
  }
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = name.find('/', start);
    const std::string_view part = name.substr(start, slash - start);
    if (part == "..") return false;
    // The last part must name a file, so "a/" and "a/." are refused.
    if (slash == std::string_view::npos) return !part.empty() && part != ".";
    start = slash + 1;
  }
}

}  // namespace pellix
