// The help viewer on the desktop: the pellix-help program, started once and reused.
#include "app/DesktopHelpViewer.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <cstring>
#include <optional>

#include "app/HelpChannel.h"

namespace pellix {

namespace {

// Long enough for a cold start of the viewer on a loaded machine.
constexpr int kStartMs = 5000;
constexpr int kAnswerMs = 5000;

// The program's end of the viewer's socket, on plain POSIX calls: the
// client needs nothing more, and Qt's network library would cost every
// start-up its loading.
class ViewerSocket {
 public:
  ViewerSocket() = default;
  ~ViewerSocket() { Close(); }
  ViewerSocket(const ViewerSocket&) = delete;
  ViewerSocket& operator=(const ViewerSocket&) = delete;

  bool Connect(const QByteArray& path) {
    Close();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return false;
    if (connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return true;
    Close();
    return false;
  }

  bool WriteAll(const QByteArray& data) {
    for (qsizetype done = 0; done < data.size();) {
      const ssize_t n = send(fd_, data.constData() + done,
                             static_cast<std::size_t>(data.size() - done), MSG_NOSIGNAL);
      if (n <= 0) return false;
      done += n;
    }
    return true;
  }

  // One line of the answer, or nothing when none comes in time.
  std::optional<QByteArray> ReadLine(int withinMs) {
    QByteArray line;
    QElapsedTimer clock;
    clock.start();
    while (!line.endsWith('\n')) {
      const qint64 left = withinMs - clock.elapsed();
      pollfd ready{fd_, POLLIN, 0};
      if (left <= 0 || poll(&ready, 1, static_cast<int>(left)) <= 0) return std::nullopt;
      char buffer[256];
      const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) return std::nullopt;
      line.append(buffer, n);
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

bool Connect(ViewerSocket& socket, const QByteArray& path, int withinMs) {
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    if (socket.Connect(path)) return true;
    if (clock.elapsed() >= withinMs) return false;
    QThread::msleep(20);
  }
}

}  // namespace

bool DesktopHelpViewer::Help(const TWinControl*, const std::string& helpFile,
                             HelpCommand command, const char* data) {
  QStringList request;
  const QString file = QString::fromStdString(helpFile);
  if (command == HELP_CONTENTS) {
    request = {help_channel::kContents, file};
  } else if (command == HELP_COMMAND && data != nullptr) {
    request = {help_channel::kCommand, file, QString::fromUtf8(data)};
  } else {
    return false;
  }
  const QByteArray path = QFile::encodeName(help_channel::SocketPath());
  ViewerSocket socket;
  if (!Connect(socket, path, 0)) {
    if (!QProcess::startDetached(program_, {})) return false;
    if (!Connect(socket, path, kStartMs)) return false;
  }
  if (!socket.WriteAll(help_channel::EncodeLine(request))) return false;
  const std::optional<QByteArray> answer = socket.ReadLine(kAnswerMs);
  return answer && help_channel::DecodeLine(*answer).front() == help_channel::kOk;
}

}  // namespace pellix
