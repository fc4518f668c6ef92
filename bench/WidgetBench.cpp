// PellixEdit in a layout beside the widgets a Qt developer would pick instead: a QLineEdit with the
// same mask, a QDoubleSpinBox for currency.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QImage>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include <pellix/LocaleSettings.h>
#include <pellix/PellixEdit.h>

namespace {

using pellix::PellixEdit;
using pellix::bench::Fail;

// The phone mask as each widget writes it: the same positions and literals.
constexpr const char* kQtPhoneMask = "(999)999-9999; ";
// Ten digits fill the mask, and ten more make a currency entry long enough:
// then one more key starts the next pass, on both sides alike.
constexpr int kDigitsPerPass = 10;

// The three kinds, each set up as a developer would for the same entry.
enum class Kind {
  kPellixPhone,
  kLineEditPhone,
  kFramelessLineEditPhone,
  kPellixCurrency,
  kSpinBoxCurrency
};

QWidget* Make(Kind kind) {
  switch (kind) {
    case Kind::kPellixPhone: {
      auto* edit = new PellixEdit;
      edit->setFormat(PellixEdit::Phone);
      return edit;
    }
    case Kind::kLineEditPhone:
    case Kind::kFramelessLineEditPhone: {
      auto* edit = new QLineEdit;
      edit->setInputMask(QString::fromLatin1(kQtPhoneMask));
      edit->setFrame(kind == Kind::kLineEditPhone);
      return edit;
    }
    case Kind::kPellixCurrency: {
      auto* edit = new PellixEdit;
      edit->setFormat(PellixEdit::Currency);
      edit->setValue(150400);
      return edit;
    }
    case Kind::kSpinBoxCurrency: {
      auto* spin = new QDoubleSpinBox;
      spin->setPrefix(QStringLiteral("$"));
      spin->setDecimals(2);
      spin->setRange(-1e12, 1e12);
      spin->setGroupSeparatorShown(true);
      spin->setValue(150400);
      return spin;
    }
  }
  return nullptr;
}

// A window of `count` rows of one kind in a QFormLayout, shown and painted.
// The window keeps one size whatever the rows, as a backing store the
// height of a thousand rows would outweigh them.
class Window {
 public:
  Window(Kind kind, int count) {
    auto* layout = new QFormLayout(&window_);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    for (int i = 0; i < count; ++i) {
      QWidget* w = Make(kind);
      if (i == 0) first_ = w;
      layout->addRow(QStringLiteral("Field"), w);
      widgets_.push_back(w);
    }
    window_.resize(400, 300);
    window_.show();
    QCoreApplication::processEvents();
  }
  QWidget& First() const { return *first_; }
  const std::vector<QWidget*>& Widgets() const { return widgets_; }

 private:
  QWidget window_;
  QWidget* first_ = nullptr;
  std::vector<QWidget*> widgets_;
};

std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// --- Create and show: a window of 100 rows, per widget ---------------------------------------

void BM_CreateAndShow(benchmark::State& state, Kind kind) {
  pellix::ScopedLocale us{pellix::UsLocale()};
  constexpr int kRows = 100;
  for (auto _ : state) {
    auto window = std::make_unique<Window>(kind, kRows);
    state.PauseTiming();
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  state.counters["per_widget"] = benchmark::Counter(
      kRows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_CreateAndShow, PellixEditPhone, Kind::kPellixPhone)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CreateAndShow, QLineEditPhone, Kind::kLineEditPhone)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CreateAndShow, PellixEditCurrency, Kind::kPellixCurrency)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CreateAndShow, QDoubleSpinBoxCurrency, Kind::kSpinBoxCurrency)
    ->Unit(benchmark::kMillisecond);

// --- One typed character through QTest, with the paint it asks for ---------------------------

// The widget that takes the keys: a spin box's line edit.
QWidget& KeyTarget(QWidget& w) {
  if (auto* spin = qobject_cast<QDoubleSpinBox*>(&w)) return *spin->findChild<QLineEdit*>();
  return w;
}

