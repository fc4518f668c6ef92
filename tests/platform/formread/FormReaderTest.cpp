// Reading form descriptions: values, stored order, handlers, references, errors and scaling.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "platform/controls/BitBtn.h"
#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "platform/formread/FormReader.h"
#include "platform/formread/StandardClasses.h"
#include "tests/support/ExtendedLiteral.h"
#include "tests/support/TestServices.h"

namespace pellix {
namespace {

using ::testing::ElementsAre;

// Records every value it is given and what it saw when it was loaded.
class TProbe : public TComponent {
 public:
  // The count and the log belong to the fixture and are held by reference. The fixture's log is
  // destroyed before its root, so the destructor must touch only the count.
  TProbe(TComponent* owner, int& live, std::vector<std::string>& log)
      : TComponent(owner), live_(live), log_(log) {
    ++live_;
  }
  ~TProbe() override { --live_; }

  // The entry is written at the moment of loading, so it shows whether the reference was already
  // resolved then. A link still pending would be logged as "none".
  void Loaded() override {
    TComponent::Loaded();
    log_.push_back(Name() + " loaded, link " + (link ? link->Name() : "none"));
  }

  // Values of A, B and Font.Name share this one list in order of arrival. Link adds nothing to it.
  std::vector<FormValue> values;
  // Not owned. Stays null until the reader finds the named component and runs the callback given
  // to Reference.
  TComponent* link = nullptr;

 private:
  int& live_;
  std::vector<std::string>& log_;
};

// Every test reads into the one form built here, with the standard classes plus a TProbe class
// that reports back through live and log. Tests add their own handlers or classes before calling
// Read.
class FormReading : public ::testing::Test {
 protected:
  FormReading() : root(services.Get()), form(new TForm(&root)) {
    RegisterStandardClasses(classes);
    PropertyTable probe;
    for (const char* name : {"A", "B", "Font.Name"}) {
      // The std::function type spells out the signature for Setter: two arguments here, three for
      // Link below, which also needs the context. Capturing name by value is enough, since it
      // points at a string literal that outlives the loop.
      probe[name] = Setter<TProbe>(std::function<void(TProbe&, const FormValue&)>(
          [this, name](TProbe& p, const FormValue& v) {
            p.values.push_back(v);
            log.push_back(p.Name() + "." + name);
          }));
    }
    // The target may be declared further down, so the setter only leaves a callback, which stores
    // the pointer once the name is resolved. The callback holds p by reference, so the probe must
    // still exist at that time. Nothing is logged here, which is why Link is absent from the
    // expected logs.
    probe["Link"] = Setter<TProbe>(std::function<void(TProbe&, const FormValue&, ReadContext&)>(
        [](TProbe& p, const FormValue& v, ReadContext& context) {
          context.Reference(v, [&p](TComponent& target) { p.link = &target; });
        }));
    classes.Register("TProbe", probe, [this](TComponent& owner) -> TComponent* {
      return new TProbe(&owner, live, log);
    });
    // TForm1 gets properties but no factory, because the form already exists when ReadForm is
    // called.
    classes.Register("TForm1", FormProperties());
  }

  void Read(const std::string& text) { ReadForm(text, *form, classes, handlers); }
  // The values one probe reads from `lines`, one property each.
  std::vector<FormValue> ValuesOf(const std::string& lines) {
    Read("object Form1: TForm1\n  object P: TProbe\n" + lines + "\n  end\nend\n");
    return static_cast<TProbe*>(form->FindComponent("P"))->values;
  }

