// The help viewer on the desktop: the pellix-help program, started once and reused.
#include "app/DesktopHelpViewer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <thread>

#include "app/HelpChannel.h"

extern char** environ;

namespace pellix {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Long enough for a cold start of the viewer on a loaded machine; the wait
// ends early when the started viewer is gone.
constexpr milliseconds kStart{5000};
// The viewer answers before it shows anything, so a healthy one takes
// milliseconds.
constexpr milliseconds kAnswer{2000};
constexpr std::size_t kMaxAnswer = 4096;

int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// The program's end of the viewer's socket, on plain POSIX calls: the
// client needs nothing more, and Qt's network library would cost every
// start-up its loading.
class ViewerSocket {
 public:
  enum class Reach { kConnected, kNobody, kFailed };

  ViewerSocket() = default;
  ~ViewerSocket() { Close(); }
  ViewerSocket(const ViewerSocket&) = delete;
  ViewerSocket& operator=(const ViewerSocket&) = delete;

  // kNobody when no viewer listens there (yet).
  Reach Connect(const std::string& path) {
    Close();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return Reach::kFailed;
    std::memcpy(address.sun_path, path.data(), path.size());
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd_ < 0) return Reach::kFailed;
    if (connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
      return Reach::kConnected;
    }
    const int error = errno;
    Close();
    // A full backlog (EAGAIN) is a viewer too busy to take more.
    return error == ENOENT || error == ECONNREFUSED ? Reach::kNobody : Reach::kFailed;
  }

  bool PeerIsThisUser() const {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(fd_, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
  }

  bool WriteAll(const std::string& data, Clock::time_point deadline) {
    for (std::size_t done = 0; done < data.size();) {
      const ssize_t n = send(fd_, data.data() + done, data.size() - done, MSG_NOSIGNAL);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
        continue;
      }
      if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
      pollfd ready{fd_, POLLOUT, 0};
      if (poll(&ready, 1, MillisecondsUntil(deadline)) <= 0) return false;
    }
    return true;
  }

  // One line of the answer, or nothing when none comes in time or it grows
  // past `limit`.
  std::optional<std::string> ReadLine(Clock::time_point deadline, std::size_t limit) {
    std::string line;
    while (line.empty() || line.back() != '\n') {
      if (line.size() > limit) return std::nullopt;
      pollfd ready{fd_, POLLIN, 0};
      if (poll(&ready, 1, MillisecondsUntil(deadline)) <= 0) return std::nullopt;
      char buffer[512];
      const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      if (n <= 0) return std::nullopt;
      line.append(buffer, static_cast<std::size_t>(n));
    }
    return line;
  }

 private:
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

  int fd_ = -1;
};

// Closes the descriptor it holds.
class OwnedFd {
 public:
  OwnedFd() = default;
  ~OwnedFd() {
    if (fd_ >= 0) close(fd_);
  }
  OwnedFd(const OwnedFd&) = delete;
  OwnedFd& operator=(const OwnedFd&) = delete;
  void Reset(int fd) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
  }
  int Get() const { return fd_; }

 private:
  int fd_ = -1;
};

// Starts `program` as the child of a child that ends at once, so that it
// outlives this process and is never its zombie. The viewer's process id,
// or -1 with errno set; `report` takes the end of the pipe on which the
// viewer says why it will not serve (help_channel::kReportOption).
pid_t StartDetached(const std::string& program, OwnedFd& report) {
  int channel[2];
  int said[2];
  if (pipe2(channel, O_CLOEXEC) != 0) return -1;
  if (pipe2(said, O_CLOEXEC) != 0) {
    const int error = errno;
    close(channel[0]);
    close(channel[1]);
    errno = error;
    return -1;
  }
  const std::string option = help_channel::kReportOption + std::to_string(said[1]);
  char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(option.c_str()),
                        nullptr};
  const pid_t child = fork();
  if (child < 0) {
    const int error = errno;
    for (const int fd : {channel[0], channel[1], said[0], said[1]}) close(fd);
    errno = error;
    return -1;
  }
  if (child == 0) {
    // Only calls that are safe after fork() in a threaded process.
    setsid();
    const pid_t viewer = fork();
    if (viewer == 0) {
      // The one descriptor the viewer is meant to inherit.
      fcntl(said[1], F_SETFD, 0);
      execve(program.c_str(), argv, environ);
      const int error = errno;
      (void)!write(channel[1], &error, sizeof error);
      _exit(127);
    }
    (void)!write(channel[1], &viewer, sizeof viewer);
    _exit(0);
  }
  close(channel[1]);
  close(said[1]);
  report.Reset(said[0]);
  waitpid(child, nullptr, 0);
  pid_t viewer = -1;
  int error = 0;
  // The pipe closes on the viewer's exec; before that it tells why none came.
  if (read(channel[0], &viewer, sizeof viewer) != sizeof viewer || viewer < 0) {
    viewer = -1;
    error = EAGAIN;
  } else if (read(channel[0], &error, sizeof error) == sizeof error) {
    viewer = -1;
  }
  close(channel[0]);
  errno = error;
  return viewer;
}

