// Writing Value on a shown currency field beside a shown Qt line edit given the same text, each
// followed by the paint it asks for.
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QLocale>
#include <QString>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/QtPort.h"
#include "field/Pellix.h"
#include "platform/controls/Component.h"
#include "platform/controls/Form.h"
#include "platform/qt/QtWindowSystem.h"
#include <pellix/Extended.h>

namespace {

using pellix::bench::Fail;
using pellix::bench::NewValue;
using pellix::bench::Paint;
using pellix::bench::QtPort;

// On a shown form: the rendering, the text store, the views, the repaint
// request and the paint.
void BM_PellixSetValue(benchmark::State& state) {
  QtPort port;
  pellix::TComponent root(port.services);
  auto* form = new pellix::TForm(&root);
  form->SetBounds(0, 0, 300, 80);
  auto* field = new pellix::TPellix(form);
  field->SetParent(form);
  field->SetBounds(8, 8, 200, 24);
  field->SetFormat(pellix::foDollar);
  form->Show();
  Paint paint(*pellix::QtWindowSystem::WidgetOf(*field));
  field->SetValue(NewValue(1));
  if (field->Text() != "$1,000.25") Fail("TPellix", field->Text());

  unsigned i = 1;
  for (auto _ : state) {
    pellix::Extended v = NewValue(++i);
    asm volatile("" : "+m"(v));
    field->SetValue(v);
    paint();
  }
  benchmark::DoNotOptimize(field->Text());
}
BENCHMARK(BM_PellixSetValue);

// The locale is built once, as the field's settings are installed once. The
// line edit shows the text as the field does: its font, right-aligned.
void BM_QtCurrencySetText(benchmark::State& state, bool framed) {
  QtPort port;
  const QLocale locale(QLocale::English, QLocale::UnitedStates);
  pellix::TComponent root(port.services);
  const pellix::TPellix like(&root);
  QLineEdit edit;
  pellix::bench::LikeField(edit, like.Font(), true, framed);
  edit.resize(200, 24);
  edit.show();
  Paint paint(edit);
  edit.setText(locale.toCurrencyString(NewValue(1)));
  if (edit.text() != QStringLiteral("$1,000.25")) Fail("QLineEdit", edit.text().toStdString());

  unsigned i = 1;
  for (auto _ : state) {
    double v = NewValue(++i);
    asm volatile("" : "+m"(v));
    edit.setText(locale.toCurrencyString(v));
    paint();
  }
  benchmark::DoNotOptimize(edit.text());
}
BENCHMARK_CAPTURE(BM_QtCurrencySetText, Framed, true);
BENCHMARK_CAPTURE(BM_QtCurrencySetText, Frameless, false);

}  // namespace
