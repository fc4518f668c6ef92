// The edit menu a right click opens on a window that takes text, as the port's and the widget's
// tests use it.
#pragma once

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QWidget>
#include <string>

namespace pellix {

// The edit menu a right click in the middle of `w` opens, shown; null when none opened.
inline QMenu* OpenContextMenu(QWidget* w) {
  const QPoint middle(w->width() / 2, w->height() / 2);
  QContextMenuEvent event(QContextMenuEvent::Mouse, middle, w->mapToGlobal(middle));
  QApplication::sendEvent(w, &event);
  const QList<QMenu*> menus = w->findChildren<QMenu*>(QStringLiteral("qt_edit_menu"));
  return menus.isEmpty() ? nullptr : menus.last();
}

// Opens the edit menu of `w` and triggers its action `name`; returns the names of the
// actions it showed enabled, each followed by a space ("no menu" when none opened).
inline std::string RunFromContextMenu(QWidget* w, const char* name) {
  QMenu* menu = OpenContextMenu(w);
  if (!menu) return "no menu";
  std::string enabled;
  for (const QAction* action : menu->actions()) {
    if (!action->isSeparator() && action->isEnabled()) {
      enabled += action->objectName().toStdString() + " ";
    }
  }
  if (QAction* action = menu->findChild<QAction*>(QString::fromLatin1(name))) action->trigger();
  menu->close();
  delete menu;
  return enabled;
}

}  // namespace pellix
