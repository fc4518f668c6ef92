// The help channel's lines, and the private folder its socket lives in, against hostile pre-made
// paths.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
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
// A user who is neither the test's nor the other one.
constexpr uid_t kVictimUid = 65533;

// Runs `run` as `uid` where the test can (as root), in a child process that
// has dropped to that uid, and gives what it returned; nothing where it
// cannot.
std::optional<std::string> AsUser(uid_t uid, const std::function<std::string()>& run) {
  if (geteuid() != 0) return std::nullopt;
  int channel[2];
  if (pipe(channel) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    if (setgroups(0, nullptr) != 0 || setresgid(uid, uid, uid) != 0 ||
        setresuid(uid, uid, uid) != 0) {
      _exit(2);
    }
    umask(0);
    const std::string out = run();
    _exit(write(channel[1], out.data(), out.size()) == static_cast<ssize_t>(out.size()) ? 0 : 3);
  }
  close(channel[1]);
  std::string out;
  char buffer[4096];
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) {
    out.append(buffer, static_cast<std::size_t>(n));
  }
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return out;
}

// Runs `make` as another user where the test can; false where it cannot.
bool AsOtherUser(const std::function<void()>& make) {
  return AsUser(kOtherUid,
                [&] {
                  make();
                  return std::string();
                })
      .has_value();
}

// " belongs to another user, nobody (uid 65534).", as the user database
// names the other user.
std::string OwnedByOtherUser() {
  const passwd* other = getpwuid(kOtherUid);
  return std::string(" belongs to another user") +
         (other ? ", " + std::string(other->pw_name) : "") + " (uid 65534).";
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
    environment_.Set("XDG_CACHE_HOME", temp_ + "/cache");
    environment_.Set("XDG_RUNTIME_DIR", std::nullopt);
    environment_.Set("WAYLAND_DISPLAY", std::nullopt);
    environment_.Set("DISPLAY", ":5");
  }
  ~HelpEndpoint() override { fs::remove_all(temp_); }

  std::string Fallback() const { return temp_ + "/pellix-help-" + std::to_string(getuid()); }
  std::string Cache() const { return temp_ + "/cache/pellix-help"; }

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

// What another user, or a mistake, may leave where the folder goes. A
// runtime folder that is there but unfit is refused; the temporary folder's
// gives way to one in the user's cache, and when that is unfit too Help is
// refused with both reasons. Nothing found is changed.
TEST_F(HelpEndpoint, RefusesAHostileFolderAndLeavesItAsItIs) {
  const std::string target = temp_ + "/target";
  ASSERT_EQ(mkdir(target.c_str(), 0755), 0);
  const struct {
    const char* name;
    bool runtime;  // the folder is $XDG_RUNTIME_DIR rather than the temporary one
    std::function<bool(const std::string&)> make;
    std::string reason;
  } rows[] = {
      {"open to all", false,
       [](const std::string& p) {
         return mkdir(p.c_str(), 0700) == 0 && chmod(p.c_str(), 0777) == 0;
       },
       " is open to other users (mode 0777)."},
      {"readable by all", false,
       [](const std::string& p) {
         return mkdir(p.c_str(), 0755) == 0 && chmod(p.c_str(), 0755) == 0;
       },
       " is open to other users (mode 0755)."},
      {"a file", false,
       [](const std::string& p) { return std::system(("touch '" + p + "'").c_str()) == 0; },
       " is not a folder."},
      {"a symbolic link", false,
       [&](const std::string& p) { return symlink(target.c_str(), p.c_str()) == 0; },
       " is a symbolic link."},
      {"of another user", false,
       [](const std::string& p) { return AsOtherUser([&] { mkdir(p.c_str(), 0700); }); },
       OwnedByOtherUser()},
      {"of another user, open to all", false,
       [](const std::string& p) { return AsOtherUser([&] { mkdir(p.c_str(), 0777); }); },
       OwnedByOtherUser()},
      {"runtime folder open to all", true,
       [](const std::string& p) {
         return mkdir(p.c_str(), 0700) == 0 && chmod(p.c_str(), 0777) == 0;
       },
       " is open to other users (mode 0777)."},
      {"runtime folder is a symbolic link", true,
       [&](const std::string& p) { return symlink(target.c_str(), p.c_str()) == 0; },
       " is a symbolic link."},
      {"runtime folder is a file", true,
       [](const std::string& p) { return std::system(("touch '" + p + "'").c_str()) == 0; },
       " is not a folder."},
      {"runtime folder of another user", true,
       [](const std::string& p) { return AsOtherUser([&] { mkdir(p.c_str(), 0700); }); },
       OwnedByOtherUser()},
  };
  // Open to all, so that another user may make the cache's folder too.
  ASSERT_EQ(mkdir((temp_ + "/cache").c_str(), 0700), 0);
  ASSERT_EQ(chmod((temp_ + "/cache").c_str(), 01777), 0);
  int run = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string path = row.runtime ? temp_ + "/runtime" : Fallback();
    fs::remove_all(path);
    fs::remove_all(Cache());
    ScopedEnvironment environment;
    if (row.runtime) environment.Set("XDG_RUNTIME_DIR", path);
    // Rows that need another uid run only where the test may take one.
    if (!row.make(path)) continue;
    ++run;
    const mode_t before = ModeOf(path);
    if (row.runtime) {
      const Endpoint endpoint = FindEndpoint();
      EXPECT_NE(endpoint.error.find(path + row.reason), std::string::npos) << endpoint.error;
      EXPECT_EQ(endpoint.socket, "");
      EXPECT_FALSE(fs::exists(Cache()));
    } else {
      const Endpoint endpoint = FindEndpoint();
      EXPECT_EQ(endpoint.error, "");
      EXPECT_EQ(endpoint.folder, Cache());
      EXPECT_EQ(ModeOf(Cache()), 0700u);

      // The cache's folder no better: both reasons, and no place.
      fs::remove_all(Cache());
      ASSERT_TRUE(row.make(Cache()));
      const mode_t cacheBefore = ModeOf(Cache());
      const Endpoint refused = FindEndpoint();
      EXPECT_NE(refused.error.find(path + row.reason), std::string::npos) << refused.error;
      EXPECT_NE(refused.error.find(Cache() + row.reason), std::string::npos) << refused.error;
      EXPECT_EQ(refused.socket, "");
      EXPECT_EQ(ModeOf(Cache()), cacheBefore);
    }
    EXPECT_EQ(ModeOf(path), before);
    EXPECT_EQ(ModeOf(target), 0755u);
    EXPECT_TRUE(fs::is_empty(target));
    fs::remove_all(path);
  }
  EXPECT_GE(run, 7);
}

