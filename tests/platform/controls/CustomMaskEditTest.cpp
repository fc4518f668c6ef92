// The masked edit: written text fitted and re-laid, masked keys, Escape and the focus-entry cursor.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/CustomMaskEdit.h"
#include "platform/controls/Form.h"
#include "tests/support/KeyScript.h"
#include "tests/support/TestServices.h"

namespace pellix {
namespace {

using Log = std::vector<std::string>;

// The part after the first semicolon, 1, keeps the literals in Text(), and the last part is the
// character that stands in an empty position, here a space. An empty date therefore reads as two
// spaces, a slash, two spaces, a slash and two spaces.
constexpr const char* kDate = "!99/99/99;1; ";
constexpr const char* kTime = "!99:99l;1; ";
// Each doubled backslash is one in the mask, where it makes the next character a literal. Ten
// digit positions and three literals give the 13 characters that MaxLength() reports below.
constexpr const char* kPhone = "!\\(999\\)999\\-9999;1; ";

// Logs each text that reaches the set-text handler, and the selection the
// focus-entry notification sees.
class RecordingMaskEdit : public TCustomMaskEdit {
 public:
  RecordingMaskEdit(TComponent* owner, Log& log) : TCustomMaskEdit(owner), log_(log) {}
  // Starts at -1, a length no selection has, so an entry that saw an empty selection differs from
  // an entry that never happened.
  int selLengthAtEntry = -1;

 protected:
  // Logs the text as it arrives, before the base class handles it. An empty log is how the tests
  // show that an edit by keys, or a write that changes nothing, did not come through here.
  void WMSetText(const std::string& text) override {
    log_.push_back(text);
    TCustomMaskEdit::WMSetText(text);
  }
  // The selection is read before the base call, so the recorded length is the one the notification
  // starts with, whatever follows it.
  void DoEnter() override {
    selLengthAtEntry = SelLength();
    TCustomMaskEdit::DoEnter();
  }

 private:
  Log& log_;
};

// The members are public because the lambdas in the KeysCase table drive the fixture from outside
// the class, through Type, Press, edit and services.
class MaskEditTest : public ::testing::Test {
 public:
  MaskEditTest() {
    edit.SetParent(&form);
    other.SetParent(&form);
    edit.OnChange = [this](TComponent&) { ++changes; };
    // Narrowing to char loses nothing for the ASCII keys typed here. The handler sees a key before
    // the mask accepts or refuses it, so refused characters are collected too.
    edit.OnKeyPress = [this](TComponent&, char32_t& key) { pressed += static_cast<char>(key); };
  }
  void Type(std::string_view script) { TypeKeys(edit, script); }
  // The text is the character the stroke carries, such as "\b" for Backspace. Keys like Delete and
  // the arrows carry none.
  void Press(Key key, Modifiers shift = kNoModifier, std::string_view text = {}) {
    edit.KeyDown(key, shift, text);
  }
  // Focused from the keyboard with `mask` and `text`, the caret on the
  // first position.
  void Start(const char* mask, const std::string& text) {
    // The mask goes first because a written text is fitted to the mask in force at that moment.
    edit.SetEditMask(mask);
    edit.SetText(text);
    // With auto-select on, focus entry would select the whole text and the first typed key would
    // not start from a one-character cursor.
    edit.SetAutoSelect(false);
    edit.SetFocus();
    // The setup itself writes through the handler and fires OnChange, so the records are emptied
    // last and hold just what the test does.
    log.clear();
    changes = 0;
    pressed.clear();
  }

