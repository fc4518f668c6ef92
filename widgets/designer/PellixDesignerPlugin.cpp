// The Qt Designer plugin: PellixEdit in Designer's widget box, with its properties.
#include "widgets/designer/PellixDesignerPlugin.h"

#include <QIcon>

#include <pellix/PellixEdit.h>

namespace pellix {

// Answers Qt Designer's queries with constants and builds a live field on request, keeping no
// state between calls.
PellixDesignerPlugin::PellixDesignerPlugin(QObject* parent) : QObject(parent) {}

// Must stay the fully qualified class name, the same string as the class attribute in domXml(),
// since Designer matches the two.
QString PellixDesignerPlugin::name() const { return QStringLiteral("pellix::PellixEdit"); }

QString PellixDesignerPlugin::group() const { return QStringLiteral("Input Widgets"); }

QString PellixDesignerPlugin::toolTip() const {
  return tr(
      "A data-entry field for text, dates, times, numbers, currency, percent, phone and "
      "social security numbers");
}

QString PellixDesignerPlugin::whatsThis() const {
  return tr("Pellix field: set its format, and read its value, text or typed views.");
}

QString PellixDesignerPlugin::includeFile() const { return QStringLiteral("pellix/PellixEdit.h"); }

QIcon PellixDesignerPlugin::icon() const { return {}; }

bool PellixDesignerPlugin::isContainer() const { return false; }

// The parent Designer passes in owns the new field, so nothing here deletes it.
QWidget* PellixDesignerPlugin::createWidget(QWidget* parent) { return new PellixEdit(parent); }

// The name attribute gives a field dropped on a form its initial object name.
QString PellixDesignerPlugin::domXml() const {
  return QStringLiteral(
      "<ui language=\"c++\">\n"
      " <widget class=\"pellix::PellixEdit\" name=\"pellixEdit\"/>\n"
      "</ui>\n");
}

}  // namespace pellix
