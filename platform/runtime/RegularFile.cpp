// Reading a file that a user or a program names: a regular file only, bounded, without waiting.
#include "platform/runtime/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pellix {
namespace {

FileText Failed(int error) {
  if (error == ENOENT) return {{}, false, "does not exist"};
  return {{}, false, std::string("cannot be read: ") + std::strerror(error)};
}

std::string WhatIsNotAFile(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder";
  if (S_ISFIFO(mode)) return "is a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
  if (S_ISSOCK(mode)) return "is a socket";
  return "is not a regular file";
}

}  // namespace

FileText ReadRegularFile(const std::string& path, std::size_t limit) {
  struct stat named {};
  if (lstat(path.c_str(), &named) != 0) return Failed(errno);
  struct stat target = named;
  const bool link = S_ISLNK(named.st_mode);
  if (link && stat(path.c_str(), &target) != 0) return Failed(errno);
  if (!S_ISREG(target.st_mode)) return {{}, false, WhatIsNotAFile(target.st_mode)};

  // Whatever replaces the file between the look and the open is still not
  // waited on, and is not read unless it is the file that was examined.
  const int fd =
      open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (link ? 0 : O_NOFOLLOW));
  if (fd < 0) return Failed(errno);
  FileText file;
  struct stat opened {};
  if (fstat(fd, &opened) != 0) {
    file = Failed(errno);
  } else if (!S_ISREG(opened.st_mode) || opened.st_dev != target.st_dev ||
             opened.st_ino != target.st_ino) {
    file.error = "changed while it was opened";
  } else {
    // One byte more than the limit tells whether there is more.
    file.text.resize(limit + 1);
    std::size_t size = 0;
    while (size < file.text.size()) {
      const ssize_t got = read(fd, file.text.data() + size, file.text.size() - size);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        file = Failed(errno);
        break;
      }
      if (got == 0) break;
      size += static_cast<std::size_t>(got);
    }
    if (file.error.empty()) {
      file.cut = size > limit;
      file.text.resize(file.cut ? limit : size);
    }
  }
  close(fd);
  return file;
}

}  // namespace pellix
