// Reading a file that a user or a program names: a regular file only, bounded, without waiting.
#pragma once

#include <cstddef>
#include <string>

namespace pellix {

// The first bytes of a file, or why it was not read.
struct FileText {
  std::string text;
  bool cut = false;   // the file holds more than was read
  std::string error;  // empty when read: "does not exist", "is a FIFO", ...
};

// Reads at most `limit` bytes of the regular file `path` names, following
// a symbolic link. The path is examined before it is opened and nothing but
// a regular file is opened, so that a name of a device, FIFO or socket
// neither waits nor has the effect opening it would have; `error` then says
// what it is ("is a folder", "is a FIFO", "is a device", "is a socket"), and
// otherwise why the file cannot be read ("does not exist", "cannot be read:
// Permission denied"), as a phrase that follows the file's name.
FileText ReadRegularFile(const std::string& path, std::size_t limit);

}  // namespace pellix
