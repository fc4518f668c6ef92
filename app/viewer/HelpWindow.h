// The help viewer's window: one page of a help file, found by context string.
#pragma once

#include <QMainWindow>
#include <QString>

#include "app/viewer/HelpIndex.h"

class QTextBrowser;

namespace pellix {

// Its title is the shown page's title, so a look at the window (or the
// viewer's state request) tells which topic is open. What cannot be shown
// (a missing help file, page or topic, a macro it does not know) is shown
// as an error page in the window, never as a failure to the caller.
class HelpWindow : public QMainWindow {
 public:
  HelpWindow();

  // Opens `file` at its contents topic.
  void ShowContents(const QString& file);
  // Runs a help macro: JumpID("file","context") goes to a topic, an empty
  // file meaning the one already open.
  void RunMacro(const QString& file, const QString& macro);

 private:
  void Jump(const QString& file, const QString& topic);
  bool Open(const QString& file);
  void ShowError(const QString& what, const QString& why);
  void Present();

  HelpIndex index_;
  QTextBrowser* browser_;
};

}  // namespace pellix
