// Tab order, focus movement among a form's controls, and the life of their windows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls/Form.h"
#include "tests/support/TestServices.h"
#include <pellix/Errors.h>

namespace pellix {
namespace {

using Log = std::vector<std::string>;

// A tab stop that logs its focus changes and the end of its window.
class Probe : public TWinControl {
 public:
  // Both handlers are plain properties, so a test can replace them; a replacement has to do its
  // own logging. The name is read when the event fires.
  Probe(TComponent* owner, const std::string& name, Log& log) : TWinControl(owner), log_(log) {
    SetName(name);
    SetTabStop(true);
    OnEnter = [this](TComponent&) { log_.push_back("enter " + Name()); };
    OnExit = [this](TComponent&) { log_.push_back("exit " + Name()); };
  }

 protected:
  // Runs when the control's window goes, which can happen more than once in a control's life, as
  // after RecreateWnd.
  void FinalDestroy() override { log_.push_back("window gone " + Name()); }

 private:
  Log& log_;
};

// Takes Enter as a default button would.
class DefaultButton : public TWinControl {
 public:
  using TWinControl::TWinControl;
  int presses = 0;
  // The count rises only for Enter, as && stops at the first false operand. The raised count is
  // never 0, so the result is then true.
  bool DialogKey(Key key, Modifiers) override { return key == Key::Enter && ++presses; }
};

class FormTest : public ::testing::Test {
 public:
  Probe& Add(const std::string& name, TWinControl* parent = nullptr) {
    // The form owns every probe, even one placed inside another parent, so Named finds them all by
    // name.
    auto* probe = new Probe(&form, name, log);
    probe->SetParent(parent ? parent : &form);
    return *probe;
  }
  // The cast is unchecked, so the name must belong to a Probe that the form owns, not to some
  // other control.
  Probe& Named(const std::string& name) { return *static_cast<Probe*>(form.FindComponent(name)); }
  std::vector<std::string> Names(const std::vector<TWinControl*>& controls) {
    std::vector<std::string> names;
    for (TWinControl* c : controls) names.push_back(c->Name());
    return names;
  }
  void Tab(bool forward = true) {
    TWinControl* from = form.FocusedControl();
    // A fatal assertion may stand only in a function returning void, which is why Tab returns
    // nothing and callers read the focus from the form.
    ASSERT_NE(from, nullptr);
    from->KeyDown(Key::Tab, forward ? kNoModifier : kShift, "\t");
  }

