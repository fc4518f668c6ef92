// Reading a form description of many fields into shown windows, beside QUiLoader building the
// same window of line edits from its .ui description; and destroying either window.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QLineEdit>
#include <QUiLoader>
#include <QWidget>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/QtPort.h"
#include "field/Pellix.h"
#include "field/PellixProperties.h"
#include "platform/controls/Form.h"
#include "platform/formread/FormReader.h"
#include "platform/formread/StandardClasses.h"

namespace {

using pellix::bench::Fail;
using pellix::bench::QtPort;

// Fields of 130 × 24 pixels in rows of six, with a name and a text each.
struct Cell {
  int left, top;
};
// Two pixels separate the columns and one the rows: field 7 sits in column 1 of row 1, at left
// 132, top 25. Rows are not limited to the window, so with 1000 fields the last one (i = 999) has
// its top at 4150, far below the 600 pixels of client height.
Cell CellOf(int i) { return {(i % 6) * 132, (i / 6) * 25}; }

// Names and texts count from 1 while TabOrder counts from 0: i = 7 gives Pellix8 with the text
// 'Field 8' and TabOrder 7. BM_PellixReadForm looks the last field up by this name and text, so
// the two must change together.
std::string PellixDescription(int fields) {
  std::string text =
      "object Form1: TForm\n  Left = 0\n  Top = 0\n  ClientWidth = 800\n  ClientHeight = 600\n";
  for (int i = 0; i < fields; ++i) {
    const Cell cell = CellOf(i);
    const std::string n = std::to_string(i + 1);
    text += "  object Pellix" + n + ": TPellix\n    Left = " + std::to_string(cell.left) +
            "\n    Top = " + std::to_string(cell.top) +
            "\n    Width = 130\n    Height = 24\n    Text = 'Field " + n +
            "'\n    TabOrder = " + std::to_string(i) + "\n  end\n";
  }
  return text + "end\n";
}

// Takes its positions from CellOf too, so both sides lay out the same grid; a change to the
// geometry or texts here belongs in PellixDescription as well.
QByteArray UiDescription(int fields) {
  QByteArray ui =
      "<ui version=\"4.0\"><class>Form1</class><widget class=\"QWidget\" name=\"Form1\">"
      "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>800</width><height>600</height>"
      "</rect></property>";
  for (int i = 0; i < fields; ++i) {
    const Cell cell = CellOf(i);
    const QByteArray n = QByteArray::number(i + 1);
    ui += "<widget class=\"QLineEdit\" name=\"lineEdit" + n +
          "\"><property name=\"geometry\"><rect><x>" + QByteArray::number(cell.left) + "</x><y>" +
          QByteArray::number(cell.top) +
          "</y><width>130</width><height>24</height></rect></property>"
          "<property name=\"text\"><string>Field " +
          n + "</string></property></widget>";
  }
  return ui + "</widget></ui>";
}

// The window QUiLoader makes of a description, shown.
std::unique_ptr<QWidget> ShownWindow(QUiLoader& loader, QByteArray& ui) {
  QBuffer buffer(&ui);
  buffer.open(QIODevice::ReadOnly);
  std::unique_ptr<QWidget> window(loader.load(&buffer));
  window->show();
  return window;
}

// Every benchmark here at a thousand and at ten thousand fields, where a
// cost per field that grows with the form shows.
void ThousandsOfFields(benchmark::internal::Benchmark* b) {
  b->ArgName("fields")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
}

// The inverted rate is time divided by iterations times fields, in seconds: 1000 fields in 5 ms
// per iteration report 5 µs. Comparing the two sizes shows whether the cost of a field grows with
// the form.
void PerField(benchmark::State& state) {
  state.counters["per_field"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Read and shown: every field has its window, as QUiLoader's line edits have theirs.
void BM_PellixReadForm(benchmark::State& state) {
  const int fields = static_cast<int>(state.range(0));
  const std::string description = PellixDescription(fields);
  QtPort port;
  pellix::ClassRegistry classes;
  pellix::RegisterStandardClasses(classes);
  pellix::RegisterPellix(classes);
  for (auto _ : state) {
    auto root = std::make_unique<pellix::TComponent>(port.services);
    auto* form = new pellix::TForm(root.get());
    pellix::ReadForm(description, *form, classes, {});
    form->Show();
    state.PauseTiming();
    const std::string last = "Pellix" + std::to_string(fields);
    auto* field = dynamic_cast<pellix::TPellix*>(form->FindComponent(last));
    if (!field || field->Text() != "Field " + std::to_string(fields)) Fail("ReadForm", last);
    root.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  PerField(state);
}
BENCHMARK(BM_PellixReadForm)->Apply(ThousandsOfFields);

void BM_QUiLoaderLoad(benchmark::State& state) {
  const int fields = static_cast<int>(state.range(0));
  QByteArray ui = UiDescription(fields);
  QUiLoader loader;
  for (auto _ : state) {
    std::unique_ptr<QWidget> window = ShownWindow(loader, ui);
    state.PauseTiming();
    const QString last = QStringLiteral("lineEdit%1").arg(fields);
    auto* edit = window ? window->findChild<QLineEdit*>(last) : nullptr;
    if (!edit || edit->text() != QStringLiteral("Field %1").arg(fields)) {
      Fail("QUiLoader", last.toStdString());
    }
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  PerField(state);
}
BENCHMARK(BM_QUiLoaderLoad)->Apply(ThousandsOfFields);

// Destroyed as a program closing the window does: the form read, shown and
// its posted events delivered, then its owner destroyed and the deletions
// Qt deferred run. (Destroyed before any event is delivered, each widget
// still holds the polish request Qt posts when it makes one, and Qt
// searches its whole queue of posted events for it: quadratic on either
// side.)
void BM_PellixDestroyForm(benchmark::State& state) {
  const int fields = static_cast<int>(state.range(0));
  const std::string description = PellixDescription(fields);
  QtPort port;
  pellix::ClassRegistry classes;
  pellix::RegisterStandardClasses(classes);
  pellix::RegisterPellix(classes);
  for (auto _ : state) {
    state.PauseTiming();
    auto root = std::make_unique<pellix::TComponent>(port.services);
    auto* form = new pellix::TForm(root.get());
    pellix::ReadForm(description, *form, classes, {});
    form->Show();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    root.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  PerField(state);
}
BENCHMARK(BM_PellixDestroyForm)->Apply(ThousandsOfFields);

void BM_QUiLoaderDestroy(benchmark::State& state) {
  const int fields = static_cast<int>(state.range(0));
  QByteArray ui = UiDescription(fields);
  QUiLoader loader;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<QWidget> window = ShownWindow(loader, ui);
    QCoreApplication::processEvents();
    state.ResumeTiming();
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  PerField(state);
}
BENCHMARK(BM_QUiLoaderDestroy)->Apply(ThousandsOfFields);

}  // namespace
