// Typing into a masked field and leaving a currency field, beside a Qt line edit doing the same.
#include <benchmark/benchmark.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QString>
#include <QTest>
#include <string>
#include <string_view>

#include "bench/BenchSupport.h"
#include "bench/QtPort.h"
#include "field/Pellix.h"
#include "platform/controls/Component.h"
#include "platform/controls/Form.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/runtime/LocaleSettings.h"
#include "platform/seam/Clipboard.h"
#include "platform/seam/Keys.h"
#include "platform/seam/Services.h"

namespace {

// Ten digits fill a phone mask; Home then starts the next pass over them.
constexpr int kDigitsPerPass = 10;

using pellix::bench::Fail;
using pellix::bench::FixedMetrics;
using pellix::bench::QtPort;

// A field and a second control on a form, so focus has somewhere to go.
// Without a window system it takes no windows; with the Qt port's it is
// shown, as a user sees it.
struct PellixForm {
  PellixForm(const pellix::Services& services, pellix::TFormat format) : root(services) {
    field.SetParent(&form);
    next.SetParent(&form);
    field.SetFormat(format);
    next.SetFocus();
    if (services.Windows() != nullptr) {
      form.SetBounds(0, 0, 300, 80);
      field.SetBounds(8, 8, 200, 24);
      next.SetBounds(8, 40, 200, 24);
      form.Show();
    }
  }
  pellix::TComponent root;
  pellix::TForm& form = *new pellix::TForm(&root);
  pellix::TPellix& field = *new pellix::TPellix(&form);
  pellix::TPellix& next = *new pellix::TPellix(&form);
};

struct Headless {
  FixedMetrics metrics;
  pellix::MemoryClipboard clipboard;
  pellix::Services services{metrics, clipboard};
};

// The two ways a key reaches each side: the handler the toolkit's event
// dispatch ends in (TWinControl::KeyDown, QLineEdit::keyPressEvent), or
// QTest's simulated press and release through the whole event path of a
// shown window.
enum class Path { kDirect, kQTest };

// Types '5' in one of ten places of a phone mask, with Home after each pass.
template <typename Press>
void TypeDigit(int& typed, const Press& press) {
  if (typed++ == kDigitsPerPass) {
    press(true);
    typed = 1;
  }
  press(false);
}

void BM_PellixTypePhoneDigit(benchmark::State& state, Path path) {
  QtPort port;
  PellixForm f(port.services, pellix::foPhone);
  pellix::QtWindowSystem::WidgetOf(f.form)->activateWindow();
  f.field.SetFocus();
  // Where Qt delivers the keys of the window: the widget with the focus.
  QWidget* focused = pellix::QtWindowSystem::WidgetOf(f.field);
  const auto press = [&](bool home) {
    if (path == Path::kQTest) {
      QTest::keyClick(focused, home ? Qt::Key_Home : Qt::Key_5, Qt::NoModifier);
    } else if (home) {
      f.field.KeyDown(pellix::Key::Home, pellix::kNoModifier, {});
    } else {
      f.field.KeyDown(pellix::Key::None, pellix::kNoModifier, "5");
    }
  };
  int typed = 0;
  for (int i = 0; i < kDigitsPerPass; ++i) TypeDigit(typed, press);
  if (f.field.Text() != "(555)555-5555") Fail("TPellix", f.field.Text());

  for (auto _ : state) TypeDigit(typed, press);
  if (f.field.Text() != "(555)555-5555") Fail("TPellix", f.field.Text());
}
BENCHMARK_CAPTURE(BM_PellixTypePhoneDigit, Direct, Path::kDirect);
BENCHMARK_CAPTURE(BM_PellixTypePhoneDigit, QTest, Path::kQTest);

// Exposes the handler Qt's dispatch calls, so the key can skip the dispatch.
class DirectLineEdit final : public QLineEdit {
 public:
  using QLineEdit::keyPressEvent;
};

void BM_QtTypePhoneDigit(benchmark::State& state, Path path) {
  DirectLineEdit edit;
  edit.setInputMask(QStringLiteral("(999)999-9999"));
  edit.show();
  edit.activateWindow();
  edit.setFocus();
  QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
  QKeyEvent five(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
  const auto press = [&](bool isHome) {
    if (path == Path::kQTest) {
      QTest::keyClick(&edit, isHome ? Qt::Key_Home : Qt::Key_5, Qt::NoModifier);
    } else {
      edit.keyPressEvent(isHome ? &home : &five);
    }
  };
  press(true);
  int typed = 0;
  for (int i = 0; i < kDigitsPerPass; ++i) TypeDigit(typed, press);
  if (edit.text() != QStringLiteral("(555)555-5555")) Fail("QLineEdit", edit.text().toStdString());

  for (auto _ : state) TypeDigit(typed, press);
  if (edit.text() != QStringLiteral("(555)555-5555")) Fail("QLineEdit", edit.text().toStdString());
}
BENCHMARK_CAPTURE(BM_QtTypePhoneDigit, Direct, Path::kDirect);
BENCHMARK_CAPTURE(BM_QtTypePhoneDigit, QTest, Path::kQTest);

// Entry strips the value to "150400.00"; exit renders it again, reading
// nothing back, as nothing was edited.
void BM_PellixCurrencyFocusRoundTrip(benchmark::State& state) {
  pellix::ScopedLocale us{pellix::UsLocale()};
  Headless headless;
  PellixForm f(headless.services, pellix::foDollar);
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
  if (edit.text() != QStringLiteral("150400.00"))
    Fail("QLineEdit entry", edit.text().toStdString());
  QtExit(edit, locale);
  if (edit.text() != QStringLiteral("$150,400.00"))
    Fail("QLineEdit exit", edit.text().toStdString());

  for (auto _ : state) {
    asm volatile("" : "+m"(value));
    QtEnter(edit, locale, value);
    QtExit(edit, locale);
  }
  if (edit.text() != QStringLiteral("$150,400.00"))
    Fail("QLineEdit exit", edit.text().toStdString());
}
BENCHMARK(BM_QtCurrencyFocusRoundTrip);

}  // namespace
