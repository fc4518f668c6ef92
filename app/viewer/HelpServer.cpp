// The help viewer's single instance: the local socket that takes the program's requests.
#include "app/viewer/HelpServer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>

#include "app/viewer/HelpRequest.h"
#include "app/viewer/HelpWindow.h"

namespace pellix {

namespace {

// Serves one help window to the programs of one user. Listen takes the lock, then replaces any
// stale socket and starts the notifier; that order matters, because holding the lock is what shows
// the old socket to be unused. Accept turns waiting connections into clients, Read cuts their
// bytes into lines, and Answer replies and passes each request to the window. Drop is the one way
// a client ends, whether by timeout, disconnection, overflow, unread answers or shutdown.
constexpr std::size_t kMaxClients = 64;
constexpr int kIdleMs = 10000;
// Answers a client does not read are not kept without end.
constexpr qint64 kMaxUnread = 1 << 20;

std::string Failure(const std::string& what) { return what + ": " + std::strerror(errno) + "."; }

}  // namespace

// One connection. The list in clients_ owns this struct, while the socket and timer are children
// of the server. Signal handlers keep its address, so it must stay in place until Drop disconnects
// them.
struct HelpServer::Client {
  QLocalSocket* socket = nullptr;
  QTimer* idle = nullptr;
  LineReader reader;
};

HelpServer::HelpServer(HelpWindow& window) : window_(window) {}

HelpServer::~HelpServer() {
  while (!clients_.empty()) Drop(*clients_.front());
  // listener_ is set only after the lock is won, so a viewer that found another serving leaves
  // that one's socket file alone.
  if (listener_ >= 0) {
    // Removed while the lock is held, so it is ours and no later viewer's.
    unlink(socketPath_.c_str());
    close(listener_);
  }
  if (lock_ >= 0) close(lock_);
}

HelpServer::Start HelpServer::Listen(const help_channel::Endpoint& endpoint, std::string& error) {
  // The descriptor stays open in lock_ as long as the server lives, since closing it would give up
  // the flock.
  lock_ = open(endpoint.lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (lock_ < 0) {
    error = Failure("The lock " + endpoint.lock + " cannot be opened");
    return Start::kRefused;
  }
  struct stat info {};
  if (fstat(lock_, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != getuid()) {
    error = "The lock " + endpoint.lock + " is not a file of this user.";
    return Start::kRefused;
  }
  if (flock(lock_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return Start::kAnotherServes;
    error = Failure("The lock " + endpoint.lock + " cannot be taken");
    return Start::kRefused;
  }

  // lstat looks at the path itself, so a symbolic link is refused here even when it points to a
  // socket.
  if (lstat(endpoint.socket.c_str(), &info) == 0) {
    if (!S_ISSOCK(info.st_mode) || info.st_uid != getuid()) {
      error = endpoint.socket + " is not a socket of this user; it is left as it is.";
      return Start::kRefused;
    }
    // With the lock held, no viewer answers on it.
    unlink(endpoint.socket.c_str());
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // A path that fills sun_path is refused as well, because the zeroed byte after the copy has to
  // end the string.
  if (endpoint.socket.size() >= sizeof address.sun_path) {
    error = "The socket path " + endpoint.socket + " is too long.";
    return Start::kRefused;
  }
  std::memcpy(address.sun_path, endpoint.socket.data(), endpoint.socket.size());
  listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (listener_ < 0 ||
      bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    error = Failure("The socket " + endpoint.socket + " cannot be made");
    if (listener_ >= 0) close(listener_);
    listener_ = -1;
    return Start::kRefused;
  }
  // Set as soon as bind has made the file, so the destructor removes it even when listen fails.
  socketPath_ = endpoint.socket;
  if (listen(listener_, 64) != 0) {
    error = Failure("The socket " + endpoint.socket + " cannot listen");
    return Start::kRefused;
  }
  notifier_ = new QSocketNotifier(listener_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &HelpServer::Accept);
  return Start::kServing;
}

void HelpServer::Accept() {
  // One activation can stand for several waiting connections, so this accepts until accept4 fails,
  // which on a non-blocking listener includes the case of none left.
  for (;;) {
    const int fd = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    ucred peer{};
    socklen_t size = sizeof peer;
    // The kernel supplies the peer's user, so a connection from another user is closed before
    // anything is read from it.
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != getuid()) {
      close(fd);
      continue;
    }
    // At 64 clients the oldest makes room, which keeps the list at 64 after the new one is added.
    if (clients_.size() >= kMaxClients) Drop(*clients_.front());
    auto client = std::make_unique<Client>();
    Client& c = *client;
    c.socket = new QLocalSocket(this);
    if (!c.socket->setSocketDescriptor(fd)) {
      close(fd);
      delete c.socket;
      continue;
    }
    c.socket->setReadBufferSize(static_cast<qint64>(help_channel::kMaxLine));
    c.idle = new QTimer(this);
    c.idle->setSingleShot(true);
    clients_.push_back(std::move(client));
    connect(c.idle, &QTimer::timeout, this, [this, &c] { Drop(c); });
    connect(c.socket, &QLocalSocket::readyRead, this, [this, &c] { Read(c); });
    connect(c.socket, &QLocalSocket::disconnected, this, [this, &c] { Drop(c); });
    c.idle->start(kIdleMs);
    Read(c);
  }
}

// A chunk may hold part of a line or several lines, so the inner loop empties the reader before
// more is read. Drop destroys the client, which is why its calls here are followed by a return.
void HelpServer::Read(Client& client) {
  char buffer[16384];
  while (client.socket->bytesAvailable() > 0) {
    const qint64 n = client.socket->read(buffer, sizeof buffer);
    if (n <= 0) break;
    client.reader.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
    if (client.reader.Overflowed()) {
      client.socket->write(
          help_channel::EncodeLine(
              {help_channel::kError,
               "The request is longer than " + std::to_string(help_channel::kMaxLine) + " bytes."})
              .c_str());
      // Pushes the error out before Drop, whose abort discards whatever is still unsent.
      client.socket->flush();
      Drop(client);
      return;
    }
    while (std::optional<std::string> line = client.reader.Next()) {
      // Only a whole line restarts the timer, so a client that sends single bytes without a
      // newline is still dropped after 10 seconds.
      client.idle->start(kIdleMs);
      Answer(client, *line);
      if (client.socket->bytesToWrite() > kMaxUnread) {
        Drop(client);
        return;
      }
    }
  }
}

void HelpServer::Answer(Client& client, const std::string& line) {
  const HelpRequest request = ParseRequest(line);
  // A state request is answered with the process id and the window title, and leaves the window as
  // it is.
  if (request.kind == HelpRequest::kState) {
    client.socket->write(
        help_channel::EncodeLine({std::to_string(QCoreApplication::applicationPid()),
                                  window_.windowTitle().toStdString()})
            .c_str());
    return;
  }
  const std::string answer =
      request.kind == HelpRequest::kInvalid
          ? help_channel::EncodeLine(
                {help_channel::kError, "The request is not one this viewer knows."})
          : help_channel::EncodeLine({help_channel::kOk});
  client.socket->write(answer.c_str());
  // The program waits for the answer, not for the page.
  client.socket->flush();
  if (request.kind == HelpRequest::kContents) window_.ShowContents(request.file);
  if (request.kind == HelpRequest::kCommand) window_.RunMacro(request.file, request.macro);
}

void HelpServer::Drop(Client& client) {
  for (auto it = clients_.begin(); it != clients_.end(); ++it) {
    if (it->get() != &client) continue;
    // The handlers are disconnected first, so the disconnected signal that abort can raise does
    // not enter Drop again.
    client.socket->disconnect(this);
    client.idle->disconnect(this);
    client.socket->abort();
    // Drop may run inside a signal of the socket or timer: they go later.
    client.socket->deleteLater();
    client.idle->deleteLater();
    clients_.erase(it);
    return;
  }
}

}  // namespace pellix
