// The help request's two commands, and the names the program derives from its own file.
#include <gtest/gtest.h>

#include <string>

#include "app/Application.h"
#include "app/HelpViewer.h"
#include "tests/app/RecordingHelpViewer.h"

namespace pellix {
namespace {

TEST(HelpRequest, SendsContentsThenTheJumpToTheTopic) {
  RecordingHelpViewer viewer;
  EXPECT_TRUE(RequestHelpTopic(viewer, nullptr, "/x/PELLIX.HLP", "Contents"));
  ASSERT_EQ(viewer.calls.size(), 2u);
  EXPECT_EQ(viewer.calls[0].command, HELP_CONTENTS);
  EXPECT_EQ(viewer.calls[0].data, "");
  EXPECT_EQ(viewer.calls[1].command, HELP_COMMAND);
  // The macro leaves its own file argument empty, as the help file's path goes with each call.
  EXPECT_EQ(viewer.calls[1].data, "JumpID(\"\",\"Contents\")");
  for (const auto& call : viewer.calls) EXPECT_EQ(call.helpFile, "/x/PELLIX.HLP");
}

TEST(HelpRequest, StopsWhenTheContentsFail) {
  RecordingHelpViewer viewer;
  viewer.succeed = false;
  EXPECT_FALSE(RequestHelpTopic(viewer, nullptr, "/x/PELLIX.HLP", "Contents"));
  // The single recorded call is the failed one: without the contents, no jump may follow.
  ASSERT_EQ(viewer.calls.size(), 1u);
  EXPECT_EQ(viewer.calls[0].command, HELP_CONTENTS);
}

TEST(HelpRequest, SendsNoMacroCutShortByItsBuffer) {
  // 13 characters of macro around the topic, and a terminating zero: a
  // topic of 242 fits the 256 characters, one of 243 does not.
  RecordingHelpViewer viewer;
  // 13 + 242 makes 255 characters, which leaves the last of the 256 for the zero.
  EXPECT_TRUE(RequestHelpTopic(viewer, nullptr, "h", std::string(242, 'T')));
  ASSERT_EQ(viewer.calls.size(), 2u);
  EXPECT_EQ(viewer.calls[1].data.size(), 255u);

  viewer.calls.clear();
  // The length matters only to the second step, so the contents call has already gone out when the
  // request returns false.
  EXPECT_FALSE(RequestHelpTopic(viewer, nullptr, "h", std::string(243, 'T')));
  ASSERT_EQ(viewer.calls.size(), 1u);
  EXPECT_EQ(viewer.calls[0].command, HELP_CONTENTS);
}

TEST(ProgramNames, TitleAndHelpFileFollowTheProgramFile) {
  const struct {
    const char* path;
    const char* title;
    const char* helpFile;
  } rows[] = {
      {"/usr/bin/pellix", "Pellix", "/usr/share/pellix/help/PELLIX.HLP"},
      {"/opt/demo/bin/PELLIX.EXE", "Pellix", "/opt/demo/share/pellix/help/PELLIX.HLP"},
      {"build/app/my.demo.bin", "My.demo", "build/share/pellix/help/PELLIX.HLP"},
      {"pellix", "Pellix", "../share/pellix/help/PELLIX.HLP"},
      {"/x/.hidden", ".hidden", "/share/pellix/help/PELLIX.HLP"},
  };
  for (const auto& row : rows) {
    // Only the last extension goes, so "my.demo.bin" gives "My.demo", and a leading dot doesn't
    // start one. "PELLIX.EXE" shows that the letters after the first become small.
    EXPECT_EQ(TitleFromProgramPath(row.path), row.title) << row.path;
    // The path climbs from the program's folder to its parent: "build/app" leads to "build/share",
    // and a bare "pellix" must start with "..".
    EXPECT_EQ(InstalledHelpFile(row.path), row.helpFile) << row.path;
  }
}

}  // namespace
}  // namespace pellix
