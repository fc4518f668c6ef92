// The field's window: the parameters it is made with, and the text block that lives as long as it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "field/Pellix.h"
#include "platform/controls/Form.h"
#include "tests/support/TestServices.h"
#include <pellix/LocaleSettings.h>

namespace pellix {
namespace {

// Counts what it hands out and takes back; refuses on request.
class CountingAllocator final : public TextStorageAllocator {
 public:
  // A refused request returns before anything is counted or entered, so allocations leaves
  // refusals out.
  void* Allocate(std::size_t bytes) override {
    if (refuse) return nullptr;
    ++allocations;
    void* block = HeapTextStorage().Allocate(bytes);
    live[block] = bytes;
    return block;
  }
  // live.at throws for a block that is not out, so a block given back twice, or one never handed
  // out, fails the test. The size given back must be the size asked for.
  void Free(void* block, std::size_t bytes) override {
    ++frees;
    EXPECT_EQ(live.at(block), bytes);
    live.erase(block);
    HeapTextStorage().Free(block, bytes);
  }

  bool refuse = false;
  int allocations = 0;
  int frees = 0;
  std::map<void*, std::size_t> live;
};

class PellixWindow : public ::testing::Test {
 protected:
  // The allocator goes in before a window exists, so the first block is already counted; windows,
  // and with them the blocks, come with form.Show() in the tests.
  PellixWindow() {
    services.Get().SetStorageAllocator(allocator);
    field.SetParent(&form);
    other.SetParent(&form);
  }

  // The style of the field's latest window.
  WindowStyle Style() const { return services.windows.params.at(&field).style; }

