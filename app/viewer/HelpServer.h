// The help viewer's single instance: the local socket that takes the program's requests.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace pellix {

class HelpWindow;

// Listens on help_channel::SocketPath() and hands each request line to the
// window, answering it at once.
class HelpServer : public QObject {
 public:
  explicit HelpServer(HelpWindow& window);

  // False when another viewer already answers on the socket. A socket file
  // nobody answers on is left from a viewer that died: it is removed and
  // the socket taken over.
  bool Listen(const QString& path);

 private:
  void Accept();
  void Serve(QLocalSocket& socket);
  QByteArray Answer(const QByteArray& line);

  HelpWindow& window_;
  QLocalServer* server_;
};

}  // namespace pellix