  // Declaration order matters: root is built from services, and form is built with root as its
  // owner.
  TestServices services{false};
  TComponent root;
  TForm* form;
  ClassRegistry classes;
  HandlerTable handlers;
  int live = 0;
  std::vector<std::string> log;
};

TEST_F(FormReading, ReadsEveryKindOfValue) {
  const auto values = ValuesOf(
      "A = 'it''s'\n"
      "A = 'Varnholt.  The \"Format\" property'\n"
      "A = 'Größe – 25 €'\n"
      "A = 'one' +\n"
      "    ' two' + ' three'\n"
      "A = ''\n"
      "B = -780\n"
      "B = +12\n"
      "B = 3.1415927\n"
      "B = 0.0775\n"
      "B = 1E-3\n"
      "B = True\n"
      "B = false\n"
      "B = [biSystemMenu, biMinimize]\n"
      "B = [ ]\n"
      "B = foDollar\n"
      "Font.Name = 'Courier New'");
  // Must stop the test on a mismatch, because the checks below index up to 15. The string
  // continued over two lines counts as one value.
  ASSERT_EQ(values.size(), 16u);
  EXPECT_EQ(values[0].AsString(), "it's");
  EXPECT_EQ(values[1].AsString(), "Varnholt.  The \"Format\" property");
  EXPECT_EQ(values[2].AsString(), "Größe – 25 €");
  EXPECT_EQ(values[3].AsString(), "one two three");
  EXPECT_EQ(values[4].AsString(), "");
  EXPECT_EQ(values[5].AsInt(), -780);
  // A whole number can be read as an integer or as a floating value.
  EXPECT_EQ(values[5].AsExtended(), -780.0L);
  EXPECT_EQ(values[6].AsInt(), 12);
  // Compared for exact equality, without a tolerance, so a conversion that loses the last digits
  // fails.
  EXPECT_EQ(values[7].AsExtended(), 3.1415927_x);
  EXPECT_EQ(values[8].AsExtended(), 0.0775_x);
  EXPECT_EQ(values[9].AsExtended(), 1e-3_x);
  EXPECT_TRUE(values[10].AsBool());
  EXPECT_FALSE(values[11].AsBool());
  EXPECT_THAT(values[12].AsSet(), ElementsAre("biSystemMenu", "biMinimize"));
  EXPECT_TRUE(values[13].AsSet().empty());
  EXPECT_EQ(values[14].AsIdentifier(), "foDollar");
  // The dotted name is a single key in the property table, not a nested object.
  EXPECT_EQ(values[15].AsString(), "Courier New");
  // Continued strings keep the line they started on.
  EXPECT_EQ(values[3].line, 6);
  EXPECT_EQ(values[5].line, 9);
}

TEST_F(FormReading, ReadsDecimalsWithAPointWhateverTheUsersLocale) {
  // A null locale only queries the current setting. The result is copied into a string because
  // later setlocale calls may overwrite the buffer it points to.
  const char* saved = std::setlocale(LC_NUMERIC, nullptr);
  const std::string restore = saved ? saved : "C";
  // The second locale is tried only if the first is refused. A refused call leaves the locale as
  // it was, so skipping needs no restore.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
    GTEST_SKIP() << "no locale with a decimal comma is installed";
  }
  const auto values = ValuesOf("B = 3.1415927");
  // The locale is process-wide, so it is put back before the check to keep it from affecting other
  // tests.
  std::setlocale(LC_NUMERIC, restore.c_str());
  EXPECT_EQ(values.at(0).AsExtended(), 3.1415927_x);
}

TEST_F(FormReading, SkipsCommentsAndBlankLinesAndNamesComponents) {
  // The apostrophe in the first comment would open a string if comments were not skipped before
  // the text is split up.
  Read(
      "// the demo's form\n\nobject Form1: TForm1\n  // a probe\n  object P: TProbe\n  end\nend\n");
  EXPECT_EQ(form->Name(), "Form1");
  ASSERT_EQ(form->ComponentCount(), 1);
  EXPECT_EQ(form->Components(0)->Name(), "P");
}

TEST_F(FormReading, AppliesPropertiesInStoredOrderAndLoadsOnlyAfterReferences) {
  // P1 links forward to P2, which does not exist yet at that line, and P2 links back to the form
  // itself.
  Read(
      "object Form1: TForm1\n"
      "  object P1: TProbe\n"
      "    B = 1\n"
      "    Link = P2\n"
      "    A = 'x'\n"
      "  end\n"
      "  object P2: TProbe\n"
      "    Link = Form1\n"
      "  end\n"
      "end\n");
  // P1.A follows P1.B although A sorts first, so the stored order is kept. Both loaded entries
  // come last with their links set, even P1's, whose object ended before P2 began.
  EXPECT_THAT(log, ElementsAre("P1.B", "P1.A", "P1 loaded, link P2", "P2 loaded, link Form1"));
  EXPECT_FALSE(form->Loading());
  EXPECT_FALSE(form->FindComponent("P1")->Loading());
}

TEST_F(FormReading, BuildsTheFormAndItsControls) {
  int clicks = 0;
  // The description spells this handler BOKCLICK, so the lookup has to ignore case.
  handlers["bOkClick"] = [&clicks](TComponent&) { ++clicks; };
  // ActiveControl names bOk well before the button is declared, so it too depends on late
  // resolution.
  Read(
      "object Form1: TForm1\n"
      "  Left = 188\n"
      "  Top = 97\n"
      "  ActiveControl = bOk\n"
      "  BorderIcons = [biSystemMenu, biMinimize]\n"
      "  BorderStyle = bsSingle\n"
      "  Caption = 'Pellix Control from Varnholt'\n"
      "  ClientHeight = 339\n"
      "  ClientWidth = 612\n"
      "  Font.Color = clWindowText\n"
      "  Font.Height = -11\n"
      "  Font.Name = 'MS Sans Serif'\n"
      "  Font.Style = []\n"
      "  PixelsPerInch = 96\n"
      "  Position = poScreenCenter\n"
      "  TextHeight = 13\n"
      "  object Label1: TLabel\n"
      "    Left = 8\n"
      "    Caption = 'Standard Text'\n"
      "    Font.Color = clNavy\n"
      "    Font.Style = [fsBold]\n"
      "    ParentFont = False\n"
      "  end\n"
      "  object bOk: TBitBtn\n"
      "    Left = 512\n"
      "    Top = 301\n"
      "    TabOrder = 1\n"
      "    TabStop = False\n"
      "    OnClick = BOKCLICK\n"
      "    Kind = bkOK\n"
      "  end\n"
      "end\n");
  EXPECT_EQ(form->Caption(), "Pellix Control from Varnholt");
  EXPECT_EQ(form->BorderIcons(), biSystemMenu | biMinimize);
  EXPECT_EQ(form->BorderStyle(), bsSingle);
  EXPECT_EQ(form->Position(), poScreenCenter);
  EXPECT_EQ(form->ClientWidth(), 612);
  EXPECT_EQ(form->ClientHeight(), 339);
  EXPECT_EQ(form->Font().Height(), -11);
  EXPECT_EQ(form->TextHeight(), 13);

  auto* label = dynamic_cast<TLabel*>(form->FindComponent("Label1"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Parent(), form);
  EXPECT_EQ(label->Font().Color(), clNavy);
  EXPECT_EQ(label->Font().Style(), fsBold);
  EXPECT_FALSE(label->ParentFont());

  auto* ok = dynamic_cast<TBitBtn*>(form->FindComponent("bOk"));
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(form->ActiveControl(), ok);
  // The description gives the button no caption; the text comes from Kind = bkOK.
  EXPECT_EQ(ok->Caption(), "OK");
  EXPECT_FALSE(ok->TabStop());
  // Unlike the label, the button does not turn ParentFont off, so it shows the form's font.
  EXPECT_EQ(ok->Font(), form->Font());
  // A press and a release at the same point make one click, which must both run the handler and
  // set the form's modal result.
  ok->MouseDown(mbLeft, 0, 5, 5);
  ok->MouseUp(mbLeft, 0, 5, 5);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(form->ModalResult(), mrOk);
}

TEST_F(FormReading, NestedObjectsHaveTheEnclosingWindowAsParentAndTheFormAsOwner) {
  PropertyTable panelProperties;
  AddWinControlProperties(panelProperties);
  // A plain TWinControl is enough to stand for a panel, as only its role as a parent matters. The
  // factory is handed the owner alone; the parent is set elsewhere.
  classes.Register("TPanel", panelProperties,
                   [](TComponent& owner) -> TComponent* { return new TWinControl(&owner); });
  Read(
      "object Form1: TForm1\n"
      "  object Panel1: TPanel\n"
      "    object Label1: TLabel\n"
      "    end\n"
      "  end\n"
      "  object Label2: TLabel\n"
      "  end\n"
      "end\n");
  auto* panel = dynamic_cast<TWinControl*>(form->FindComponent("Panel1"));
  auto* inner = dynamic_cast<TControl*>(form->FindComponent("Label1"));
  ASSERT_NE(inner, nullptr);
  // Ownership stays flat, which is why FindComponent on the form finds a label nested inside the
  // panel.
  EXPECT_EQ(inner->Owner(), form);
  EXPECT_EQ(inner->Parent(), panel);
  EXPECT_EQ(dynamic_cast<TControl*>(form->FindComponent("Label2"))->Parent(), form);
}

struct BadDescription {
  const char* body;
  const char* message;
};

class FormReadingErrors : public FormReading,
                          public ::testing::WithParamInterface<BadDescription> {};

TEST_P(FormReadingErrors, NameTheLineAndFreeWhatWasBuilt) {
  // Registered so that the row with 'bOkClik' fails on the misspelling and not because the table
  // is empty.
  handlers["bOkClick"] = [](TComponent&) {};
  // P1 is complete before any row's error occurs, so there is always a finished probe that has to
  // be freed.
  const std::string text = std::string(
                               "object Form1: TForm1\n"
                               "  Caption = 'x'\n"
                               "  object P1: TProbe\n"
                               "    A = 1\n"
                               "  end\n"
                               "  object Label1: TLabel\n") +
                           GetParam().body;
  try {
    Read(text);
    FAIL() << "read without an error";
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), GetParam().message);
  }
  // The form itself survives, but everything read into it must be gone, and live shows that the
  // probes were really destroyed and not just detached.
  EXPECT_EQ(form->ComponentCount(), 0);
  EXPECT_EQ(live, 0);
  // Entries such as P1.A are expected, since properties are applied as they are read. No component
  // may be told it is loaded when the description fails, even if the error is an unresolved name
  // found late.
  for (const std::string& entry : log) EXPECT_EQ(entry.find("loaded"), std::string::npos) << entry;
}