void BM_TypeOneCharacter(benchmark::State& state, Kind kind) {
  pellix::ScopedLocale us{pellix::UsLocale()};
  Window window(kind, 2);
  QWidget& widget = window.First();
  widget.setFocus();
  QCoreApplication::processEvents();
  QWidget& target = KeyTarget(widget);
  const bool masked = kind == Kind::kPellixPhone || kind == Kind::kLineEditPhone ||
                      kind == Kind::kFramelessLineEditPhone;
  QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
  int typed = 0;
  for (auto _ : state) {
    if (typed++ % kDigitsPerPass == 0) {
      // A masked entry starts again at its first position; a currency
      // entry is selected, so that the digit replaces it.
      if (masked) {
        QTest::keyClick(&target, Qt::Key_Home);
      } else {
        QTest::keyClick(&target, Qt::Key_A, Qt::ControlModifier);
      }
    }
    // Digits that make every text new, so that no shaping cache answers for it.
    QTest::keyClick(&target, static_cast<Qt::Key>(Qt::Key_0 + pellix::bench::NextDigit()));
    widget.render(&image);
  }
  QString text;
  if (auto* e = qobject_cast<PellixEdit*>(&widget)) text = e->text();
  if (auto* e = qobject_cast<QLineEdit*>(&target)) text = e->text();
  if (!text.contains(QRegularExpression(QStringLiteral("[0-9]"))))
    Fail("typing", text.toStdString());
}
BENCHMARK_CAPTURE(BM_TypeOneCharacter, PellixEditPhone, Kind::kPellixPhone);
BENCHMARK_CAPTURE(BM_TypeOneCharacter, QLineEditPhone, Kind::kLineEditPhone);
BENCHMARK_CAPTURE(BM_TypeOneCharacter, FramelessQLineEditPhone, Kind::kFramelessLineEditPhone);
BENCHMARK_CAPTURE(BM_TypeOneCharacter, PellixEditCurrency, Kind::kPellixCurrency);
BENCHMARK_CAPTURE(BM_TypeOneCharacter, QDoubleSpinBoxCurrency, Kind::kSpinBoxCurrency);

// --- Paint: one unfocused widget into an image of its size ---------------------------------

void BM_Paint(benchmark::State& state, Kind kind) {
  pellix::ScopedLocale us{pellix::UsLocale()};
  Window window(kind, 2);
  QWidget& widget = window.First();
  // The window gave the first row the focus; the second takes it.
  window.Widgets().back()->setFocus();
  QCoreApplication::processEvents();
  if (widget.hasFocus()) Fail("paint", "the painted widget has the focus");
  if (auto* e = qobject_cast<PellixEdit*>(&widget); e && kind == Kind::kPellixPhone) {
    e->setText(QStringLiteral("(555)555-0100"));
  }
  if (auto* e = qobject_cast<QLineEdit*>(&widget)) e->setText(QStringLiteral("5555550100"));
  QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    widget.render(&image);
    benchmark::ClobberMemory();
  }
}
BENCHMARK_CAPTURE(BM_Paint, PellixEditPhone, Kind::kPellixPhone);
BENCHMARK_CAPTURE(BM_Paint, QLineEditPhone, Kind::kLineEditPhone);
BENCHMARK_CAPTURE(BM_Paint, FramelessQLineEditPhone, Kind::kFramelessLineEditPhone);
BENCHMARK_CAPTURE(BM_Paint, PellixEditCurrency, Kind::kPellixCurrency);
BENCHMARK_CAPTURE(BM_Paint, QDoubleSpinBoxCurrency, Kind::kSpinBoxCurrency);

// --- Heap per widget: 1,000 rows shown and painted -----------------------------------------

void BM_HeapPerWidget(benchmark::State& state, Kind kind) {
  pellix::ScopedLocale us{pellix::UsLocale()};
  constexpr int kRows = 1000;
  // Every widget is painted, also those the window does not show.
  QImage image(400, 40, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    const std::size_t before = HeapInUse();
    auto window = std::make_unique<Window>(kind, kRows);
    for (QWidget* w : window->Widgets()) w->render(&image);
    const std::size_t after = HeapInUse();
    state.counters["bytes_per_widget"] = static_cast<double>(after - before) / kRows;
  }
}
BENCHMARK_CAPTURE(BM_HeapPerWidget, PellixEditPhone, Kind::kPellixPhone)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HeapPerWidget, QLineEditPhone, Kind::kLineEditPhone)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HeapPerWidget, PellixEditCurrency, Kind::kPellixCurrency)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HeapPerWidget, QDoubleSpinBoxCurrency, Kind::kSpinBoxCurrency)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
