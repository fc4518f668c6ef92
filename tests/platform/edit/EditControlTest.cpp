// The edit model driven as a port drives it: keys, typed characters, mouse.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/edit/CaretPlacement.h"
#include "platform/edit/EditControl.h"
#include "platform/runtime/Utf8.h"
#include "platform/seam/TextMetrics.h"
#include "tests/support/KeyScript.h"

namespace pellix {
namespace {

// States are written as the text with "|" at the caret and "^" at the anchor
// when something is selected: "a^bc|d" has "bc" selected, the caret after it.
std::string Render(const EditControl& edit) {
  // The caret mark goes in first, so text from the caret on moves up one place. An anchor after
  // the caret must then be inserted one place later: with "abcd", caret 1 and anchor 3, the string
  // is "a|bcd" after the first insert, and the anchor goes in at 4 to give "a|bc^d". An anchor
  // before the caret has not moved.
  std::u32string s(edit.Chars());
  s.insert(edit.Caret(), 1, U'|');
  if (edit.Anchor() != edit.Caret()) {
    s.insert(edit.Anchor() + (edit.Anchor() > edit.Caret() ? 1 : 0), 1, U'^');
  }
  return ToUtf8(s);
}

// The inverse of Render. Marks are never added to text, so its size at a mark is that mark's index
// in the finished text: "a|bc^d" gives "abcd", caret 1, anchor 3. The text itself therefore cannot
// contain "|" or "^". A state without "|" puts the caret at 0.
void Load(EditControl& edit, std::string_view state) {
  std::u32string text;
  // Kept optional because an anchor at 0 is a real selection start, as in "^ab|", and must differ
  // from having no anchor at all.
  std::optional<std::size_t> anchor;
  std::size_t caret = 0;
  for (char32_t c : ToUtf32(state)) {
    if (c == U'|') {
      caret = text.size();
    } else if (c == U'^') {
      anchor = text.size();
    } else {
      text.push_back(c);
    }
  }
  edit.SetText(ToUtf8(text));
  // Press and drag set the anchor and the caret apart from each other, so a backward selection
  // such as "a|bc^d" can be built; SetSelection leaves the caret at the end. Without "^" both
  // calls get the same index and nothing is selected.
  edit.PressAt(anchor.value_or(caret), false);
  edit.DragTo(caret);
}

// The defaults stand for an unrestricted edit: a maxLength of 0 still allows typing up to 255
// characters, as the row TypingStopsAt255 relies on, and a passwordChar of 0 masks nothing.
struct Props {
  bool readOnly = false;
  char32_t passwordChar = 0;
  std::size_t maxLength = 0;
  TEditCharCase charCase = ecNormal;
};

// One scripted case. The tables use designated initializers, which must name the fields in the
// order declared here, so moving a field means reordering every row that sets it.
struct Row {
  std::string name;
  Props props{};
  std::string before;
  std::string clipboard{};
  // A key script (KeyScript.h): typed characters, <C-S-Left>, <BS>, <press n>, ...
  std::string script;
  std::string after;
  std::optional<std::string> clipboardAfter{};  // unchanged when absent
  // Counts OnChange calls made by the script alone, since loading the start state happens before
  // the handler is attached. A row that leaves it at 0 asserts that nothing was reported as
  // changed.
  int changes = 0;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Row. Without it a failing row would be printed as raw bytes.
void PrintTo(const Row& row, std::ostream* os) {
  *os << row.name << ": " << row.before << " " << row.script;
}

// Holds no state of its own. Each table below is instantiated on this one fixture under its own
// prefix, giving names such as Typing/EditScript.EndsInExpectedState/InsertsAtCaret.
class EditScript : public testing::TestWithParam<Row> {};

// A mistyped script fails its test rather than typing less than it says.
TEST(KeyScript, RefusesWhatItCannotRead) {
  // In turn: an unknown key name, a tag that is never closed, an argument that is not a number,
  // and a character code without digits.
  for (const char* script : {"<Bogus>", "ab<Left", "<press x>", "<#>"}) {
    EXPECT_THROW(ParseKeyScript(script), std::invalid_argument) << script;
  }
}

TEST_P(EditScript, EndsInExpectedState) {
  const Row& row = GetParam();
  EditControl edit;
  // The input rules can be set before the text is loaded because SetText ignores read-only,
  // maximum length and case. That lets a row start from a state that typing could not reach, such
  // as "abcd" with a maxLength of 3.
  edit.SetReadOnly(row.props.readOnly);
  edit.SetPasswordChar(row.props.passwordChar);
  edit.SetMaxLength(row.props.maxLength);
  edit.SetCharCase(row.props.charCase);
  Load(edit, row.before);
  MemoryClipboard clipboard;
  clipboard.SetText(row.clipboard);
  int changes = 0;
  // Attached only after Load, whose SetText would otherwise add a change to every row that starts
  // with text.
  edit.OnChange = [&] { ++changes; };

  RunKeyScript(edit, clipboard, row.script);

  EXPECT_EQ(Render(edit), row.after);
  // Checked for every row: when clipboardAfter is absent the clipboard must still hold what it
  // started with, so a stray copy or cut fails even in a typing or moving test.
  EXPECT_EQ(clipboard.Text(), row.clipboardAfter.value_or(row.clipboard));
  EXPECT_EQ(changes, row.changes);
}

// GoogleTest requires these names to be unique within one instantiation and to consist of letters,
// digits and underscores, so a row name cannot contain spaces or dashes.
std::string RowName(const testing::TestParamInfo<Row>& info) { return info.param.name; }

// Every accepted character is a change of its own, so "é日😀" counts 3, one per code point and not
// per byte. A refused character must leave the selection alone too: "a^b|" survives Enter, Esc and
// Tab, where replacing the selection first and refusing afterwards would lose the "b". Surrogates
// (55296 is 0xD800) and values past the last code point (1114112 is 0x110000) are refused in the
// same way.
const std::vector<Row> kTyping = {
    {.name = "InsertsAtCaret", .before = "ac|", .script = "<Left>b", .after = "ab|c", .changes = 1},
    {.name = "ReplacesSelection", .before = "a^bc|d", .script = "X", .after = "aX|d", .changes = 1},
    {.name = "InsertsNonAscii", .before = "|", .script = "é日😀", .after = "é日😀|", .changes = 3},
    {.name = "BackspaceDeletesBeforeCaret",
     .before = "ab|c",
     .script = "<BS>",
     .after = "a|c",
     .changes = 1},
    {.name = "BackspaceAtStartDoesNothing", .before = "|abc", .script = "<BS>", .after = "|abc"},
    {.name = "BackspaceRemovesSelection",
     .before = "a^bc|d",
     .script = "<BS>",
     .after = "a|d",
     .changes = 1},
    {.name = "DeleteRemovesAfterCaret",
     .before = "a|bc",
     .script = "<Del>",
     .after = "a|c",
     .changes = 1},
    {.name = "DeleteAtEndDoesNothing", .before = "abc|", .script = "<Del>", .after = "abc|"},
    {.name = "DeleteRemovesBackwardSelection",
     .before = "a|bc^d",
     .script = "<Del>",
     .after = "a|d",
     .changes = 1},
    {.name = "ControlCharactersInsertNothing",
     .before = "a^b|",
     .script = "<Enter><Esc><Tab><#1><#127><#150>",
     .after = "a^b|"},
    {.name = "NonCharactersInsertNothing",
     .before = "a|",
     .script = "<#55296><#65534><#1114112>",
     .after = "a|"},
    {.name = "EmptyTextTakesEveryKey",
     .before = "|",
     .script = "<Left><Right><C-Left><C-Right><S-Home><End><BS><Del><C-A>",
     .after = "|"},
};
INSTANTIATE_TEST_SUITE_P(Typing, EditScript, testing::ValuesIn(kTyping), RowName);

// No row sets changes, so each one also asserts that moving and selecting never fire OnChange. A
// plain arrow on a selection jumps to its edge instead of stepping: Left on "a^bc|d" takes the
// caret from 3 to 1, not to 2. With Shift only the caret moves. Word moves stop at the start of a
// word or punctuation run and pass the spaces after it: in "foo, bar" the stops are 0, 3, 5 and 8,
// the same in both directions. Under a password character they go straight to the ends, since any
// stop between would show where a word begins.
const std::vector<Row> kMoving = {
    {.name = "LeftAndRightStopAtTheEnds",
     .before = "a|b",
     .script = "<Left><Left><Right><Right><Right>",
     .after = "ab|"},
    {.name = "LeftCollapsesSelectionToStart",
     .before = "a^bc|d",
     .script = "<Left>",
     .after = "a|bcd"},
    {.name = "RightCollapsesSelectionToEnd",
     .before = "a|bc^d",
     .script = "<Right>",
     .after = "abc|d"},
    {.name = "ShiftLeftExtendsBackward",
     .before = "abc|",
     .script = "<S-Left><S-Left>",
     .after = "a|bc^"},
    {.name = "ShiftRightShrinksBackwardSelection",
     .before = "a|bc^",
     .script = "<S-Right>",
     .after = "ab|c^"},
    {.name = "ShiftArrowsBackToAnchorSelectNothing",
     .before = "a|b",
     .script = "<S-Right><S-Left>",
     .after = "a|b"},
    {.name = "HomeAndEnd", .before = "a^b|c", .script = "<Home>", .after = "|abc"},
    {.name = "CtrlEndActsAsEnd", .before = "|abc", .script = "<C-End>", .after = "abc|"},
    {.name = "ShiftHomeSelectsToStart", .before = "ab|c", .script = "<S-Home>", .after = "|ab^c"},
    {.name = "ShiftEndSelectsToEnd", .before = "a|bc", .script = "<S-End>", .after = "a^bc|"},
    {.name = "CtrlASelectsAll", .before = "a|bc", .script = "<C-A>", .after = "^abc|"},
    {.name = "UpAndDownDoNothing",
     .before = "a^b|c",
     .script = "<Up><Down><S-Up>",
     .after = "a^b|c"},
    {.name = "WordRightStopsAtWordStarts",
     .before = "|foo bar",
     .script = "<C-Right>",
     .after = "foo |bar"},
    {.name = "WordRightEndsAtTextEnd",
     .before = "foo |bar",
     .script = "<C-Right><C-Right>",
     .after = "foo bar|"},
    {.name = "WordRightStopsAtPunctuation",
     .before = "|foo, bar",
     .script = "<C-Right>",
     .after = "foo|, bar"},
    {.name = "WordRightPassesPunctuationRun",
     .before = "foo|, bar",
     .script = "<C-Right>",
     .after = "foo, |bar"},
    {.name = "WordLeftVisitsTheSameStops",
     .before = "foo, bar|",
     .script = "<C-Left><C-Left>",
     .after = "foo|, bar"},
    {.name = "WordLeftStopsAtStart",
     .before = "foo, bar|",
     .script = "<C-Left><C-Left><C-Left><C-Left>",
     .after = "|foo, bar"},
    {.name = "DotsAreOneStop",
     .before = "|a...b",
     .script = "<C-Right><C-Right>",
     .after = "a...|b"},
    {.name = "NonAsciiLettersAreWordLetters",
     .before = "|straße über",
     .script = "<C-Right>",
     .after = "straße |über"},
    {.name = "DashBetweenNonAsciiWords",
     .before = "über—grün|",
     .script = "<C-Left><C-Left>",
     .after = "über|—grün"},
    {.name = "ApostropheAndDecimalStayInWord",
     .before = "|can't 3.14 m",
     .script = "<C-Right><C-Right>",
     .after = "can't 3.14 |m"},
    {.name = "CtrlShiftRightSelectsWord",
     .before = "|foo bar",
     .script = "<C-S-Right>",
     .after = "^foo |bar"},
    {.name = "CtrlShiftLeftSelectsBack",
     .before = "foo bar|",
     .script = "<C-S-Left>",
     .after = "foo |bar^"},
    {.name = "PasswordWordMovesRevealNoWords",
     .props = {.passwordChar = U'*'},
     .before = "|foo bar",
     .script = "<C-Right>",
     .after = "foo bar|"},
    {.name = "PasswordWordLeftGoesToStart",
     .props = {.passwordChar = U'*'},
     .before = "foo bar|",
     .script = "<C-Left>",
     .after = "|foo bar"},
};
INSTANTIATE_TEST_SUITE_P(Moving, EditScript, testing::ValuesIn(kMoving), RowName);

// Numbers in the script are caret indexes, clamped to the text length: <press 99> on "abc" lands
// at 3. A double click selects the run that holds the character after the index, so <dbl 1> on
// "a;; b" takes ";;" and not "a". At the end of the text no character follows, and the last run is
// taken: <dbl 7> on "foo bar" selects "bar". The anchor stays at the press however often a drag
// crosses it.
const std::vector<Row> kMouse = {
    {.name = "PressPlacesCaret", .before = "a^b|cdef", .script = "<press 3>", .after = "abc|def"},
    {.name = "ShiftPressExtends",
     .before = "a|bcdef",
     .script = "<S-press 4>",
     .after = "a^bcd|ef"},
    {.name = "DragSelectsFromPress",
     .before = "|abcdef",
     .script = "<press 1><drag 4>",
     .after = "a^bcd|ef"},
    {.name = "DragBackPastAnchor",
     .before = "|abcdef",
     .script = "<press 1><drag 4><drag 0>",
     .after = "|a^bcdef"},
    {.name = "PressBeyondEndClamps",
     .before = "|abc",
     .script = "<press 99><S-press 1>",
     .after = "a|bc^"},
    {.name = "DragBeyondEndClamps",
     .before = "|abc",
     .script = "<press 1><drag 99>",
     .after = "a^bc|"},
    {.name = "DoubleClickSelectsWord",
     .before = "|foo bar baz",
     .script = "<dbl 5>",
     .after = "foo ^bar| baz"},
    {.name = "DoubleClickOnSpaceSelectsSpaces",
     .before = "|foo  bar",
     .script = "<dbl 4>",
     .after = "foo^  |bar"},
    {.name = "DoubleClickOnPunctuation",
     .before = "|a;; b",
     .script = "<dbl 1>",
     .after = "a^;;| b"},
    {.name = "DoubleClickAtEndSelectsLastWord",
     .before = "|foo bar",
     .script = "<dbl 7>",
     .after = "foo ^bar|"},
    {.name = "DoubleClickNonAsciiWord",
     .before = "|x grüße y",
     .script = "<dbl 4>",
     .after = "x ^grüße| y"},
    {.name = "DoubleClickOnEmptyText", .before = "|", .script = "<dbl 3>", .after = "|"},
    {.name = "PasswordDoubleClickSelectsAll",
     .props = {.passwordChar = U'*'},
     .before = "|foo bar",
     .script = "<dbl 1>",
     .after = "^foo bar|"},
};
INSTANTIATE_TEST_SUITE_P(Mouse, EditScript, testing::ValuesIn(kMouse), RowName);

// A paste is one change whatever its length, and only the first line is used, ending at "\n", "\r"
// or U+2028. If nothing remains to insert, the selection is kept rather than deleted. A malformed
// byte becomes U+FFFD. The split literals are needed because a hex escape takes in every hex digit
// that follows: "\x01" directly followed by "c" would be read as the single character 0x1c.
const std::vector<Row> kClipboard = {
    {.name = "CtrlCCopies",
     .before = "a^bc|d",
     .clipboard = "old",
     .script = "<C-C>",
     .after = "a^bc|d",
     .clipboardAfter = "bc"},
    {.name = "CtrlInsertCopies",
     .before = "a|bc^d",
     .clipboard = "old",
     .script = "<C-Ins>",
     .after = "a|bc^d",
     .clipboardAfter = "bc"},
    {.name = "CopyWithoutSelectionKeepsClipboard",
     .before = "ab|c",
     .clipboard = "old",
     .script = "<C-C><C-X>",
     .after = "ab|c"},
    {.name = "CtrlXCuts",
     .before = "a^bc|d",
     .script = "<C-X>",
     .after = "a|d",
     .clipboardAfter = "bc",
     .changes = 1},
    {.name = "ShiftDeleteCuts",
     .before = "a^日本|d",
     .script = "<S-Del>",
     .after = "a|d",
     .clipboardAfter = "日本",
     .changes = 1},
    {.name = "CtrlVPastesOverSelection",
     .before = "a^bc|d",
     .clipboard = "XY",
     .script = "<C-V>",
     .after = "aXY|d",
     .changes = 1},
    {.name = "ShiftInsertPastes",
     .before = "a|",
     .clipboard = "ü€😀",
     .script = "<S-Ins>",
     .after = "aü€😀|",
     .changes = 1},
    {.name = "PasteTakesFirstLine",
     .before = "|",
     .clipboard = "one\ntwo",
     .script = "<C-V>",
     .after = "one|",
     .changes = 1},
    {.name = "PasteStopsAtCarriageReturn",
     .before = "|",
     .clipboard = "one\r\ntwo",
     .script = "<C-V>",
     .after = "one|",
     .changes = 1},
    {.name = "PasteStopsAtLineSeparator",
     .before = "|",
     .clipboard = "one\u2028two",
     .script = "<C-V>",
     .after = "one|",
     .changes = 1},
    {.name = "PasteOfEmptyFirstLineKeepsSelection",
     .before = "^ab|",
     .clipboard = "\nabc",
     .script = "<C-V>",
     .after = "^ab|"},
    {.name = "PasteOfEmptyClipboardKeepsSelection",
     .before = "^ab|",
     .script = "<C-V>",
     .after = "^ab|"},
    {.name = "PasteDropsControlCharacters",
     .before = "|",
     .clipboard = "a\tb\x01"
                  "c",
     .script = "<C-V>",
     .after = "abc|",
     .changes = 1},
    {.name = "PasteOfMalformedUtf8",
     .before = "|",
     .clipboard = "a\xff"
                  "b",
     .script = "<C-V>",
     .after = "a\uFFFDb|",
     .changes = 1},
    {.name = "PasswordRefusesCopyAndCut",
     .props = {.passwordChar = U'*'},
     .before = "^secret|",
     .clipboard = "old",
     .script = "<C-C><C-Ins><C-X><S-Del>",
     .after = "^secret|"},
    {.name = "PasswordAllowsPaste",
     .props = {.passwordChar = U'*'},
     .before = "|",
     .clipboard = "pw",
     .script = "<C-V>",
     .after = "pw|",
     .changes = 1},
};
INSTANTIATE_TEST_SUITE_P(Clipboard, EditScript, testing::ValuesIn(kClipboard), RowName);

// A refused cut must not turn into a copy: the clipboard in the first row stays "old", although
// <C-C> does work when read-only. The second row runs "a|bc", "ab|c", "ab^c|", "|ab^c", then the
// double click gives "^abc|" and the Shift press "^ab|c".
const std::vector<Row> kReadOnly = {
    {.name = "RefusesEveryEdit",
     .props = {.readOnly = true},
     .before = "a^b|c",
     .clipboard = "old",
     .script = "x<BS><Del><S-Del><C-X><C-V><S-Ins><C-Z>",
     .after = "a^b|c"},
    {.name = "AllowsMovingAndSelecting",
     .props = {.readOnly = true},
     .before = "a|bc",
     .script = "<Right><S-End><C-S-Left><dbl 0><S-press 2>",
     .after = "^ab|c"},
    {.name = "AllowsCopy",
     .props = {.readOnly = true},
     .before = "a^bc|",
     .script = "<C-C>",
     .after = "a^bc|",
     .clipboardAfter = "bc"},
};
INSTANTIATE_TEST_SUITE_P(ReadOnly, EditScript, testing::ValuesIn(kReadOnly), RowName);

// These strings must be defined above kLimits, whose rows copy them while it is initialized;
// objects in one source file are initialized in the order of their definitions.
const std::string k250(250, 'a');
const std::string k254(254, 'a');
const std::string k255(255, 'a');

// Room is counted after the selection is taken out, so with a limit of 3 "a^b|c" accepts "x" for
// "b" and then refuses "y". Typing is refused when full, while a paste is cut to fit: "a" leaves
// room for 2, so "12345" adds "12". Text already over the limit may shrink: from "abcd" the first
// "e" is refused, Backspace gives "abc", and the second "e" is refused because 3 is full. The cap
// of 255 holds even when maxLength is 300.
const std::vector<Row> kLimits = {
    {.name = "MaxLengthStopsTyping",
     .props = {.maxLength = 3},
     .before = "a|",
     .script = "bcd",
     .after = "abc|",
     .changes = 2},
    {.name = "MaxLengthLetsTypingReplaceSelection",
     .props = {.maxLength = 3},
     .before = "a^b|c",
     .script = "xy",
     .after = "ax|c",
     .changes = 1},
    {.name = "MaxLengthCutsPaste",
     .props = {.maxLength = 3},
     .before = "a|",
     .clipboard = "12345",
     .script = "<C-V>",
     .after = "a12|",
     .changes = 1},
    {.name = "MaxLengthFullRefusesPaste",
     .props = {.maxLength = 3},
     .before = "abc|",
     .clipboard = "1",
     .script = "<C-V>",
     .after = "abc|"},
    {.name = "LongerTextMayShrinkNotGrow",
     .props = {.maxLength = 3},
     .before = "abcd|",
     .script = "e<BS>e",
     .after = "abc|",
     .changes = 1},
    {.name = "TypingStopsAt255",
     .before = k254 + "|",
     .script = "bc",
     .after = k254 + "b|",
     .changes = 1},
    {.name = "MaxLengthAbove255StillStopsAt255",
     .props = {.maxLength = 300},
     .before = k255 + "|",
     .script = "b",
     .after = k255 + "|"},
    {.name = "PasteStopsAt255",
     .before = "|" + k250,
     .clipboard = "0123456789",
     .script = "<C-V>",
     .after = "01234|" + k250,
     .changes = 1},
};
INSTANTIATE_TEST_SUITE_P(Limits, EditScript, testing::ValuesIn(kLimits), RowName);

// Case mapping comes before the length check and may lengthen the text: six keys for "straße" give
// seven letters but six changes. A mapped character goes in whole or not at all: "STRAS" with a
// limit of 6 has room for 1, so "ß" as "SS" is refused, while "Ü" still fits. A paste has to be
// mapped as a string, not letter by letter, because the last sigma of "ΣΑΣ" becomes "ς" only at
// the end of a word.
const std::vector<Row> kCharCase = {
    {.name = "UpperCaseTypingUsesFullMapping",
     .props = {.charCase = ecUpperCase},
     .before = "|",
     .script = "straße",
     .after = "STRASSE|",
     .changes = 6},
    {.name = "UpperCasePaste",
     .props = {.charCase = ecUpperCase},
     .before = "|",
     .clipboard = "straße über",
     .script = "<C-V>",
     .after = "STRASSE ÜBER|",
     .changes = 1},
    {.name = "LowerCaseTyping",
     .props = {.charCase = ecLowerCase},
     .before = "|",
     .script = "ÄÖÜ Ab",
     .after = "äöü ab|",
     .changes = 6},
    {.name = "LowerCasePasteKeepsFinalSigma",
     .props = {.charCase = ecLowerCase},
     .before = "|",
     .clipboard = "ΣΑΣ",
     .script = "<C-V>",
     .after = "σας|",
     .changes = 1},
    {.name = "NormalKeepsCase", .before = "|", .script = "aBß", .after = "aBß|", .changes = 3},
    {.name = "CasedCharacterMustFitWhole",
     .props = {.maxLength = 6, .charCase = ecUpperCase},
     .before = "STRAS|",
     .script = "ßü",
     .after = "STRASÜ|",
     .changes = 1},
    {.name = "MaxLengthCountsCasedPaste",
     .props = {.maxLength = 4, .charCase = ecUpperCase},
     .before = "|",
     .clipboard = "aßb",
     .script = "<C-V>",
     .after = "ASSB|",
     .changes = 1},
};
INSTANTIATE_TEST_SUITE_P(CharCase, EditScript, testing::ValuesIn(kCharCase), RowName);

// Undo and redo each fire OnChange when they do something, so they add to the counts. In
// UndoGoesBackStepByStep "a", "b", "c" and Delete make 4 changes and the two undos make 6, passing
// from "ac|" through "ac|b" to "a|b". Typed characters join into one step until the caret moves,
// while each Backspace is a step of its own. Undo brings back the selection as well as the text,
// and a new edit drops the steps that could be redone.
const std::vector<Row> kUndo = {
    {.name = "UndoesTypedRunAsOneStep",
     .before = "|",
     .script = "abc<C-Z>",
     .after = "|",
     .changes = 4},
    {.name = "UndoGoesBackStepByStep",
     .before = "|",
     .script = "ab<Left>c<Del><C-Z><C-Z>",
     .after = "a|b",
     .changes = 6},
    {.name = "UndoStopsAtTheFirstStep",
     .before = "|",
     .script = "abc<C-Z><C-Z>",
     .after = "|",
     .changes = 4},
    {.name = "RedoGoesForwardAgain",
     .before = "|",
     .script = "ab<Left>c<C-Z><C-Z><C-S-Z><C-Y>",
     .after = "ac|b",
     .changes = 7},
    {.name = "RedoAtTheLatestStepDoesNothing",
     .before = "a|",
     .script = "b<C-Y><C-S-Z>",
     .after = "ab|",
     .changes = 1},
    {.name = "AnEditForgetsTheRedoSteps",
     .before = "|",
     .script = "ab<C-Z>x<C-Y>",
     .after = "x|",
     .changes = 4},
    {.name = "MovingEndsTheTypedRun",
     .before = "ab|",
     .script = "c<Left>d<C-Z>",
     .after = "ab|c",
     .changes = 3},
    {.name = "EachBackspaceIsAStep",
     .before = "abc|",
     .script = "<BS><BS><C-Z>",
     .after = "ab|",
     .changes = 3},
    {.name = "UndoOfCutRestoresSelection",
     .before = "a^bc|d",
     .script = "<C-X><C-Z>",
     .after = "a^bc|d",
     .clipboardAfter = "bc",
     .changes = 2},
    {.name = "UndoOfPasteRestoresSelection",
     .before = "a|bc^d",
     .clipboard = "X",
     .script = "<C-V><C-Z>",
     .after = "a|bc^d",
     .changes = 2},
    {.name = "NothingToUndoAfterLoad", .before = "ab|", .script = "<C-Z>", .after = "ab|"},
    {.name = "RefusedInputIsNoStep",
     .props = {.maxLength = 2},
     .before = "|",
     .script = "abc<C-Z>",
     .after = "|",
     .changes = 3},
};
INSTANTIATE_TEST_SUITE_P(Undo, EditScript, testing::ValuesIn(kUndo), RowName);

// --- Programmatic writes ------------------------------------------------------

class EditControlTest : public testing::Test {
 protected:
  EditControlTest() {
    // Attached before any test body runs, so here, unlike in the scripted tests, the SetText that
    // prepares a test is counted in changes.
    edit.OnChange = [this] { ++changes; };
  }
  EditControl edit;
  MemoryClipboard clipboard;
  int changes = 0;
};

TEST_F(EditControlTest, SetTextFiresOnlyWhenTheTextChanges) {
  edit.SetText("abc");
  edit.SetText("abc");
  EXPECT_EQ(changes, 1);
  edit.SetText("");
  EXPECT_EQ(changes, 2);
}

// The typed "d" is there to create an undo step; SetText must then drop it, so that Undo cannot
// bring back text from before the load.
TEST_F(EditControlTest, SetTextPlacesCaretAtTheEndAndClearsUndo) {
  edit.SetText("abc");
  edit.Execute(EditCommand::MoveHome, clipboard);
  edit.TypeChar(U'd');
  // Fatal on purpose: without a step to clear, the checks after the second SetText would pass
  // without proving anything.
  ASSERT_TRUE(edit.CanUndo());
  edit.SetText("xyz");
  EXPECT_EQ(Render(edit), "xyz|");
  EXPECT_FALSE(edit.CanUndo());
  EXPECT_FALSE(edit.Execute(EditCommand::Undo, clipboard));
  EXPECT_EQ(edit.Text(), "xyz");
}

TEST_F(EditControlTest, SetTextIgnoresInputRulesButCutsAt255) {
  edit.SetMaxLength(2);
  edit.SetCharCase(ecUpperCase);
  edit.SetReadOnly(true);
  // The text is 301 characters long, so the cut removes 45 of the letters and the "ü". The rest
  // stays in lower case and is longer than the maxLength of 2, which shows that only the 255 cap
  // applies.
  edit.SetText(std::string(300, 'a') + "ü");
  EXPECT_EQ(edit.Text(), std::string(255, 'a'));
  edit.SetText("straße");
  EXPECT_EQ(edit.Text(), "straße");
  // Characters, not bytes: 255 two-byte letters all stay.
  std::string umlauts;
  // 256 letters are one more than the cap and take 512 bytes. A cut by bytes would leave 127
  // letters instead of 255.
  for (int i = 0; i < 256; ++i) umlauts += "ü";
  edit.SetText(umlauts);
  EXPECT_EQ(edit.Length(), 255u);
}

TEST_F(EditControlTest, SetStateIsOneUndoableEdit) {
  edit.SetText("  /  /  ");
  edit.SetReadOnly(true);  // the mask layer decides for itself
  edit.SetMaxLength(1);
  // The numbers are a start and a length: start 1 and length 1 put the anchor at 1 and the caret
  // at 2. The call goes through although the control is read-only and the eight characters exceed
  // the maxLength of 1.
  edit.SetState(U"1 /  /  ", 1, 1);
  EXPECT_EQ(Render(edit), "1^ |/  /  ");
  EXPECT_EQ(changes, 2);
  edit.SetState(U"1 /  /  ", 3, 1);  // only the cursor moves
  EXPECT_EQ(changes, 2);
  // Undo is refused while read-only, although SetState is not, so the flag has to go before the
  // step can be taken back.
  edit.SetReadOnly(false);
  EXPECT_TRUE(edit.Execute(EditCommand::Undo, clipboard));
  // One Undo returns to the text and caret as SetText left them, so the second SetState, which
  // moved only the selection, added no step of its own.
  EXPECT_EQ(Render(edit), "  /  /  |");
  EXPECT_EQ(changes, 3);
}

TEST_F(EditControlTest, SetStateClampsAndCleansItsInput) {
  // Built from numeric values because a string literal cannot name a surrogate or a value above
  // 0x10FFFF. Each bad value is replaced by exactly one U+FFFD, so indexes keep their meaning:
  // start 3 is still before the last of the four characters, and length 99 is cut to 1.
  edit.SetState(std::u32string(U"ab") + char32_t{0xD800} + char32_t{0x110000}, 3, 99);
  EXPECT_EQ(Render(edit), "ab\uFFFD^\uFFFD|");
  // The start is clamped to the shortened text, 300 to 255. The length is the largest std::size_t,
  // so adding it to the start would wrap round to 254; it has to be compared with the room left,
  // which is 0.
  edit.SetState(std::u32string(400, U'x'), 300, static_cast<std::size_t>(-1));
  EXPECT_EQ(edit.Length(), 255u);
  EXPECT_EQ(edit.SelStart(), 255u);
  EXPECT_EQ(edit.SelLength(), 0u);
}

TEST_F(EditControlTest, SetSelTextReplacesSelectionUndoably) {
  edit.SetText("abcd");
  edit.SetSelection(1, 2);
  EXPECT_EQ(edit.SelText(), "bc");
  edit.SetSelText("XYZ");
  EXPECT_EQ(Render(edit), "aXYZ|d");
  EXPECT_EQ(changes, 2);
  edit.Execute(EditCommand::Undo, clipboard);
  EXPECT_EQ(Render(edit), "a^bc|d");
  // With 254 characters there is room for one more, so only the "x" of "xyz" goes in. SetText left
  // the caret at the end, hence the move to 0 first.
  edit.SetText(std::string(254, 'a'));
  edit.SetSelStart(0);
  edit.SetSelText("xyz");
  EXPECT_EQ(edit.Text(), "x" + std::string(254, 'a'));
}

// The first two numbers are passed to SetSelection, the last two are what SelStart and SelLength
// must report afterwards.
struct SelectionCase {
  const char* name;
  std::size_t start;
  std::size_t length;
  std::size_t selStart;
  std::size_t selLength;
};

TEST_F(EditControlTest, SetSelectionClampsToTheText) {
  // All cases run on "abc". In the last one 2 plus the largest std::size_t wraps to 1, which would
  // put the end before the start; the expected selection is the single character from 2 to 3.
  const SelectionCase cases[] = {
      {"inside", 1, 1, 1, 1},
      {"length past end", 1, 99, 1, 2},
      {"start past end", 9, 2, 3, 0},
      {"largest length", 2, static_cast<std::size_t>(-1), 2, 1},
  };
  edit.SetText("abc");
  for (const SelectionCase& c : cases) {
    edit.SetSelection(c.start, c.length);
    EXPECT_EQ(edit.SelStart(), c.selStart) << c.name;
    EXPECT_EQ(edit.SelLength(), c.selLength) << c.name;
  }
  edit.SetSelStart(1);
  edit.SetSelLength(5);
  EXPECT_EQ(Render(edit), "a^bc|");
  // Setting the start also drops the selection: 7 is clamped to 3, and the caret stands there with
  // nothing selected.
  edit.SetSelStart(7);
  EXPECT_EQ(Render(edit), "abc|");
}

TEST_F(EditControlTest, OnChangeSeesTheSettledState) {
  edit.SetText("abc");
  edit.SetSelection(1, 2);
  clipboard.SetText("XY");
  std::string seen;
  // Replaces the counting handler once the text and selection are ready, so seen holds only what
  // the paste reports. The handler reads the edit from inside the callback, so the event must come
  // after text, caret and selection are all updated, not between removing "bc" and inserting "XY".
  edit.OnChange = [&] { seen = Render(edit); };
  edit.Execute(EditCommand::Paste, clipboard);
  EXPECT_EQ(seen, "aXY|");
}

TEST_F(EditControlTest, ReadOnlyRefusesUndoOfEarlierEdit) {
  edit.TypeChar(U'a');
  edit.SetReadOnly(true);
  EXPECT_FALSE(edit.Execute(EditCommand::Undo, clipboard));
  EXPECT_EQ(edit.Text(), "a");
  edit.SetReadOnly(false);
  // Leaves a step that could be redone. Without it the Redo below would be refused simply for
  // having nothing to do, and the read-only check would go untested.
  edit.Execute(EditCommand::Undo, clipboard);
  edit.SetReadOnly(true);
  EXPECT_FALSE(edit.Execute(EditCommand::Redo, clipboard));
  EXPECT_EQ(edit.Text(), "");
}

TEST_F(EditControlTest, HistoryKeepsTheLatestSteps) {
  // Five steps more than the history holds, so the five oldest are forgotten and undoing
  // everything stops at five letters. This works only while kUndoSteps + 5 is at most 255, since
  // characters past the cap would be refused and make no step.
  for (std::size_t i = 0; i < EditControl::kUndoSteps + 5; ++i) {
    edit.TypeChar(U'a');
    edit.Execute(EditCommand::MoveLeft, clipboard);  // each character its own step
  }
  // The body is empty because Execute does the work and returns false once no step is left.
  while (edit.Execute(EditCommand::Undo, clipboard)) {
  }
  EXPECT_EQ(edit.Text(), "aaaaa");
  EXPECT_TRUE(edit.CanRedo());
}

TEST_F(EditControlTest, ResultsTellWhetherAnythingHappened) {
  edit.SetText("ab");
  edit.SetSelStart(0);
  EXPECT_TRUE(edit.TypeChar(U'x'));
  EXPECT_FALSE(edit.TypeChar(kCharReturn));
  EXPECT_TRUE(edit.Execute(EditCommand::MoveLeft, clipboard));
  EXPECT_FALSE(edit.Execute(EditCommand::MoveLeft, clipboard));  // already at the start
  EXPECT_FALSE(edit.Execute(EditCommand::Copy, clipboard));
  EXPECT_TRUE(edit.Execute(EditCommand::SelectAll, clipboard));
  // The result is true although neither text nor caret changed: filling the clipboard counts as
  // something happening. It also leaves text to paste, so the Paste below fails because of
  // read-only and not because the clipboard is empty.
  EXPECT_TRUE(edit.Execute(EditCommand::Copy, clipboard));
  edit.SetReadOnly(true);
  EXPECT_FALSE(edit.TypeChar(U'y'));
  EXPECT_FALSE(edit.Execute(EditCommand::Paste, clipboard));
  EXPECT_TRUE(edit.Execute(EditCommand::MoveHome, clipboard));
  // MoveHome has already put the caret at 0 with nothing selected, so the press changes nothing
  // and reports false.
  EXPECT_FALSE(edit.PressAt(0, false));
}

TEST_F(EditControlTest, DisplayTextHidesEveryCharacter) {
  // Three characters in seven bytes, so a mask built per byte would show seven bullets instead of
  // three.
  edit.SetText("pä😀");
  EXPECT_EQ(edit.DisplayText(), "pä😀");
  edit.SetPasswordChar(U'•');
  EXPECT_EQ(edit.DisplayText(), "•••");
  EXPECT_EQ(edit.Text(), "pä😀");
}

// --- Key table ----------------------------------------------------------------

TEST(CommandForKeyTest, MapsEditingKeysOnly) {
  struct Case {
    Key key;
    Modifiers modifiers;
    std::optional<EditCommand> command;
  };
  // Modifiers have to match as a whole: Left with Alt gives no command, and Ctrl+Alt+C is not
  // taken for Ctrl+C. An empty command means that the key is left unbound.
  const Case cases[] = {
      {Key::Left, kNoModifier, EditCommand::MoveLeft},
      {Key::Right, kShift | kCtrl, EditCommand::SelectWordRight},
      {Key::Home, kShift, EditCommand::SelectHome},
      {Key::Delete, kNoModifier, EditCommand::DeleteForward},
      {Key::Delete, kShift, EditCommand::Cut},
      {Key::Insert, kCtrl, EditCommand::Copy},
      {Key::Insert, kShift, EditCommand::Paste},
      {Key::Z, kCtrl, EditCommand::Undo},
      {Key::Z, kShift | kCtrl, EditCommand::Redo},
      {Key::Y, kCtrl, EditCommand::Redo},
      {Key::A, kCtrl, EditCommand::SelectAll},
      // Backspace arrives as a character; binding the key would delete twice.
      {Key::Backspace, kNoModifier, std::nullopt},
      {Key::Up, kNoModifier, std::nullopt},
      {Key::Down, kShift, std::nullopt},
      {Key::Enter, kNoModifier, std::nullopt},
      {Key::A, kNoModifier, std::nullopt},
      {Key::Left, kAlt, std::nullopt},
      {Key::C, kCtrl | kAlt, std::nullopt},
      {Key::Insert, kNoModifier, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CommandForKey(c.key, c.modifiers), c.command)
        << "key " << static_cast<int>(c.key) << " modifiers " << int{c.modifiers};
  }
}

// --- Caret placement ----------------------------------------------------------

// 'i' is 2 pixels wide, every other character 8.
class NarrowIMetrics final : public TextMetrics {
 public:
  // Widths simply add up, with no kerning, so the expected boundaries can be worked out by hand:
  // "aib" is 8 + 2 + 8 = 18 wide. Decoding first makes "ä" count as one character of 8, not as two
  // bytes.
  int TextWidth(const FontSpec&, std::string_view text) const override {
    int width = 0;
    for (char32_t c : ToUtf32(text)) width += c == U'i' ? 2 : 8;
    return width;
  }
  int TextHeight(const FontSpec&) const override { return 16; }
  int Ascent(const FontSpec&) const override { return 12; }
  FontSpec SystemFont() const override { return {}; }
  int BorderHeight() const override { return 1; }
};

// From x = 10 the boundaries of "abc" are 10, 18, 26 and 34, and the nearest one wins: 23 is
// closer to 26, index 2. A tie goes to the later index, so 14 gives 1. The narrow letter in "aib"
// puts them at 10, 18, 20 and 28, so 21 gives 2 and 24, halfway, gives 3. From right to left index
// 0 lies at 34 and 1 at 26, so 31 gives 0 and 29 gives 1.
TEST(CharIndexAtXTest, GivesNearestBoundary) {
  struct Case {
    const char* name;
    const char* text;
    int x;
    std::size_t index;
    TextDirection direction = TextDirection::LeftToRight;
  };
  // Drawn from x = 10.
  const Case cases[] = {
      {"left of text", "abc", -5, 0},
      {"on left edge", "abc", 10, 0},
      {"left half of first", "abc", 13, 0},
      {"middle of first goes after", "abc", 14, 1},
      {"right half of second", "abc", 23, 2},
      {"on last edge", "abc", 34, 3},
      {"right of text", "abc", 500, 3},
      {"past a narrow letter", "aib", 21, 2},
      {"middle of the letter after it", "aib", 24, 3},
      {"multi-byte characters count once", "äöü", 27, 2},
      {"empty text", "", 40, 0},
      // Read from the right, "abc" starts at 34 and ends at 10.
      {"right to left, right of text", "abc", 500, 0, TextDirection::RightToLeft},
      {"right to left, right half of first", "abc", 31, 0, TextDirection::RightToLeft},
      {"right to left, left half of first", "abc", 29, 1, TextDirection::RightToLeft},
      {"right to left, left of text", "abc", -5, 3, TextDirection::RightToLeft},
  };
  const NarrowIMetrics metrics;
  for (const Case& c : cases) {
    // The line is laid out without knowing where it is drawn; the left edge, 10, is passed
    // separately, together with x in the same coordinates.
    EXPECT_EQ(CharIndexAtX(metrics.LayOutLine(FontSpec{}, c.text, c.direction).carets, 10, c.x),
              c.index)
        << c.name;
  }
}

}  // namespace
}  // namespace pellix
