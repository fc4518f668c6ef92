// Painting, memory and creation of fields with windows beside Qt line edits, on the offscreen
// platform.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QWidget>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/QtPort.h"
#include "field/Pellix.h"
#include "platform/controls/Form.h"
#include "platform/qt/QtConvert.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/seam/Keys.h"
#include <pellix/LocaleSettings.h>

namespace {

using pellix::bench::Fail;

constexpr int kWidth = 130;
constexpr int kHeight = 24;
// The windows' size: many controls overlap in it, as a backing store the
// size of a form holding them all side by side would outweigh them.
constexpr int kFormWidth = 800;
constexpr int kFormHeight = 600;

QRect Cell(int i) {
  return {(i % 6) * (kWidth + 2), (i / 6 % 24) * (kHeight + 1), kWidth, kHeight};
}

using Port = pellix::bench::QtPort;

// A form of `count` fields, shown: each field has its window.
class FieldForm {
 public:
  FieldForm(const pellix::Services& services, int count)
      : root_(std::make_unique<pellix::TComponent>(services)),
        form_(new pellix::TForm(root_.get())) {
    form_->SetBounds(0, 0, kFormWidth, kFormHeight);
    fields_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      auto* field = new pellix::TPellix(form_);
      field->SetParent(form_);
      const QRect cell = Cell(i);
      field->SetBounds(cell.x(), cell.y(), cell.width(), cell.height());
      fields_.push_back(field);
    }
    form_->Show();
  }
  ~FieldForm() {
    root_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  FieldForm(const FieldForm&) = delete;
  FieldForm& operator=(const FieldForm&) = delete;

  pellix::TPellix& Field(int i) const { return *fields_.at(static_cast<std::size_t>(i)); }

 private:
  std::unique_ptr<pellix::TComponent> root_;
  pellix::TForm* form_;
  std::vector<pellix::TPellix*> fields_;
};

// The same with line edits.
class LineEditForm {
 public:
  explicit LineEditForm(int count) {
    window_.resize(kFormWidth, kFormHeight);
    for (int i = 0; i < count; ++i) {
      auto* edit = new QLineEdit(&window_);
      edit->setGeometry(Cell(i));
      if (i == 0) first_ = edit;
    }
    window_.show();
  }

  QLineEdit& First() const { return *first_; }

 private:
  QWidget window_;
  QLineEdit* first_ = nullptr;
};

std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// A painted control is more than its background.
void CheckInked(const char* who, const QImage& image) {
  const QRgb background = image.pixel(image.width() / 2, 1);
  for (int x = 0; x < image.width(); ++x) {
    if (image.pixel(x, image.height() / 2) != background) return;
  }
  Fail(who, "a blank image");
}

// --- Painting one control, unfocused, into an image of its size ---------------------------

void BM_PellixPaint(benchmark::State& state) {
  Port port;
  FieldForm form(port.services, 1);
  pellix::TPellix& field = form.Field(0);
  field.SetFormat(pellix::foDollar);
  field.SetValue(150400);
  if (field.Text() != "$150,400.00") Fail("TPellix", field.Text());
  QWidget* widget = pellix::QtWindowSystem::WidgetOf(field);
  QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
  widget->render(&image);
  CheckInked("TPellix", image);
  for (auto _ : state) {
    widget->render(&image);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PellixPaint);

// A text field filled by a text that fits, or showing one that overflows it
// (scrolled to its end while focused, aligned while not): the overflow must
// cost about what the fitting text does. Qt shapes the whole text it is
// given, so the cost still grows with the overflowing text's length.
void PaintText(benchmark::State& state, const char* text, bool focused) {
  Port port;
  FieldForm form(port.services, 2);
  pellix::TPellix& field = form.Field(0);
  field.SetText(text);
  if (focused) {
    field.SetFocus();
    field.KeyDown(pellix::Key::End, pellix::kNoModifier, {});
  }
  QWidget* widget = pellix::QtWindowSystem::WidgetOf(field);
  QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
  widget->render(&image);
  CheckInked("TPellix", image);
  for (auto _ : state) {
    widget->render(&image);
    benchmark::ClobberMemory();
  }
}

// 14 characters of the field's font fill the 125 pixels between its margins.
constexpr const char* kFits = "Hello World 12";
constexpr const char* kOverflows = "Hello World 123 and more text here";

void BM_PellixPaintFits(benchmark::State& state) { PaintText(state, kFits, false); }
BENCHMARK(BM_PellixPaintFits);
void BM_PellixPaintOverflows(benchmark::State& state) { PaintText(state, kOverflows, false); }
BENCHMARK(BM_PellixPaintOverflows);
void BM_PellixPaintFocusedFits(benchmark::State& state) { PaintText(state, kFits, true); }
BENCHMARK(BM_PellixPaintFocusedFits);
void BM_PellixPaintFocusedOverflows(benchmark::State& state) { PaintText(state, kOverflows, true); }
BENCHMARK(BM_PellixPaintFocusedOverflows);

// Right-aligned in the field's font, as the field paints it. With its frame
// the style draws a bevelled panel; without it only the text and the base,
// as little as the field draws.
void BM_QLineEditPaint(benchmark::State& state, bool frame) {
  pellix::ScopedLocale us{pellix::UsLocale()};
  LineEditForm form(1);
  QLineEdit& edit = form.First();
  edit.setFrame(frame);
  edit.setFont(pellix::ToQFont({"Courier New", -13, 0}));
  edit.setAlignment(Qt::AlignRight);
  edit.setText(QStringLiteral("$150,400.00"));
  QImage image(edit.size(), QImage::Format_ARGB32_Premultiplied);
  edit.render(&image);
  CheckInked("QLineEdit", image);
  for (auto _ : state) {
    edit.render(&image);
    benchmark::ClobberMemory();
  }
}
BENCHMARK_CAPTURE(BM_QLineEditPaint, Framed, true);
BENCHMARK_CAPTURE(BM_QLineEditPaint, Frameless, false);

// --- Memory: the heap in use once 10,000 controls are shown and painted -------------------

template <typename MakeForm>
void MeasureMemory(benchmark::State& state, MakeForm make) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const std::size_t before = HeapInUse();
    auto form = make(count);
    QCoreApplication::processEvents();
    const std::size_t after = HeapInUse();
    state.counters["KB_per_control"] =
        static_cast<double>(after - before) / 1024.0 / static_cast<double>(count);
  }
}

void BM_PellixMemory(benchmark::State& state) {
  Port port;
  MeasureMemory(state, [&](int n) { return std::make_unique<FieldForm>(port.services, n); });
}
BENCHMARK(BM_PellixMemory)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_QLineEditMemory(benchmark::State& state) {
  MeasureMemory(state, [](int n) { return std::make_unique<LineEditForm>(n); });
}
BENCHMARK(BM_QLineEditMemory)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

// --- Creation: making and showing the controls, per control --------------------------------

template <typename MakeForm>
void MeasureCreation(benchmark::State& state, MakeForm make) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto form = make(count);
    state.PauseTiming();
    form.reset();
    state.ResumeTiming();
  }
  state.counters["per_control"] = benchmark::Counter(
      count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PellixCreate(benchmark::State& state) {
  Port port;
  MeasureCreation(state, [&](int n) { return std::make_unique<FieldForm>(port.services, n); });
}
BENCHMARK(BM_PellixCreate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_QLineEditCreate(benchmark::State& state) {
  MeasureCreation(state, [](int n) { return std::make_unique<LineEditForm>(n); });
}
BENCHMARK(BM_QLineEditCreate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
