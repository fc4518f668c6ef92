// The real help viewer, started by the program's help call, single instance and told apart by its title.
#include <gtest/gtest.h>

#include <signal.h>

#include <set>
#include <string>

#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>

#include "app/DesktopHelpViewer.h"
#include "app/HelpChannel.h"
#include "app/HelpViewer.h"

namespace pellix {
namespace {

struct ViewerState {
  qint64 pid = 0;
  QString title;
};

// Each test has a runtime folder of its own, so it meets no viewer of the
// user's, and ends the viewers it started.
class HelpViewerProgram : public testing::Test {
 protected:
  HelpViewerProgram() : previous_(qgetenv("XDG_RUNTIME_DIR")) {
    qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());
  }
  ~HelpViewerProgram() override {
    for (const qint64 pid : started_) kill(static_cast<pid_t>(pid), SIGTERM);
    qputenv("XDG_RUNTIME_DIR", previous_);
  }

  ViewerState State() {
    QLocalSocket socket;
    socket.connectToServer(help_channel::SocketPath());
    if (!socket.waitForConnected(2000)) return {};
    socket.write(help_channel::EncodeLine({help_channel::kState}));
    while (!socket.canReadLine()) {
      if (!socket.waitForReadyRead(2000)) return {};
    }
    const QStringList fields = help_channel::DecodeLine(socket.readLine());
    if (fields.size() != 2) return {};
    started_.insert(fields[0].toLongLong());
    return {fields[0].toLongLong(), fields[1]};
  }

  QTemporaryDir runtime_;
  QByteArray previous_;
  std::set<qint64> started_;
  DesktopHelpViewer viewer_{QStringLiteral(PELLIX_HELP_VIEWER)};
  const std::string helpFile_ = PELLIX_HELP_FILE;
};

TEST_F(HelpViewerProgram, OpensAtContentsAndIsReusedByTheNextRequest) {
  ASSERT_TRUE(RequestHelpTopic(viewer_, nullptr, helpFile_, "Contents"));
  const ViewerState first = State();
  ASSERT_NE(first.pid, 0);
  EXPECT_EQ(first.title, "Contents");

  ASSERT_TRUE(viewer_.Help(nullptr, helpFile_, HELP_COMMAND, "JumpID(\"\",\"Offer\")"));
  EXPECT_EQ(State().title, "The complete source");

  ASSERT_TRUE(RequestHelpTopic(viewer_, nullptr, helpFile_, "Contents"));
  const ViewerState second = State();
  EXPECT_EQ(second.pid, first.pid);
  EXPECT_EQ(second.title, "Contents");
}

TEST_F(HelpViewerProgram, ShowsWhatItCannotOpenInItsOwnWindow) {
  const struct {
    const char* name;
    std::string file;
    const char* macro;
    const char* title;
  } rows[] = {
      {"missing file", runtime_.path().toStdString() + "/PELLIX.HLP", "JumpID(\"\",\"Contents\")",
       "Help file not found"},
      {"unknown topic", helpFile_, "JumpID(\"\",\"Nowhere\")", "Help topic not found"},
      {"unknown macro", helpFile_, "CloseWindow(\"main\")", "Help macro not understood"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The viewer reports these itself: the call still succeeds.
    EXPECT_TRUE(viewer_.Help(nullptr, row.file, HELP_COMMAND, row.macro));
    EXPECT_EQ(State().title, row.title);
  }
}

TEST_F(HelpViewerProgram, TakesOverASocketLeftByADeadViewer) {
  QFile stale(help_channel::SocketPath());
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.close();
  ASSERT_TRUE(RequestHelpTopic(viewer_, nullptr, helpFile_, "Contents"));
  EXPECT_EQ(State().title, "Contents");
}

TEST_F(HelpViewerProgram, FailsWhenNoViewerCanBeStarted) {
  DesktopHelpViewer nowhere(runtime_.path() + "/no-such-viewer");
  EXPECT_FALSE(RequestHelpTopic(nowhere, nullptr, helpFile_, "Contents"));
}

}  // namespace
}  // namespace pellix
