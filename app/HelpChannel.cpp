// The line protocol and socket shared by the program and its help viewer.
#include "app/HelpChannel.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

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

// The user database's entry for `uid`, or nothing.
struct Account {
  std::string name;
  std::string home;
};
std::optional<Account> AccountOf(uid_t uid) {
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(16384);
  if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
    return std::nullopt;
  }
  return Account{found->pw_name ? found->pw_name : "", found->pw_dir ? found->pw_dir : ""};
}

// " belongs to another user, nobody (uid 65534).": the rest of a sentence
// that begins with the folder.
std::string OwnedByAnother(const struct stat& info) {
  std::string owner = " belongs to another user";
  if (const auto account = AccountOf(info.st_uid); account && !account->name.empty()) {
    owner += ", " + account->name;
  }
  return owner + " (uid " + std::to_string(info.st_uid) + ").";
}

// Empty when `folder` is made, or was there, private to this user and short
// enough to hold the socket; otherwise why not. What was there before is
// trusted only once checked.
std::string Private(const std::string& folder) {
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return "The folder " + folder + " cannot be made: " + std::strerror(errno) + ".";
  }
  if (std::string why = CheckPrivateFolder(folder); !why.empty()) return why;
  if (!FitsSocketName(In(folder).socket)) {
    return "The socket path " + In(folder).socket + " is too long for a local socket.";
  }
  return {};
}

// $XDG_CACHE_HOME when it is a full path, else .cache in the home folder;
// empty when there is no home folder.
std::string CacheFolder() {
  if (const std::string cache = Environment("XDG_CACHE_HOME"); cache.starts_with('/')) {
    return cache;
  }
  std::string home = Environment("HOME");
  if (const auto account = AccountOf(getuid()); home.empty() && account) home = account->home;
  return home.starts_with('/') ? home + "/.cache" : std::string();
}

}  // namespace

std::string CheckPrivateFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat info {};
  if (fd < 0) {
    const int error = errno;
    const bool named = lstat(folder.c_str(), &info) == 0;
    if (error == ELOOP || (named && S_ISLNK(info.st_mode))) {
      return "The folder " + folder + " is a symbolic link.";
    }
    if (error == ENOTDIR) return folder + " is not a folder.";
    // Another user's folder that this user may not enter says no more
    // than that it cannot be opened: who made it is what helps.
    if (named && info.st_uid != getuid()) return "The folder " + folder + OwnedByAnother(info);
    return "The folder " + folder + " cannot be opened: " + std::strerror(error) + ".";
  }
  const bool known = fstat(fd, &info) == 0;
  close(fd);
  if (!known) return "The folder " + folder + " cannot be examined.";
  if (info.st_uid != getuid()) return "The folder " + folder + OwnedByAnother(info);
  if ((info.st_mode & 077) != 0) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
    return "The folder " + folder + " is open to other users (mode " + mode + ").";
  }
  return {};
}

Endpoint FindEndpoint() {
  const std::string runtime = Environment("XDG_RUNTIME_DIR");
  if (!runtime.empty() && FitsSocketName(In(runtime).socket)) {
    // A runtime folder not made yet is made now, as the toolkit would make
    // it once it starts: were it left to that, a viewer started before would
    // listen elsewhere than every program started after.
    const bool there = mkdir(runtime.c_str(), 0700) == 0 || errno == EEXIST;
    if (there) {
      if (std::string why = CheckPrivateFolder(runtime); !why.empty()) return Refused(why);
      return In(runtime);
    }
  }
  std::string temp = Environment("TMPDIR");
  if (temp.empty()) temp = "/tmp";
  const std::string tempWhy = Private(temp + "/pellix-help-" + std::to_string(getuid()));
  if (tempWhy.empty()) return In(temp + "/pellix-help-" + std::to_string(getuid()));
  // Anyone may make the name in a shared temporary folder first; a folder
  // in the user's own cache is out of their reach.
  const std::string cache = CacheFolder();
  if (cache.empty()) return Refused(tempWhy + " There is no home folder to use instead.");
  // The cache folder itself is made as XDG asks, and then is the user's.
  if (mkdir(cache.c_str(), 0700) != 0 && errno != EEXIST) {
    return Refused(tempWhy + " The folder " + cache + " cannot be made: " + std::strerror(errno) +
                   ".");
  }
  const std::string cacheWhy = Private(cache + "/pellix-help");
  if (!cacheWhy.empty()) return Refused(tempWhy + " " + cacheWhy);
  return In(cache + "/pellix-help");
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
