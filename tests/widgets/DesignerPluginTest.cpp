// The Designer plugin as Designer loads it: through QPluginLoader and its custom widget interface.
#include <gtest/gtest.h>

#include <QPluginLoader>
#include <QWidget>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <memory>

namespace {

// Loads the built plugin library, casts its root object to Designer's interface, checks what it
// reports about itself, then has it create a field and drives that field purely through the
// meta-object. The steps depend on each other, so a failed load, cast or creation ends the test
// before a null pointer is used.
TEST(DesignerPluginTest, LoadsAndMakesAFieldWithItsPropertiesThroughItsInterface) {
  QPluginLoader loader(QStringLiteral(PELLIX_DESIGNER_PLUGIN));
  QObject* instance = loader.instance();
  ASSERT_NE(instance, nullptr) << loader.errorString().toStdString();
  auto* plugin = qobject_cast<QDesignerCustomWidgetInterface*>(instance);
  ASSERT_NE(plugin, nullptr);
  EXPECT_EQ(plugin->name(), QStringLiteral("pellix::PellixEdit"));
  EXPECT_EQ(plugin->includeFile(), QStringLiteral("pellix/PellixEdit.h"));
  EXPECT_TRUE(plugin->domXml().contains(QStringLiteral("class=\"pellix::PellixEdit\"")));
  EXPECT_FALSE(plugin->isContainer());

  // Created without a parent, so the unique_ptr is its sole owner.
  std::unique_ptr<QWidget> widget(plugin->createWidget(nullptr));
  ASSERT_NE(widget, nullptr);
  EXPECT_STREQ(widget->metaObject()->className(), "pellix::PellixEdit");
  // Designer's property editor lists what the meta-object has.
  for (const char* name : {"format", "value", "decimals", "alignment", "readOnly", "text"}) {
    EXPECT_GE(widget->metaObject()->indexOfProperty(name), 0) << name;
  }
  // setProperty returns false for a name the class doesn't declare, even though it then adds a
  // dynamic property.
  ASSERT_TRUE(widget->setProperty("format", 2));  // Integer
  ASSERT_TRUE(widget->setProperty("value", 780.0));
  EXPECT_EQ(widget->property("text").toString(), QStringLiteral("780"));
}

}  // namespace