// What a viewer that has ended left on its report pipe, without waiting
// for more and without its final line end.
std::string ReadReport(int fd) {
  std::string text;
  pollfd ready{fd, POLLIN, 0};
  while (text.size() < kMaxAnswer && poll(&ready, 1, 0) > 0) {
    char buffer[512];
    const ssize_t n = read(fd, buffer, std::min(sizeof buffer, kMaxAnswer - text.size()));
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// A viewer that has ended stays a zombie where nothing reaps orphans.
bool Running(pid_t pid) {
  const std::string stat = "/proc/" + std::to_string(pid) + "/stat";
  const int fd = open(stat.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return kill(pid, 0) == 0 || errno == EPERM;
  char text[256];
  const ssize_t n = read(fd, text, sizeof text - 1);
  close(fd);
  if (n <= 0) return false;
  text[n] = '\0';
  // "pid (name) state ...": the name may hold anything but ends at the last ')'.
  const char* end = std::strrchr(text, ')');
  return end == nullptr || (end[1] == ' ' && end[2] != 'Z' && end[2] != 'X');
}

}  // namespace

bool DesktopHelpViewer::Fail(const std::string& message) const {
  if (report_) report_(message);
  return false;
}

bool DesktopHelpViewer::Help(const TWinControl*, const std::string& helpFile, HelpCommand command,
                             const char* data) {
  std::vector<std::string> request;
  if (command == HELP_CONTENTS) {
    request = {help_channel::kContents, helpFile};
  } else if (command == HELP_COMMAND && data != nullptr) {
    request = {help_channel::kCommand, helpFile, data};
  } else {
    return false;
  }
  const std::string line = help_channel::EncodeLine(request);
  if (line.size() - 1 > help_channel::kMaxLine) return Fail("The help request is too long.");
  const help_channel::Endpoint endpoint = help_channel::FindEndpoint();
  if (!endpoint.error.empty())
    return Fail("Help cannot reach its viewer safely. " + endpoint.error);

  ViewerSocket socket;
  ViewerSocket::Reach reach = socket.Connect(endpoint.socket);
  if (reach == ViewerSocket::Reach::kNobody) {
    OwnedFd report;
    const pid_t viewer = StartDetached(program_, report);
    if (viewer < 0) {
      return Fail("The help viewer " + program_ + " cannot be started: " + std::strerror(errno) +
                  ".");
    }
    Clock::time_point deadline = Clock::now() + kStart;
    bool gone = false;
    std::string why;
    while ((reach = socket.Connect(endpoint.socket)) == ViewerSocket::Reach::kNobody &&
           Clock::now() < deadline) {
      // A viewer that found another one listening ends in silence, and that
      // one answers; one that ends saying why will not serve.
      if (!gone && !Running(viewer)) {
        gone = true;
        why = ReadReport(report.Get());
        if (!why.empty()) break;
        deadline = std::min(deadline, Clock::now() + milliseconds(500));
      }
      std::this_thread::sleep_for(milliseconds(20));
    }
    if (reach == ViewerSocket::Reach::kNobody) {
      if (!gone) return Fail("The help viewer " + program_ + " did not start in time.");
      return Fail("The help viewer " + program_ + " stopped before it took the request" +
                  (why.empty() ? "." : ": " + why));
    }
  }
  if (reach != ViewerSocket::Reach::kConnected) return Fail("The help viewer cannot be reached.");
  if (!socket.PeerIsThisUser()) return Fail("The help socket is held by another user's program.");
  const Clock::time_point deadline = Clock::now() + kAnswer;
  if (!socket.WriteAll(line, deadline)) return Fail("The help viewer does not take the request.");
  const std::optional<std::string> answer = socket.ReadLine(deadline, kMaxAnswer);
  if (!answer) return Fail("The help viewer does not answer.");
  const std::vector<std::string> fields = help_channel::DecodeLine(*answer);
  if (fields.front() != help_channel::kOk) {
    return Fail("The help viewer refused the request" +
                (fields.size() > 1 ? ": " + fields[1] : std::string(".")));
  }
  return true;
}

}  // namespace pellix
