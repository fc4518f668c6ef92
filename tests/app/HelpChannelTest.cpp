// The help channel's lines, and the private folder its socket lives in, against hostile pre-made
// paths.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/HelpChannel.h"
#include "tests/app/HelpTestSupport.h"

namespace pellix {
namespace {

namespace fs = std::filesystem;
using help_channel::Endpoint;
using help_channel::FindEndpoint;

constexpr uid_t kOtherUid = 65534;

// Runs `make` as another user where the test can (as root), in a child
// process that has dropped to that uid; false where it cannot.
bool AsOtherUser(const std::function<void()>& make) {
  if (geteuid() != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setresgid(kOtherUid, kOtherUid, kOtherUid) != 0 ||
        setresuid(kOtherUid, kOtherUid, kOtherUid) != 0) {
      _exit(2);
    }
    umask(0);
    make();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  lstat(path.c_str(), &info);
  return info.st_mode & 07777;
}

TEST(HelpLine, FieldsTravelAsTheirBytes) {
  const std::vector<std::vector<std::string>> rows = {
      {"contents", "/opt/pellix/help/PELLIX.HLP"},
      {"command", "/opt/a\tb\nc\rd\\e/PELLIX.HLP", "JumpID(\"\",\"Contents\")"},
      {"contents", "/opt/\xff\xfe latin-1 \xe9/PELLIX.HLP"},
      {"state"},
      {"", "", ""},
      {"trailing backslash\\"},
  };
  for (const auto& fields : rows) {
    const std::string line = help_channel::EncodeLine(fields);
    ASSERT_EQ(line.back(), '\n');
    EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), static_cast<long>(fields.size() - 1));
    EXPECT_EQ(help_channel::DecodeLine(line), fields) << line;
  }
}

// Each test has its own temporary folder, shared with other users as /tmp
// is, and no runtime folder unless it sets one.
class HelpEndpoint : public testing::Test {
 protected:
  HelpEndpoint() {
    char pattern[] = "/tmp/pellix-endpoint-XXXXXX";
    temp_ = mkdtemp(pattern);
    chmod(temp_.c_str(), 01777);
    environment_.Set("TMPDIR", temp_);
    environment_.Set("XDG_RUNTIME_DIR", std::nullopt);
    environment_.Set("WAYLAND_DISPLAY", std::nullopt);
    environment_.Set("DISPLAY", ":5");
  }
  ~HelpEndpoint() override { fs::remove_all(temp_); }

  std::string Fallback() const { return temp_ + "/pellix-help-" + std::to_string(getuid()); }

  std::string temp_;
  ScopedEnvironment environment_;
};

TEST_F(HelpEndpoint, MakesAPrivateFolderWhenThereIsNoRuntimeFolder) {
  const Endpoint endpoint = FindEndpoint();
  ASSERT_EQ(endpoint.error, "");
  EXPECT_EQ(endpoint.folder, Fallback());
  EXPECT_EQ(endpoint.socket, Fallback() + "/pellix-help-:5.socket");
  EXPECT_EQ(endpoint.lock, Fallback() + "/pellix-help-:5.lock");
  EXPECT_EQ(ModeOf(Fallback()), 0700u);
  // Found again as it was made.
  EXPECT_EQ(FindEndpoint().socket, endpoint.socket);
}

TEST_F(HelpEndpoint, UsesAPrivateRuntimeFolder) {
  const std::string runtime = temp_ + "/runtime";
  ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
  environment_.Set("XDG_RUNTIME_DIR", runtime);
  const Endpoint endpoint = FindEndpoint();
  ASSERT_EQ(endpoint.error, "");
  EXPECT_EQ(endpoint.socket, runtime + "/pellix-help-:5.socket");
  EXPECT_FALSE(fs::exists(Fallback()));
}

