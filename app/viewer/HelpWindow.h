// The help viewer's window: one page of a help file, found by context string.
#pragma once

#include <QMainWindow>
#include <string>

#include "app/viewer/HelpIndex.h"

class QTextBrowser;
class QUrl;

namespace pellix {

// Its title is the shown page's title, so a look at the window (or the
// viewer's state request) tells which topic is open. What cannot be shown
// (a missing help file, page or topic, a macro it does not know, a page or
// link that leads out of the help file's folder) is shown as an error page
// in the window, never as a failure to the caller. It reads every page
// itself: the browser loads nothing, so no page reaches a file the checks
// have not passed. Ctrl+W, Ctrl+Q and Escape close it.
class HelpWindow : public QMainWindow {
 public:
  HelpWindow();

  // Opens `file` (a full path, as bytes) at its contents topic.
  void ShowContents(const std::string& file);
  // Runs a help macro: JumpID("file","context") goes to a topic, an empty
  // file meaning `file`, another a help file in the same folder.
  void RunMacro(const std::string& file, const std::string& macro);

 private:
  void Jump(const std::string& file, const std::string& topic);
  bool Open(const std::string& file);
  // `name` relative to the help file's folder; `what` says where it came from.
  void ShowPage(const std::string& name, const QString& what);
  void Follow(const QUrl& link);
  void ShowError(const QString& what, const QString& why);
  void Present();

  HelpIndex index_;
  std::string folder_;  // of the open help file
  std::string page_;    // the shown page's name in it
  QTextBrowser* browser_;
};

}  // namespace pellix
