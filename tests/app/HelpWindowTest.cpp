// The viewer's window: pages kept inside the help folder, files read without waiting, its closing
// keys.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <fstream>
#include <string>

#include "app/viewer/HelpWindow.h"

namespace pellix {
namespace {

// Drives a HelpWindow over a help folder built on disk and judges it by its window title: the
// page's own title when a page is shown, an error heading when the request is refused or cannot be
// read. The fixture writes the folder, ShowContents opens a help file in it, and a macro, a link
// or a key press then acts on the window. Write closes its temporary stream at the end of the
// statement, so the text is in the file before the window looks for it.
void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// Title and body carry the same word, so a test can see from the title which page is shown and
// from the text whether another page's content came through.
std::string Page(const std::string& title) {
  return "<html><head><title>" + title + "</title></head><body><p>" + title +
         "</p><a href=\"editing.html\">Editing</a></body></html>";
}

// A help folder with pages inside and out, and index entries that try to
// leave it.
class HelpWindowTest : public testing::Test {
 protected:
  HelpWindowTest() {
    const std::string root = temp_.path().toStdString();
    help_ = root + "/help";
    mkdir(help_.c_str(), 0755);
    // Up, Passwd, Absolute, FileUrl and Http leave the folder by their text alone. Linked, Fifo,
    // Missing and Big have plain names, and only what lies behind the name makes them unfit.
    Write(help_ + "/PELLIX.HLP",
          "[options]\ncontents=Contents\n[topics]\n"
          "Contents=contents.html\nEditing=editing.html\n"
          "Up=../outside.html\nPasswd=../../../../../../../../etc/passwd\n"
          "Absolute=/etc/passwd\nFileUrl=file:///etc/passwd\nHttp=http://example.com/a.html\n"
          "Linked=linked.html\nFifo=fifo.html\nMissing=missing.html\nBig=big.html\n");
    Write(help_ + "/other.hlp", "[topics]\nOther=other.html\n");
    Write(help_ + "/contents.html", Page("Contents"));
    Write(help_ + "/editing.html", Page("Editing"));
    Write(help_ + "/other.html", Page("Other"));
    Write(root + "/outside.html", Page("Outside"));
    // The name lies in the help folder and its target outside, so a check of the path's text that
    // did not resolve the link would let the page through.
    symlink((root + "/outside.html").c_str(), (help_ + "/linked.html").c_str());
    // A blocking open for reading waits on a pipe until a writer comes, and none comes here: a
    // window that opened it that way would hang the test.
    mkfifo((help_ + "/fifo.html").c_str(), 0600);
    mkfifo((root + "/FIFO.HLP").c_str(), 0600);
    // 9 << 20 is 9,437,184 bytes, past what the window agrees to read as a page.
    Write(help_ + "/big.html", std::string(9 << 20, 'x'));
  }

  std::string Title() const { return window_.windowTitle().toStdString(); }
  QTextBrowser& Browser() { return *window_.findChild<QTextBrowser*>(); }

