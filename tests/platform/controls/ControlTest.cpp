// Fonts, what a control takes from its parent, and clicks.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/controls/Control.h"
#include "platform/controls/Form.h"
#include "tests/support/TestServices.h"
#include <pellix/Errors.h>

namespace pellix {
namespace {

// Checks that a font turns points into pixels and back and reports real changes, that children
// take font, colour and flags from their parent while they follow it, and that clicks and parents
// keep their rules. The control tests share a form owned by a root component. The owner given to
// the constructor decides who destroys a control; SetParent separately decides whom it follows, so
// a test of inheritance needs both.
struct SizeCase {
  int pixelsPerInch;
  int points;
  int height;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
  *os << c.points << "pt at " << c.pixelsPerInch << " ppi";
}

class FontSizes : public ::testing::TestWithParam<SizeCase> {};

// Heights are negative pixels, at 72 points to the inch, rounded to the nearest: 10 points at 96
// is 13.33, so -13, and back 13 * 72 / 96 = 9.75, so 10. Cutting the fraction off would give 9.
TEST_P(FontSizes, PointsAndPixelsConvertBothWays) {
  const SizeCase c = GetParam();
  TFont font(c.pixelsPerInch);
  font.SetSize(c.points);
  EXPECT_EQ(font.Height(), c.height);
  font.SetHeight(c.height);
  EXPECT_EQ(font.Size(), c.points);
}

INSTANTIATE_TEST_SUITE_P(Screens, FontSizes,
                         ::testing::Values(SizeCase{96, 10, -13}, SizeCase{96, 8, -11},
                                           SizeCase{96, 12, -16}, SizeCase{120, 10, -17},
                                           SizeCase{120, 8, -13}),
                         [](const auto& row) {
                           // GoogleTest accepts letters, digits and underscores in these names, so
                           // PrintTo's wording with its spaces will not do here.
                           return std::to_string(row.param.points) + "ptAt" +
                                  std::to_string(row.param.pixelsPerInch) + "ppi";
                         });

TEST(Font, ChangeFiresOncePerRealChange) {
  TFont font;
  int changes = 0;
  font.OnChange = [&] { ++changes; };
  font.SetName("Courier New");
  font.SetName("Courier New");
  font.SetName("");
  font.SetSize(10);
  font.SetHeight(-13);
  EXPECT_EQ(changes, 2);

  TFont other;
  other.SetName("Arial");
  other.SetStyle(fsBold | fsItalic);
  other.SetColor(clMaroon);
  font.Assign(other);
  // Several properties differ, yet Assign reports them as a single change.
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(font, other);
}

class ControlTest : public ::testing::Test {
 protected:
  TestServices services{false};
  TComponent root{services.Get()};
  TForm& form = *new TForm(&root);
};

TEST_F(ControlTest, ChildFollowsParentFontUntilItsOwnIsWritten) {
  auto* child = new TWinControl(&form);
  auto* grandchild = new TControl(&form);
  child->SetParent(&form);
  grandchild->SetParent(child);

  form.Font().SetName("Arial");
  EXPECT_EQ(child->Font().Name(), "Arial");
  EXPECT_EQ(grandchild->Font().Name(), "Arial");
  EXPECT_TRUE(child->ParentFont());

  // Writing to the child's own font is enough to end the following: its name stays Arial below,
  // while the grandchild goes on following the child.
  child->Font().SetHeight(-20);
  EXPECT_FALSE(child->ParentFont());
  form.Font().SetName("Courier New");
  EXPECT_EQ(child->Font().Name(), "Arial");
  EXPECT_EQ(grandchild->Font().Height(), -20);

  // Takes the parent's whole font at once, so the height of -20 goes as well, and the grandchild
  // gets the new font through the child.
  child->SetParentFont(true);
  EXPECT_EQ(child->Font().Name(), "Courier New");
  EXPECT_EQ(child->Font().Height(), form.Font().Height());
  EXPECT_EQ(grandchild->Font().Name(), "Courier New");
}

// Each inherited property as a number, with its Parent* flag.
struct InheritedCase {
  const char* name;
  std::function<int(const TControl&)> get;
  std::function<void(TControl&, int)> set;
  std::function<bool(const TControl&)> follows;
  std::function<void(TControl&, bool)> setFollows;
  // first and second must differ, or a child that still follows could not be told from one that
  // does not.
  int first;
  int second;
};

void PrintTo(const InheritedCase& c, std::ostream* os) { *os << c.name; }

class InheritedProperties : public ControlTest,
                            public ::testing::WithParamInterface<InheritedCase> {};

TEST_P(InheritedProperties, FollowParentWhileFlagged) {
  const InheritedCase& c = GetParam();
  auto* child = new TControl(&form);
  c.setFollows(*child, true);
  child->SetParent(&form);

  c.set(form, c.first);
  EXPECT_EQ(c.get(*child), c.first);
  EXPECT_TRUE(c.follows(*child));

  c.set(*child, c.second);
  EXPECT_FALSE(c.follows(*child));
  // The form holds first already, so writing that alone might change nothing. The detour by second
  // makes real changes, which must not reach a child that no longer follows.
  c.set(form, c.second);
  c.set(form, c.first);
  EXPECT_EQ(c.get(*child), c.second);

  c.setFollows(*child, true);
  EXPECT_EQ(c.get(*child), c.first);
}

INSTANTIATE_TEST_SUITE_P(
    Properties, InheritedProperties,
    ::testing::Values(InheritedCase{"Color", [](const TControl& c) { return c.Color(); },
                                    [](TControl& c, int v) { c.SetColor(v); },
                                    [](const TControl& c) { return c.ParentColor(); },
                                    [](TControl& c, bool v) { c.SetParentColor(v); }, clTeal,
                                    clNavy},
                      InheritedCase{"Ctl3D", [](const TControl& c) { return int{c.Ctl3D()}; },
                                    [](TControl& c, int v) { c.SetCtl3D(v != 0); },
                                    [](const TControl& c) { return c.ParentCtl3D(); },
                                    [](TControl& c, bool v) { c.SetParentCtl3D(v); }, 0, 1},
                      InheritedCase{"ShowHint", [](const TControl& c) { return int{c.ShowHint()}; },
                                    [](TControl& c, int v) { c.SetShowHint(v != 0); },
                                    [](const TControl& c) { return c.ParentShowHint(); },
                                    [](TControl& c, bool v) { c.SetParentShowHint(v); }, 1, 0}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ControlTest, ClickNeedsPressAndReleaseInside) {
  auto* control = new TControl(&form);
  control->SetBounds(0, 0, 50, 20);
  int clicks = 0;
  control->OnClick = [&](TComponent& sender) {
    EXPECT_EQ(&sender, control);
    ++clicks;
  };
  control->MouseDown(mbLeft, kNoModifier, 5, 5);
  control->MouseUp(mbLeft, kNoModifier, 10, 10);
  control->MouseDown(mbLeft, kNoModifier, 5, 5);
  control->MouseUp(mbLeft, kNoModifier, 60, 10);
  // The release outside must have ended the press, or this one would count as a second click. The
  // right button below adds none either.
  control->MouseUp(mbLeft, kNoModifier, 10, 10);
  control->MouseDown(mbRight, kNoModifier, 5, 5);
  control->MouseUp(mbRight, kNoModifier, 5, 5);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlTest, ControlCannotLieInsideItself) {
  auto* outer = new TWinControl(&form);
  auto* inner = new TWinControl(&form);
  outer->SetParent(&form);
  inner->SetParent(outer);
  // The two would contain each other, and the chain of parents would have no top.
  EXPECT_THROW(outer->SetParent(inner), EInvalidOperation);
  EXPECT_THROW(outer->SetParent(outer), EInvalidOperation);
  EXPECT_EQ(outer->Parent(), &form);
}

TEST_F(ControlTest, ParentGoingFirstLeavesChildrenWithoutParent) {
  auto* panel = new TWinControl(&root);
  auto* child = new TWinControl(&root);
  child->SetParent(panel);
  // Both are owned by root, so the panel's end does not take the child with it; the child must
  // forget the panel or it would point at a destroyed one.
  delete panel;
  EXPECT_EQ(child->Parent(), nullptr);
}

}  // namespace
}  // namespace pellix
