// The help viewer: one window per user and display, reached by the program through a local socket.
#include <QApplication>
#include <cstdio>

#include "app/HelpChannel.h"
#include "app/viewer/HelpServer.h"
#include "app/viewer/HelpWindow.h"

int main(int argc, char** argv) {
  const pellix::help_channel::Endpoint endpoint = pellix::help_channel::FindEndpoint();
  if (!endpoint.error.empty()) {
    std::fprintf(stderr, "pellix-help: %s\n", endpoint.error.c_str());
    return 1;
  }
  QApplication app(argc, argv);
  pellix::HelpWindow window;
  pellix::HelpServer server(window);
  std::string error;
  switch (server.Listen(endpoint, error)) {
    case pellix::HelpServer::Start::kServing:
      return QApplication::exec();
    case pellix::HelpServer::Start::kAnotherServes:
      // A second viewer started while one runs leaves the requests to it.
      return 0;
    case pellix::HelpServer::Start::kRefused:
      break;
  }
  std::fprintf(stderr, "pellix-help: %s\n", error.c_str());
  return 1;
}
