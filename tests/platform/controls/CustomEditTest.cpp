// The edit control: automatic height, the set-text path, change notifications, keys, mouse and
// painting.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/controls/CustomEdit.h"
#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "tests/support/KeyScript.h"
#include "tests/support/TestServices.h"

namespace pellix {
namespace {

using Log = std::vector<std::string>;

// Logs each text that reaches the set-text handler.
class RecordingEdit : public TCustomEdit {
 public:
  // Keeps a reference to the log, so the log must outlive the edit.
  RecordingEdit(TComponent* owner, Log& log) : TCustomEdit(owner), log_(log) {}
  // Read in CreateParams alone, so it takes effect whenever the edit asks for its window
  // parameters. Several tests set it and never show the form, which works because the parameters
  // can be asked for without a window.
  bool multiLine = false;
  // Public so that a test can change it after the text is written; TextAlignment hands out the
  // present value on each call.
  TAlignment alignment = taLeftJustify;

 protected:
  void WMSetText(const std::string& text) override {
    // Logged before the base runs, so an entry proves that the handler was reached, whatever the
    // base then makes of the text. The base call has to stay, since the tests also read the text
    // back.
    log_.push_back(text);
    TCustomEdit::WMSetText(text);
  }
  void CreateParams(WindowParams& params) const override {
    // The base goes first, so that the multi-line bit is added to its finished style and cannot be
    // overwritten by it.
    TCustomEdit::CreateParams(params);
    if (multiLine) params.style |= ES_MULTILINE;
  }
  TAlignment TextAlignment() const override { return alignment; }

 private:
  Log& log_;
};

// Takes Enter and Escape as default and cancel buttons would.
class DialogButtons : public TWinControl {
 public:
  using TWinControl::TWinControl;
  int presses = 0;
  bool DialogKey(Key key, Modifiers) override {
    // Returning false leaves the key untaken and uncounted. Modifiers are ignored, so Shift+Enter
    // would count as well.
    if (key != Key::Enter && key != Key::Escape) return false;
    ++presses;
    return true;
  }
};

// The members are public because the change cases hold functions that get an EditTest& and work
// its edit and services from outside the class.
class EditTest : public ::testing::Test {
 public:
  EditTest() {
    // The edit joins the form before the other control, and tab order follows joining. Tab in the
    // edit therefore leads to the other control, and Tab in the other control wraps round to the
    // edit.
    edit.SetParent(&form);
    edit.OnChange = [this](TComponent&) { ++changes; };
    other.SetParent(&form);
  }
  void Type(std::string_view script) { TypeKeys(edit, script); }
  // Sends the stroke straight to the edit, whether or not it has the focus. The text is what the
  // stroke would type; control strokes carry one too, such as "\x16" with Ctrl+V, and it must not
  // end up in the edit.
  void Press(Key key, Modifiers shift = kNoModifier, std::string_view text = {}) {
    edit.KeyDown(key, shift, text);
  }

