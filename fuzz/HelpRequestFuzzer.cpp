// Fuzzes the help viewer's reading of a client's bytes: lines cut under their cap whatever the
// chunks, requests that read back the same, and no accepted name that leads out of the help folder.
//
// Invariants:
// - Fed in chunks of any sizes, the reader gives exactly the whole lines
//   of the stream, each within its limit, or, once a line passes the limit,
//   a prefix of them and Overflowed().
// - A line read as a request, written again with EncodeLine, reads as the
//   same request.
// - A name IsNameInsideFolder accepts, joined to a folder and resolved as
//   a path ("." and ".." taken away), stays strictly inside that folder,
//   and holds no URL scheme.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "app/HelpChannel.h"
#include "app/viewer/HelpRequest.h"

namespace {

using namespace pellix;

// "/help/" + name resolved lexically: false when a ".." climbs past the
// folder or the result is the folder itself.
bool ResolvesInsideHelp(std::string_view name) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = name.find('/', start);
    const std::string_view part = name.substr(start, slash - start);
    if (part == "..") {
      if (parts.empty()) return false;
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return !parts.empty();
}

void CheckName(std::string_view name) {
  if (!IsNameInsideFolder(name)) return;
  FuzzCheck(!name.empty() && name.front() != '/', "accepted an absolute name", name);
  FuzzCheck(ResolvesInsideHelp(name), "accepted a name that leaves the folder", name);
  const std::size_t colon = name.find(':');
  FuzzCheck(
      colon == std::string_view::npos || name.substr(0, colon).find('/') != std::string_view::npos,
      "accepted a URL", name);
}

void CheckRequest(const std::string& line) {
  const HelpRequest request = ParseRequest(line);
  if (request.kind == HelpRequest::kInvalid) return;
  const std::string again = help_channel::EncodeLine(help_channel::DecodeLine(line));
  FuzzCheck(again.find('\n') == again.size() - 1, "an encoded line holds a newline", again);
  const HelpRequest reread = ParseRequest(again);
  FuzzCheck(
      reread.kind == request.kind && reread.file == request.file && reread.macro == request.macro,
      "a request reads differently once written again", line);
  if (request.kind != HelpRequest::kCommand) return;
  if (const std::optional<HelpJump> jump = ParseJumpId(request.macro)) {
    CheckName(jump->file);
    CheckName(jump->topic);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  // A small limit reaches the long-line paths with short inputs.
  const std::size_t limit = in.Pick(2) == 0 ? help_channel::kMaxLine : 1 + in.Pick(64);
  std::uint32_t chunks = in.Raw<std::uint32_t>() | 1;
  const std::string_view stream = in.Rest();

  std::vector<std::string> expected;
  bool tooLong = false;
  std::size_t start = 0;
  for (std::size_t end = stream.find('\n'); end != std::string_view::npos;
       end = stream.find('\n', start)) {
    if (end - start > limit) tooLong = true;
    if (!tooLong) expected.emplace_back(stream.substr(start, end - start));
    start = end + 1;
  }
  if (stream.size() - start > limit) tooLong = true;

  LineReader reader(limit);
  std::vector<std::string> got;
  for (std::size_t at = 0; at < stream.size();) {
    chunks = chunks * 1103515245u + 12345u;
    const std::size_t n = 1 + (chunks >> 16) % 97;
    reader.Feed(stream.substr(at, n));
    at += n;
    while (std::optional<std::string> line = reader.Next()) {
      FuzzCheck(line->size() <= limit, "a line passed its limit");
      FuzzCheck(got.size() < expected.size() && *line == expected[got.size()],
                "a line that is not the stream's next", *line);
      got.push_back(std::move(*line));
      CheckRequest(got.back());
    }
  }
  FuzzCheck(reader.Overflowed() == tooLong, "overflow not as the stream's lines say");
  if (!tooLong) FuzzCheck(got.size() == expected.size(), "a whole line was not given");
  CheckName(stream);
  return 0;
}
