// The help viewer's single instance: the local socket that takes the program's requests.
#include "app/viewer/HelpServer.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>

#include "app/HelpChannel.h"
#include "app/viewer/HelpWindow.h"

namespace pellix {

HelpServer::HelpServer(HelpWindow& window) : window_(window), server_(new QLocalServer(this)) {
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, &HelpServer::Accept);
}

bool HelpServer::Listen(const QString& path) {
  if (server_->listen(path)) return true;
  QLocalSocket probe;
  probe.connectToServer(path);
  if (probe.waitForConnected(500)) return false;
  QLocalServer::removeServer(path);
  return server_->listen(path);
}

void HelpServer::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Serve(*socket); });
    Serve(*socket);
  }
}

void HelpServer::Serve(QLocalSocket& socket) {
  while (socket.canReadLine()) socket.write(Answer(socket.readLine()));
  socket.flush();
}

QByteArray HelpServer::Answer(const QByteArray& line) {
  const QStringList fields = help_channel::DecodeLine(line);
  const QString& verb = fields.front();
  if (verb == help_channel::kContents && fields.size() == 2) {
    window_.ShowContents(fields[1]);
  } else if (verb == help_channel::kCommand && fields.size() == 3) {
    window_.RunMacro(fields[1], fields[2]);
  } else if (verb == help_channel::kState && fields.size() == 1) {
    return help_channel::EncodeLine(
        {QString::number(QCoreApplication::applicationPid()), window_.windowTitle()});
  } else {
    return help_channel::EncodeLine({help_channel::kError});
  }
  return help_channel::EncodeLine({help_channel::kOk});
}

}  // namespace pellix