// Each test's name is derived from its message, and names must be unique within the suite, so a
// new row needs a message that yields a different name.
INSTANTIATE_TEST_SUITE_P(
    , FormReadingErrors,
    ::testing::Values(
        BadDescription{"    Fromat = foDate\n  end\nend\n", "Line 7: Unknown property 'Fromat'"},
        BadDescription{"  end\n  object X: TCombo\n  end\nend\n", "Line 8: Unknown class 'TCombo'"},
        BadDescription{"    OnClick = bOkClik\n  end\nend\n", "Line 7: Unknown handler 'bOkClik'"},
        BadDescription{"  end\n  object P2: TProbe\n    Link = Pellix9\n  end\nend\n",
                       "Line 9: Unknown component 'Pellix9'"},
        BadDescription{"    Left = 'x'\n  end\nend\n", "Line 7: Invalid property value 'x'"},
        BadDescription{"    Left = 12px\n  end\nend\n", "Line 7: Invalid number 12px"},
        BadDescription{"    Left = 99999999999\n  end\nend\n",
                       "Line 7: 99999999999 is not in the range -2147483648..2147483647"},
        BadDescription{"    Caption = 'open\n  end\nend\n", "Line 7: Unterminated string"},
        BadDescription{"    Caption = 'a' +\n", "Line 7: Missing string after '+'"},
        BadDescription{"    Caption = 'a' 'b'\n  end\nend\n", "Line 7: Unexpected text ''b''"},
        BadDescription{"    Alignment = taMiddle\n  end\nend\n",
                       "Line 7: Invalid property value 'taMiddle'"},
        BadDescription{"    Font.Style = [fsBold, fsFat]\n  end\nend\n",
                       "Line 7: Invalid property value 'fsFat'"},
        BadDescription{"    Font.Style = [fsBold\n  end\nend\n", "Line 7: Missing ']'"},
        BadDescription{"    Caption\n  end\nend\n",
                       "Line 7: Expected a property but found 'Caption'"},
        BadDescription{"  end\n  object P1: TProbe\n  end\nend\n",
                       "Line 8: A component named P1 already exists"},
        BadDescription{"  end\n", "Line 7: Missing 'end' of Form1"},
        BadDescription{"  end\nend\nend\n", "Line 9: Unexpected text after the form's 'end'"}),
    [](const auto& row) { return RowNameOf(row.param.message); });

