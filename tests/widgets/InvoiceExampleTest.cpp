// The invoice example works as its reader expects: the total follows the values as the user leaves
// each field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "examples/invoice/InvoiceWindow.h"
#include <pellix/LocaleSettings.h>

namespace {

// Fills in the invoice window by keyboard in a fixed order, quantity, price, then rate, and reads
// the total once the price and once the rate has been left. The US settings are declared before
// the window, so they outlive it.
TEST(InvoiceExampleTest, TheTotalFollowsQuantityPriceAndRate) {
  pellix::ScopedLocale us{pellix::UsLocale()};
  InvoiceWindow window;
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_EQ(window.total()->text(), QStringLiteral("$0.00"));
  window.quantity()->setFocus();
  QTest::keyClicks(window.quantity(), "3");
  QTest::keyClick(window.quantity(), Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), window.unitPrice());
  QTest::keyClicks(window.unitPrice(), "19.99");
  QTest::keyClick(window.unitPrice(), Qt::Key_Return);
  // 3 × 19.99 is 59.97; no rate has been typed yet.
  EXPECT_EQ(window.total()->text(), QStringLiteral("$59.97"));
  QTest::keyClicks(window.taxRate(), "7.5");
  QTest::keyClick(window.taxRate(), Qt::Key_Tab);
  EXPECT_EQ(window.taxRate()->text(), QStringLiteral("7.50%"));
  // 59.97 plus 7.5 percent is 64.46775, shown as 64.47.
  EXPECT_EQ(window.total()->text(), QStringLiteral("$64.47"));
}

}  // namespace