  ScopedLocale us{UsLocale()};
  // Declared ahead of services and root so that it is destroyed after them: fields still alive
  // then give their blocks back while root is being destroyed.
  CountingAllocator allocator;
  TestServices services;
  TComponent root{services.Get()};
  TForm& form = *new TForm(&root);
  TPellix& field = *new TPellix(&form);
  TPellix& other = *new TPellix(&form);
};

// --- Creation parameters -------------------------------------------------------------

constexpr WindowStyle kAlways =
    WS_CHILD | WS_CLIPSIBLINGS | ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_MULTILINE;

struct StyleRow {
  const char* name;
  // Runs before the form is shown, since the style is fixed when the window is made.
  std::function<void(TPellix&)> setUp;
  // The complete style, so a bit too many fails as well. ES_LEFT is 0: in the first row it stands
  // for the absence of ES_RIGHT and ES_CENTER.
  WindowStyle style;
};

class PellixWindowStyle : public PellixWindow, public ::testing::WithParamInterface<StyleRow> {};

TEST_P(PellixWindowStyle, AddsMultiLineAndTheAlignmentToTheEditStyles) {
  GetParam().setUp(field);
  form.Show();
  EXPECT_EQ(services.windows.params.at(&field).className, "EDIT");
  EXPECT_EQ(Style(), GetParam().style);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PellixWindowStyle,
    ::testing::Values(
        StyleRow{"Default", [](TPellix&) {}, kAlways | WS_TABSTOP | WS_BORDER | ES_LEFT},
        StyleRow{"NoTabStopNoBorder",
                 [](TPellix& f) {
                   f.SetTabStop(false);
                   f.SetBorderStyle(bsNone);
                 },
                 kAlways},
        StyleRow{"DisabledReadOnly",
                 [](TPellix& f) {
                   f.SetEnabled(false);
                   f.SetReadOnly(true);
                 },
                 kAlways | WS_TABSTOP | WS_BORDER | WS_DISABLED | ES_READONLY},
        StyleRow{"PasswordUpperCase",
                 [](TPellix& f) {
                   f.SetPasswordChar(U'*');
                   f.SetCharCase(ecUpperCase);
                 },
                 kAlways | WS_TABSTOP | WS_BORDER | ES_PASSWORD | ES_UPPERCASE},
        StyleRow{"LowerCase", [](TPellix& f) { f.SetCharCase(ecLowerCase); },
                 kAlways | WS_TABSTOP | WS_BORDER | ES_LOWERCASE},
        StyleRow{"NumericFormatIsRightAligned", [](TPellix& f) { f.SetFormat(foDollar); },
                 kAlways | WS_TABSTOP | WS_BORDER | ES_RIGHT},
        StyleRow{"Centred", [](TPellix& f) { f.SetAlignment(taCenter); },
                 kAlways | WS_TABSTOP | WS_BORDER | ES_CENTER}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PellixWindow, MadeAtTheFieldsPlaceInItsParentWithItsTextAsCaption) {
  field.SetBounds(12, 34, 150, 24);
  field.SetText("early");
  form.Show();
  const WindowParams& params = services.windows.params.at(&field);
  EXPECT_EQ(params.parent, &form);
  // Right is 12 + 150 = 162 and bottom 34 + 24 = 58. The parentheses round each Rect keep the
  // commas in its braces from splitting the macro's arguments.
  EXPECT_EQ((Rect{params.x, params.y, params.x + params.width, params.y + params.height}),
            (Rect{12, 34, 162, 58}));
  EXPECT_EQ(params.caption, "early");
}

TEST_F(PellixWindow, AlignmentWrittenLaterWaitsForTheNextWindow) {
  form.Show();
  field.SetAlignment(taRightJustify);
  EXPECT_EQ(Style() & (ES_RIGHT | ES_CENTER), ES_LEFT);
  // Still one window: unlike a new border style, a new alignment does not make the window again by
  // itself.
  EXPECT_EQ(services.windows.Count(HostCall::kCreate, &field), 1);
  field.RecreateWnd();
  EXPECT_EQ(Style() & (ES_RIGHT | ES_CENTER), ES_RIGHT);
}

// --- The text block --------------------------------------------------------------------

std::string Euros(int count) {
  // The euro sign takes three bytes in UTF-8, so the tests outgrow the block, which counts bytes,
  // with a third of the characters.
  std::string text;
  for (int i = 0; i < count; ++i) text += "€";
  return text;
}

TEST_F(PellixWindow, EachWindowTakesItsOwnBlockHoldingItsText) {
  field.SetText("first");
  other.SetText("second");
  EXPECT_EQ(field.TextSegment(), nullptr);
  form.Show();
  ASSERT_NE(field.TextSegment(), nullptr);
  ASSERT_NE(other.TextSegment(), nullptr);
  EXPECT_EQ(allocator.allocations, 2);
  EXPECT_EQ(field.TextSegment()->Capacity(), TextStorage::kInitialBytes);
  EXPECT_EQ(field.TextSegment()->Text(), "first");
  EXPECT_EQ(other.TextSegment()->Text(), "second");
}

TEST_F(PellixWindow, TheBlockFollowsWrittenAndTypedText) {
  form.Show();
  field.SetFormat(foDollar);
  field.SetValue(-5);
  EXPECT_EQ(field.TextSegment()->Text(), "($5.00)");
  field.SetFocus();
  // The first key typed after the focus arrives replaces the whole of "($5.00)". The 7 is
  // formatted as $7.00 once the focus moves on, and the block follows at both steps.
  field.KeyDown(Key::None, kNoModifier, "7");
  EXPECT_EQ(field.Text(), "7");
  EXPECT_EQ(field.TextSegment()->Text(), "7");
  other.SetFocus();
  EXPECT_EQ(field.TextSegment()->Text(), "$7.00");
}

TEST_F(PellixWindow, DestroyGivesTheBlockBackAndANewWindowTakesAFreshOne) {
  form.Show();
  field.SetText("kept");
  field.SetBorderStyle(bsNone);  // makes the window again
  // Two blocks at Show, one for each field, and a third for the remade window; the one free is the
  // block of the window it replaced.
  EXPECT_EQ(allocator.allocations, 3);
  EXPECT_EQ(allocator.frees, 1);
  EXPECT_EQ(field.TextSegment()->Text(), "kept");
  field.DestroyHandle();
  EXPECT_EQ(field.TextSegment(), nullptr);
  EXPECT_EQ(allocator.frees, 2);
  delete &other;
  EXPECT_EQ(allocator.frees, 3);
  EXPECT_TRUE(allocator.live.empty());
}

TEST_F(PellixWindow, WithoutABlockTheWindowKeepsTheTextAndFreesNothing) {
  allocator.refuse = true;
  field.SetText("shared");
  form.Show();
  EXPECT_TRUE(field.HandleAllocated());
  EXPECT_EQ(field.TextSegment(), nullptr);
  EXPECT_EQ(field.Text(), "shared");
  field.DestroyHandle();
  EXPECT_EQ(allocator.frees, 0);
  // A later window tries again.
  allocator.refuse = false;
  field.HandleNeeded();
  ASSERT_NE(field.TextSegment(), nullptr);
  EXPECT_EQ(field.TextSegment()->Text(), "shared");
}

TEST_F(PellixWindow, BlockGrowsForALongText) {
  form.Show();
  const std::string euros = Euros(100);  // 300 bytes
  field.SetText(euros);
  // 300 bytes outgrow the first block and fit in one of twice the size.
  EXPECT_EQ(field.TextSegment()->Capacity(), 2 * TextStorage::kInitialBytes);
  EXPECT_EQ(field.TextSegment()->Text(), euros);
  EXPECT_EQ(allocator.live.size(), 2u);  // the other field's block and the grown one
  field.SetText("short");
  EXPECT_EQ(field.TextSegment()->Text(), "short");
  // Read as a C string up to its zero byte: without a new one after the shorter text, the rest of
  // the euro signs would follow.
  EXPECT_EQ(std::string(field.TextSegment()->Text().data()), "short");
}

TEST_F(PellixWindow, TextThatCannotGrowGoesBackToTheProgramsStorage) {
  form.Show();
  allocator.refuse = true;
  field.SetText(Euros(86));  // 258 bytes
  EXPECT_EQ(field.TextSegment(), nullptr);
  // The block too small for 258 bytes is given back at once, and the field keeps its text without
  // one. DestroyHandle must then not free it a second time.
  EXPECT_EQ(allocator.frees, 1);
  EXPECT_EQ(field.Text(), Euros(86));
  field.DestroyHandle();
  EXPECT_EQ(allocator.frees, 1);
}

}  // namespace
}  // namespace pellix
