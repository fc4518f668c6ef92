// A help file: the index that names its contents topic and the page of each context string.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "platform/runtime/RegularFile.h"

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
// Context strings ignore case (ASCII); pages are named relative to the
// index, which the window checks before it reads one.
class HelpIndex {
 public:
  // False, with a reason in Error(), when the file cannot be read: a phrase
  // that follows the file's name ("does not exist", "is a FIFO", ...).
  bool Load(const std::string& path);

  const std::string& Path() const { return path_; }
  const std::string& Error() const { return error_; }
  const std::string& ContentsTopic() const { return contents_; }
  // The page's name as the index gives it; empty for a context string the
  // index lacks.
  std::string PageOf(const std::string& topic) const;

 private:
  std::string path_;
  std::string error_;
  std::string contents_;
  std::map<std::string, std::string> pages_;  // by context string in lower case
};

// A file of the help read whole, a regular file of at most `limit` bytes
// (ReadRegularFile); a larger one is refused, with `error` saying so.
FileText ReadHelpFile(const std::string& path, std::size_t limit);

}  // namespace pellix