TEST_F(FormReading, RejectsAComponentClassAsTheFormsClass) {
  // TLabel is a registered class, so this is refused for its role and not as unknown. The caption
  // staying empty shows that the class is checked before any property is applied.
  try {
    Read("object Form1: TLabel\n  Caption = 'x'\nend\n");
    FAIL() << "read without an error";
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), "Line 1: Class 'TLabel' cannot be the form's class");
  }
  EXPECT_EQ(form->Caption(), "");
}

TEST_F(FormReading, RejectsADescriptionWithoutAForm) {
  // The first text holds nothing but a comment; the second has a property before any object.
  EXPECT_THROW(Read("// nothing\n"), EReadError);
  EXPECT_THROW(Read("Caption = 'x'\n"), EReadError);
}

TEST_F(FormReading, ActiveControlMustBeAWindowedControl) {
  try {
    Read("object Form1: TForm1\n  ActiveControl = Label1\n  object Label1: TLabel\n  end\nend\n");
    FAIL();
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), "Line 2: Label1 cannot take the focus");
  }
  EXPECT_EQ(form->ComponentCount(), 0);
}

TEST_F(FormReading, FindsTheDescriptionByTheUpperCaseClassName) {
  ResourceTable resources;
  // EXPECT_THROW checks only the type, so the inner catch checks the message and rethrows. The
  // message keeps the name as the caller wrote it, not in upper case.
  EXPECT_THROW(
      {
        try {
          ReadFormResource(resources, "TForm1", *form, classes, handlers);
        } catch (const EResNotFound& e) {
          EXPECT_STREQ(e.what(), "Resource TForm1 not found");
          throw;
        }
      },
      EResNotFound);
  resources.Add("TFORM1", "object Form1: TForm1\n  Caption = 'found'\nend\n");
  ReadFormResource(resources, "TForm1", *form, classes, handlers);
  EXPECT_EQ(form->Caption(), "found");
}

