// The invoice lines example works as its reader expects: a line's amount and the total follow
// what the user types into the table.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "examples/invoice_lines/InvoiceLinesWindow.h"
#include <pellix/LocaleSettings.h>

namespace {

TEST(InvoiceLinesExampleTest, TheAmountAndTheTotalFollowTheTypedQuantityAndPrice) {
  pellix::ScopedLocale us{pellix::UsLocale()};
  InvoiceLinesWindow window;
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QStandardItemModel& model = *window.model();
  EXPECT_EQ(window.total()->text(), QStringLiteral("Total: $319.17"));
  QTableView& view = *window.view();
  const QModelIndex quantity = model.index(0, InvoiceLinesWindow::Quantity);
  view.setCurrentIndex(quantity);
  view.edit(quantity);
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "5");
  QTest::keyClick(editor, Qt::Key_Tab);
  QTest::keyClicks(QApplication::focusWidget(), "20");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(model.index(0, InvoiceLinesWindow::Amount).data().toDouble(), 100.0);
  EXPECT_EQ(window.total()->text(), QStringLiteral("Total: $359.20"));
  // The amount is worked out, not typed.
  EXPECT_FALSE(model.flags(model.index(0, InvoiceLinesWindow::Amount)) & Qt::ItemIsEditable);
}

}  // namespace
