// The help viewer: one window per user, reached by the program through a local socket.
#include <QApplication>

#include "app/HelpChannel.h"
#include "app/viewer/HelpServer.h"
#include "app/viewer/HelpWindow.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  pellix::HelpWindow window;
  pellix::HelpServer server(window);
  // A second viewer started while one runs leaves the requests to it.
  if (!server.Listen(pellix::help_channel::SocketPath())) return 0;
  return QApplication::exec();
}
