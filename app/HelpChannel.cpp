// The line protocol and socket shared by the program and its help viewer.
#include "app/HelpChannel.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pellix::help_channel {

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The display's name as part of a file name: "/" and other bytes that have
// no place there are written %XX, and a screen number is dropped (":0.1" is
// the display ":0").
std::string DisplayKey() {
  std::string display = Environment("WAYLAND_DISPLAY");
  if (display.empty()) {
    display = Environment("DISPLAY");
    const std::size_t colon = display.rfind(':');
    const std::size_t dot = display.rfind('.');
    if (colon != std::string::npos && dot != std::string::npos && dot > colon) display.resize(dot);
  }
  if (display.empty()) return "none";
  std::string key;
  for (const char c : display) {
    const auto byte = static_cast<unsigned char>(c);
    // ASCII only, whatever the locale, so that the program and the viewer
    // always agree on the name.
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (plain || c == ':' || c == '.' || c == '-' || c == '_') {
      key += c;
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      key += '%';
      key += kHex[byte >> 4];
      key += kHex[byte & 15];
    }
  }
  return key;
}

bool FitsSocketName(const std::string& path) { return path.size() < sizeof(sockaddr_un::sun_path); }

Endpoint In(const std::string& folder) {
  const std::string base = folder + "/pellix-help-" + DisplayKey();
  return {folder, base + ".socket", base + ".lock", {}};
}

Endpoint Refused(const std::string& why) { return {{}, {}, {}, why}; }

}  // namespace

std::string CheckPrivateFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    struct stat link {};
    if (errno == ELOOP || (lstat(folder.c_str(), &link) == 0 && S_ISLNK(link.st_mode))) {
      return "The folder " + folder + " is a symbolic link.";
    }
    if (errno == ENOTDIR) return folder + " is not a folder.";
    return "The folder " + folder + " cannot be opened: " + std::strerror(errno) + ".";
  }
  struct stat info {};
  const bool known = fstat(fd, &info) == 0;
  close(fd);
  if (!known) return "The folder " + folder + " cannot be examined.";
  if (info.st_uid != getuid()) {
    return "The folder " + folder + " belongs to another user (uid " + std::to_string(info.st_uid) +
           ").";
  }
  if ((info.st_mode & 077) != 0) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
    return "The folder " + folder + " is open to other users (mode " + mode + ").";
  }
  return {};
}

Endpoint FindEndpoint() {
  const std::string runtime = Environment("XDG_RUNTIME_DIR");
  struct stat info {};
  if (!runtime.empty() && lstat(runtime.c_str(), &info) == 0) {
    const Endpoint endpoint = In(runtime);
    if (FitsSocketName(endpoint.socket)) {
      if (std::string why = CheckPrivateFolder(runtime); !why.empty()) return Refused(why);
      return endpoint;
    }
  }
  std::string temp = Environment("TMPDIR");
  if (temp.empty()) temp = "/tmp";
  const std::string folder = temp + "/pellix-help-" + std::to_string(getuid());
  // Made 0700 when missing; what was there before is trusted only once checked.
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return Refused("The folder " + folder + " cannot be made: " + std::strerror(errno) + ".");
  }
  if (std::string why = CheckPrivateFolder(folder); !why.empty()) return Refused(why);
  const Endpoint endpoint = In(folder);
  if (!FitsSocketName(endpoint.socket)) {
    return Refused("The socket path " + endpoint.socket + " is too long for a local socket.");
  }
  return endpoint;
}

std::string EncodeLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += '\t';
    for (const char c : fields[i]) {
      switch (c) {
        case '\\':
          line += "\\\\";
          break;
        case '\t':
          line += "\\t";
          break;
        case '\n':
          line += "\\n";
          break;
        case '\r':
          line += "\\r";
          break;
        default:
          line += c;
      }
    }
  }
  return line + '\n';
}

std::vector<std::string> DecodeLine(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  std::vector<std::string> fields(1);
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\t') {
      fields.emplace_back();
    } else if (c == '\\' && i + 1 < line.size()) {
      const char next = line[++i];
      fields.back() += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

}  // namespace pellix::help_channel