  TestServices services;
  Log log;
  // Declared after the services and the log, so it is destroyed before them; the edit keeps a
  // reference to the log.
  TComponent root{services.Get()};
  TForm& form = *new TForm(&root);
  RecordingMaskEdit& edit = *new RecordingMaskEdit(&form, log);
  // Gives the focus somewhere to go when a test has to leave the masked edit and come back.
  TCustomEdit& other = *new TCustomEdit(&form);
  int changes = 0;
  std::string pressed;
};

// --- Written text ----------------------------------------------------------------------

struct FitCase {
  const char* name;
  const char* mask;
  const char* written;
  const char* text;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class WrittenText : public MaskEditTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(WrittenText, IsFittedToTheMaskBeforeTheHandler) {
  edit.SetEditMask(GetParam().mask);
  // Setting a mask lays out the current text again through the handler, and that entry must not
  // count as the write under test.
  log.clear();
  edit.SetText(GetParam().written);
  EXPECT_EQ(edit.Text(), GetParam().text);
  // Comparing the whole log checks two things: the handler ran once, and it received the fitted
  // text and not the raw one.
  EXPECT_EQ(log, Log{GetParam().text});
}

// Each piece between literals is set against the right end of its part. "1/2/97" gets a blank
// before the 1 and the 2, while "123/4/5" has three digits for two positions and loses the leading
// 1, giving "23/ 4/ 5".
INSTANTIATE_TEST_SUITE_P(Cases, WrittenText,
                         ::testing::Values(FitCase{"ShortDatePieces", kDate, "1/2/97", " 1/ 2/97"},
                                           FitCase{"FullDate", kDate, "02/03/97", "02/03/97"},
                                           FitCase{"PieceTooLong", kDate, "123/4/5", "23/ 4/ 5"},
                                           FitCase{"Phone", kPhone, "(555)555-0100",
                                                   "(555)555-0100"},
                                           FitCase{"NoMask", "", "free text", "free text"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(MaskEditTest, TextEqualOnceFittedIsIgnored) {
  edit.SetEditMask(kDate);
  ASSERT_EQ(edit.Text(), "  /  /  ");
  log.clear();
  edit.SetText("");
  edit.SetText("/ /");
  edit.SetEditMask(kPhone);
  log.clear();
  // Without the literals all the digits fall before the "(", where there
  // is no position for them.
  edit.SetText("1234567890");
  EXPECT_EQ(edit.Text(), "(   )   -    ");
  // The fitted text is the blank template the edit already held, so the write ends before the
  // handler.
  EXPECT_TRUE(log.empty());
}

struct RelayCase {
  const char* name;
  const char* from;
  const char* text;
  const char* to;
  const char* relaid;
  // Zero means no limit, the value expected when the new mask is empty.
  int maxLength;
};

void PrintTo(const RelayCase& c, std::ostream* os) { *os << c.name; }

class MaskChange : public MaskEditTest, public ::testing::WithParamInterface<RelayCase> {};

// Changing the mask drops the old literals and lays the remaining characters into the new
// positions. It counts as one change and one pass through the handler.
TEST_P(MaskChange, RelaysTheTextThroughTheHandler) {
  const RelayCase& c = GetParam();
  edit.SetEditMask(c.from);
  edit.SetText(c.text);
  log.clear();
  changes = 0;
  edit.SetEditMask(c.to);
  EXPECT_EQ(edit.Text(), c.relaid);
  EXPECT_EQ(log, Log{c.relaid});
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(edit.MaxLength(), c.maxLength);
  EXPECT_EQ(edit.EditMask(), c.to);
}

// Laying out starts from the right. "Hello" has five characters for six positions, so the first
// stays blank. "12/25/96" becomes 122596, six characters for the five positions of the time mask,
// so the leading 1 is dropped and "22:596" remains. Characters are not checked against the kind of
// position: letters land in digit positions, and the 6 lands in the last one.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaskChange,
    ::testing::Values(RelayCase{"TextIntoDate", "", "Hello", kDate, " H/el/lo", 8},
                      RelayCase{"DateOutToText", kDate, "12/25/96", "", "122596", 0},
                      RelayCase{"EmptyIntoPhone", "", "", kPhone, "(   )   -    ", 13},
                      RelayCase{"DateIntoTime", kDate, "12/25/96", kTime, "22:596", 6}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(MaskEditTest, SameOrBadMaskChangesNothing) {
  edit.SetEditMask(kDate);
  edit.SetText("02/03/97");
  log.clear();
  edit.SetEditMask(kDate);
  // The mask ends in a backslash with no character after it to make literal. The exception must
  // come before any state changes, as the checks below compare both mask and text with their
  // earlier values.
  EXPECT_THROW(edit.SetEditMask("99\\"), EEditMaskError);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(edit.EditMask(), kDate);
  EXPECT_EQ(edit.Text(), "02/03/97");
}

// --- Masked keys ------------------------------------------------------------------------

struct KeysCase {
  const char* name;
  const char* mask;
  const char* text;
  // Runs after Start, so it begins with a focused edit, a one-character cursor on the first
  // position and empty records.
  std::function<void(MaskEditTest&)> keys;
  const char* result;
  int selStart;
  int selLength;
  int beeps;
};

void PrintTo(const KeysCase& c, std::ostream* os) { *os << c.name; }

class MaskedKeys : public MaskEditTest, public ::testing::WithParamInterface<KeysCase> {};

// The cursor is checked along with the text: a selection of length 1 covers the position the next
// key writes to, and length 0 occurs past the last position.
TEST_P(MaskedKeys, EditByTheMaskedRulesWithoutTheHandler) {
  const KeysCase& c = GetParam();
  Start(c.mask, c.text);
  c.keys(*this);
  EXPECT_EQ(edit.Text(), c.result);
  EXPECT_EQ(edit.SelStart(), c.selStart);
  EXPECT_EQ(edit.SelLength(), c.selLength);
  EXPECT_EQ(services.Beeps(), c.beeps);
  EXPECT_TRUE(log.empty());
}

// In "2/3" the 2 goes to index 0, the slash moves the cursor past the first literal to index 3,
// and the 3 lands there, leaving the cursor on index 4. A refused letter beeps and leaves the
// cursor where it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaskedKeys,
    ::testing::Values(KeysCase{"DigitsFillThePositions", kDate, "",
                               [](MaskEditTest& f) { f.Type("020397"); }, "02/03/97", 8, 0, 0},
                      KeysCase{"TypedLiteralSkipsAhead", kDate, "",
                               [](MaskEditTest& f) { f.Type("2/3"); }, "2 /3 /  ", 4, 1, 0},
                      KeysCase{"RefusedLetterBeeps", kDate, "",
                               [](MaskEditTest& f) { f.Type("1x"); }, "1 /  /  ", 1, 1, 1},
                      KeysCase{"DeleteWritesABlank", kDate, "02/03/97",
                               [](MaskEditTest& f) { f.Press(Key::Delete); }, " 2/03/97", 0, 1, 0},
                      KeysCase{"BackspaceStepsBackThenBlanks", kDate, "02/03/97",
                               [](MaskEditTest& f) {
                                 f.Press(Key::End);
                                 f.Press(Key::Backspace, kNoModifier, "\b");
                                 f.Press(Key::Backspace, kNoModifier, "\b");
                                 // From the end, index 8, the first two presses blank indexes 7
                                 // and 6. This one steps over the slash at 5 and blanks the 3 at
                                 // index 4.
                                 f.Press(Key::Backspace, kNoModifier, "\b");
                               },
                               "02/0 /  ", 4, 1, 0},
                      KeysCase{"UpAndDownDoNothing", kDate, "02/03/97",
                               [](MaskEditTest& f) {
                                 // Moves off index 0 first, so that an Up acting like Left would
                                 // show as a changed position.
                                 f.Press(Key::Right);
                                 f.Press(Key::Up);
                                 f.Press(Key::Down);
                               },
                               "02/03/97", 1, 1, 0},
                      KeysCase{"HomeReachesTheFirstLiteral", kPhone, "(555)555-0100",
                               [](MaskEditTest& f) {
                                 f.Press(Key::End);
                                 // Home goes to index 0, the "(" itself, whereas focus entry
                                 // places the cursor on index 1, the first position that takes a
                                 // character.
                                 f.Press(Key::Home);
                               },
                               "(555)555-0100", 0, 1, 0},
                      KeysCase{"EndGoesPastTheLast", kPhone, "(555)555-0100",
                               [](MaskEditTest& f) { f.Press(Key::End); }, "(555)555-0100", 13, 0,
                               0},
                      KeysCase{"ShiftArrowsGrowAndShrinkBack", kDate, "02/03/97",
                               [](MaskEditTest& f) {
                                 f.Press(Key::End);
                                 f.Press(Key::Left, kShift);
                                 f.Press(Key::Left, kShift);
                                 f.Press(Key::Left, kShift);
                                 // The end of the selection stays at 8. Right gives back part of
                                 // what the Lefts added, leaving the two digits of the year
                                 // selected.
                                 f.Press(Key::Right, kShift);
                               },
                               "02/03/97", 6, 2, 0},
                      KeysCase{"PasteSkipsTheLiteralsItBrings", kPhone, "",
                               [](MaskEditTest& f) {
                                 f.services.clipboard.SetText("(555) 555-0100");
                                 f.Press(Key::V, kCtrl, "\x16");
                               },
                               // The space is refused, as a typed one would be.
                               "(555)555-0100", 13, 0, 1},
                      KeysCase{"CutBlanksAndCopies", kDate, "02/03/97",
                               [](MaskEditTest& f) {
                                 f.Press(Key::Right, kShift);
                                 // The cursor already covers one character, so two steps select
                                 // three: "02/". The copy includes the slash, but the cut blanks
                                 // just the digits because a literal stays in the template.
                                 f.Press(Key::Right, kShift);
                                 f.Press(Key::X, kCtrl, "\x18");
                                 EXPECT_EQ(f.services.clipboard.Text(), "02/");
                               },
                               "  /03/97", 0, 1, 0},
                      KeysCase{"UndoTakesBackTheLastEdit", kDate, "02/03/97",
                               [](MaskEditTest& f) {
                                 f.Press(Key::Delete);
                                 f.Press(Key::Z, kCtrl, "\x1a");
                               },
                               "02/03/97", 0, 1, 0},
                      KeysCase{"ReadOnlyRefusesTyping", kDate, "02/03/97",
                               [](MaskEditTest& f) {
                                 // Three refused keys follow, with one beep expected in total and
                                 // no movement of the cursor.
                                 f.edit.SetReadOnly(true);
                                 f.Type("1");
                                 f.Press(Key::Delete);
                                 f.Press(Key::Backspace, kNoModifier, "\b");
                               },
                               "02/03/97", 0, 1, 1}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(MaskEditTest, KeyPressFiresThenTheMaskTakesTheCharacter) {
  Start(kDate, "");
  Type("1a");
  EXPECT_EQ(pressed, "1a");
  EXPECT_EQ(edit.Text(), "1 /  /  ");
  // The refused "a" reached OnKeyPress but changed no text, so one change is counted for two keys.
  EXPECT_EQ(changes, 1);
}

TEST_F(MaskEditTest, KeyPressSetToZeroReachesNoMask) {
  Start(kDate, "");
  // Replaces the fixture's handler. A key set to zero is dropped before the mask sees it, so it is
  // not even refused with a beep.
  edit.OnKeyPress = [](TComponent&, char32_t& key) { key = 0; };
  Type("12");
  EXPECT_EQ(edit.Text(), "  /  /  ");
  EXPECT_EQ(services.Beeps(), 0);
}

// --- Escape ---------------------------------------------------------------------------

TEST_F(MaskEditTest, EscapeRestoresTheTextOfFocusEntry) {
  Start(kDate, "02/03/97");
  Type("1");
  Press(Key::Escape, kNoModifier, "\x1b");
  EXPECT_EQ(edit.Text(), "02/03/97");
  // One change for the typed 1 and one for the restore. The restore fires OnChange but does not
  // pass through the set-text handler.
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(log.empty());
  // Nothing to restore: nothing changes.
  Press(Key::Escape, kNoModifier, "\x1b");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(edit.SelLength(), 1);
}

TEST_F(MaskEditTest, EscapeRestoresTheLastWrittenText) {
  Start(kDate, "02/03/97");
  // A write while the edit has the focus moves the restore point, so Escape no longer returns to
  // the text held at entry.
  edit.SetText("12/25/96");
  Type("0");
  Press(Key::Escape, kNoModifier, "\x1b");
  EXPECT_EQ(edit.Text(), "12/25/96");
}

TEST_F(MaskEditTest, EscapeRestoresAcrossAFocusChangeOnlyTheNewEntryText) {
  Start(kDate, "02/03/97");
  Type("1");
  // Leaving and coming back makes "12/03/97" the new restore point. The 9 typed afterwards is
  // undone, but the earlier 1 stays.
  other.SetFocus();
  edit.SetFocus();
  Type("9");
  Press(Key::Escape, kNoModifier, "\x1b");
  EXPECT_EQ(edit.Text(), "12/03/97");
}

// --- Focus and mouse -------------------------------------------------------------------

TEST_F(MaskEditTest, EntryNotificationRunsBeforeTheCursorIsSet) {
  edit.SetEditMask(kPhone);
  edit.SetAutoSelect(false);
  edit.SetFocus();
  // No selection existed yet when the notification ran. The cursor set afterwards skips the "("
  // and covers index 1.
  EXPECT_EQ(edit.selLengthAtEntry, 0);
  EXPECT_EQ(edit.SelStart(), 1);
  EXPECT_EQ(edit.SelLength(), 1);
}

// Relies on auto-select being on unless it is turned off, which is why this test does not use
// Start.
TEST_F(MaskEditTest, AutoSelectKeepsTheWholeTextSelected) {
  edit.SetEditMask(kDate);
  edit.SetText("02/03/97");
  edit.SetFocus();
  EXPECT_EQ(edit.SelLength(), 8);
}

TEST_F(MaskEditTest, ClickLeavesTheOneCharacterCursor) {
  Start(kDate, "02/03/97");
  // Column 2 + 3 × 8: just before the fourth character, the "0" of "03".
  edit.MouseDown(mbLeft, kNoModifier, 26, 5);
  // Released at the point where it was pressed, so no drag extends the selection.
  edit.MouseUp(mbLeft, kNoModifier, 26, 5);
  EXPECT_EQ(edit.SelStart(), 3);
  EXPECT_EQ(edit.SelLength(), 1);
}

// A program's write of the selected text keeps the template, as a paste
// or a Delete of that selection would.
struct SelTextCase {
  const char* name;
  int selStart;
  int selLength;
  const char* written;  // empty: ClearSelection
  const char* result;
  int resultSelStart;
  int resultSelLength;
};

void PrintTo(const SelTextCase& c, std::ostream* os) { *os << c.name; }

class WrittenSelection : public MaskEditTest, public ::testing::WithParamInterface<SelTextCase> {};

// The edit never gets the focus here: writing the selection from a program follows the template
// without any focus entry having set the cursor.
TEST_P(WrittenSelection, KeepsTheTemplate) {
  const SelTextCase& c = GetParam();
  edit.SetEditMask(kPhone);
  edit.SetText("(555)123-4567");
  edit.SetSelStart(c.selStart);
  edit.SetSelLength(c.selLength);
  log.clear();
  if (*c.written == 0) {
    edit.ClearSelection();
  } else {
    edit.SetSelText(c.written);
  }
  EXPECT_EQ(edit.Text(), c.result);
  EXPECT_EQ(edit.SelStart(), c.resultSelStart);
  EXPECT_EQ(edit.SelLength(), c.resultSelLength);
  // Characters the mask refuses, like those of "abc", are skipped silently in a program's write,
  // whereas a typed or pasted one beeps.
  EXPECT_EQ(services.Beeps(), 0);
  EXPECT_TRUE(log.empty());
}

// In "x(12)3" the x is refused, "(" moves to index 1, and 1 and 2 replace the first two fives.
// Then ")" moves to index 5, where the 3 replaces the 1, giving "(125)323-4567" with the cursor on
// 6. When no character is taken, the old selection stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrittenSelection,
    ::testing::Values(SelTextCase{"OverASelection", 1, 3, "89", "(89 )123-4567", 3, 1},
                      // Written as typed: ")" moves on to the next part.
                      SelTextCase{"AtTheStartAsTyped", 0, 0, "x(12)3", "(125)323-4567", 6, 1},
                      SelTextCase{"NothingTakenChangesNothing", 1, 3, "abc", "(555)123-4567", 1, 3},
                      SelTextCase{"ClearedAcrossALiteral", 5, 4, "", "(555)   -4567", 5, 1}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(MaskEditTest, WithoutAMaskItIsAPlainEdit) {
  edit.SetEditMask(kDate);
  edit.SetEditMask("");
  // Writes an empty text after the mask is gone, so the result below comes from the keys alone.
  Start("", "");
  Type("ab");
  Press(Key::Backspace, kNoModifier, "\b");
  // Backspace removes the character here; under a mask it would leave a blank in its place.
  EXPECT_EQ(edit.Text(), "a");
  EXPECT_EQ(edit.MaxLength(), 0);
}

// --- What a listener hears --------------------------------------------------------------

struct ListenerCase {
  const char* name;
  const char* mask;
  const char* text;
  const char* heard;
};

void PrintTo(const ListenerCase& c, std::ostream* os) { *os << c.name; }

class ListenerText : public MaskEditTest, public ::testing::WithParamInterface<ListenerCase> {};

TEST_P(ListenerText, DropsTheBlanksOfEmptyPositions) {
  edit.SetEditMask(GetParam().mask);
  edit.SetText(GetParam().text);
  // Showing the form creates the windows, and the parameters looked up below are recorded per
  // control at that point. Without it, at() would throw.
  form.Show();
  EXPECT_EQ(services.windows.params.at(&edit).text->ReadableText(), GetParam().heard);
}

// "(555)" is fitted to the whole template, yet the listener gets "(555)-": literals stay and
// blanks go. With no position filled, the literals go too and nothing is heard. Without a mask,
// spaces are real text and are kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListenerText,
    ::testing::Values(ListenerCase{"FullPhone", "!\\(999\\)999\\-9999;1; ", "(555)555-0100",
                                   "(555)555-0100"},
                      ListenerCase{"PartPhone", "!\\(999\\)999\\-9999;1; ", "(555)", "(555)-"},
                      ListenerCase{"EmptyPhone", "!\\(999\\)999\\-9999;1; ", "", ""},
                      ListenerCase{"Date", "!99/99/99;1; ", "2/3/97", "2/3/97"},
                      ListenerCase{"Unmasked", "", " a b ", " a b "}),
    [](const ::testing::TestParamInfo<ListenerCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace pellix
