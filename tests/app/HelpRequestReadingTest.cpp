// The viewer's reading of a client's bytes: lines under a cap, requests, macros and the names they
// may carry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/viewer/HelpRequest.h"

namespace pellix {
namespace {

// An empty line comes back as an optional that holds "", so the loop goes on past it and stops
// only when Next has no whole line to give. An unfinished line stays in the reader for the next
// Feed.
std::vector<std::string> Drain(LineReader& reader) {
  std::vector<std::string> lines;
  while (std::optional<std::string> line = reader.Next()) lines.push_back(*line);
  return lines;
}

TEST(LineReader, CutsLinesWhateverTheChunks) {
  // The bytes hold four ended lines, one of them empty, and an open "sta" that must not be handed
  // out.
  const std::string bytes = "state\ncontents\t/x\n\ncommand\t/x\tJumpID(\"\",\"A\")\nsta";
  // The text is 48 bytes long: chunks of 1 split every line, 7 cuts across line ends, and 64
  // brings all of it in one Feed.
  for (std::size_t chunk : {1u, 2u, 7u, 64u}) {
    LineReader reader;
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < bytes.size(); at += chunk) {
      reader.Feed(std::string_view(bytes).substr(at, chunk));
      for (std::string& line : Drain(reader)) lines.push_back(std::move(line));
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"state", "contents\t/x", "",
                                               "command\t/x\tJumpID(\"\",\"A\")"}))
        << chunk;
    EXPECT_FALSE(reader.Overflowed());
  }
}

// The limit counts one line without its newline, not all that is waiting: three lines of 7 fed at
// once, 24 bytes with their newlines, pass a limit of 8. An open line counts too, so 4 + 4 + 1
// bytes overflow before any newline comes.
TEST(LineReader, ALineOverItsLimitSpoilsTheConnection) {
  const struct {
    const char* name;
    std::vector<std::string> chunks;
    bool overflowed;
  } rows[] = {
      {"exactly the limit, ended", {std::string(8, 'a') + "\n"}, false},
      {"exactly the limit, open", {std::string(8, 'a')}, false},
      {"one over, open", {std::string(9, 'a')}, true},
      {"one over, ended", {std::string(9, 'a') + "\n"}, true},
      {"over across chunks", {"aaaa", "aaaa", "a"}, true},
      {"long line after short ones in one chunk", {"ok\n" + std::string(9, 'a') + "\nok\n"}, true},
      {"many short lines", {"aaaaaaa\naaaaaaa\naaaaaaa\n", "aaaaaaaa", "\n"}, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    LineReader reader(8);
    for (const std::string& chunk : row.chunks) reader.Feed(chunk);
    EXPECT_EQ(reader.Overflowed(), row.overflowed);
    // In the row with short lines around the long one, even the "ok" that was complete before it
    // is withheld.
    if (row.overflowed) {
      // Nothing more is read from a spoilt connection.
      EXPECT_EQ(reader.Next(), std::nullopt);
      // A well-formed line fed afterwards must not revive the reader.
      reader.Feed("state\n");
      EXPECT_EQ(reader.Next(), std::nullopt);
    }
  }
}

TEST(HelpRequestParsing, KnowsEachRequestByItsFields) {
  // The number of fields decides as well as the first word: "state" followed by a tab has a
  // second, empty field and is refused. The row that starts with a zero byte gives its length,
  // since a plain literal would end there.
  const struct {
    std::string line;
    HelpRequest::Kind kind;
  } rows[] = {
      {"state", HelpRequest::kState},
      {"contents\t/a/PELLIX.HLP", HelpRequest::kContents},
      {"command\t/a/PELLIX.HLP\tJumpID(\"\",\"x\")", HelpRequest::kCommand},
      {"", HelpRequest::kInvalid},
      {"state\t", HelpRequest::kInvalid},
      {"contents", HelpRequest::kInvalid},
      {"command\t/a", HelpRequest::kInvalid},
      {"STATE", HelpRequest::kInvalid},
      {std::string("\0\xff\x01", 3), HelpRequest::kInvalid},
  };
  for (const auto& row : rows) EXPECT_EQ(ParseRequest(row.line).kind, row.kind) << row.line;
  // The file field carries a backslash and a "t", not a tab, so the line still splits into three
  // fields, and only then does the pair turn into a real tab.
  const HelpRequest command = ParseRequest("command\t/a\\tb\tJumpID(\"\",\"x\")");
  EXPECT_EQ(command.file, "/a\tb");
  EXPECT_EQ(command.macro, "JumpID(\"\",\"x\")");
}

TEST(HelpMacro, ReadsJumpIdAndNothingElse) {
  // Case and spaces around the parts don't matter, but the whole text must be one call: a letter
  // after the closing bracket spoils it. Where read is false, file and topic are not compared.
  const struct {
    const char* macro;
    bool read;
    const char* file;
    const char* topic;
  } rows[] = {
      {"JumpID(\"\",\"Contents\")", true, "", "Contents"},
      {"  jumpid ( \"other.hlp\" , \"Offer\" )  ", true, "other.hlp", "Offer"},
      {"JumpID(\"\",\"\")", true, "", ""},
      {"JumpID(\"\",\"Contents\")x", false, "", ""},
      {"JumpID(\"\",\"Contents\"", false, "", ""},
      {"JumpID(\"\")", false, "", ""},
      {"JumpContext(\"\",1)", false, "", ""},
      {"JumpI", false, "", ""},
      {"", false, "", ""},
  };
  for (const auto& row : rows) {
    const std::optional<HelpJump> jump = ParseJumpId(row.macro);
    ASSERT_EQ(jump.has_value(), row.read) << row.macro;
    if (!jump) continue;
    EXPECT_EQ(jump->file, row.file);
    EXPECT_EQ(jump->topic, row.topic);
  }
}

TEST(HelpNames, OnlyPlainRelativeNamesStayInTheFolder) {
  // Two dots count only as a whole path part, so "a..b.html" passes. A colon is refused in the
  // first part, where it could end a scheme or drive, but accepted after a slash.
  const struct {
    std::string name;
    bool inside;
  } rows[] = {
      {"contents.html", true},
      {"pages/offer.html", true},
      {"./contents.html", true},
      {"a..b.html", true},
      {"dir/with:colon.html", true},
      {"", false},
      {".", false},
      {"pages/", false},
      {"..", false},
      {"../secret.html", false},
      {"../../../../etc/passwd", false},
      {"pages/../../x.html", false},
      {"/etc/passwd", false},
      {"file:///etc/passwd", false},
      {"file:contents.html", false},
      {"http://example.com/x.html", false},
      {"qthelp://x/y", false},
      {"C:contents.html", false},
      {"..\\secret.html", false},
      {std::string("a\0b", 3), false},
  };
  for (const auto& row : rows) EXPECT_EQ(IsNameInsideFolder(row.name), row.inside) << row.name;
}

}  // namespace
}  // namespace pellix