  // The log outlives the controls, which write to it as they go.
  TestServices services;
  Log log;
  TComponent root{services.Get()};
  TForm& form = *new TForm(&root);
};

// --- Tab order ---------------------------------------------------------------

struct TabOrderCase {
  const char* name;
  std::vector<std::pair<std::string, int>> writes;
  std::vector<std::string> order;
};

void PrintTo(const TabOrderCase& c, std::ostream* os) { *os << c.name; }

class TabOrderWrites : public FormTest, public ::testing::WithParamInterface<TabOrderCase> {};

TEST_P(TabOrderWrites, MoveTheControlAndRenumberItsSiblings) {
  for (const char* name : {"A", "B", "C", "D"}) Add(name);
  // Each write acts at once on the order left by the one before. In "OneAfterAnother", A to 2
  // gives B, C, A, D, and D to 0 then gives D, B, C, A.
  for (const auto& [name, order] : GetParam().writes) Named(name).SetTabOrder(order);
  EXPECT_EQ(Names(form.TabOrderList()), GetParam().order);
  // The numbers must stay 0 to 3 without gaps or doubles, also after a write of 99 or -1, both of
  // which put the control last.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(form.TabOrderList()[static_cast<std::size_t>(i)]->TabOrder(), i);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TabOrderWrites,
    ::testing::Values(TabOrderCase{"CreationOrder", {}, {"A", "B", "C", "D"}},
                      TabOrderCase{"ToFront", {{"C", 0}}, {"C", "A", "B", "D"}},
                      TabOrderCase{"ToBack", {{"A", 3}}, {"B", "C", "D", "A"}},
                      TabOrderCase{"BeyondTheEnd", {{"B", 99}}, {"A", "C", "D", "B"}},
                      TabOrderCase{"MinusOneAppends", {{"B", -1}}, {"A", "C", "D", "B"}},
                      TabOrderCase{"OneAfterAnother", {{"A", 2}, {"D", 0}}, {"D", "B", "C", "A"}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(FormTest, WriteBeforeParentingAppliesOnJoining) {
  Add("A");
  Add("B");
  auto* late = new Probe(&form, "Late", log);
  // Without a parent there are no siblings to renumber, so the number is only kept and read back.
  // Joining the form then puts the control at 0, ahead of A and B.
  late->SetTabOrder(0);
  EXPECT_EQ(late->TabOrder(), 0);
  late->SetParent(&form);
  EXPECT_EQ(Names(form.TabOrderList()), (std::vector<std::string>{"Late", "A", "B"}));
}

// The sample form's buttons and fields, in stored order with their stored
// tab orders. Applied one by one they would come out wrong (Pellix10 is read
// after the fields it goes before); applied after loading they are right.
const std::vector<std::pair<std::string, int>> kStoredOrders = {
    {"bHelp", 0},    {"bOk", 1},      {"Pellix1", 2},  {"Pellix2", 3},  {"Pellix3", 4},
    {"Pellix4", 5},  {"Pellix5", 7},  {"Pellix6", 9},  {"Pellix7", 10}, {"Pellix8", 11},
    {"Pellix9", 12}, {"Pellix10", 8}, {"Pellix11", 6}, {"Pellix12", 13}};

class LoadedTabOrder : public FormTest, public ::testing::WithParamInterface<bool> {};

// Orders written while loading must wait. Applied at once, Pellix6 with 9 would be the eighth
// control and land at 7, and Pellix10 with 8 would then come behind it instead of before it.
TEST_P(LoadedTabOrder, FollowsTheStoredOrdersWhicheverLoadsFirst) {
  const bool formFirst = GetParam();
  form.BeginLoading();
  for (const auto& [name, order] : kStoredOrders) {
    auto* control = new Probe(&form, name, log);
    // Each control is marked as loading before it gets its parent and its order, so that neither
    // takes effect early.
    control->BeginLoading();
    control->SetParent(&form);
    control->SetTabOrder(order);
  }
  // The form may finish loading before or after its controls, and the order has to come out the
  // same.
  if (formFirst) form.Loaded();
  for (int i = 0; i < form.ComponentCount(); ++i) form.Components(i)->Loaded();
  if (!formFirst) form.Loaded();

  EXPECT_EQ(Names(form.TabOrderList()),
            (std::vector<std::string>{"bHelp", "bOk", "Pellix1", "Pellix2", "Pellix3", "Pellix4",
                                      "Pellix11", "Pellix5", "Pellix10", "Pellix6", "Pellix7",
                                      "Pellix8", "Pellix9", "Pellix12"}));
  EXPECT_EQ(Named("Pellix10").TabOrder(), 8);

  // Tab then cycles past the buttons, which are no tab stops, and the
  // disabled last field.
  Named("bHelp").SetTabStop(false);
  Named("bOk").SetTabStop(false);
  Named("Pellix12").SetEnabled(false);
  Named("Pellix1").SetFocus();
  std::vector<std::string> visited;
  // Of the 14 controls three are passed over, so the eleventh Tab arrives back at Pellix1.
  for (int i = 0; i < 11; ++i) {
    Tab();
    visited.push_back(form.FocusedControl()->Name());
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"Pellix2", "Pellix3", "Pellix4", "Pellix11",
                                               "Pellix5", "Pellix10", "Pellix6", "Pellix7",
                                               "Pellix8", "Pellix9", "Pellix1"}));
}

INSTANTIATE_TEST_SUITE_P(Orders, LoadedTabOrder, ::testing::Bool(),
                         [](const auto& row) { return row.param ? "FormFirst" : "FormLast"; });

// --- Focus cycling -------------------------------------------------------------

struct CycleCase {
  const char* name;
  // May be empty for cases that use the controls as SetUp leaves them.
  std::function<void(FormTest&)> change;
  std::string start;
  bool forward;
  std::vector<std::string> visited;
};

void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.name; }

// A, B, C (disabled), D (hidden), E (no tab stop), Panel (no tab stop) with
// X and Y inside, F.
class FocusCycle : public FormTest, public ::testing::WithParamInterface<CycleCase> {
 protected:
  void SetUp() override {
    for (const char* name : {"A", "B", "C", "D", "E", "Panel"}) Add(name);
    Named("C").SetEnabled(false);
    Named("D").SetVisible(false);
    Named("E").SetTabStop(false);
    Named("Panel").SetTabStop(false);
    // The panel's place in the order is also the place of its contents: X and Y come between B and
    // F, although the panel itself is no tab stop.
    Add("X", &Named("Panel"));
    Add("Y", &Named("Panel"));
    Add("F");
  }
};

TEST_P(FocusCycle, VisitsTabStopsThatCanTakeTheFocus) {
  const CycleCase& c = GetParam();
  // Calling an empty std::function would throw, hence the check.
  if (c.change) c.change(*this);
  Named(c.start).SetFocus();
  std::vector<std::string> visited;
  // The length of the expected list sets the number of Tabs, so a case has to list the full cycle
  // to prove the wrap.
  for (std::size_t i = 0; i < c.visited.size(); ++i) {
    Tab(c.forward);
    visited.push_back(form.FocusedControl()->Name());
  }
  EXPECT_EQ(visited, c.visited);
}

// Hiding or disabling the panel leaves the flags of X and Y as they were; they are skipped because
// of their container. When A is the last control left, Tab comes back to it and the focus is not
// lost.
INSTANTIATE_TEST_SUITE_P(
    Cases, FocusCycle,
    ::testing::Values(CycleCase{"ForwardWraps", nullptr, "A", true, {"B", "X", "Y", "F", "A"}},
                      CycleCase{"ShiftTabGoesBack", nullptr, "A", false, {"F", "Y", "X", "B", "A"}},
                      CycleCase{"HiddenContainerHidesItsControls",
                                [](FormTest& fixture) { fixture.Named("Panel").SetVisible(false); },
                                "B",
                                true,
                                {"F", "A", "B"}},
                      CycleCase{"DisabledContainerDisablesItsControls",
                                [](FormTest& fixture) { fixture.Named("Panel").SetEnabled(false); },
                                "F",
                                false,
                                {"B", "A", "F"}},
                      CycleCase{"OnlyOneLeftKeepsTheFocus",
                                [](FormTest& fixture) {
                                  for (const char* n : {"B", "Panel", "F"})
                                    fixture.Named(n).SetVisible(false);
                                },
                                "A",
                                true,
                                {"A", "A"}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(FormTest, CtrlTabDoesNotMoveTheFocus) {
  Add("A");
  Add("B");
  Named("A").SetFocus();
  Named("A").KeyDown(Key::Tab, kCtrl, "\t");
  EXPECT_EQ(form.FocusedControl(), &Named("A"));
}

TEST_F(FormTest, NextControlRequestMovesOnFromTheFocusedControl) {
  Add("A");
  Add("B");
  Add("C");
  Named("B").SetFocus();
  // Asks the form directly, without a key. The default direction is forward, and false goes back.
  form.PerformNextControl();
  EXPECT_EQ(form.FocusedControl(), &Named("C"));
  form.PerformNextControl(false);
  EXPECT_EQ(form.FocusedControl(), &Named("B"));
}

// --- Entry and exit --------------------------------------------------------------

TEST_F(FormTest, ExitOfTheOldRunsBeforeEntryOfTheNew) {
  Add("A");
  Add("B");
  Named("A").SetFocus();
  Named("B").SetFocus();
  Tab();
  // As a port reports a click elsewhere: the old window loses the focus,
  // then the new one gets it; reports of what the core did already change
  // nothing.
  Named("A").FocusOut();
  // B does not have the focus, so nothing is logged. The same holds for the second FocusIn of B
  // below.
  Named("B").FocusOut();
  Named("B").FocusIn();
  Named("B").FocusIn();
  // No FocusOut of B came first, so this one report has to log both "exit B" and "enter A".
  Named("A").FocusIn();
  EXPECT_EQ(log, (Log{"enter A", "exit A", "enter B", "exit B", "enter A", "exit A", "enter B",
                      "exit B", "enter A"}));
  EXPECT_TRUE(Named("A").Focused());
  EXPECT_FALSE(Named("B").Focused());
}

TEST_F(FormTest, ExitHandlerThatMovesTheFocusHasTheLastWord) {
  Add("A");
  Add("B");
  Add("C");
  Named("A").SetFocus();
  // Replaces the probe's own handler, so it logs the exit itself. It moves the focus while the
  // move to B is still under way.
  Named("A").OnExit = [this](TComponent&) {
    log.push_back("exit A");
    Named("C").SetFocus();
  };
  Named("B").SetFocus();
  // B is never entered, and A is left only once although two moves started from it.
  EXPECT_EQ(log, (Log{"enter A", "exit A", "enter C"}));
  EXPECT_EQ(form.FocusedControl(), &Named("C"));
  EXPECT_EQ(form.ActiveControl(), &Named("C"));
}

TEST_F(FormTest, FailingExitKeepsTheFocus) {
  Add("A");
  Add("B");
  Named("A").SetFocus();
  Named("A").OnExit = [](TComponent&) { throw Exception("not now"); };
  // The exit handler runs before anything is changed, so its exception reaches the caller and the
  // focus is still where it was.
  EXPECT_THROW(Named("B").SetFocus(), Exception);
  EXPECT_EQ(form.FocusedControl(), &Named("A"));
  EXPECT_TRUE(Named("A").Focused());
  EXPECT_FALSE(Named("B").Focused());
}

TEST_F(FormTest, ControlThatCanNoLongerTakeTheFocusLosesIt) {
  Add("A");
  Add("B");
  Named("A").SetFocus();
  // Disabling the control takes the focus away with a proper exit. The focus does not pass on to
  // B, although B could take it.
  Named("A").SetEnabled(false);
  EXPECT_EQ(log, (Log{"enter A", "exit A"}));
  EXPECT_EQ(form.FocusedControl(), nullptr);
  EXPECT_EQ(form.ActiveControl(), nullptr);
  EXPECT_THROW(Named("A").SetFocus(), EInvalidOperation);
}

TEST_F(FormTest, DestroyedFocusedControlIsForgottenWithoutExit) {
  Add("A");
  Add("B");
  Named("B").SetFocus();
  // Takes B out of the form, which must drop both of its pointers to it, or they would dangle. No
  // exit is logged, as the control is already going.
  delete &Named("B");
  EXPECT_EQ(log, (Log{"enter B"}));
  EXPECT_EQ(form.FocusedControl(), nullptr);
  EXPECT_EQ(form.ActiveControl(), nullptr);
  // With no active control remembered, the form falls back on its first tab stop.
  form.FocusIn();
  EXPECT_EQ(form.FocusedControl(), &Named("A"));
}

TEST_F(FormTest, ActivationFocusesTheActiveControlOrTheFirstTabStop) {
  Add("A");
  Add("B");
  form.FocusIn();
  EXPECT_EQ(form.FocusedControl(), &Named("A"));

  // The form has the focus, so a new active control gets it at once.
  form.SetActiveControl(&Named("B"));
  EXPECT_EQ(log, (Log{"enter A", "exit A", "enter B"}));

  Named("B").FocusOut();
  // Returns to B, the remembered control, and not to A, the first tab stop.
  form.FocusIn();
  EXPECT_EQ(form.FocusedControl(), &Named("B"));
}

TEST_F(FormTest, ActiveControlMustBeAbleToTakeTheFocusOnceLoaded) {
  Add("A");
  Named("A").SetVisible(false);
  EXPECT_THROW(form.SetActiveControl(&Named("A")), EInvalidOperation);
  // While loading, a control that cannot take the focus yet is accepted and merely remembered,
  // since its properties may still be on their way. No focus moves, so the log stays empty.
  form.BeginLoading();
  form.SetActiveControl(&Named("A"));
  EXPECT_EQ(form.ActiveControl(), &Named("A"));
  EXPECT_TRUE(log.empty());
}

TEST_F(FormTest, EnterGoesToTheFormOnlyWhenTheControlDoesNotWantIt) {
  Add("A");
  auto* button = new DefaultButton(&form);
  button->SetParent(&form);
  char32_t typed = 0;
  Named("A").OnKeyPress = [&](TComponent&, char32_t& key) { typed = key; };
  Named("A").SetFocus();
  // The form offers Enter to its other controls before it becomes a character. The button takes
  // it, so OnKeyPress of A sees nothing.
  Named("A").KeyDown(Key::Enter, kNoModifier, "\r");
  EXPECT_EQ(button->presses, 1);
  EXPECT_EQ(typed, 0u);
  // Without a control that takes it, Enter is typed; a hidden button
  // takes nothing.
  button->SetVisible(false);
  Named("A").KeyDown(Key::Enter, kNoModifier, "\r");
  EXPECT_EQ(typed, kCharReturn);
  EXPECT_EQ(button->presses, 1);
}

TEST_F(FormTest, KeyDownHandlerCanSwallowTheWholeStroke) {
  Add("A");
  Add("B");
  Named("A").SetFocus();
  int presses = 0;
  // Setting the key to None ends the stroke. Tab then moves no focus, and the "a" that came along
  // as text is not typed either.
  Named("A").OnKeyDown = [](TComponent&, Key& key, Modifiers) { key = Key::None; };
  Named("A").OnKeyPress = [&](TComponent&, char32_t&) { ++presses; };
  Named("A").KeyDown(Key::Tab, kNoModifier, "\t");
  Named("A").KeyDown(Key::A, kNoModifier, "a");
  EXPECT_EQ(form.FocusedControl(), &Named("A"));
  EXPECT_EQ(presses, 0);
}

// --- Windows ---------------------------------------------------------------------

TEST_F(FormTest, ShowingTheFormCreatesTheWindowsOfItsControls) {
  Add("A");
  // Disabled before there is a window, so the state has to show in the style the window is created
  // with.
  Add("B").SetEnabled(false);
  form.Show();
  ASSERT_TRUE(Named("A").HandleAllocated());
  const WindowParams& a = services.windows.params.at(&Named("A"));
  // Compared as a whole, so a stray extra bit fails too.
  EXPECT_EQ(a.style, WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP);
  EXPECT_EQ(a.parent, &form);
  EXPECT_EQ(services.windows.params.at(&Named("B")).style & WS_DISABLED, WS_DISABLED);
  EXPECT_EQ(services.windows.params.at(&form).parent, nullptr);

  // One added later gets its window at once; focus reaches the desktop.
  Probe& late = Add("Late");
  EXPECT_TRUE(late.HandleAllocated());
  late.SetFocus();
  EXPECT_EQ(services.windows.Count(HostCall::kTakeFocus, &late), 1);
}

TEST_F(FormTest, WindowsGoChildrenFirstAndCanComeBack) {
  Probe& panel = Add("Panel");
  Add("X", &panel);
  form.Show();
  // Each window goes after those inside it, so X is logged before the panel.
  panel.DestroyHandle();
  EXPECT_EQ(log, (Log{"window gone X", "window gone Panel"}));
  EXPECT_FALSE(Named("X").HandleAllocated());
  // Creating the panel's window again also brings back the window of X, which nobody asked for by
  // name.
  panel.HandleNeeded();
  EXPECT_TRUE(Named("X").HandleAllocated());
  log.clear();
  panel.RecreateWnd();
  EXPECT_EQ(log, (Log{"window gone X", "window gone Panel"}));
  // Three creations: by Show, by HandleNeeded and by RecreateWnd.
  EXPECT_EQ(services.windows.Count(HostCall::kCreate, &panel), 3);
  EXPECT_TRUE(Named("X").HandleAllocated());
}

TEST_F(FormTest, DestroyingTheFormEndsEveryWindowThroughItsOwnHandler) {
  Add("A");
  Add("B");
  form.Show();
  // The probes' own FinalDestroy must still be reached. Once a destructor has come down to the
  // base class, a virtual call no longer finds the override, so the windows have to go before
  // that. The control added last goes first.
  delete &form;
  EXPECT_EQ(log, (Log{"window gone B", "window gone A"}));
}

TEST_F(FormTest, WithoutAWindowSystemControlsStayModels) {
  // False gives services without a window system. The controls then keep their state, focus
  // included, while no handle is ever allocated.
  TestServices modelOnly(false);
  TComponent modelRoot(modelOnly.Get());
  auto* modelForm = new TForm(&modelRoot);
  auto* control = new Probe(modelForm, "A", log);
  control->SetParent(modelForm);
  modelForm->Show();
  EXPECT_FALSE(control->HandleAllocated());
  control->SetFocus();
  EXPECT_TRUE(control->Focused());
}

}  // namespace
}  // namespace pellix
