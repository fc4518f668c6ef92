// A long clipboard text pasted into a field beside a Qt line edit, in the core and on shown
// windows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <cstddef>
#include <string>

#include "bench/BenchSupport.h"
#include "field/Pellix.h"
#include "platform/controls/Form.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtTextMetrics.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/runtime/LocaleSettings.h"
#include "platform/runtime/Utf8.h"
#include "platform/seam/Keys.h"
#include "platform/seam/Services.h"

namespace {

using pellix::bench::Fail;

// Digits, so that every format has something to take: a text field keeps
// them, a mask fills its positions, a number reads them.
QString ClipboardText(std::size_t chars) {
  QString text;
  text.reserve(static_cast<qsizetype>(chars));
  for (std::size_t i = 0; i < chars; ++i) text.append(QChar(u'0' + static_cast<char16_t>(i % 10)));
  return text;
}

// Both sides read the desktop's clipboard through Qt, so the copy out of it
// is paid by each.
struct Port {
  pellix::ScopedLocale us{pellix::UsLocale()};
  pellix::QtTextMetrics metrics;
  pellix::QtClipboard clipboard;
  pellix::Services services{metrics, clipboard};
  pellix::TComponent root{services};
  pellix::TForm& form = *new pellix::TForm(&root);
  pellix::TPellix& field = *new pellix::TPellix(&form);
};

const pellix::TFormat kFormats[] = {pellix::foText, pellix::foDate, pellix::foDollar};

void BM_PellixPaste(benchmark::State& state) {
  QApplication::clipboard()->setText(ClipboardText(static_cast<std::size_t>(state.range(1))));
  Port port;
  pellix::TPellix& field = port.field;
  field.SetParent(&port.form);
  field.SetFormat(kFormats[state.range(0)]);
  field.SetFocus();
  const auto paste = [&] {
    field.SelectAll();
    field.KeyDown(pellix::Key::V, pellix::kCtrl, {});
  };
  paste();
  if (field.Text().empty() || pellix::CharCount(field.Text()) > pellix::kShortStringMax) {
    Fail("TPellix", field.Text());
  }
  for (auto _ : state) paste();
  benchmark::DoNotOptimize(field.Text());
}
BENCHMARK(BM_PellixPaste)
    ->ArgNames({"format", "chars"})
    ->ArgsProduct({{0, 1, 2}, {10'000, 1 << 20}})
    ->Unit(benchmark::kMicrosecond);

void BM_QLineEditPaste(benchmark::State& state) {
  QApplication::clipboard()->setText(ClipboardText(static_cast<std::size_t>(state.range(0))));
  QLineEdit edit;
  const auto paste = [&] {
    edit.selectAll();
    edit.paste();
  };
  paste();
  if (edit.text().isEmpty()) Fail("QLineEdit", edit.text().toStdString());
  for (auto _ : state) paste();
  benchmark::DoNotOptimize(edit.text());
}
BENCHMARK(BM_QLineEditPaste)
    ->ArgNames({"chars"})
    ->Args({10'000})
    ->Args({1 << 20})
    ->Unit(benchmark::kMicrosecond);

// As the user does it: Ctrl+A and Ctrl+V through Qt's key events on a
// shown window, then the window painted.
struct ShownPort {
  pellix::ScopedLocale us{pellix::UsLocale()};
  pellix::QtTextMetrics metrics;
  pellix::QtClipboard clipboard;
  pellix::QtWindowSystem windows;
  pellix::Services services{metrics, clipboard, &windows};
  pellix::TComponent root{services};
  pellix::TForm& form = *new pellix::TForm(&root);
  pellix::TPellix& field = *new pellix::TPellix(&form);
};

void PasteByKeys(QWidget* widget, QImage& image) {
  QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
  widget->render(&image);
}

void BM_PellixWindowPaste(benchmark::State& state) {
  QApplication::clipboard()->setText(ClipboardText(static_cast<std::size_t>(state.range(0))));
  ShownPort port;
  port.form.SetBounds(0, 0, 200, 60);
  port.field.SetParent(&port.form);
  port.form.Show();
  port.field.SetFocus();
  QWidget* widget = pellix::QtWindowSystem::WidgetOf(port.field);
  QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
  PasteByKeys(widget, image);
  if (pellix::CharCount(port.field.Text()) != pellix::kShortStringMax) {
    Fail("TPellix", port.field.Text());
  }
  for (auto _ : state) PasteByKeys(widget, image);
}
BENCHMARK(BM_PellixWindowPaste)
    ->ArgNames({"chars"})
    ->Args({10'000})
    ->Args({1 << 20})
    ->Unit(benchmark::kMicrosecond);

void BM_QLineEditWindowPaste(benchmark::State& state) {
  QApplication::clipboard()->setText(ClipboardText(static_cast<std::size_t>(state.range(0))));
  QWidget window;
  window.resize(200, 60);
  auto* edit = new QLineEdit(&window);
  edit->setGeometry(0, 0, 130, 24);
  window.show();
  edit->setFocus();
  QImage image(edit->size(), QImage::Format_ARGB32_Premultiplied);
  PasteByKeys(edit, image);
  if (edit->text().isEmpty()) Fail("QLineEdit", edit->text().toStdString());
  for (auto _ : state) PasteByKeys(edit, image);
}
BENCHMARK(BM_QLineEditWindowPaste)
    ->ArgNames({"chars"})
    ->Args({10'000})
    ->Args({1 << 20})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