  // Members are destroyed in reverse order, so the window goes before the folder its pages come
  // from.
  QTemporaryDir temp_;
  std::string help_;
  HelpWindow window_;
};

TEST_F(HelpWindowTest, ShowsPagesOfTheHelpFolderOnly) {
  const std::string file = help_ + "/PELLIX.HLP";
  const struct {
    const char* macro;
    const char* title;
  } rows[] = {
      {"JumpID(\"\",\"Contents\")", "Contents"},
      {"JumpID(\"\",\"editing\")", "Editing"},
      {"JumpID(\"\",\"Up\")", "Help page refused"},
      {"JumpID(\"\",\"Passwd\")", "Help page refused"},
      {"JumpID(\"\",\"Absolute\")", "Help page refused"},
      {"JumpID(\"\",\"FileUrl\")", "Help page refused"},
      {"JumpID(\"\",\"Http\")", "Help page refused"},
      {"JumpID(\"\",\"Linked\")", "Help page refused"},
      // Opened without waiting for a writer, and refused as no file.
      {"JumpID(\"\",\"Fifo\")", "Help page not found"},
      {"JumpID(\"\",\"Missing\")", "Help page not found"},
      {"JumpID(\"\",\"Big\")", "Help page not found"},
      {"JumpID(\"other.hlp\",\"Other\")", "Other"},
      {"JumpID(\"../help/PELLIX.HLP\",\"Contents\")", "Help file refused"},
      {"JumpID(\"/etc/PELLIX.HLP\",\"Contents\")", "Help file refused"},
      {"JumpID(\"file:///etc/PELLIX.HLP\",\"Contents\")", "Help file refused"},
      {"JumpID(\"http://example.com/PELLIX.HLP\",\"Contents\")", "Help file refused"},
  };
  for (const auto& row : rows) {
    window_.ShowContents(file);
    // Starting each row from Contents keeps an error title left by the row before from passing for
    // this row's result.
    ASSERT_EQ(Title(), "Contents");
    window_.RunMacro(file, row.macro);
    EXPECT_EQ(Title(), row.title) << row.macro;
    // The title could say refused while the text was loaded all the same, so the text is searched
    // for the outside page's word and for the start of a passwd entry.
    EXPECT_FALSE(Browser().toPlainText().contains("Outside")) << row.macro;
    EXPECT_FALSE(Browser().toPlainText().contains("root:")) << row.macro;
  }
}

TEST_F(HelpWindowTest, RefusesAHelpFileItCannotReadSafely) {
  const struct {
    std::string file;
    const char* title;
  } rows[] = {
      {"help/PELLIX.HLP", "Help file refused"},
      {"file://" + help_ + "/PELLIX.HLP", "Help file refused"},
      {temp_.path().toStdString() + "/FIFO.HLP", "Help file not found"},
      {help_ + "/NONE.HLP", "Help file not found"},
      {help_, "Help file not found"},
  };
  for (const auto& row : rows) {
    window_.ShowContents(row.file);
    EXPECT_EQ(Title(), row.title) << row.file;
  }
}

TEST_F(HelpWindowTest, FollowsLinksInsideTheHelpFolderOnly) {
  const struct {
    const char* link;
    const char* title;
  } rows[] = {
      {"editing.html", "Editing"},
      {"contents.html#top", "Contents"},
      {"../outside.html", "Help page refused"},
      {"linked.html", "Help page refused"},
      {"/etc/passwd", "Help page refused"},
      {"file:///etc/passwd", "Help page refused"},
      {"http://example.com/", "Help page refused"},
      {"mailto:someone@example.com", "Help page refused"},
  };
  for (const auto& row : rows) {
    window_.ShowContents(help_ + "/PELLIX.HLP");
    // Emitting the signal runs the window's own link handling without having to find the link's
    // place on the page and click it.
    emit Browser().anchorClicked(QUrl(QString::fromUtf8(row.link)));
    EXPECT_EQ(Title(), row.title) << row.link;
  }
}

TEST_F(HelpWindowTest, ClosesWithTheKeysOfDesktopViewers) {
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } rows[] = {
      {"Ctrl+W", Qt::Key_W, Qt::ControlModifier},
      {"Ctrl+Q", Qt::Key_Q, Qt::ControlModifier},
      {"Escape", Qt::Key_Escape, Qt::NoModifier},
  };
  for (const auto& row : rows) {
    // The row before closed the window, so it must be shown again before it can become active and
    // take the next key.
    window_.ShowContents(help_ + "/PELLIX.HLP");
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    // The key goes to the browser inside the window, so a browser that kept the key for itself
    // would fail the row.
    QTest::keyClick(&Browser(), row.key, row.modifiers);
    EXPECT_FALSE(window_.isVisible()) << row.name;
  }
}

}  // namespace
}  // namespace pellix
