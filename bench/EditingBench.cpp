// Typing into a masked field and leaving a currency field, beside a Qt line edit doing the same.
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QLocale>
#include <QString>
#include <QTest>

#include <string>
#include <string_view>

#include "bench/BenchSupport.h"
#include "field/Pellix.h"
#include "platform/seam/Clipboard.h"
#include "platform/controls/Component.h"
#include "platform/controls/Form.h"
#include "platform/seam/Keys.h"
#include "platform/runtime/LocaleSettings.h"
#include "platform/seam/Services.h"

namespace {

// Ten digits fill a phone mask; Home then starts the next pass over them.
constexpr int kDigitsPerPass = 10;

using pellix::bench::Fail;
using pellix::bench::FixedMetrics;

// A field and a second control on a form, so focus has somewhere to go.
struct PellixForm {
  explicit PellixForm(pellix::TFormat format) {
    field.SetParent(&form);
    next.SetParent(&form);
    field.SetFormat(format);
    next.SetFocus();
  }
  FixedMetrics metrics;
  pellix::MemoryClipboard clipboard;
  pellix::Services services{metrics, clipboard};
  pellix::TComponent root{services};
  pellix::TForm& form = *new pellix::TForm(&root);
  pellix::TPellix& field = *new pellix::TPellix(&form);
  pellix::TPellix& next = *new pellix::TPellix(&form);
};

void TypeDigit(pellix::TPellix& field, int& typed) {
  if (typed++ == kDigitsPerPass) {
    field.KeyDown(pellix::Key::Home, pellix::kNoModifier, {});
    typed = 1;
  }
  field.KeyDown(pellix::Key::None, pellix::kNoModifier, "5");
}

void BM_PellixTypePhoneDigit(benchmark::State& state) {
  PellixForm f(pellix::foPhone);
  f.field.SetFocus();
  int typed = 0;
  for (int i = 0; i < kDigitsPerPass; ++i) TypeDigit(f.field, typed);
  if (f.field.Text() != "(555)555-5555") Fail("TPellix", f.field.Text());

  for (auto _ : state) TypeDigit(f.field, typed);
  if (f.field.Text() != "(555)555-5555") Fail("TPellix", f.field.Text());
}
BENCHMARK(BM_PellixTypePhoneDigit);

void TypeDigit(QLineEdit& edit, int& typed) {
  if (typed++ == kDigitsPerPass) {
    QTest::keyClick(&edit, Qt::Key_Home);
    typed = 1;
  }
  QTest::keyClick(&edit, '5');
}

// The key goes through Qt's whole event path: QTest posts a press and a release.
void BM_QtTypePhoneDigit(benchmark::State& state) {
  QLineEdit edit;
  edit.setInputMask(QStringLiteral("(999)999-9999"));
  edit.show();
  edit.activateWindow();
  edit.setFocus();
  QTest::keyClick(&edit, Qt::Key_Home);
  int typed = 0;
  for (int i = 0; i < kDigitsPerPass; ++i) TypeDigit(edit, typed);
  if (edit.text() != QStringLiteral("(555)555-5555")) Fail("QLineEdit", edit.text().toStdString());

  for (auto _ : state) TypeDigit(edit, typed);
  if (edit.text() != QStringLiteral("(555)555-5555")) Fail("QLineEdit", edit.text().toStdString());
}
BENCHMARK(BM_QtTypePhoneDigit);

// Entry strips the value to "150400.00"; exit reads it back and renders it.
void BM_PellixCurrencyFocusRoundTrip(benchmark::State& state) {
  pellix::ScopedLocale us{pellix::UsLocale()};
  PellixForm f(pellix::foDollar);
  f.field.SetValue(150400);
  f.field.SetFocus();
  if (f.field.Text() != "150400.00") Fail("TPellix entry", f.field.Text());
  f.next.SetFocus();
  if (f.field.Text() != "$150,400.00") Fail("TPellix exit", f.field.Text());

  for (auto _ : state) {
    f.field.SetFocus();
    f.next.SetFocus();
  }
  if (f.field.Text() != "$150,400.00") Fail("TPellix exit", f.field.Text());
}
BENCHMARK(BM_PellixCurrencyFocusRoundTrip);

// What a Qt application does around a currency line edit: on focus in it
// shows the bare number, on editingFinished it reads the text with the locale
// and writes the currency rendering back. No focus events are sent.
void QtEnter(QLineEdit& edit, const QLocale& locale, double value) {
  edit.setText(locale.toString(value, 'f', 2).remove(locale.groupSeparator()));
}
void QtExit(QLineEdit& edit, const QLocale& locale) {
  edit.setText(locale.toCurrencyString(locale.toDouble(edit.text())));
}

void BM_QtCurrencyFocusRoundTrip(benchmark::State& state) {
  const QLocale locale(QLocale::English, QLocale::UnitedStates);
  QLineEdit edit;
  double value = 150400;
  QtEnter(edit, locale, value);
  if (edit.text() != QStringLiteral("150400.00")) Fail("QLineEdit entry", edit.text().toStdString());
  QtExit(edit, locale);
  if (edit.text() != QStringLiteral("$150,400.00")) Fail("QLineEdit exit", edit.text().toStdString());

  for (auto _ : state) {
    asm volatile("" : "+m"(value));
    QtEnter(edit, locale, value);
    QtExit(edit, locale);
  }
  if (edit.text() != QStringLiteral("$150,400.00")) Fail("QLineEdit exit", edit.text().toStdString());
}
BENCHMARK(BM_QtCurrencyFocusRoundTrip);

}  // namespace
