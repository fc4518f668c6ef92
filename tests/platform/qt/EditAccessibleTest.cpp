// What assistive technology reads of the port's edit windows: a field named by the label beside it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>

#include "field/Pellix.h"
#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "platform/qt/EditAccessible.h"
#include "platform/qt/QtWindowSystem.h"
#include "tests/platform/qt/QtTestApplication.h"
#include <pellix/LocaleSettings.h>

namespace pellix {
namespace {

// Checks what Qt's accessibility interface reports for a form holding a label and two fields. The
// constructor lays them out and shows the form; each test then asks Iface for a widget's interface
// and compares it with what was set on the control. Tests keep one interface across changes, so
// its answers must be live, not a snapshot.
class EditAccessibleTest : public ::testing::Test {
 protected:
  EditAccessibleTest() {
    form->SetBounds(0, 0, 300, 120);
    auto* label = new TLabel(form);
    label->SetParent(form);
    label->SetBounds(10, 14, 60, 13);
    label->SetCaption("US &Phone");
    phone->SetParent(form);
    phone->SetBounds(80, 10, 130, 24);
    phone->SetFormat(foPhone);
    other->SetParent(form);
    other->SetBounds(80, 50, 130, 24);
    form->Show();
    // Focus is reported only in an active window, so the focus checks depend on this wait.
    EXPECT_TRUE(QTest::qWaitForWindowActive(QtWindowSystem::WidgetOf(*form)));
  }
  QAccessibleInterface* Iface(const TWinControl& c) const {
    return QAccessible::queryAccessibleInterface(QtWindowSystem::WidgetOf(c));
  }

  // Members initialise in this order: root must precede form, and form both fields.
  ScopedLocale us{UsLocale()};
  TComponent root{TestApplication().GetServices()};
  TForm* form = new TForm(&root);
  TPellix* phone = new TPellix(form);
  TPellix* other = new TPellix(form);
};

TEST_F(EditAccessibleTest, AFieldIsEditableTextNamedByTheLabelBesideIt) {
  phone->SetText("(555)555-0100");
  QAccessibleInterface* iface = Iface(*phone);
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->role(), QAccessible::EditableText);
  EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("US Phone"));
  EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("(555)555-0100"));
  // This field starts at y 50, below the label's 14 to 27, so it gets no name.
  EXPECT_EQ(Iface(*other)->text(QAccessible::Name), QString());
  phone->SetText("");
  EXPECT_EQ(iface->text(QAccessible::Value), QString());
  // The emptied field still counts its phone mask: ten digit places, two brackets and a dash make
  // 13.
  EXPECT_EQ(iface->textInterface()->characterCount(), 13);
}

TEST_F(EditAccessibleTest, StatesFollowTheCoresFocusAndEnabledState) {
  QAccessibleInterface* iface = Iface(*phone);
  phone->SetFocus();
  EXPECT_TRUE(iface->state().focused);
  EXPECT_TRUE(iface->state().focusable);
  other->SetFocus();
  EXPECT_FALSE(iface->state().focused);
  phone->SetReadOnly(true);
  EXPECT_TRUE(iface->state().readOnly);
  phone->SetEnabled(false);
  EXPECT_TRUE(iface->state().disabled);
}

TEST_F(EditAccessibleTest, WindowsThatTakeNoTextHaveNoTextInterface) {
  QAccessibleInterface* iface = Iface(*form);
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->textInterface(), nullptr);
}

}  // namespace
}  // namespace pellix
