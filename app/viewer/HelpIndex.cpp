// A help file: the index that names its contents topic and the page of each context string.
#include "app/viewer/HelpIndex.h"

#include <QFile>
#include <QFileInfo>

namespace pellix {

bool HelpIndex::Load(const QString& path) {
  path_ = path;
  error_.clear();
  contents_.clear();
  pages_.clear();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    error_ = file.exists() ? file.errorString() : QStringLiteral("The file does not exist.");
    return false;
  }
  const QString folder = QFileInfo(path).absolutePath();
  QString section;
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.isEmpty() || line.startsWith(';')) continue;
    if (line.startsWith('[') && line.endsWith(']')) {
      section = line.mid(1, line.size() - 2).trimmed().toLower();
      continue;
    }
    const qsizetype equals = line.indexOf('=');
    if (equals <= 0) continue;
    const QString key = line.left(equals).trimmed();
    const QString value = line.mid(equals + 1).trimmed();
    if (section == "options" && key.compare("contents", Qt::CaseInsensitive) == 0) {
      contents_ = value;
    } else if (section == "topics" && !pages_.contains(key.toLower())) {
      pages_.insert(key.toLower(), folder + '/' + value);
    }
  }
  return true;
}

QString HelpIndex::PageOf(const QString& topic) const { return pages_.value(topic.toLower()); }

}  // namespace pellix
