// The help viewer's window: one page of a help file, found by context string.
#include "app/viewer/HelpWindow.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>

namespace pellix {

HelpWindow::HelpWindow() : browser_(new QTextBrowser(this)) {
  setCentralWidget(browser_);
  resize(560, 440);
  browser_->setOpenLinks(true);
  connect(browser_, &QTextBrowser::sourceChanged, this,
          [this] { setWindowTitle(browser_->documentTitle()); });
}

void HelpWindow::ShowContents(const QString& file) {
  if (!Open(file)) return;
  Jump(QString(), index_.ContentsTopic());
}

void HelpWindow::RunMacro(const QString& file, const QString& macro) {
  static const QRegularExpression jumpId(
      R"re(^\s*JumpID\s*\(\s*"([^"]*)"\s*,\s*"([^"]*)"\s*\)\s*$)re",
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = jumpId.match(macro);
  if (!match.hasMatch()) {
    ShowError(QStringLiteral("Help macro not understood"), macro.toHtmlEscaped());
    return;
  }
  Jump(match.captured(1).isEmpty() ? file : match.captured(1), match.captured(2));
}

void HelpWindow::Jump(const QString& file, const QString& topic) {
  if (!file.isEmpty() && !Open(file)) return;
  const QString page = index_.PageOf(topic);
  if (page.isEmpty()) {
    ShowError(QStringLiteral("Help topic not found"),
              QStringLiteral("The help file %1 has no topic \"%2\".")
                  .arg(index_.Path().toHtmlEscaped(), topic.toHtmlEscaped()));
    return;
  }
  if (!QFileInfo(page).isFile()) {
    ShowError(QStringLiteral("Help page not found"),
              QStringLiteral("The page %1 of the topic \"%2\" is missing.")
                  .arg(page.toHtmlEscaped(), topic.toHtmlEscaped()));
    return;
  }
  browser_->setSource(QUrl::fromLocalFile(page));
  // The same page again sends no change, yet its title must still show.
  setWindowTitle(browser_->documentTitle());
  Present();
}

bool HelpWindow::Open(const QString& file) {
  if (index_.Load(file)) return true;
  ShowError(QStringLiteral("Help file not found"),
            QStringLiteral("The help file %1 cannot be opened: %2")
                .arg(file.toHtmlEscaped(), index_.Error().toHtmlEscaped()));
  return false;
}

void HelpWindow::ShowError(const QString& what, const QString& why) {
  browser_->setHtml(QStringLiteral("<html><head><title>%1</title></head>"
                                   "<body><h2>%1</h2><p>%2</p></body></html>")
                        .arg(what.toHtmlEscaped(), why));
  setWindowTitle(what);
  Present();
}

void HelpWindow::Present() {
  show();
  raise();
  activateWindow();
}

}  // namespace pellix
