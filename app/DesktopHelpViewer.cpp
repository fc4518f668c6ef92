// The help viewer on the desktop: the pellix-help program, started once and reused.
#include "app/DesktopHelpViewer.h"

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>

#include "app/HelpChannel.h"

namespace pellix {

namespace {

// Long enough for a cold start of the viewer on a loaded machine.
constexpr int kStartMs = 5000;
constexpr int kAnswerMs = 5000;

bool Connect(QLocalSocket& socket, const QString& path, int withinMs) {
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    socket.connectToServer(path);
    if (socket.waitForConnected(100)) return true;
    socket.abort();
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
  const QString path = help_channel::SocketPath();
  QLocalSocket socket;
  if (!Connect(socket, path, 0)) {
    if (!QProcess::startDetached(program_, {})) return false;
    if (!Connect(socket, path, kStartMs)) return false;
  }
  socket.write(help_channel::EncodeLine(request));
  if (!socket.waitForBytesWritten(kAnswerMs)) return false;
  while (!socket.canReadLine()) {
    if (!socket.waitForReadyRead(kAnswerMs)) return false;
  }
  return help_channel::DecodeLine(socket.readLine()).front() == help_channel::kOk;
}

}  // namespace pellix
