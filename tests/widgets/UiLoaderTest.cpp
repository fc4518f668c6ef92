// A form made by QUiLoader from a .ui description: its PellixEdit comes from the Designer plugin,
// and is the program's own class sharing the program's settings.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QUiLoader>
#include <memory>

#include <pellix/LocaleSettings.h>
#include <pellix/PellixEdit.h>

namespace pellix {
namespace {

constexpr char kForm[] = R"(<ui version="4.0">
 <class>Payment</class>
 <widget class="QWidget" name="Payment">
  <widget class="pellix::PellixEdit" name="amount">
   <property name="format"><enum>pellix::PellixEdit::Currency</enum></property>
   <property name="value"><double>1234.5</double></property>
  </widget>
 </widget>
</ui>)";

TEST(UiLoaderTest, MakesAPellixEditOfTheProgramsOwnWithItsLocale) {
  ScopedLocale us{UsLocale()};
  QUiLoader loader;
  loader.addPluginPath(QStringLiteral(PELLIX_DESIGNER_PLUGIN_DIR));
  ASSERT_TRUE(loader.availableWidgets().contains(QStringLiteral("pellix::PellixEdit")));
  QByteArray description(kForm);
  QBuffer buffer(&description);
  ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
  const std::unique_ptr<QWidget> form(loader.load(&buffer));
  ASSERT_NE(form, nullptr) << loader.errorString().toStdString();
  auto* amount = form->findChild<PellixEdit*>(QStringLiteral("amount"));
  ASSERT_NE(amount, nullptr);
  EXPECT_EQ(amount->format(), PellixEdit::Currency);
  EXPECT_EQ(amount->text(), QStringLiteral("$1,234.50"));
}

}  // namespace
}  // namespace pellix
