// Writing Value on a shown currency field beside a shown Qt line edit given the same text, each
// followed by the paint it asks for; and the same for an amount read right to left.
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
#include <pellix/LocaleSettings.h>

namespace {

// US settings but for an Egyptian pound's symbol before the amount, read
// right to left.
pellix::LocaleSettings EgyptianPounds() {
  pellix::LocaleSettings settings = pellix::UsLocale();
  settings.sCurrency = "ج.م.";
  settings.rightToLeft = true;
  return settings;
}
constexpr const char* kPounds = "ج.م.1,000.25";

using pellix::bench::Fail;
using pellix::bench::NewValue;
using pellix::bench::NextIteration;
using pellix::bench::Paint;
using pellix::bench::QtPort;

// On a shown form: the rendering, the text store, the views, the repaint
// request and the paint.
void PellixSetValue(benchmark::State& state, bool rightToLeft) {
  QtPort port;
  pellix::TComponent root(port.services);
  auto* form = new pellix::TForm(&root);
  form->SetBounds(0, 0, 300, 80);
  auto* field = new pellix::TPellix(form);
  field->SetParent(form);
  field->SetBounds(8, 8, 200, 24);
  field->SetFormat(pellix::foDollar);
  if (rightToLeft) field->SetLocale(EgyptianPounds());
  form->Show();
  Paint paint(*pellix::QtWindowSystem::WidgetOf(*field));
  field->SetValue(NewValue(1));
  if (field->Text() != (rightToLeft ? kPounds : "$1,000.25")) Fail("TPellix", field->Text());

  for (auto _ : state) {
    pellix::Extended v = NewValue(NextIteration());
    asm volatile("" : "+m"(v));
    field->SetValue(v);
    paint();
  }
  benchmark::DoNotOptimize(field->Text());
}

void BM_PellixSetValue(benchmark::State& state) { PellixSetValue(state, false); }
BENCHMARK(BM_PellixSetValue);

// Right to left: the symbol read first stands at the right, the line laid
// out from the right and the alignment mirrored.
void BM_PellixSetValueRightToLeft(benchmark::State& state) { PellixSetValue(state, true); }
BENCHMARK(BM_PellixSetValueRightToLeft);

// The locale is built once, as the field's settings are installed once. The
// line edit shows the text as the field does: its font, right-aligned.
// Right to left, the pound's amount is laid out from the right, aligned
// right as the field's right-justified amount is before its alignment is
// mirrored (a line edit mirrors it too), and written the same way.
void QtCurrencySetText(benchmark::State& state, bool framed, bool rightToLeft) {
  QtPort port;
  const QLocale locale(QLocale::English, QLocale::UnitedStates);
  pellix::TComponent root(port.services);
  const pellix::TPellix like(&root);
  QLineEdit edit;
  pellix::bench::LikeField(edit, like.Font(), true, framed);
  if (rightToLeft) edit.setLayoutDirection(Qt::RightToLeft);
  edit.resize(200, 24);
  edit.show();
  Paint paint(edit);
  const QString symbol = QString::fromUtf8("ج.م.");
  const auto amount = [&](double v) {
    return rightToLeft ? symbol + locale.toString(v, 'f', 2) : locale.toCurrencyString(v);
  };
  edit.setText(amount(NewValue(1)));
  const QString expected = rightToLeft ? QString::fromUtf8(kPounds) : QStringLiteral("$1,000.25");
  if (edit.text() != expected) Fail("QLineEdit", edit.text().toStdString());

  for (auto _ : state) {
    double v = NewValue(NextIteration());
    asm volatile("" : "+m"(v));
    edit.setText(amount(v));
    paint();
  }
  benchmark::DoNotOptimize(edit.text());
}

void BM_QtCurrencySetText(benchmark::State& state, bool framed) {
  QtCurrencySetText(state, framed, false);
}
BENCHMARK_CAPTURE(BM_QtCurrencySetText, Framed, true);
BENCHMARK_CAPTURE(BM_QtCurrencySetText, Frameless, false);

void BM_QtCurrencySetTextRightToLeft(benchmark::State& state, bool framed) {
  QtCurrencySetText(state, framed, true);
}
BENCHMARK_CAPTURE(BM_QtCurrencySetTextRightToLeft, Framed, true);
BENCHMARK_CAPTURE(BM_QtCurrencySetTextRightToLeft, Frameless, false);

}  // namespace