// A screen of 120 pixels per inch: the stored -11 becomes -14, which the
// fixed metrics measure 17 high.
class DensityScaling : public ::testing::Test {
 protected:
  // The services, root and form are local and gone on return, so the results are copied into
  // members for the tests to compare. Root is declared after services because it is built from
  // them.
  void Read(int pixelsPerInch) {
    Services services(metrics, clipboard, nullptr, {}, pixelsPerInch);
    TComponent root(services);
    auto* form = new TForm(&root);
    ClassRegistry classes;
    RegisterStandardClasses(classes);
    ReadForm(
        "object Form1: TForm\n"
        "  ClientHeight = 339\n"
        "  ClientWidth = 612\n"
        "  Font.Height = -11\n"
        "  PixelsPerInch = 96\n"
        "  TextHeight = 13\n"
        "  object Bevel1: TBevel\n"
        "    Left = 8\n"
        "    Top = 88\n"
        "    Width = 593\n"
        "    Height = 201\n"
        "  end\n"
        "  object Label5: TLabel\n"
        "    Left = 8\n"
        "    Top = 307\n"
        "    Font.Height = -13\n"
        "    ParentFont = False\n"
        "  end\n"
        "end\n",
        *form, classes, {});
    formFont = form->Font().Height();
    // Rectangles hold left, top, right and bottom, so with an origin of 0, 0 the last two are the
    // client width and height.
    client = {0, 0, form->ClientWidth(), form->ClientHeight()};
    bevel = dynamic_cast<TControl*>(form->FindComponent("Bevel1"))->BoundsRect();
    auto* label = dynamic_cast<TControl*>(form->FindComponent("Label5"));
    labelFont = label->Font().Height();
    labelTopLeft = {label->Left(), label->Top()};
  }

  FixedMetrics metrics;
  MemoryClipboard clipboard;
  int formFont = 0;
  Rect client;
  Rect bevel;
  int labelFont = 0;
  std::pair<int, int> labelTopLeft;
};

TEST_F(DensityScaling, ScalesByTheNewTextHeightOnADenserScreen) {
  // The factor is the new text height over the stored one, 17 / 13, not 120 / 96. So 612 becomes
  // 800.3, kept as 800, and 339 becomes 443.3, kept as 443.
  Read(120);
  EXPECT_EQ(formFont, -14);
  EXPECT_EQ(client, (Rect{0, 0, 800, 443}));
  // Edges are scaled: 8 → 10, 8 + 593 = 601 → 786, 88 → 115, 289 → 378.
  EXPECT_EQ(bevel, (Rect{10, 115, 786, 378}));
  EXPECT_EQ(labelTopLeft, (std::pair{10, 401}));
  // The label's own font follows the text height too: 13 * 17 / 13 = 17, whereas 13 * 120 / 96
  // would round to 16. The form's font follows the density: 11 * 120 / 96 = 13.75, giving 14.
  EXPECT_EQ(labelFont, -17);
}

TEST_F(DensityScaling, LeavesTheLayoutAloneAtTheStoredDensity) {
  // The fixed metrics measure -11 as 14, not 13: that alone scales nothing.
  Read(96);
  EXPECT_EQ(formFont, -11);
  EXPECT_EQ(client, (Rect{0, 0, 612, 339}));
  EXPECT_EQ(bevel, (Rect{8, 88, 601, 289}));
  EXPECT_EQ(labelFont, -13);
}

}  // namespace
}  // namespace pellix