// The folder another user made before this one, as this one sees it: it
// cannot even be opened, and the reason says whose it is.
TEST_F(HelpEndpoint, AFolderTakenByAnotherUserIsNamedByItsOwner) {
  const std::string squatted = temp_ + "/pellix-help-" + std::to_string(kVictimUid);
  if (!AsOtherUser([&] { mkdir(squatted.c_str(), 0700); })) {
    GTEST_SKIP() << "needs root, to act as uids 65533 and 65534";
  }
  ScopedEnvironment environment;
  environment.Set("XDG_CACHE_HOME", temp_ + "/victim-cache");
  const std::optional<std::string> seen = AsUser(kVictimUid, [&] {
    return FindEndpoint().folder + "\n" + help_channel::CheckPrivateFolder(squatted);
  });
  ASSERT_TRUE(seen);
  EXPECT_EQ(*seen,
            temp_ + "/victim-cache/pellix-help\nThe folder " + squatted + OwnedByOtherUser());
}

TEST_F(HelpEndpoint, TheCacheFolderIsInTheHomeFolderWhenNoneIsNamed) {
  const std::string home = temp_ + "/home";
  ASSERT_EQ(mkdir(home.c_str(), 0700), 0);
  ASSERT_EQ(mkdir(Fallback().c_str(), 0700), 0);
  ASSERT_EQ(chmod(Fallback().c_str(), 0777), 0);
  const struct {
    const char* name;
    std::optional<std::string> cache;
  } rows[] = {{"unset", std::nullopt}, {"empty", ""}, {"not a full path", "cache"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ScopedEnvironment environment;
    environment.Set("HOME", home);
    environment.Set("XDG_CACHE_HOME", row.cache);
    EXPECT_EQ(FindEndpoint().folder, home + "/.cache/pellix-help");
    EXPECT_EQ(ModeOf(home + "/.cache"), 0700u);
  }
}

// Named but not made yet: made now, so that a viewer started before the
// toolkit makes it listens where every later program looks.
TEST_F(HelpEndpoint, MakesARuntimeFolderThatIsNamedButMissing) {
  const std::string runtime = temp_ + "/runtime";
  environment_.Set("XDG_RUNTIME_DIR", runtime);
  const Endpoint endpoint = FindEndpoint();
  ASSERT_EQ(endpoint.error, "");
  EXPECT_EQ(endpoint.folder, runtime);
  EXPECT_EQ(ModeOf(runtime), 0700u);
  EXPECT_FALSE(fs::exists(Fallback()));

  // One whose parent is missing as well is not made, by the toolkit either.
  environment_.Set("XDG_RUNTIME_DIR", temp_ + "/no/runtime");
  EXPECT_EQ(FindEndpoint().folder, Fallback());
  EXPECT_FALSE(fs::exists(temp_ + "/no"));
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

TEST_F(HelpEndpoint, ATemporaryFolderTooLongForASocketGivesWayToTheCache) {
  std::string temp = temp_;
  while (temp.size() < sizeof(sockaddr_un::sun_path)) temp += "/temporary-folder-of-some-length";
  ASSERT_TRUE(fs::create_directories(temp));
  environment_.Set("TMPDIR", temp);
  EXPECT_EQ(FindEndpoint().folder, Cache());

  environment_.Set("XDG_CACHE_HOME", temp);
  const Endpoint endpoint = FindEndpoint();
  EXPECT_NE(endpoint.error.find(temp + "/pellix-help-"), std::string::npos) << endpoint.error;
  EXPECT_NE(endpoint.error.find(temp + "/pellix-help/pellix-help-:5.socket is too long"),
            std::string::npos)
      << endpoint.error;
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
