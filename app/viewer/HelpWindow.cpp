// The help viewer's window: one page of a help file, found by context string.
#include "app/viewer/HelpWindow.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <climits>
#include <cstdlib>
#include <memory>

#include "app/viewer/HelpRequest.h"

namespace pellix {

namespace {

// Shows help pages and turns every failure into a page of its own. Requests arrive at ShowContents
// or RunMacro, which open an index and go through Jump to find the topic's page; clicked links
// arrive at Follow. Both ways meet in ShowPage, which checks the name, reads the file and displays
// it. folder_ and page_ carry the position between calls: page names are resolved against the
// first, links against the second.
constexpr std::size_t kMaxPage = 8 << 20;

// A browser that loads no resource of its own (images, style sheets,
// pages): each would be a file read past the window's checks.
class PageBrowser final : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;
  QVariant loadResource(int, const QUrl&) override { return {}; }
};

// Names and macros come from outside and are placed in HTML messages, so their markup characters
// are escaped here.
QString Shown(const std::string& bytes) { return QString::fromUtf8(bytes).toHtmlEscaped(); }

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Gives an empty string when the path does not exist or cannot be resolved. realpath allocates its
// result, which the unique_ptr frees.
std::string RealPath(const std::string& path) {
  std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : std::string();
}

// True when `path`, with every link followed, still lies in `folder`.
bool LiesIn(const std::string& path, const std::string& folder) {
  // The prefix must end at a slash: for the folder "/a/help", the path "/a/helpers/x.html" shares
  // the first seven characters but has "e" next, so it is refused.
  const std::string realFolder = RealPath(folder);
  const std::string realPath = RealPath(path);
  return !realFolder.empty() && realPath.size() > realFolder.size() &&
         realPath.compare(0, realFolder.size(), realFolder) == 0 &&
         (realFolder == "/" || realPath[realFolder.size()] == '/');
}

}  // namespace

HelpWindow::HelpWindow() : browser_(new PageBrowser(this)) {
  setCentralWidget(browser_);
  resize(560, 440);
  // Keeps the browser from following links by itself, so each click goes through the checks in
  // Follow and ShowPage.
  browser_->setOpenLinks(false);
  connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::Follow);
  for (const QKeySequence& keys :
       {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_Q),
        QKeySequence(Qt::Key_Escape)}) {
    connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
  }
}

void HelpWindow::ShowContents(const std::string& file) {
  if (!Open(file)) return;
  // The empty file name makes Jump use the index that was just opened.
  Jump(std::string(), index_.ContentsTopic());
}

void HelpWindow::RunMacro(const std::string& file, const std::string& macro) {
  const std::optional<HelpJump> jump = ParseJumpId(macro);
  if (!jump) {
    ShowError(QStringLiteral("Help macro not understood"), Shown(macro));
    return;
  }
  if (jump->file.empty()) {
    Jump(file, jump->topic);
  } else if (!IsNameInsideFolder(jump->file)) {
    ShowError(QStringLiteral("Help file refused"),
              QStringLiteral("The help file %1 is not a file in the folder of %2.")
                  .arg(Shown(jump->file), Shown(file)));
  } else {
    // Another help file is looked for beside the current one: with "/opt/help/main.hlp" open,
    // "extra.hlp" becomes "/opt/help/extra.hlp".
    Jump(FolderOf(file) + '/' + jump->file, jump->topic);
  }
}

void HelpWindow::Jump(const std::string& file, const std::string& topic) {
  if (!file.empty() && !Open(file)) return;
  // An empty result means that the topic is absent or that its entry names no page; both are
  // reported as not found.
  const std::string page = index_.PageOf(topic);
  if (page.empty()) {
    ShowError(QStringLiteral("Help topic not found"),
              QStringLiteral("The help file %1 has no topic \"%2\".")
                  .arg(Shown(index_.Path()), Shown(topic)));
    return;
  }
  ShowPage(page, QStringLiteral("of the topic \"%1\"").arg(Shown(topic)));
}

bool HelpWindow::Open(const std::string& file) {
  // The viewer's own folder means nothing to the program that names the file.
  if (file.empty() || file.front() != '/') {
    ShowError(QStringLiteral("Help file refused"),
              QStringLiteral("The help file %1 is not named by its full path.").arg(Shown(file)));
    return false;
  }
  if (index_.Load(file)) {
    // folder_ changes only after a successful load, while a failed one has already emptied index_.
    folder_ = FolderOf(file);
    return true;
  }
  ShowError(QStringLiteral("Help file not found"),
            QStringLiteral("The help file %1 %2.").arg(Shown(file), Shown(index_.Error())));
  return false;
}

void HelpWindow::ShowPage(const std::string& name, const QString& what) {
  const std::string path = folder_ + '/' + name;
  // The name is checked as text, then the real path with links followed. A path that does not
  // resolve passes on, so that the read below reports a missing page as not found and not as
  // refused.
  if (!IsNameInsideFolder(name) || (!RealPath(path).empty() && !LiesIn(path, folder_))) {
    ShowError(QStringLiteral("Help page refused"),
              QStringLiteral("The page %1 %2 lies outside the help folder %3.")
                  .arg(Shown(name), what, Shown(folder_)));
    return;
  }
  const FileText page = ReadHelpFile(path, kMaxPage);
  if (!page.error.empty()) {
    ShowError(QStringLiteral("Help page not found"),
              QStringLiteral("The page %1 %2 %3.").arg(Shown(path), what, Shown(page.error)));
    return;
  }
  // Set only once the page has been read, so error pages do not change the base for links.
  page_ = name;
  browser_->setHtml(QString::fromUtf8(page.text));
  setWindowTitle(browser_->documentTitle());
  Present();
}

void HelpWindow::Follow(const QUrl& link) {
  // A link that is only a fragment, such as "#top", stays on the current page and reads no file.
  if (link.scheme().isEmpty() && link.path().isEmpty() && link.hasFragment()) {
    browser_->scrollToAnchor(link.fragment());
    return;
  }
  // A link with a scheme, such as "http:", leaves target empty and is refused below.
  const std::string target = link.scheme().isEmpty() && !link.isLocalFile()
                                 ? link.path(QUrl::FullyDecoded).toStdString()
                                 : std::string();
  // Links are relative to the current page: from "sub/a.html", "b.html" becomes "sub/b.html".
  const std::string base =
      page_.find('/') == std::string::npos ? std::string() : FolderOf(page_) + '/';
  if (target.empty()) {
    ShowError(QStringLiteral("Help page refused"),
              QStringLiteral("The link %1 leads outside the help folder %2.")
                  .arg(link.toString().toHtmlEscaped(), Shown(folder_)));
    return;
  }
  ShowPage(base + target, QStringLiteral("of the link"));
  if (link.hasFragment()) browser_->scrollToAnchor(link.fragment());
}

// `what` is plain text and is escaped for the body here, but `why` goes in as HTML, so callers
// must escape the names they put into it.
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