  // The order of these members matters. They are destroyed in reverse, so root, and with it the
  // form and its controls, goes before the log and the services that they refer to.
  TestServices services;
  Log log;
  TComponent root{services.Get()};
  // Not deleted here: root owns the form and the form owns both edits. The references only give
  // the tests short names for them.
  TForm& form = *new TForm(&root);
  RecordingEdit& edit = *new RecordingEdit(&form, log);
  TCustomEdit& other = *new TCustomEdit(&form);
  int changes = 0;
};

// --- Height ------------------------------------------------------------------------

struct HeightCase {
  // Ends up as the last part of the test's name, so it must be unique in its table and hold no
  // spaces or punctuation.
  const char* name;
  std::function<void(TCustomEdit&)> change;
  int height;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case.
// Without it the report would show the raw bytes of the struct.
void PrintTo(const HeightCase& c, std::ostream* os) { *os << c.name; }

class AutomaticHeight : public EditTest, public ::testing::WithParamInterface<HeightCase> {};

// The fake metrics make a font of height -h h + 3 pixels high and the
// system font 16, with one-pixel borders.
TEST_P(AutomaticHeight, FollowsTheFont) {
  // The edit already has its automatic height of 21 at this point, which is why the cases where
  // nothing may be adjusted expect 21.
  GetParam().change(edit);
  EXPECT_EQ(edit.Height(), GetParam().height);
}

// Each sum is the font's height, then a quarter of the smaller of that and the system font's 16,
// rounded down, then four borders. The default font of height -11 gives 14 + 3 + 4 = 21. A font of
// height -29 gives 32 + 4 + 4 = 40, where the quarter comes from 16 and not from 32.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutomaticHeight,
    ::testing::Values(HeightCase{"AfterConstruction", [](TCustomEdit&) {}, 14 + 3 + 4},
                      HeightCase{"TenPointFont", [](TCustomEdit& e) { e.Font().SetSize(10); },
                                 16 + 4 + 4},
                      HeightCase{"FontTallerThanTheSystemFont",
                                 [](TCustomEdit& e) { e.Font().SetHeight(-29); }, 32 + 4 + 4},
                      HeightCase{"ColourAloneKeepsAStoredHeight",
                                 [](TCustomEdit& e) {
                                   // A height written by hand stays until the font changes in a
                                   // way that can alter its measurements. Colour cannot, so 30
                                   // survives here, while the new name in the next case brings
                                   // back 21.
                                   e.SetHeight(30);
                                   e.Font().SetColor(clMaroon);
                                 },
                                 30},
                      HeightCase{"NameChangeResetsAStoredHeight",
                                 [](TCustomEdit& e) {
                                   e.SetHeight(30);
                                   e.Font().SetName("Courier New");
                                 },
                                 14 + 3 + 4},
                      HeightCase{"NotWithoutAutoSize",
                                 [](TCustomEdit& e) {
                                   // With automatic size off, the larger font leaves the height
                                   // from construction alone.
                                   e.SetAutoSize(false);
                                   e.Font().SetSize(10);
                                 },
                                 21},
                      HeightCase{"NotWithoutABorder",
                                 [](TCustomEdit& e) {
                                   e.SetBorderStyle(bsNone);
                                   e.Font().SetSize(10);
                                 },
                                 21},
                      HeightCase{"AutoSizeTurnedOnAgain",
                                 [](TCustomEdit& e) {
                                   e.SetAutoSize(false);
                                   e.Font().SetSize(10);
                                   // Turning it on has to adjust at once: the font changed while
                                   // it was off, and no further font change follows to trigger the
                                   // adjustment.
                                   e.SetAutoSize(true);
                                 },
                                 24}),
    [](const auto& row) { return std::string(row.param.name); });

// --- Set-text path -------------------------------------------------------------------

TEST_F(EditTest, WrittenTextPassesTheHandlerUnlessUnchanged) {
  edit.SetText("a");
  // Equal to the present text, so it neither reaches the handler nor counts as a change.
  edit.SetText("a");
  edit.SetText("b");
  form.Show();
  ASSERT_TRUE(edit.HandleAllocated());
  // Repeats the comparison now that a window exists. The text written before showing must still be
  // known as the present one, or "b" would be logged twice.
  edit.SetText("b");
  edit.SetText("c");
  EXPECT_EQ(log, (Log{"a", "b", "c"}));
  EXPECT_EQ(edit.Text(), "c");
  EXPECT_EQ(changes, 3);
}

TEST_F(EditTest, WrittenTextIsAShortString) {
  const std::string tooLong(300, 'x');
  edit.SetText(tooLong);
  // Compared after cutting to 255 characters, the second write equals the stored text and is
  // dropped. A comparison with the full 300 would never match and would log it again.
  edit.SetText(tooLong);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(edit.Text(), std::string(255, 'x'));
}

// Typing, Backspace, paste and undo all alter the text, yet none may go through WMSetText, which
// serves text written by the program.
TEST_F(EditTest, UserEditsBypassTheHandler) {
  edit.SetFocus();
  Type("ab");
  Press(Key::Backspace, kNoModifier, "\b");
  services.clipboard.SetText("xy");
  Press(Key::V, kCtrl, "\x16");
  Press(Key::Z, kCtrl, "\x1a");
  EXPECT_TRUE(log.empty());
}

// --- Change notifications -------------------------------------------------------------

struct ChangeCase {
  const char* name;
  // Gets the whole fixture, not just the edit, because some cases also need the clipboard or the
  // key helpers.
  std::function<void(EditTest&)> act;
  int changes;
  std::string text;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class ChangeCount : public EditTest, public ::testing::WithParamInterface<ChangeCase> {};

// Each case starts focused, with "hello" written and the caret at its end.
TEST_P(ChangeCount, FiresOncePerChange) {
  edit.SetText("hello");
  edit.SetFocus();
  // Entry by SetFocus selects everything in a single-line edit. Placing the caret afterwards
  // clears that selection; otherwise the first typed character would replace "hello".
  edit.SetSelStart(5);
  // Writing "hello" has already counted as a change, so the counter starts over just before the
  // action.
  changes = 0;
  GetParam().act(*this);
  EXPECT_EQ(changes, GetParam().changes);
  EXPECT_EQ(edit.Text(), GetParam().text);
}

// The count is of changes, not of characters or inner steps. Typing over a selection removes and
// inserts but fires once, and so does pasting two characters. "TypeThenUndo" gives 3: one for "a",
// one for "b", and one for the undo, which takes back both together.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeCount,
    ::testing::Values(
        ChangeCase{"EachTypedCharacter", [](EditTest& f) { f.Type("abc"); }, 3, "helloabc"},
        ChangeCase{"Backspace", [](EditTest& f) { f.Press(Key::Backspace, 0, "\b"); }, 1, "hell"},
        ChangeCase{"BackspaceAtTheStart",
                   [](EditTest& f) {
                     f.edit.SetSelStart(0);
                     f.Press(Key::Backspace, 0, "\b");
                   },
                   0, "hello"},
        ChangeCase{"TypingOverASelection",
                   [](EditTest& f) {
                     f.edit.SelectAll();
                     f.Type("x");
                   },
                   1, "x"},
        ChangeCase{"Written", [](EditTest& f) { f.edit.SetText("x"); }, 1, "x"},
        ChangeCase{"WrittenUnchanged", [](EditTest& f) { f.edit.SetText("hello"); }, 0, "hello"},
        ChangeCase{"Paste",
                   [](EditTest& f) {
                     f.services.clipboard.SetText("!!");
                     f.Press(Key::Insert, kShift);
                   },
                   1, "hello!!"},
        ChangeCase{"CutOfNothing", [](EditTest& f) { f.Press(Key::X, kCtrl, "\x18"); }, 0, "hello"},
        ChangeCase{"TypeThenUndo",
                   [](EditTest& f) {
                     f.Type("ab");
                     f.Press(Key::Z, kCtrl, "\x1a");
                   },
                   3, "hello"},
        ChangeCase{"CaretMoves",
                   [](EditTest& f) {
                     f.Press(Key::Home);
                     f.Press(Key::End, kShift);
                     f.Press(Key::Left, kCtrl);
                   },
                   0, "hello"}),
    [](const auto& row) { return std::string(row.param.name); });

// --- Keys ------------------------------------------------------------------------------

struct DialogKeyCase {
  const char* name;
  bool multiLine;
  Key key;
  const char* text;
  // The character OnKeyPress should see, or 0 when the stroke must not get that far.
  char32_t keyPress;
  int buttonPresses;
};

void PrintTo(const DialogKeyCase& c, std::ostream* os) { *os << c.name; }

class EnterAndEscape : public EditTest, public ::testing::WithParamInterface<DialogKeyCase> {};

// In a single-line edit the form offers Enter and Escape to its controls first, and DialogButtons
// takes them. A multi-line edit claims them for itself, so the buttons count nothing. The text
// stays "abc" in all four cases.
TEST_P(EnterAndEscape, ReachKeyPressOnlyInAMultiLineWindow) {
  const DialogKeyCase& c = GetParam();
  auto* buttons = new DialogButtons(&form);
  buttons->SetParent(&form);
  // Set before the edit is focused or sent a key, since both ask whether it is multi-line.
  edit.multiLine = c.multiLine;
  char32_t seen = 0;
  edit.OnKeyPress = [&](TComponent&, char32_t& key) { seen = key; };
  edit.SetText("abc");
  edit.SetFocus();
  Press(c.key, kNoModifier, c.text);
  EXPECT_EQ(seen, c.keyPress);
  EXPECT_EQ(buttons->presses, c.buttonPresses);
  EXPECT_EQ(edit.Text(), "abc");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnterAndEscape,
    ::testing::Values(DialogKeyCase{"EnterSingleLine", false, Key::Enter, "\r", 0, 1},
                      DialogKeyCase{"EnterMultiLine", true, Key::Enter, "\r", kCharReturn, 0},
                      DialogKeyCase{"EscapeSingleLine", false, Key::Escape, "\x1b", 0, 1},
                      DialogKeyCase{"EscapeMultiLine", true, Key::Escape, "\x1b", kCharEscape, 0}),
    [](const auto& row) { return std::string(row.param.name); });

// A multi-line edit claims Enter and Escape but not Tab, so the focus moves on and no tab
// character is typed.
TEST_F(EditTest, TabStaysWithTheFormEvenInAMultiLineWindow) {
  edit.multiLine = true;
  int presses = 0;
  edit.OnKeyPress = [&](TComponent&, char32_t&) { ++presses; };
  edit.SetFocus();
  Press(Key::Tab, kNoModifier, "\t");
  EXPECT_EQ(presses, 0);
  EXPECT_EQ(form.FocusedControl(), &other);
}

TEST_F(EditTest, KeyPressCanSwallowOrReplaceACharacter) {
  // The key is passed by reference: 0 drops the character and another value takes its place. Of
  // "xaxb" both x are dropped, a turns into ä and b passes, which leaves "äb".
  edit.OnKeyPress = [](TComponent&, char32_t& key) {
    if (key == U'x') key = 0;
    if (key == U'a') key = U'\u00e4';
  };
  edit.SetFocus();
  Type("xaxb");
  EXPECT_EQ(edit.Text(), "\u00e4b");
}

TEST_F(EditTest, RefusedTypingBeeps) {
  edit.SetMaxLength(2);
  edit.SetFocus();
  Type("abc");
  EXPECT_EQ(edit.Text(), "ab");
  // One beep, for the "c" that goes beyond the limit of two characters.
  EXPECT_EQ(services.Beeps(), 1);
  edit.SetReadOnly(true);
  Press(Key::Backspace, kNoModifier, "\b");
  Type("d");
  EXPECT_EQ(edit.Text(), "ab");
  // Backspace and "d" are both refused in the read-only edit, yet together they add just one beep.
  EXPECT_EQ(services.Beeps(), 2);
}

// --- Focus entry and the mouse -----------------------------------------------------------

TEST_F(EditTest, KeyboardEntrySelectsAllButAClickPlacesTheCaret) {
  edit.SetText("abcdef");
  other.SetFocus();
  // Tab in the last tab stop wraps round to the edit.
  other.KeyDown(Key::Tab, kNoModifier, "\t");
  EXPECT_EQ(edit.SelText(), "abcdef");

  other.SetFocus();
  // Characters are 8 pixels wide from column 2: 13 is nearest to 1.
  edit.MouseDown(mbLeft, kNoModifier, 13, 5);
  edit.MouseUp(mbLeft, kNoModifier, 13, 5);
  EXPECT_TRUE(edit.Focused());
  EXPECT_EQ(edit.SelStart(), 1);
  EXPECT_EQ(edit.SelLength(), 0);
}

TEST_F(EditTest, MultiLineWindowSelectsNothingOnEntry) {
  edit.multiLine = true;
  edit.SetText("abcdef");
  edit.SetFocus();
  EXPECT_EQ(edit.SelLength(), 0);
}

TEST_F(EditTest, DragSelectsFromWhereThePressWas) {
  edit.SetText("abcdef");
  edit.MouseDown(mbLeft, kNoModifier, 13, 5);
  // The press fixed one end at position 1. 35 lies at (35 - 2) / 8 = 4.1, so the other end is 4
  // and "bcd" is selected.
  edit.MouseMove(kNoModifier, 35, 5);
  edit.MouseUp(mbLeft, kNoModifier, 35, 5);
  // The button is up by now. If the drag had not ended, 50 would stretch the selection to the end
  // of the text.
  edit.MouseMove(kNoModifier, 50, 5);
  EXPECT_EQ(edit.SelText(), "bcd");
  edit.DoubleClick(kNoModifier, 13, 5);
  EXPECT_EQ(edit.SelText(), "abcdef");
}

TEST_F(EditTest, CaretPlacementFollowsTheLeftEdgeOfTheText) {
  edit.SetText("abcdef");
  // Right-aligned in 121 pixels, the six 8-pixel characters start at 70.
  edit.alignment = taRightJustify;
  // 89 is (89 - 70) / 8 = 2.4 characters in, which rounds to 2. Measured from column 2 it would
  // fall past the end.
  edit.MouseDown(mbLeft, kNoModifier, 89, 5);
  EXPECT_EQ(edit.SelStart(), 2);
}

// --- Window and painting -------------------------------------------------------------------

struct StyleCase {
  const char* name;
  std::function<void(TCustomEdit&)> change;
  // Bits that must all be present; 0 asks for none.
  WindowStyle set;
  WindowStyle clear;
};

void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }

class WindowStyles : public EditTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(WindowStyles, FollowTheProperties) {
  // Applied before the window exists, so the style comes from the properties at the time of
  // creation.
  GetParam().change(edit);
  form.Show();
  const WindowParams& params = services.windows.params.at(&edit);
  EXPECT_EQ(params.className, "EDIT");
  EXPECT_EQ(params.style & GetParam().set, GetParam().set);
  EXPECT_EQ(params.style & GetParam().clear, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowStyles,
    ::testing::Values(
        StyleCase{"Defaults", [](TCustomEdit&) {},
                  WS_CHILD | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_AUTOVSCROLL,
                  ES_READONLY | ES_PASSWORD | ES_UPPERCASE | ES_LOWERCASE | WS_DISABLED},
        StyleCase{"ReadOnly", [](TCustomEdit& e) { e.SetReadOnly(true); }, ES_READONLY, 0},
        StyleCase{"Password", [](TCustomEdit& e) { e.SetPasswordChar(U'*'); }, ES_PASSWORD, 0},
        StyleCase{"UpperCase", [](TCustomEdit& e) { e.SetCharCase(ecUpperCase); }, ES_UPPERCASE,
                  ES_LOWERCASE},
        StyleCase{"LowerCase", [](TCustomEdit& e) { e.SetCharCase(ecLowerCase); }, ES_LOWERCASE,
                  ES_UPPERCASE},
        StyleCase{"NoBorder", [](TCustomEdit& e) { e.SetBorderStyle(bsNone); }, 0, WS_BORDER},
        StyleCase{"Disabled", [](TCustomEdit& e) { e.SetEnabled(false); }, WS_DISABLED, 0},
        StyleCase{"NoTabStop", [](TCustomEdit& e) { e.SetTabStop(false); }, 0, WS_TABSTOP}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(EditTest, CaptionOfTheWindowIsTheText) {
  // Written before there is a window, so the text has to travel in the creation parameters.
  edit.SetText("early");
  form.Show();
  EXPECT_EQ(services.windows.params.at(&edit).caption, "early");
}

TEST_F(EditTest, NewBorderMakesANewWindowThatKeepsTheFocus) {
  form.Show();
  edit.SetFocus();
  // Drops the calls of the first creation, so that only those caused by the new border are
  // searched.
  services.windows.events.clear();
  edit.SetBorderStyle(bsNone);
  EXPECT_EQ(services.windows.params.at(&edit).style & WS_BORDER, 0u);
  const std::vector<HostCall> calls = services.windows.CallsFor(edit);
  const std::vector<HostCall> expected{HostCall::kDestroy, HostCall::kCreate, HostCall::kStartTimer,
                                       HostCall::kTakeFocus};
  // Searches for the four calls as one unbroken run. The blink timer and the focus belong to the
  // old window and have to be set up again for the new one, after its creation.
  EXPECT_TRUE(std::search(calls.begin(), calls.end(), expected.begin(), expected.end()) !=
              calls.end());
}

TEST_F(EditTest, PaintsFrameTextSelectionAndCaret) {
  edit.SetBounds(0, 0, 100, 24);
  edit.SetText("abcdef");
  // Without the focus, neither selection nor caret is painted. The border takes one pixel off each
  // side, and the text starts one pixel further in, at 2,2.
  EXPECT_EQ(PaintCalls(edit), (std::vector<std::string>{
                                  "frame 0,0,100,24 -7",
                                  "text 1,1,99,23 @2,2 \"abcdef\" MS Sans Serif/-11 -9 on -6",
                              }));
  edit.SetFocus();
  edit.SetSelStart(1);
  edit.SetSelLength(2);
  // Position 1 is at 2 + 8 = 10 and position 3 at 2 + 24 = 26, which bound the selection. The
  // caret stands at its end and is 14 high, as the font of height -11 is.
  EXPECT_EQ(PaintCalls(edit), (std::vector<std::string>{
                                  "frame 0,0,100,24 -7",
                                  "text 1,1,99,23 @2,2 \"abcdef\" MS Sans Serif/-11 -9 on -6",
                                  "selection 10,1,26,23 @2,2 \"abcdef\"",
                                  "caret 26,2,14 -9",
                              }));
  // The caret blinks; a key shows it again at once.
  edit.TimerTick();
  // One call fewer than before: the tick has hidden the caret.
  EXPECT_EQ(PaintCalls(edit).size(), 3u);
  Press(Key::End);
  EXPECT_EQ(PaintCalls(edit).back(), "caret 50,2,14 -9");
}

// A text that reads right to left starts at the right: position 0 is its
// right end, a selection covers what its characters cover, the arrows move
// the way they point (Left goes on through the text) and a click lands on
// the boundary nearest to it. The test metrics lay every character of such
// a line from the right, 8 pixels each.
TEST_F(EditTest, RightToLeftTextStartsAtTheRight) {
  edit.SetBounds(0, 0, 100, 24);
  edit.SetText("אבגדהו");  // 48 pixels, right-aligned at 97 as its first letter reads
  edit.SetFocus();
  edit.SetSelStart(1);
  edit.SetSelLength(2);
  // Position p lies at 97 - 8p, so positions 1 and 3 are at 89 and 73. The selection still names
  // its left edge first, and the caret stands at 73, its end in the text.
  EXPECT_EQ(PaintCalls(edit), (std::vector<std::string>{
                                  "frame 0,0,100,24 -7",
                                  "text 1,1,99,23 @49,2 \"אבגדהו\" MS Sans Serif/-11 -9 on -6 rtl",
                                  "selection 73,1,89,23 @49,2 \"אבגדהו\" rtl",
                                  "caret 73,2,14 -9",
                              }));
  Press(Key::Home);
  EXPECT_EQ(PaintCalls(edit).back(), "caret 97,2,14 -9");
  Press(Key::Left);
  EXPECT_EQ(edit.SelStart(), 1);
  EXPECT_EQ(PaintCalls(edit).back(), "caret 89,2,14 -9");
  Press(Key::Left, kShift);
  EXPECT_EQ(edit.SelText(), "ב");
  // The selection runs from 1 to 2. The first Right leads back to 1 and the second to 0.
  Press(Key::Right);
  Press(Key::Right);
  EXPECT_EQ(edit.SelStart(), 0);
  edit.MouseDown(mbLeft, kNoModifier, 60, 10);
  edit.MouseUp(mbLeft, kNoModifier, 60, 10);
  // 60 is 3 pixels from position 5 at 57 but 5 pixels from position 4 at 65.
  EXPECT_EQ(edit.SelStart(), 5);  // the boundary at 57
}

// The caret, the selection, scrolling and clicks are placed by one
// measurement of the text as painted: a port lays out each new text once,
// not once more for every prefix it places something after.
TEST_F(EditTest, AChangeAndItsPaintMeasureTheTextOnce) {
  edit.SetBounds(0, 0, 60, 24);
  edit.SetText("a text too long for its field");
  edit.SetFocus();
  Press(Key::End);
  // Paints once before counting, so that the measurement of the starting text is not charged to
  // the first step.
  PaintCalls(edit);
  struct Step {
    const char* name;
    std::function<void()> act;
    int measured;
  };
  // The steps run in order and build on each other. The click and the drag count from column 2
  // only because Home has scrolled the text back to its start.
  const Step steps[] = {
      {"typing", [&] { Press(Key::None, kNoModifier, "x"); }, 1},
      {"selecting", [&] { Press(Key::Left, kShift); }, 0},
      {"scrolling to the start", [&] { Press(Key::Home); }, 0},
      {"a click", [&] { edit.MouseDown(mbLeft, kNoModifier, 21, 5); }, 0},
      {"a drag", [&] { edit.MouseMove(kNoModifier, 45, 5); }, 0},
      {"the caret blinking", [&] { edit.TimerTick(); }, 0},
  };
  for (const Step& step : steps) {
    services.metrics.measured = 0;
    step.act();
    PaintCalls(edit);
    EXPECT_EQ(services.metrics.measured, step.measured) << step.name;
  }
  // The click at 21 is nearest to position 2 and the drag to 45 nearest to position 5, which
  // selects three characters.
  EXPECT_EQ(edit.SelStart(), 2);
  EXPECT_EQ(edit.SelLength(), 3);
}

TEST_F(EditTest, CaretBlinksAtTheServicesRate) {
  services.Get().SetCaretBlinkMs(250);
  form.Show();
  edit.SetFocus();
  EXPECT_EQ(services.windows.timerMs.at(&edit), 250);
  // Typing starts the phase anew, at the same rate.
  services.windows.timerMs.clear();
  Type("a");
  EXPECT_EQ(services.windows.timerMs.at(&edit), 250);
}

TEST_F(EditTest, CaretWithoutBlinkTimeStaysOn) {
  services.Get().SetCaretBlinkMs(0);
  edit.SetBounds(0, 0, 100, 24);
  form.Show();
  edit.SetFocus();
  Type("a");
  // A blink time of 0 must start no timer at all, rather than one that fires without pause.
  EXPECT_EQ(services.windows.Count(HostCall::kStartTimer, &edit), 0);
  EXPECT_EQ(PaintCalls(edit).back(), "caret 10,2,14 -9");
}

TEST_F(EditTest, PasswordHidesTheTextWhenPainted) {
  edit.SetBorderStyle(bsNone);
  edit.SetBounds(0, 0, 100, 24);
  edit.SetPasswordChar(U'*');
  edit.SetText("secret");
  // One asterisk for each of the six characters. Without a border there is no frame call, and the
  // text box fills the bounds and starts at 0,0.
  EXPECT_EQ(PaintCalls(edit), (std::vector<std::string>{
                                  "text 0,0,100,24 @0,0 \"******\" MS Sans Serif/-11 -9 on -6",
                              }));
}

TEST_F(EditTest, TypingInvalidatesTheWindow) {
  form.Show();
  edit.SetFocus();
  // Showing and focusing may have invalidated the window already, so only an increase counts.
  const int before = services.windows.Count(HostCall::kInvalidate, &edit);
  Type("a");
  EXPECT_GT(services.windows.Count(HostCall::kInvalidate, &edit), before);
}

// --- The window's text, as the port reads it --------------------------------------------

TEST_F(EditTest, TheWindowTakesTextThatThePortReadsAndSelects) {
  edit.SetText("caf\u00e9 au lait");
  form.Show();
  EditableText* text = services.windows.params.at(&edit).text;
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->ShownText(), "caf\u00e9 au lait");
  // Positions count characters, not bytes.
  text->SelectRange(9, 3);
  EXPECT_EQ(edit.SelText(), "\u00e9 au l");
  EXPECT_EQ(text->SelectionStart(), 3u);
  EXPECT_EQ(text->SelectionLength(), 6u);
  text->SelectRange(99, 99);
  // Positions past the end are held to the length, which is 12 characters although the text takes
  // 13 bytes in UTF-8.
  EXPECT_EQ(text->CaretIndex(), 12u);
  EXPECT_FALSE(text->TextReadOnly());
  edit.SetReadOnly(true);
  EXPECT_TRUE(services.windows.params.at(&edit).text->TextReadOnly());
}

TEST_F(EditTest, TheUsersSelectionIsOfferedButAPasswordsNever) {
  form.Show();
  edit.SetFocus();
  Type("secret");
  Press(Key::Left, kShift);
  Press(Key::Left, kShift);
  // Each extension by the user offers the whole selection anew: first "t", then "et".
  EXPECT_EQ(services.windows.offered, (Log{"t", "et"}));
  // A program's selection is not the user's.
  edit.SelectAll();
  EXPECT_EQ(services.windows.offered.size(), 2u);
  edit.SetPasswordChar(U'*');
  // This selection is the user's own, so only the password character can hold it back.
  Press(Key::Home, kShift);
  EXPECT_EQ(services.windows.offered.size(), 2u);
}

TEST_F(EditTest, ALabelNamesTheEditBesideItElseAboveIt) {
  edit.SetBounds(100, 40, 80, 24);
  auto* far = new TLabel(&form);
  far->SetParent(&form);
  far->SetBounds(0, 44, 40, 13);
  far->SetCaption("Far");
  auto* above = new TLabel(&form);
  above->SetParent(&form);
  above->SetBounds(100, 20, 60, 13);
  above->SetCaption("Above");
  // Confirms that the label is found from the controls' bounds alone, before a window exists.
  EXPECT_EQ(services.windows.params.count(&edit), 0u);
  auto* beside = new TLabel(&form);
  beside->SetParent(&form);
  beside->SetBounds(50, 46, 45, 13);
  beside->SetCaption("&Name");
  // Name ends at 95, five pixels left of the edit, and wins over Far, which ends at 40, and over
  // Above. The ampersand that marks the access key is left out.
  EXPECT_EQ(LabelCaptionFor(edit), "Name");
  beside->SetVisible(false);
  far->SetVisible(false);
  EXPECT_EQ(LabelCaptionFor(edit), "Above");
  // The label now ends at 13, 27 pixels above the edit instead of 7, which is too far for it to
  // count.
  above->SetTop(0);
  EXPECT_EQ(LabelCaptionFor(edit), "");
}

}  // namespace
}  // namespace pellix
