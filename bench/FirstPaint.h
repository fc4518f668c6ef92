// Ends a start-up benchmark's program once its first window has been painted.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace pellix::bench {

// Installed on the application: the first paint of a top-level window
// queues `quit`, which runs once that paint (its children's included,
// painted in the same pass) is done.
template <typename Quit>
class FirstPaint final : public QObject {
 public:
  explicit FirstPaint(Quit quit) : quit_(std::move(quit)) {}

  bool eventFilter(QObject* target, QEvent* event) override {
    if (!done_ && event->type() == QEvent::Paint && target->isWidgetType() &&
        static_cast<QWidget*>(target)->isWindow()) {
      done_ = true;
      QMetaObject::invokeMethod(QCoreApplication::instance(), quit_, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  Quit quit_;
  bool done_ = false;
};

}  // namespace pellix::bench
