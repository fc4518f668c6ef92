// The line protocol and socket shared by the program and its help viewer.
#pragma once

#include <QString>
#include <QStringList>

namespace pellix {

// The viewer listens on one local socket per user. Each request is one
// UTF-8 line of tab-separated fields, answered by one line:
//
//   "contents\t<help file>"           -> "ok"   show the file's contents topic
//   "command\t<help file>\t<macro>"   -> "ok"   run a help macro
//   "state"                           -> "<pid>\t<window title>"
//
// A request the viewer cannot read is answered "error".
namespace help_channel {

inline constexpr char kContents[] = "contents";
inline constexpr char kCommand[] = "command";
inline constexpr char kState[] = "state";
inline constexpr char kOk[] = "ok";
inline constexpr char kError[] = "error";

// The socket's full path: in $XDG_RUNTIME_DIR when that is set, otherwise
// in a folder of the temporary directory that only this user may enter
// (made here when missing).
QString SocketPath();

// One request or reply as a line, and back. Fields keep no tab or newline:
// such characters become spaces.
QByteArray EncodeLine(const QStringList& fields);
QStringList DecodeLine(const QByteArray& line);

}  // namespace help_channel
}  // namespace pellix
