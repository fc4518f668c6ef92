// A help file: the index that names its contents topic and the page of each context string.
#pragma once

#include <QMap>
#include <QString>

namespace pellix {

// The help file is a small text index beside its HTML pages:
//
//   ; comment
//   [options]
//   contents=Contents
//   [topics]
//   Contents=contents.html
//   Offer=offer.html
//
// Context strings ignore case; pages are found relative to the index.
class HelpIndex {
 public:
  // False, with a reason in Error(), when the file cannot be read.
  bool Load(const QString& path);

  const QString& Path() const { return path_; }
  const QString& Error() const { return error_; }
  const QString& ContentsTopic() const { return contents_; }
  // The page's full path; empty for a context string the index lacks.
  QString PageOf(const QString& topic) const;

 private:
  QString path_;
  QString error_;
  QString contents_;
  QMap<QString, QString> pages_;  // by context string in lower case
};

}  // namespace pellix
