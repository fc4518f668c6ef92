// Reading a named file: only a regular file is opened, whatever else the name leads to.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/runtime/RegularFile.h"

namespace pellix {
namespace {

namespace fs = std::filesystem;

// Gives each test a directory of its own, so fixed names such as "link" cannot collide between
// tests or runs.
class RegularFileTest : public testing::Test {
 protected:
  RegularFileTest() {
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string.
    std::string pattern = (fs::temp_directory_path() / "pellix-file-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
  }
  // Runs even after a failed ASSERT, which only returns from the test body. Links are removed, not
  // followed.
  ~RegularFileTest() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  // The temporary stream is closed at the end of its statement, so the text is in the file before
  // the path is returned.
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
    return Path(name);
  }

  std::string dir_;
};

TEST_F(RegularFileTest, ReadsARegularFileOrOneALinkLeadsTo) {
  const std::string file = Write("settings.ini", "[intl]\nsDate=/\n");
  ASSERT_EQ(symlink(file.c_str(), Path("link").c_str()), 0);
  for (const std::string& path : {file, Path("link")}) {
    const FileText read = ReadRegularFile(path, 1024);
    EXPECT_EQ(read.error, "") << path;
    EXPECT_EQ(read.text, "[intl]\nsDate=/\n") << path;
    EXPECT_FALSE(read.cut);
  }
  // The text is 15 bytes long: a limit of 6 stops after "[intl]" and sets cut, while a limit of
  // exactly 15 takes the whole file and must not set it.
  const FileText cut = ReadRegularFile(file, 6);
  EXPECT_EQ(cut.text, "[intl]");
  EXPECT_TRUE(cut.cut);
  EXPECT_FALSE(ReadRegularFile(file, 15).cut);
}

// Each name is examined, and none but a regular file opened: inotify sees
// every open of the path's inode, so a device or FIFO opened for a look
// would show, as would one that waits or acts on being opened.
TEST_F(RegularFileTest, NamesNothingButARegularFileAndOpensNothingElse) {
  // Making a device node takes privilege, so that row is skipped for other users.
  const bool root = geteuid() == 0;
  const struct {
    const char* name;
    // Creates the object at the given path and returns whether it could; false skips the row.
    // "missing" creates nothing and returns true.
    std::function<bool(const std::string&)> make;
    const char* error;
  } rows[] = {
      {"missing", [](const std::string&) { return true; }, "does not exist"},
      {"folder", [](const std::string& p) { return mkdir(p.c_str(), 0700) == 0; }, "is a folder"},
      {"FIFO", [](const std::string& p) { return mkfifo(p.c_str(), 0600) == 0; }, "is a FIFO"},
      {"device",
       [&](const std::string& p) {
         // The null device, made here so that no other program opens it.
         return root && mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
       },
       "is a device"},
      {"socket",
       [](const std::string& p) {
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::memcpy(address.sun_path, p.data(), p.size());
         const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         // bind is what creates the socket's name in the directory, and the name stays after the
         // descriptor is closed.
         const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
         close(fd);
         return bound;
       },
       "is a socket"},
      {"link to nothing",
       [](const std::string& p) { return symlink("/nonexistent/pellix", p.c_str()) == 0; },
       "does not exist"},
      {"link to a FIFO",
       [&](const std::string& p) {
         // The target is made first under a name no other row uses; the error must describe the
         // target, not the link.
         return mkfifo(Path("fifo-target").c_str(), 0600) == 0 &&
                symlink(Path("fifo-target").c_str(), p.c_str()) == 0;
       },
       "is a FIFO"},
  };
  int run = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string path = Path(row.name);
    if (!row.make(path)) continue;
    ++run;
    // Non-blocking, so that the read below fails at once when no event is queued instead of
    // hanging the test.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // The watch must be in place before the read under test. It follows links, so for "link to a
    // FIFO" it sits on the FIFO itself. It fails where there is no inode, as for "missing" and
    // "link to nothing", and those rows check only the error and text.
    const bool watched = inotify_add_watch(watch, path.c_str(), IN_OPEN) >= 0;
    const FileText file = ReadRegularFile(path, 1024);
    EXPECT_EQ(file.error, row.error);
    EXPECT_EQ(file.text, "");
    if (watched) {
      inotify_event events[4];
      EXPECT_LT(read(watch, events, sizeof events), 0) << "the path was opened";
    }
    close(watch);
  }
  // Keeps skipped rows from passing unnoticed: all seven must run as root, and all but the device
  // otherwise.
  EXPECT_GE(run, root ? 7 : 6);
}

// Root reads every file, so the file is read as another user where the
// test may take one.
TEST_F(RegularFileTest, SaysWhyAFileItMayNotReadIsNotRead) {
  const std::string file = Write("private.ini", "[intl]\n");
  ASSERT_EQ(chmod(file.c_str(), 0600), 0);
  // mkdtemp makes the directory 0700. Another user must be able to pass through it, or the refusal
  // would come from the directory and not the file.
  ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
  if (geteuid() != 0) {
    // For a user other than root, removing the owner's own permission is enough, and no second
    // process is needed.
    ASSERT_EQ(chmod(file.c_str(), 0), 0);
    EXPECT_EQ(ReadRegularFile(file, 1024).error, "cannot be read: Permission denied");
    return;
  }
  // Carries the error text from the child, whose memory the parent cannot see.
  int channel[2];
  ASSERT_EQ(pipe(channel), 0);
  // The identity is dropped in a child so that the test process stays root for the remaining tests
  // and the cleanup.
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    // The group goes first, because after the user id is dropped the process may no longer change
    // its group.
    if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0) _exit(2);
    const std::string error = ReadRegularFile(file, 1024).error;
    // _exit skips destructors and exit handlers, so the child neither removes the shared directory
    // nor reports test results of its own.
    _exit(write(channel[1], error.data(), error.size()) == static_cast<ssize_t>(error.size()) ? 0
                                                                                              : 3);
  }
  // Without this close the parent would itself hold a write end, and the read below would never
  // see end of file if the child wrote nothing.
  close(channel[1]);
  char buffer[256];
  const ssize_t n = read(channel[0], buffer, sizeof buffer);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // Checked before the text, since a child that exits with 2 has written nothing.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the child could not drop to uid 65534";
  EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(n)), "cannot be read: Permission denied");
}

}  // namespace
}  // namespace pellix
