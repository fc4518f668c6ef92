// A long clipboard text pasted into a shown field beside a shown Qt line edit that keeps as much,
// each paste followed by the paint it asks for.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <cstddef>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/QtPort.h"
#include "field/Pellix.h"
#include "platform/controls/Form.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/runtime/Utf8.h"
#include "platform/seam/Keys.h"

namespace {

using pellix::bench::Fail;
using pellix::bench::Paint;
using pellix::bench::QtPort;

// Digits, so that every format has something to take: a text field keeps
// them, a mask fills its positions, a number reads them. Each iteration's
// text begins with the iteration's number, least significant digit first,
// so that what a field keeps of it is new every time.
class ClipboardTexts {
 public:
  explicit ClipboardTexts(std::size_t chars) {
    base_.reserve(static_cast<qsizetype>(chars));
    for (std::size_t i = 0; i < chars; ++i)
      base_.append(QChar(u'0' + static_cast<char16_t>(i % 10)));
  }
  void Put(unsigned iteration) const {
    QString text = base_;
    for (qsizetype i = 0; i < 10 && i < text.size(); ++i, iteration /= 10) {
      text[i] = QChar(u'0' + static_cast<char16_t>(iteration % 10));
    }
    QApplication::clipboard()->setText(text);
  }

 private:
  QString base_;
};

// Setting the clipboard is no part of the paste.
template <typename PasteAndPaint>
void Measure(benchmark::State& state, const ClipboardTexts& texts, const PasteAndPaint& paste) {
  for (auto _ : state) {
    state.PauseTiming();
    texts.Put(pellix::bench::NextIteration());
    state.ResumeTiming();
    paste();
  }
}

// The two ways each side pastes: its paste call (KeyDown of Ctrl+V on the
// field, QLineEdit::paste) over the whole text selected by a call, or as the
// user does it, Ctrl+A and Ctrl+V through Qt's key events.
enum class Path { kCall, kKeys };

const pellix::TFormat kFormats[] = {pellix::foText, pellix::foDate, pellix::foDollar};

void BM_PellixPaste(benchmark::State& state, Path path) {
  const ClipboardTexts texts(static_cast<std::size_t>(state.range(1)));
  texts.Put(1);
  QtPort port;
  pellix::TComponent root{port.services};
  auto& form = *new pellix::TForm(&root);
  auto& field = *new pellix::TPellix(&form);
  form.SetBounds(0, 0, 200, 60);
  field.SetParent(&form);
  field.SetFormat(kFormats[state.range(0)]);
  form.Show();
  pellix::QtWindowSystem::WidgetOf(form)->activateWindow();
  field.SetFocus();
  QWidget* widget = pellix::QtWindowSystem::WidgetOf(field);
  Paint paint(*widget);
  const auto paste = [&] {
    if (path == Path::kKeys) {
      QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
    } else {
      field.SelectAll();
      field.KeyDown(pellix::Key::V, pellix::kCtrl, {});
    }
    paint();
  };
  paste();
  if (field.Text().empty() || pellix::CharCount(field.Text()) > pellix::kShortStringMax) {
    Fail("TPellix", field.Text());
  }
  Measure(state, texts, paste);
  benchmark::DoNotOptimize(field.Text());
}
BENCHMARK_CAPTURE(BM_PellixPaste, Call, Path::kCall)
    ->ArgNames({"format", "chars"})
    ->ArgsProduct({{0, 1, 2}, {10'000, 1 << 20}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PellixPaste, Keys, Path::kKeys)
    ->ArgNames({"format", "chars"})
    ->ArgsProduct({{0}, {10'000, 1 << 20}})
    ->Unit(benchmark::kMicrosecond);

// Keeps 255 characters as a text field does (its default keeps 32,767).
void BM_QLineEditPaste(benchmark::State& state, Path path, bool framed) {
  const ClipboardTexts texts(static_cast<std::size_t>(state.range(0)));
  texts.Put(1);
  QtPort port;
  pellix::TComponent root(port.services);
  const pellix::TPellix like(&root);
  QWidget window;
  window.resize(200, 60);
  auto* edit = new QLineEdit(&window);
  pellix::bench::LikeField(*edit, like.Font(), false, framed);
  edit->setGeometry(0, 0, 130, 24);
  window.show();
  window.activateWindow();
  edit->setFocus();
  Paint paint(*edit);
  const auto paste = [&] {
    if (path == Path::kKeys) {
      QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else {
      edit->selectAll();
      edit->paste();
    }
    paint();
  };
  paste();
  if (edit->text().size() != 255) Fail("QLineEdit", edit->text().toStdString());
  Measure(state, texts, paste);
  benchmark::DoNotOptimize(edit->text());
}
BENCHMARK_CAPTURE(BM_QLineEditPaste, Call_Frameless, Path::kCall, false)
    ->ArgNames({"chars"})
    ->Args({10'000})
    ->Args({1 << 20})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_QLineEditPaste, Call_Framed, Path::kCall, true)
    ->ArgNames({"chars"})
    ->Args({10'000})
    ->Args({1 << 20})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_QLineEditPaste, Keys_Frameless, Path::kKeys, false)
    ->ArgNames({"chars"})
    ->Args({10'000})
    ->Args({1 << 20})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_QLineEditPaste, Keys_Framed, Path::kKeys, true)
    ->ArgNames({"chars"})
    ->Args({10'000})
    ->Args({1 << 20})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
