// The label, bevel and bitmap button, and closing a form.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/Bevel.h"
#include "platform/controls/BitBtn.h"
#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "tests/support/TestServices.h"

namespace pellix {
namespace {

using ::testing::ElementsAre;

// Drives each control through its own methods and reads the outcome back from its getters or from
// a RecordingCanvas, whose painted calls are compared as text with exact coordinates and colour
// numbers. Controls come from Make, which puts them on the fixture's single form, so tests can
// change the form and watch a control follow. A control counts as loading only between
// BeginLoading and Loaded. Outside that span a caption or kind takes effect at once, and several
// tests rest on this difference.
class Controls : public ::testing::Test {
 protected:
  Controls() : root(services.Get()), form(new TForm(&root)) {}

  // Construction and parenting are separate steps: the form goes to the constructor and then again
  // to SetParent, so a test gets a control already placed on the form.
  template <typename C>
  C* Make() {
    auto* control = new C(form);
    control->SetParent(form);
    return control;
  }

  // The order of these members matters: they are initialised from top to bottom, so services
  // exists before root takes it and root before the form is built on it.
  TestServices services{false};
  TComponent root;
  TForm* form;
};

// The accelerator is the marked character itself, or an empty string when the caption marks none.
struct AccelCase {
  const char* caption;
  const char* shown;
  const char* accelerator;
};

class Accelerators : public ::testing::TestWithParam<AccelCase> {};

TEST_P(Accelerators, DropTheMarkAndKeepTheMarkedCharacter) {
  const AcceleratedText text = ParseAccelerator(GetParam().caption);
  EXPECT_EQ(text.shown, GetParam().shown);
  // Offset and length index the shown text, not the caption: "Save &as" gives offset 5 in "Save
  // as". Without an accelerator the length must be 0 and the offset still within the text, as
  // substr throws beyond its end.
  EXPECT_EQ(text.shown.substr(text.accelOffset, text.accelLength), GetParam().accelerator);
}

// A doubled mark shows one ampersand and marks nothing, and a mark at the very end stays as text.
// Of several marks the first names the accelerator, though the later ones are dropped too. The
// umlaut row needs a length that covers the whole character, not one byte. Test names come from
// the captions, so each must yield a different name.
INSTANTIATE_TEST_SUITE_P(, Accelerators,
                         ::testing::Values(AccelCase{"Standard Text", "Standard Text", ""},
                                           AccelCase{"&Help", "Help", "H"},
                                           AccelCase{"Save &as", "Save as", "a"},
                                           AccelCase{"Fish && Chips", "Fish & Chips", ""},
                                           AccelCase{"&&a &b &c", "&a b c", "b"},
                                           AccelCase{"Gr&öße", "Größe", "ö"},
                                           AccelCase{"50&", "50&", ""}),
                         [](const auto& row) { return RowNameOf(row.param.caption); });

TEST_F(Controls, LabelSizesItselfToItsCaptionOnceLoaded) {
  auto* label = Make<TLabel>();
  label->BeginLoading();
  label->SetBounds(48, 102, 67, 13);
  label->SetCaption("Standard Text");
  EXPECT_EQ(label->Width(), 67);  // the stored size stands while loading
  label->Loaded();
  // 13 characters of 8 pixels; the form's -11 font is 14 high.
  EXPECT_EQ(label->BoundsRect(), (Rect{48, 102, 152, 116}));
  // The mark is not measured: two shown characters of 8 pixels make 16.
  label->SetCaption("&Go");
  EXPECT_EQ(label->Width(), 16);
  // With auto size off, 11 characters that would need 88 pixels leave the width alone.
  label->SetAutoSize(false);
  label->SetCaption("Much longer");
  EXPECT_EQ(label->Width(), 16);
}

TEST_F(Controls, RightAlignedLabelKeepsItsRightEdge) {
  auto* label = Make<TLabel>();
  label->SetAlignment(taRightJustify);
  label->SetBounds(100, 0, 40, 14);
  // Seven characters need 56 pixels, so the left edge moves from 100 to 140 - 56 = 84.
  label->SetCaption("Integer");
  EXPECT_EQ(label->BoundsRect(), (Rect{84, 0, 140, 14}));
}

TEST_F(Controls, LabelPaintsOpaqueInTheFormsColourAndUnderlinesItsAccelerator) {
  form->SetColor(clWindow);
  auto* label = Make<TLabel>();
  label->SetBounds(8, 4, 0, 0);
  label->SetCaption("Sa&ve");
  label->Font().SetColor(clMaroon);
  RecordingCanvas canvas;
  // The text rectangle is 4 characters by 8 pixels wide and 14 high, from 8,4 to 40,18. The
  // background is the form's colour, as the label sets none. The underline has to come after the
  // text, whose opaque background would otherwise cover it.
  label->Paint(canvas);
  EXPECT_EQ(label->Accelerator(), "v");
  // The underline lies under the third character, one pixel below the
  // baseline (ascent 14 * 3 / 4 = 10).
  EXPECT_THAT(canvas.calls, ElementsAre("text 8,4,40,18 @8,4 \"Save\" MS Sans Serif/-11 128 on -6",
                                        "fill 24,15,32,16 128"));
}

TEST_F(Controls, LabelFollowsTheFormsFontUntilItHasItsOwn) {
  auto* label = Make<TLabel>();
  label->SetCaption("x");
  form->Font().SetHeight(-13);
  EXPECT_EQ(label->Font().Height(), -13);
  EXPECT_EQ(label->Height(), 16);
  // From here the form's font no longer reaches the label, so going back to -11 must not bring the
  // height down to 14.
  label->SetParentFont(false);
  label->Font().SetHeight(-20);
  form->Font().SetHeight(-11);
  EXPECT_EQ(label->Height(), 23);
}

// The right and bottom bounds are exclusive: 8 + 593 = 601 and 88 + 201 = 289. The top and left
// strips stop one pixel short, leaving the top right and bottom left corners to the other two
// strips. Raising the bevel swaps the colours and keeps the rectangles.
TEST_F(Controls, BevelDrawsItsEdgesInShadowAndHighlight) {
  auto* bevel = Make<TBevel>();
  bevel->SetBounds(8, 88, 593, 201);
  RecordingCanvas lowered;
  bevel->Paint(lowered);
  EXPECT_THAT(lowered.calls, ElementsAre("fill 8,88,600,89 -17", "fill 8,88,9,288 -17",
                                         "fill 8,288,601,289 -21", "fill 600,88,601,289 -21"));
  bevel->SetStyle(bsRaised);
  RecordingCanvas raised;
  bevel->Paint(raised);
  EXPECT_THAT(raised.calls, ElementsAre("fill 8,88,600,89 -21", "fill 8,88,9,288 -21",
                                        "fill 8,288,601,289 -17", "fill 600,88,601,289 -17"));
}

// Null and empty stored captions differ: null lets the kind supply its caption, while an empty one
// counts as stored and stays empty.
struct KindCase {
  TBitBtnKind kind;
  const char* storedCaption;  // null: none stored
  const char* caption;
  bool isDefault;
  TModalResult modalResult;
};

// Controls already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would add a second Test base.
class BitBtnKinds : public Controls, public ::testing::WithParamInterface<KindCase> {};

TEST_P(BitBtnKinds, SetCaptionDefaultAndModalResultWhileLoading) {
  const KindCase& c = GetParam();
  // Properties may be read in either order, and a stored caption must win over the kind's own both
  // times.
  for (bool captionFirst : {true, false}) {
    auto* button = Make<TBitBtn>();
    button->BeginLoading();
    if (captionFirst && c.storedCaption) button->SetCaption(c.storedCaption);
    button->SetKind(c.kind);
    if (!captionFirst && c.storedCaption) button->SetCaption(c.storedCaption);
    button->Loaded();
    EXPECT_EQ(button->Caption(), c.caption);
    EXPECT_EQ(button->Default(), c.isDefault);
    EXPECT_EQ(button->ModalResult(), c.modalResult);
  }
}

INSTANTIATE_TEST_SUITE_P(, BitBtnKinds,
                         ::testing::Values(KindCase{bkOK, nullptr, "OK", true, mrOk},
                                           KindCase{bkHelp, "Help", "Help", false, mrNone},
                                           KindCase{bkHelp, nullptr, "Help", false, mrNone},
                                           KindCase{bkOK, "Go", "Go", true, mrOk},
                                           KindCase{bkOK, "", "", true, mrOk},
                                           KindCase{bkCustom, nullptr, "", false, mrNone}),
                         [](const auto& row) {
                           const KindCase& c = row.param;
                           const std::string kind = c.kind == bkOK     ? "OK"
                                                    : c.kind == bkHelp ? "Help"
                                                                       : "Custom";
                           // Null must be handled before RowNameOf, and the separate name keeps
                           // the two bkHelp rows apart.
                           if (c.storedCaption == nullptr) return kind + "_NoCaption";
                           return kind + "_Caption_" + RowNameOf(c.storedCaption);
                         });

// Unlike during loading, a caption set earlier gives way to the kind's.
TEST_F(Controls, KindAtRunTimeSetsTheCaptionAtOnce) {
  auto* button = Make<TBitBtn>();
  button->SetCaption("Go");
  button->SetKind(bkHelp);
  EXPECT_EQ(button->Caption(), "Help");
  EXPECT_EQ(button->Glyph(), &QuestionMarkGlyph());
  button->SetKind(bkOK);
  EXPECT_EQ(button->Glyph(), &CheckMarkGlyph());
}

TEST_F(Controls, ButtonClicksCopyTheModalResultAndFireOnClick) {
  form->Show();
  auto* button = Make<TBitBtn>();
  button->SetBounds(10, 10, 80, 30);
  button->SetKind(bkOK);
  button->SetTabStop(false);
  std::vector<std::string> clicks;
  // Recording the form's result inside the handler proves the order: it already reads 1 when
  // OnClick runs.
  button->OnClick = [&](TComponent& sender) {
    clicks.push_back(sender.Name() + " " + std::to_string(form->ModalResult()));
  };
  button->SetName("bOk");

  button->MouseDown(mbLeft, 0, 5, 5);
  EXPECT_TRUE(button->Focused());      // a press takes the focus, tab stop or not
  button->MouseUp(mbLeft, 0, 100, 5);  // released outside: no click
  EXPECT_TRUE(clicks.empty());
  button->MouseDown(mbLeft, 0, 5, 5);
  // Positions are relative to the button, so 79,29 is the last pixel inside its 80 by 30.
  button->MouseUp(mbLeft, 0, 79, 29);
  button->KeyDown(Key::Space, 0, " ");
  button->KeyDown(Key::Enter, 0, "\r");
  button->KeyDown(Key::A, 0, "a");
  EXPECT_THAT(clicks, ElementsAre("bOk 1", "bOk 1", "bOk 1"));

  // Clears the result left by the earlier clicks, so that a button without one can be seen to
  // leave the form's alone.
  form->SetModalResult(mrNone);
  button->SetModalResult(mrNone);
  button->Click();
  EXPECT_EQ(form->ModalResult(), mrNone);
}

TEST_F(Controls, DefaultButtonTakesTheEnterTheFocusedControlLeavesToTheForm) {
  form->Show();
  auto* other = Make<TWinControl>();
  other->SetTabStop(true);
  auto* ok = Make<TBitBtn>();
  ok->SetKind(bkOK);
  auto* help = Make<TBitBtn>();
  help->SetKind(bkHelp);
  int okClicks = 0;
  int helpClicks = 0;
  ok->OnClick = [&](TComponent&) { ++okClicks; };
  help->OnClick = [&](TComponent&) { ++helpClicks; };
  other->SetFocus();
  other->KeyDown(Key::Enter, 0, "\r");
  EXPECT_EQ(okClicks, 1);
  // A focused button keeps Enter for itself, so the default button's count stands still.
  help->SetFocus();
  help->KeyDown(Key::Enter, 0, "\r");
  EXPECT_EQ(okClicks, 1);
  EXPECT_EQ(helpClicks, 1);
  ok->SetEnabled(false);
  other->SetFocus();
  other->KeyDown(Key::Enter, 0, "\r");
  EXPECT_EQ(okClicks, 1);
}

TEST_F(Controls, DisabledButtonDrawsItsGlyphEngraved) {
  auto* button = Make<TBitBtn>();
  button->SetBounds(0, 0, 80, 30);
  button->SetKind(bkHelp);
  auto fills = [&](TColor color) {
    RecordingCanvas canvas;
    button->Paint(canvas);
    int n = 0;
    for (const std::string& call : canvas.calls) {
      // The space before the number makes the whole colour match, so 128 is not found in 1128.
      if (call.starts_with("fill") && call.ends_with(" " + std::to_string(color))) ++n;
    }
    return n;
  };
  const int inked = fills(clNavy);
  EXPECT_GT(inked, 0);
  button->SetEnabled(false);
  EXPECT_EQ(fills(clNavy), 0);
  // The engraving draws the glyph's runs once in highlight, once in shadow,
  // beside the button's own edges in those colours.
  const int highlightEdges = 2;
  const int shadowEdges = 2;
  EXPECT_EQ(fills(clBtnHighlight), inked + highlightEdges);
  EXPECT_EQ(fills(clBtnShadow), inked + shadowEdges);
}

TEST_F(Controls, CloseHidesOrEndsTheProgramAsAsked) {
  form->Show();
  form->Close();
  EXPECT_FALSE(form->Visible());

  form->Show();
  int terminations = 0;
  form->OnCloseMainForm = [&] { ++terminations; };
  bool allow = false;
  // The handler reads allow by reference, so changing the variable later changes the answer.
  form->OnCloseQuery = [&](TComponent&, bool& canClose) { canClose = allow; };
  form->Close();
  EXPECT_EQ(terminations, 0);
  allow = true;
  form->OnClose = [](TComponent&, TCloseAction& action) { action = caNone; };
  form->Close();
  EXPECT_EQ(terminations, 0);
  form->OnClose = nullptr;
  // Only a close that neither handler stops reaches OnCloseMainForm, which then runs in place of
  // hiding the form.
  form->Close();
  EXPECT_EQ(terminations, 1);
  EXPECT_TRUE(form->Visible());
}

}  // namespace
}  // namespace pellix
