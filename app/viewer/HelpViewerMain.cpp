// The help viewer: one window per user and display, reached by the program through a local socket.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/HelpChannel.h"
#include "app/viewer/HelpServer.h"
#include "app/viewer/HelpWindow.h"

namespace {

// The descriptor the starting program reads the viewer's refusal from
// (help_channel::kReportOption), or -1 when started otherwise.
int ReportDescriptor(int argc, char** argv) {
  const std::string_view option = pellix::help_channel::kReportOption;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (!argument.starts_with(option)) continue;
    int fd = -1;
    const char* end = argument.data() + argument.size();
    const auto [at, error] = std::from_chars(argument.data() + option.size(), end, fd);
    if (error != std::errc() || at != end || fd < 0 || fcntl(fd, F_SETFD, FD_CLOEXEC) != 0) {
      return -1;
    }
    return fd;
  }
  return -1;
}

// Why this viewer will not serve: to the program that started it, which
// shows it to the user, or else to standard error.
int Refuse(int report, const std::string& why) {
  if (report < 0) {
    std::fprintf(stderr, "pellix-help: %s\n", why.c_str());
    return 1;
  }
  for (std::size_t done = 0; done < why.size();) {
    const ssize_t n = write(report, why.data() + done, why.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  close(report);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const int report = ReportDescriptor(argc, argv);
  const pellix::help_channel::Endpoint endpoint = pellix::help_channel::FindEndpoint();
  if (!endpoint.error.empty()) return Refuse(report, endpoint.error);
  QApplication app(argc, argv);
  pellix::HelpWindow window;
  pellix::HelpServer server(window);
  std::string error;
  const pellix::HelpServer::Start start = server.Listen(endpoint, error);
  if (start == pellix::HelpServer::Start::kRefused) return Refuse(report, error);
  if (report >= 0) close(report);
  // A second viewer started while one runs leaves the requests to it.
  return start == pellix::HelpServer::Start::kServing ? QApplication::exec() : 0;
}
