// The help viewer on the desktop: the pellix-help program, started once and reused.
#include "app/DesktopHelpViewer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Starts `program` as the child of a child that ends at once, so that it
// outlives this process and is never its zombie. The viewer's process id,
// or -1 with errno set.
pid_t StartDetached(const std::string& program) {
  int channel[2];
  if (pipe2(channel, O_CLOEXEC) != 0) return -1;
  char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
  const pid_t child = fork();
  if (child < 0) {
    const int error = errno;
    close(channel[0]);
    close(channel[1]);
    errno = error;
    return -1;
  }
  if (child == 0) {
    // Only calls that are safe after fork() in a threaded process.
    setsid();
    const pid_t viewer = fork();
    if (viewer == 0) {
      execve(program.c_str(), argv, environ);
      const int error = errno;
      (void)!write(channel[1], &error, sizeof error);
      _exit(127);
    }
    (void)!write(channel[1], &viewer, sizeof viewer);
    _exit(0);
  }
  close(channel[1]);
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
    const pid_t viewer = StartDetached(program_);
    if (viewer < 0) {
      return Fail("The help viewer " + program_ + " cannot be started: " + std::strerror(errno) +
                  ".");
    }
    Clock::time_point deadline = Clock::now() + kStart;
    bool gone = false;
    while ((reach = socket.Connect(endpoint.socket)) == ViewerSocket::Reach::kNobody &&
           Clock::now() < deadline) {
      // A viewer that found another one listening ends; that one answers.
      if (!gone && !Running(viewer)) {
        gone = true;
        deadline = std::min(deadline, Clock::now() + milliseconds(500));
      }
      std::this_thread::sleep_for(milliseconds(20));
    }
    if (reach == ViewerSocket::Reach::kNobody) {
      return Fail(gone ? "The help viewer " + program_ + " stopped before it took the request."
                       : "The help viewer " + program_ + " did not start in time.");
    }
  }
  if (reach != ViewerSocket::Reach::kConnected) return Fail("The help viewer cannot be reached.");
  if (!socket.PeerIsThisUser()) return Fail("The help socket is held by another user's program.");
  const Clock::time_point deadline = Clock::now() + kAnswer;
  if (!socket.WriteAll(line, deadline)) return Fail("The help viewer does not take the request.");
  const std::optional<std::string> answer = socket.ReadLine(deadline, kMaxAnswer);
  if (!answer) return Fail("The help viewer does not answer.");
  if (help_channel::DecodeLine(*answer).front() != help_channel::kOk) {
    return Fail("The help viewer refused the request.");
  }
  return true;
}

}  // namespace pellix
