// The line protocol and socket shared by the program and its help viewer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pellix {

// The viewer listens on one local socket per user and display. Each request
// is one line of tab-separated fields, answered by one line:
//
//   "contents\t<help file>"           -> "ok"   show the file's contents topic
//   "command\t<help file>\t<macro>"   -> "ok"   run a help macro
//   "state"                           -> "<pid>\t<window title>"
//
// A request the viewer cannot read is answered "error\t<why>", the reason
// the program shows the user. Fields are bytes:
// a path travels exactly as the file system names it, whatever its
// encoding; a backslash, tab, newline or carriage return in a field is
// written as "\\", "\t", "\n" or "\r".
namespace help_channel {

inline constexpr char kContents[] = "contents";
inline constexpr char kCommand[] = "command";
inline constexpr char kState[] = "state";
inline constexpr char kOk[] = "ok";
inline constexpr char kError[] = "error";

// The viewer a program starts is given "--report-fd=<n>": on that inherited
// descriptor it writes why it will not serve, if it will not, and closes it
// once it serves or leaves the requests to another viewer.
inline constexpr char kReportOption[] = "--report-fd=";

// The longest request line the viewer reads, newline excluded.
inline constexpr std::size_t kMaxLine = 64 * 1024;

// Where the viewer of this user and display listens, and the lock that
// makes it the only one. Both lie in a folder that belongs to the user and
// that no one else may enter: $XDG_RUNTIME_DIR (made here when it is
// missing, so that every process of the user decides alike); when that is
// unset, too long for a socket's name or cannot be made,
// "pellix-help-<uid>" in $TMPDIR (or /tmp); and when another user has taken
// that name, or it is unfit, "pellix-help" in the user's cache folder
// ($XDG_CACHE_HOME, or .cache in the home folder). The last two are made
// here when missing. `error` says why no such place is safe (who owns a
// folder in the way, for one), and the paths are then empty; a runtime
// folder that is there but unfit is refused as it is.
struct Endpoint {
  std::string folder;
  std::string socket;
  std::string lock;
  std::string error;
};
Endpoint FindEndpoint();

// Empty when `folder` is a folder (not a symbolic link) of this user that
// only this user may enter; otherwise why it is not, naming the owner of a
// folder that belongs to another user.
std::string CheckPrivateFolder(const std::string& folder);

// One request or reply as a line (with its newline), and back (the newline
// is optional).
std::string EncodeLine(const std::vector<std::string>& fields);
std::vector<std::string> DecodeLine(std::string_view line);

}  // namespace help_channel
}  // namespace pellix