TEST_F(HelpEndpoint, RefusesAHostileFolderAndLeavesItAsItIs) {
  const std::string target = temp_ + "/target";
  ASSERT_EQ(mkdir(target.c_str(), 0755), 0);
  const struct {
    const char* name;
    bool runtime;  // the folder is $XDG_RUNTIME_DIR rather than the fallback
    std::function<bool(const std::string&)> make;
    const char* reason;
  } rows[] = {
      {"fallback open to all", false,
       [](const std::string& p) {
         return mkdir(p.c_str(), 0700) == 0 && chmod(p.c_str(), 0777) == 0;
       },
       "is open to other users (mode 0777)"},
      {"fallback readable by all", false,
       [](const std::string& p) {
         return mkdir(p.c_str(), 0755) == 0 && chmod(p.c_str(), 0755) == 0;
       },
       "is open to other users (mode 0755)"},
      {"fallback is a file", false,
       [](const std::string& p) { return std::system(("touch '" + p + "'").c_str()) == 0; },
       "is not a folder"},
      {"fallback is a symbolic link", false,
       [&](const std::string& p) { return symlink(target.c_str(), p.c_str()) == 0; },
       "is a symbolic link"},
      {"fallback of another user", false,
       [](const std::string& p) { return AsOtherUser([&] { mkdir(p.c_str(), 0700); }); },
       "belongs to another user (uid 65534)"},
      {"fallback of another user, open to all", false,
       [](const std::string& p) { return AsOtherUser([&] { mkdir(p.c_str(), 0777); }); },
       "belongs to another user (uid 65534)"},
      {"runtime folder open to all", true,
       [](const std::string& p) {
         return mkdir(p.c_str(), 0700) == 0 && chmod(p.c_str(), 0777) == 0;
       },
       "is open to other users (mode 0777)"},
      {"runtime folder is a symbolic link", true,
       [&](const std::string& p) { return symlink(target.c_str(), p.c_str()) == 0; },
       "is a symbolic link"},
      {"runtime folder is a file", true,
       [](const std::string& p) { return std::system(("touch '" + p + "'").c_str()) == 0; },
       "is not a folder"},
      {"runtime folder of another user", true,
       [](const std::string& p) { return AsOtherUser([&] { mkdir(p.c_str(), 0700); }); },
       "belongs to another user (uid 65534)"},
  };
  int run = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string path = row.runtime ? temp_ + "/runtime" : Fallback();
    fs::remove_all(path);
    ScopedEnvironment environment;
    if (row.runtime) environment.Set("XDG_RUNTIME_DIR", path);
    // Rows that need another uid run only where the test may take one.
    if (!row.make(path)) continue;
    ++run;
    const mode_t before = ModeOf(path);
    const Endpoint endpoint = FindEndpoint();
    EXPECT_NE(endpoint.error.find(row.reason), std::string::npos) << endpoint.error;
    EXPECT_NE(endpoint.error.find(path), std::string::npos) << endpoint.error;
    EXPECT_EQ(endpoint.socket, "");
    EXPECT_EQ(ModeOf(path), before);
    EXPECT_EQ(ModeOf(target), 0755u);
    EXPECT_TRUE(fs::is_empty(target));
    fs::remove_all(path);
  }
  EXPECT_GE(run, 7);
}

TEST_F(HelpEndpoint, ARuntimeFolderTooLongForASocketFallsBack) {
  std::string runtime = temp_;
  while (runtime.size() < sizeof(sockaddr_un::sun_path))
    runtime += "/runtime-folder-of-some-length";
  ASSERT_TRUE(fs::create_directories(runtime));
  chmod(runtime.c_str(), 0700);
  environment_.Set("XDG_RUNTIME_DIR", runtime);
  const Endpoint endpoint = FindEndpoint();
  ASSERT_EQ(endpoint.error, "");
  EXPECT_EQ(endpoint.folder, Fallback());
}

TEST_F(HelpEndpoint, RefusesATemporaryFolderTooLongForASocket) {
  std::string temp = temp_;
  while (temp.size() < sizeof(sockaddr_un::sun_path)) temp += "/temporary-folder-of-some-length";
  ASSERT_TRUE(fs::create_directories(temp));
  environment_.Set("TMPDIR", temp);
  EXPECT_NE(FindEndpoint().error.find("is too long"), std::string::npos);
}

TEST_F(HelpEndpoint, EachDisplayHasItsOwnSocket) {
  const struct {
    const char* wayland;
    const char* display;
    const char* socket;
  } rows[] = {
      {nullptr, ":61", "pellix-help-:61.socket"},
      {nullptr, ":62", "pellix-help-:62.socket"},
      {nullptr, ":61.1", "pellix-help-:61.socket"},
      {nullptr, "host.example:0.0", "pellix-help-host.example:0.socket"},
      {"wayland-1", ":61", "pellix-help-wayland-1.socket"},
      {"/run/user/7/wayland 2", nullptr, "pellix-help-%2Frun%2Fuser%2F7%2Fwayland%202.socket"},
      {nullptr, nullptr, "pellix-help-none.socket"},
  };
  for (const auto& row : rows) {
    ScopedEnvironment environment;
    environment.Set("WAYLAND_DISPLAY",
                    row.wayland ? std::optional<std::string>(row.wayland) : std::nullopt);
    environment.Set("DISPLAY",
                    row.display ? std::optional<std::string>(row.display) : std::nullopt);
    EXPECT_EQ(FindEndpoint().socket, Fallback() + "/" + row.socket);
  }
}

}  // namespace
}  // namespace pellix
