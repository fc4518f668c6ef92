// A help file: the index that names its contents topic and the page of each context string.
#include "app/viewer/HelpIndex.h"

#include <cctype>
#include <string_view>

namespace pellix {

namespace {

// Reads a help index into a contents topic and a map from topic to page. Load goes through the
// text once, remembering the current section, and PageOf answers from the map. Keys are lowered on
// loading and topics on lookup, so the two sides agree whatever their case.
constexpr std::size_t kMaxIndex = 1 << 20;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) {
    text.remove_suffix(1);
  }
  return text;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

FileText ReadHelpFile(const std::string& path, std::size_t limit) {
  FileText file = ReadRegularFile(path, limit);
  if (file.cut) return {{}, false, "is larger than " + std::to_string(limit) + " bytes"};
  return file;
}

bool HelpIndex::Load(const std::string& path) {
  path_ = path;
  // Earlier results are cleared first, so a failed load leaves an index without topics, not those
  // of the previous file.
  error_.clear();
  contents_.clear();
  pages_.clear();
  const FileText file = ReadHelpFile(path, kMaxIndex);
  if (!file.error.empty()) {
    error_ = file.error;
    return false;
  }
  std::string section;
  std::string_view rest = file.text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = Trimmed(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (line.empty() || line.front() == ';') continue;
    // A lone "[" fails the second test, so the line has at least two characters here and size() -
    // 2 cannot wrap.
    if (line.front() == '[' && line.back() == ']') {
      section = Lower(Trimmed(line.substr(1, line.size() - 2)));
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0) continue;
    const std::string key = Lower(Trimmed(line.substr(0, equals)));
    const std::string_view value = Trimmed(line.substr(equals + 1));
    if (section == "options" && key == "contents") {
      contents_ = value;
    } else if (section == "topics") {
      // emplace keeps the first page of a repeated topic, whereas a repeated "contents" takes the
      // last value. "Offer=offer.html" is stored under "offer".
      pages_.emplace(key, value);
    }
  }
  return true;
}

std::string HelpIndex::PageOf(const std::string& topic) const {
  const auto page = pages_.find(Lower(topic));
  return page == pages_.end() ? std::string() : page->second;
}

}  // namespace pellix
