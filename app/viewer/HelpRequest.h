// What the viewer reads from a client: request lines, their requests, macros and the names they
// carry.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/HelpChannel.h"

namespace pellix {

// Cuts a client's bytes into lines, holding at most `limit` bytes of a line
// that has not ended. A longer line spoils the connection: Overflowed()
// turns true and every later byte is dropped.
class LineReader {
 public:
  explicit LineReader(std::size_t limit = help_channel::kMaxLine) : limit_(limit) {}

  void Feed(std::string_view bytes);
  // The next whole line, without its newline.
  std::optional<std::string> Next();
  bool Overflowed() const { return overflowed_; }

 private:
  std::size_t limit_;
  std::string buffer_;
  std::size_t openLine_ = 0;  // where the line not yet ended starts in buffer_
  bool overflowed_ = false;
};

struct HelpRequest {
  enum Kind { kInvalid, kContents, kCommand, kState };
  Kind kind = kInvalid;
  std::string file;
  std::string macro;
};
HelpRequest ParseRequest(std::string_view line);

// JumpID("file","context"): the file is empty for the one already open.
struct HelpJump {
  std::string file;
  std::string topic;
};
std::optional<HelpJump> ParseJumpId(std::string_view macro);

// True when `name` names a file inside the folder it is read from: a
// relative path of plain names, no "..", no URL (a scheme such as "file:"
// or "http:"), no backslash, no NUL.
bool IsNameInsideFolder(std::string_view name);

}  // namespace pellix
