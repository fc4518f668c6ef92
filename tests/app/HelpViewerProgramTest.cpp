// The real help viewer, started by the program's help call: single instance per user and display,
// its private socket, and no wait without end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/DesktopHelpViewer.h"
#include "app/HelpChannel.h"
#include "app/HelpViewer.h"
#include "tests/app/HelpTestSupport.h"

namespace pellix {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct ViewerState {
  qint64 pid = 0;
  std::string title;
};

// A socket bound at `path` that nobody serves: a dead viewer's, or a
// stand-in for a viewer that hangs.
int BindListener(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.data(), path.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      listen(fd, 8) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The viewers among `viewers` still running once all but one have ended,
// or after ten seconds.
template <std::size_t N>
std::set<qint64> RunningOnceSettled(QProcess (&viewers)[N]) {
  std::set<qint64> running;
  const Clock::time_point start = Clock::now();
  do {
    running.clear();
    for (QProcess& process : viewers) {
      if (process.state() != QProcess::NotRunning) running.insert(process.processId());
      process.waitForFinished(20);
    }
  } while (running.size() > 1 && SecondsSince(start) < 10);
  return running;
}

// Each test has a runtime folder and a temporary folder of its own, so it
// meets no viewer of the user's, records what the help call would show in
// its error box, and ends the viewers it started.
class HelpViewerProgram : public testing::Test {
 protected:
  HelpViewerProgram() {
    chmod(temp_.path().toUtf8().constData(), 01777);
    environment_.Set("XDG_RUNTIME_DIR", runtime_.path().toStdString());
    environment_.Set("TMPDIR", temp_.path().toStdString());
    environment_.Set("XDG_CACHE_HOME", temp_.path().toStdString() + "/cache");
    environment_.Set("WAYLAND_DISPLAY", std::nullopt);
    environment_.Set("DISPLAY", ":9");
  }
  ~HelpViewerProgram() override {
    for (const qint64 pid : started_) {
      if (pid > 0) kill(static_cast<pid_t>(pid), SIGTERM);
    }
    EndStragglers();
  }

  // Ends every other process started with this test's own cache folder: a
  // viewer a press started that came up only after another had answered,
  // and took the lock once that one ended, is found by no request, and
  // would live on holding the test's output open.
  void EndStragglers() const {
    const std::string mark = "XDG_CACHE_HOME=" + temp_.path().toStdString() + "/cache";
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
      const std::string name = entry.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      const pid_t pid = static_cast<pid_t>(std::stol(name));
      if (pid == getpid()) continue;
      std::ifstream environ(entry.path() / "environ", std::ios::binary);
      std::string variable;
      while (std::getline(environ, variable, '\0')) {
        if (variable == mark) {
          kill(pid, SIGTERM);
          break;
        }
      }
    }
  }

  DesktopHelpViewer Viewer(const std::string& program = PELLIX_HELP_VIEWER) {
    return DesktopHelpViewer(program, [this](const std::string& m) { reports_.push_back(m); });
  }

  static std::string Socket() { return help_channel::FindEndpoint().socket; }

  ViewerState State() {
    RawClient client;
    if (!client.Connect(Socket()) || !client.Send(help_channel::EncodeLine({"state"}))) return {};
    const std::optional<std::string> line = client.ReadLine();
    if (!line) return {};
    const std::vector<std::string> fields = help_channel::DecodeLine(*line);
    if (fields.size() != 2) return {};
    started_.insert(std::stoll(fields[0]));
    return {std::stoll(fields[0]), fields[1]};
  }

  // Ends the viewer of the current display and waits until its lock is free.
  void EndViewer() {
    const ViewerState state = State();
    if (state.pid == 0) return;
    kill(static_cast<pid_t>(state.pid), SIGTERM);
    const int lock = open(help_channel::FindEndpoint().lock.c_str(), O_RDWR | O_CLOEXEC);
    for (int i = 0; i < 250 && flock(lock, LOCK_EX | LOCK_NB) != 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    close(lock);
  }

  bool Reported(const std::string& part) const {
    for (const std::string& report : reports_) {
      if (report.find(part) != std::string::npos) return true;
    }
    return false;
  }

  QTemporaryDir runtime_;
  QTemporaryDir temp_;
  ScopedEnvironment environment_;
  std::set<qint64> started_;
  std::vector<std::string> reports_;
  const std::string helpFile_ = PELLIX_HELP_FILE;
};

TEST_F(HelpViewerProgram, OpensAtContentsAndIsReusedByTheNextRequest) {
  DesktopHelpViewer viewer = Viewer();
  ASSERT_TRUE(RequestHelpTopic(viewer, nullptr, helpFile_, "Contents"));
  const ViewerState first = State();
  ASSERT_NE(first.pid, 0);
  EXPECT_EQ(first.title, "Contents");

  ASSERT_TRUE(viewer.Help(nullptr, helpFile_, HELP_COMMAND, "JumpID(\"\",\"Offer\")"));
  EXPECT_EQ(State().title, "The complete source");

  ASSERT_TRUE(RequestHelpTopic(viewer, nullptr, helpFile_, "Contents"));
  const ViewerState second = State();
  EXPECT_EQ(second.pid, first.pid);
  EXPECT_EQ(second.title, "Contents");
  EXPECT_TRUE(reports_.empty());
}

TEST_F(HelpViewerProgram, ShowsWhatItCannotOpenInItsOwnWindow) {
  DesktopHelpViewer viewer = Viewer();
  const struct {
    const char* name;
    std::string file;
    const char* macro;
    const char* title;
  } rows[] = {
      {"missing file", runtime_.path().toStdString() + "/PELLIX.HLP", "JumpID(\"\",\"Contents\")",
       "Help file not found"},
      {"unknown topic", helpFile_, "JumpID(\"\",\"Nowhere\")", "Help topic not found"},
      {"unknown macro", helpFile_, "CloseWindow(\"main\")", "Help macro not understood"},
      {"file outside the folder", helpFile_, "JumpID(\"../../PELLIX.HLP\",\"Contents\")",
       "Help file refused"},
      {"file as a URL", helpFile_, "JumpID(\"file:///etc/PELLIX.HLP\",\"Contents\")",
       "Help file refused"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The viewer reports these itself: the call still succeeds.
    EXPECT_TRUE(viewer.Help(nullptr, row.file, HELP_COMMAND, row.macro));
    EXPECT_EQ(State().title, row.title);
  }
}

TEST_F(HelpViewerProgram, TwoViewersStartedAtOnceLeaveOne) {
  QProcess viewers[4];
  for (QProcess& process : viewers) process.start(QStringLiteral(PELLIX_HELP_VIEWER), {});
  for (QProcess& process : viewers) ASSERT_TRUE(process.waitForStarted());
  const std::set<qint64> running = RunningOnceSettled(viewers);
  ASSERT_EQ(running.size(), 1u);
  for (QProcess& process : viewers) {
    if (process.state() == QProcess::NotRunning) {
      EXPECT_EQ(process.exitCode(), 0);
    }
  }
  // The one left owns the socket, which the others did not take or remove.
  EXPECT_EQ(State().pid, *running.begin());
}

TEST_F(HelpViewerProgram, TakesOverASocketLeftByADeadViewer) {
  const int stale = BindListener(Socket());
  ASSERT_GE(stale, 0);
  close(stale);
  DesktopHelpViewer viewer = Viewer();
  ASSERT_TRUE(RequestHelpTopic(viewer, nullptr, helpFile_, "Contents"));
  EXPECT_EQ(State().title, "Contents");
}

TEST_F(HelpViewerProgram, LeavesAloneWhatIsNotASocketOfTheUser) {
  const std::string elsewhere = temp_.path().toStdString() + "/kept";
  { std::ofstream(elsewhere) << "kept"; }
  const struct {
    const char* name;
    std::function<bool(const std::string&)> make;
  } rows[] = {
      {"plain file",
       [](const std::string& p) { return static_cast<bool>(std::ofstream(p) << "x"); }},
      {"symbolic link",
       [&](const std::string& p) { return symlink(elsewhere.c_str(), p.c_str()) == 0; }},
      {"folder", [](const std::string& p) { return mkdir(p.c_str(), 0700) == 0; }},
      {"socket of another user",
       [](const std::string& p) {
         const int fd = BindListener(p);
         if (fd >= 0) close(fd);
         return geteuid() == 0 && lchown(p.c_str(), 65534, 65534) == 0;
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string socket = Socket();
    fs::remove_all(socket);
    if (!row.make(socket)) continue;
    const auto before = fs::symlink_status(socket).type();
    DesktopHelpViewer viewer = Viewer();
    EXPECT_FALSE(viewer.Help(nullptr, helpFile_, HELP_CONTENTS, nullptr));
    // The error box says what the viewer found.
    EXPECT_TRUE(Reported("stopped before it took the request: " + socket +
                         " is not a socket of this user; it is left as it is."))
        << (reports_.empty() ? "" : reports_.back());
    EXPECT_EQ(fs::symlink_status(socket).type(), before);
    fs::remove_all(socket);
  }
  std::ifstream kept(elsewhere);
  std::string text;
  kept >> text;
  EXPECT_EQ(text, "kept");
}

// Another local user made the folder the temporary folder would hold, and
// listens in it: Help goes to a folder of the user's own instead, and
// nothing of the other user's is touched.
TEST_F(HelpViewerProgram, AFolderAnotherUserMadeInTheTemporaryFolderIsLeftForOneOfTheUsersOwn) {
  environment_.Set("XDG_RUNTIME_DIR", std::nullopt);
  const std::string folder =
      temp_.path().toStdString() + "/pellix-help-" + std::to_string(getuid());
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
  const std::string socket = folder + "/pellix-help-:9.socket";
  const int listener = BindListener(socket);
  ASSERT_GE(listener, 0);
  // Another user's, where the test may give it away.
  const bool foreign = geteuid() == 0 && chown(folder.c_str(), 65534, 65534) == 0 &&
                       lchown(socket.c_str(), 65534, 65534) == 0;
  DesktopHelpViewer viewer = Viewer();
  ASSERT_TRUE(RequestHelpTopic(viewer, nullptr, helpFile_, "Contents"));
  EXPECT_EQ(State().title, "Contents");
  EXPECT_EQ(Socket(), temp_.path().toStdString() + "/cache/pellix-help/pellix-help-:9.socket");
  EXPECT_TRUE(reports_.empty());

  // With the cache's folder taken as well, Help is refused at once, and the
  // error box says whose folders are in the way.
  EndViewer();
  const std::string cache = temp_.path().toStdString() + "/cache/pellix-help";
  fs::remove_all(cache);
  ASSERT_EQ(mkdir(cache.c_str(), 0777), 0);
  ASSERT_EQ(chmod(cache.c_str(), 0777), 0);
  if (foreign) {
    ASSERT_EQ(chown(cache.c_str(), 65534, 65534), 0);
  }
  const Clock::time_point start = Clock::now();
  EXPECT_FALSE(RequestHelpTopic(viewer, nullptr, helpFile_, "Contents"));
  EXPECT_LT(SecondsSince(start), 1.0);
  ASSERT_EQ(reports_.size(), 1u);
  for (const std::string& path : {folder, cache}) {
    EXPECT_TRUE(Reported("The folder " + path +
                         (foreign ? " belongs to another user" : " is open to other users")))
        << reports_[0];
  }
  if (foreign) {
    EXPECT_TRUE(Reported("(uid 65534).")) << reports_[0];
  }

  // Nothing reached the listener, and nothing of the folder changed.
  fcntl(listener, F_SETFL, O_NONBLOCK);
  const int fd = accept(listener, nullptr, nullptr);
  EXPECT_LT(fd, 0);
  if (fd >= 0) close(fd);
  close(listener);
  struct stat info {};
  ASSERT_EQ(lstat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0777u);
  EXPECT_EQ(fs::symlink_status(socket).type(), fs::file_type::socket);
}

// A runtime folder named but not made yet is made by whichever process
// looks first, so that viewers started in turn or at once all meet in it.
TEST_F(HelpViewerProgram, AMissingRuntimeFolderIsTheOneFolderOfEveryViewer) {
  const std::string runtime = runtime_.path().toStdString() + "/not-yet";
  environment_.Set("XDG_RUNTIME_DIR", runtime);
  DesktopHelpViewer viewer = Viewer();
  ASSERT_TRUE(RequestHelpTopic(viewer, nullptr, helpFile_, "Contents"));
  const ViewerState first = State();
  ASSERT_NE(first.pid, 0);
  EXPECT_EQ(fs::path(Socket()).parent_path(), runtime);
  struct stat info {};
  ASSERT_EQ(lstat(runtime.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0700u);
  // The next program, started once the folder is there, finds the same one.
  ASSERT_TRUE(RequestHelpTopic(viewer, nullptr, helpFile_, "Contents"));
  EXPECT_EQ(State().pid, first.pid);
  EndViewer();

  // Programs pressing Help at once, with the folder gone again.
  fs::remove_all(runtime);
  std::vector<std::thread> presses;
  std::atomic<int> succeeded{0};
  for (int i = 0; i < 4; ++i) {
    presses.emplace_back([&] {
      DesktopHelpViewer own(PELLIX_HELP_VIEWER, [](const std::string&) {});
      if (RequestHelpTopic(own, nullptr, helpFile_, "Contents")) ++succeeded;
    });
  }
  for (std::thread& press : presses) press.join();
  EXPECT_EQ(succeeded, 4);
  const ViewerState served = State();
  ASSERT_NE(served.pid, 0);
  EXPECT_EQ(fs::path(Socket()).parent_path(), runtime);
  // No viewer listens in the temporary folder.
  EXPECT_FALSE(fs::exists(temp_.path().toStdString() + "/pellix-help-" + std::to_string(getuid())));

  // Viewers started at once, as the desktop might start them.
  EndViewer();
  fs::remove_all(runtime);
  QProcess viewers[4];
  for (QProcess& process : viewers) process.start(QStringLiteral(PELLIX_HELP_VIEWER), {});
  for (QProcess& process : viewers) ASSERT_TRUE(process.waitForStarted());
  const std::set<qint64> running = RunningOnceSettled(viewers);
  ASSERT_EQ(running.size(), 1u);
  EXPECT_EQ(State().pid, *running.begin());
}

TEST_F(HelpViewerProgram, AViewerThatDoesNotAnswerCostsAPressAFewSecondsAtMost) {
  const std::string socket = Socket();
  int listener = BindListener(socket);
  ASSERT_GE(listener, 0);
  DesktopHelpViewer viewer = Viewer();

  Clock::time_point start = Clock::now();
  EXPECT_FALSE(RequestHelpTopic(viewer, nullptr, helpFile_, "Contents"));
  EXPECT_LT(SecondsSince(start), 3.5);
  EXPECT_TRUE(Reported("does not answer"));

  // One that floods without a newline is cut off at the cap of an answer.
  close(listener);
  unlink(socket.c_str());
  listener = BindListener(socket);
  std::atomic<bool> stop{false};
  std::thread flood([&] {
    const int client = accept(listener, nullptr, nullptr);
    const std::string bytes(65536, 'x');
    while (!stop && send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0) {
    }
    close(client);
  });
  reports_.clear();
  start = Clock::now();
  EXPECT_FALSE(RequestHelpTopic(viewer, nullptr, helpFile_, "Contents"));
  EXPECT_LT(SecondsSince(start), 1.0);
  EXPECT_TRUE(Reported("does not answer"));
  stop = true;
  flood.join();
  close(listener);
}

TEST_F(HelpViewerProgram, AViewerThatRefusesARequestGivesItsReason) {
  const int listener = BindListener(Socket());
  ASSERT_GE(listener, 0);
  std::thread refusing([&] {
    const int client = accept(listener, nullptr, nullptr);
    char request[4096];
    if (recv(client, request, sizeof request, 0) > 0) {
      const std::string answer = help_channel::EncodeLine({"error", "Not\tthis one."});
      send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
    }
    close(client);
  });
  DesktopHelpViewer viewer = Viewer();
  EXPECT_FALSE(viewer.Help(nullptr, helpFile_, HELP_CONTENTS, nullptr));
  refusing.join();
  close(listener);
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_EQ(reports_[0], "The help viewer refused the request: Not\tthis one.");
}

TEST_F(HelpViewerProgram, FailsWhenNoViewerCanBeStarted) {
  DesktopHelpViewer nowhere = Viewer(runtime_.path().toStdString() + "/no-such-viewer");
  EXPECT_FALSE(RequestHelpTopic(nowhere, nullptr, helpFile_, "Contents"));
  EXPECT_TRUE(Reported("cannot be started"));
}

TEST_F(HelpViewerProgram, EachDisplayHasItsOwnViewer) {
  DesktopHelpViewer viewer = Viewer();
  std::vector<qint64> pids;
  for (const char* display : {":61", ":62", ":61"}) {
    ScopedEnvironment environment;
    environment.Set("DISPLAY", display);
    ASSERT_TRUE(RequestHelpTopic(viewer, nullptr, helpFile_, "Contents")) << display;
    pids.push_back(State().pid);
  }
  EXPECT_NE(pids[0], pids[1]);
  EXPECT_EQ(pids[2], pids[0]);
}

TEST_F(HelpViewerProgram, RunsFromAnInstallFolderOfAnyName) {
  const std::string root = temp_.path().toStdString();
  for (const std::string name :
       {"inst\xff\xfe latin", "inst\ttab", "inst\nnewline", "inst\\backslash"}) {
    SCOPED_TRACE(name);
    const fs::path folder = root + "/" + name;
    fs::create_directories(folder / "help");
    fs::copy_file(PELLIX_HELP_VIEWER, folder / "pellix-help");
    fs::permissions(folder / "pellix-help", fs::perms::owner_all);
    for (const auto& page : fs::directory_iterator(fs::path(helpFile_).parent_path())) {
      fs::copy_file(page.path(), folder / "help" / page.path().filename());
    }
    DesktopHelpViewer viewer = Viewer((folder / "pellix-help").string());
    ASSERT_TRUE(
        RequestHelpTopic(viewer, nullptr, (folder / "help/PELLIX.HLP").string(), "Contents"));
    EXPECT_EQ(State().title, "Contents");
    EndViewer();
  }
  EXPECT_TRUE(reports_.empty());
}

TEST_F(HelpViewerProgram, ARuntimeFolderTooLongForASocketFallsBackToThePrivateFolder) {
  std::string runtime = runtime_.path().toStdString();
  while (runtime.size() < sizeof(sockaddr_un::sun_path)) runtime += "/a-long-runtime-folder";
  fs::create_directories(runtime);
  chmod(runtime.c_str(), 0700);
  environment_.Set("XDG_RUNTIME_DIR", runtime);
  DesktopHelpViewer viewer = Viewer();
  const Clock::time_point start = Clock::now();
  ASSERT_TRUE(RequestHelpTopic(viewer, nullptr, helpFile_, "Contents"));
  EXPECT_LT(SecondsSince(start), 5.0);
  EXPECT_EQ(State().title, "Contents");
  EXPECT_EQ(fs::path(Socket()).parent_path().filename(), "pellix-help-" + std::to_string(getuid()));
}

// Raw clients against a running viewer: what no program of ours would send.
class HelpViewerSocket : public HelpViewerProgram {
 protected:
  void SetUp() override {
    DesktopHelpViewer viewer = Viewer();
    ASSERT_TRUE(RequestHelpTopic(viewer, nullptr, helpFile_, "Contents"));
    pid_ = State().pid;
    ASSERT_NE(pid_, 0);
  }

  RawClient Connected() {
    RawClient client;
    EXPECT_TRUE(client.Connect(Socket()));
    return client;
  }

  // The viewer still answers, and is the same one.
  void ExpectServing() { EXPECT_EQ(State().pid, pid_); }

  qint64 pid_ = 0;
};

TEST_F(HelpViewerSocket, AnswersGarbageWithError) {
  const std::string rows[] = {
      std::string("\0\xff\xfe\x01\x02", 5) + "\n",
      "\n",
      "contents\n",
      "state\tmore\n",
      "command\t" + helpFile_ + "\n",
      "\\\\\\\t\\\n",
  };
  for (const std::string& garbage : rows) {
    RawClient client = Connected();
    ASSERT_TRUE(client.Send(garbage));
    EXPECT_EQ(client.ReadLine(), "error\tThe request is not one this viewer knows.") << garbage;
  }
  ExpectServing();
}

TEST_F(HelpViewerSocket, APartialRequestThenNothingHoldsUpNoOne) {
  RawClient silent = Connected();
  ASSERT_TRUE(silent.Send("stat"));
  ExpectServing();
  // Its request completes whenever it does.
  ASSERT_TRUE(silent.Send("e\n"));
  EXPECT_NE(silent.ReadLine(), std::nullopt);
}

TEST_F(HelpViewerSocket, ASlowClientNeverBlocksTheNext) {
  std::atomic<bool> slowSent{false};
  RawClient client = Connected();
  std::thread slow([&] {
    for (const char c : std::string("state\n")) {
      client.Send(std::string(1, c));
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    slowSent = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  ExpectServing();
  // Answered while the slow one was still sending.
  EXPECT_FALSE(slowSent);
  slow.join();
  EXPECT_NE(client.ReadLine(), std::nullopt);
}

TEST_F(HelpViewerSocket, ARequestOfMegabytesIsCutAtItsLimit) {
  RawClient client = Connected();
  const std::string chunk(1 << 20, 'a');
  // Past the limit the viewer answers and closes, so later sends may fail.
  for (int i = 0; i < 4 && client.Send(chunk); ++i) {
  }
  EXPECT_EQ(client.ReadLine(), "error\tThe request is longer than 65536 bytes.");
  EXPECT_TRUE(client.ClosedWithin(3000));
  // A line just under the limit is read (and is no request).
  RawClient longest = Connected();
  ASSERT_TRUE(longest.Send(std::string(help_channel::kMaxLine, 'b') + "\n"));
  EXPECT_EQ(longest.ReadLine(), "error\tThe request is not one this viewer knows.");
  ExpectServing();
}

TEST_F(HelpViewerSocket, ThousandsOfConnectionsInARowOrOpenAtOnce) {
  for (int i = 0; i < 2000; ++i) {
    RawClient client = Connected();
    ASSERT_TRUE(client.Send("state\n"));
    // Every other one goes before its answer comes.
    if (i % 2 == 0) {
      ASSERT_NE(client.ReadLine(), std::nullopt) << i;
    }
  }
  std::vector<RawClient> idle(300);
  for (RawClient& client : idle) {
    ASSERT_TRUE(client.Connect(Socket()));
    client.Send("sta");
  }
  ExpectServing();
}

}  // namespace
}  // namespace pellix
