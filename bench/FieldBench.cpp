// Writing Value on a shown currency field beside a shown Qt line edit given the same text.
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QLocale>
#include <QString>
#include <string>
#include <string_view>

#include "bench/BenchSupport.h"
#include "bench/QtPort.h"
#include "field/Pellix.h"
#include "platform/controls/Component.h"
#include "platform/controls/Form.h"
#include "platform/runtime/Extended.h"

namespace {

// Two values whose renderings differ, so every write really changes the text.
constexpr double kValues[2] = {150400, 2500.25};

using pellix::bench::Fail;
using pellix::bench::QtPort;

// On a shown form, so the text store and the repaint request are paid.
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
  field->SetValue(kValues[0]);
  if (field->Text() != "$150,400.00") Fail("TPellix", field->Text());
  field->SetValue(kValues[1]);
  if (field->Text() != "$2,500.25") Fail("TPellix", field->Text());

  unsigned i = 0;
  for (auto _ : state) {
    pellix::Extended v = kValues[++i & 1];
    asm volatile("" : "+m"(v));
    field->SetValue(v);
  }
  benchmark::DoNotOptimize(field->Text());
}
BENCHMARK(BM_PellixSetValue);

// The locale is built once, as the field's settings are installed once.
void BM_QtCurrencySetText(benchmark::State& state) {
  const QLocale locale(QLocale::English, QLocale::UnitedStates);
  QLineEdit edit;
  edit.show();
  edit.setText(locale.toCurrencyString(kValues[0]));
  if (edit.text() != QStringLiteral("$150,400.00")) Fail("QLineEdit", edit.text().toStdString());
  edit.setText(locale.toCurrencyString(kValues[1]));
  if (edit.text() != QStringLiteral("$2,500.25")) Fail("QLineEdit", edit.text().toStdString());

  unsigned i = 0;
  for (auto _ : state) {
    double v = kValues[++i & 1];
    asm volatile("" : "+m"(v));
    edit.setText(locale.toCurrencyString(v));
  }
  benchmark::DoNotOptimize(edit.text());
}
BENCHMARK(BM_QtCurrencySetText);

}  // namespace
