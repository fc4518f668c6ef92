// Typing into a masked and a currency field and leaving a currency field, beside a Qt line edit
// doing the same, each change followed by the paint it asks for.
#include <benchmark/benchmark.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QString>
#include <QTest>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/QtPort.h"
#include "field/Pellix.h"
#include "platform/controls/Component.h"
#include "platform/controls/Form.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/seam/Keys.h"

namespace {

using pellix::bench::Fail;
using pellix::bench::NewValue;
using pellix::bench::NextIteration;
using pellix::bench::Paint;
using pellix::bench::QtPort;

// A field and a second control on a shown form, so focus has somewhere to
// go, as a user sees it.
struct PellixForm {
  PellixForm(const pellix::Services& services, pellix::TFormat format) : root(services) {
    field.SetParent(&form);
    next.SetParent(&form);
    field.SetFormat(format);
    next.SetFocus();
    form.SetBounds(0, 0, 300, 80);
    field.SetBounds(8, 8, 200, 24);
    next.SetBounds(8, 40, 200, 24);
    form.Show();
    pellix::QtWindowSystem::WidgetOf(form)->activateWindow();
  }
  QWidget& Widget() const { return *pellix::QtWindowSystem::WidgetOf(field); }
  pellix::TComponent root;
  pellix::TForm& form = *new pellix::TForm(&root);
  pellix::TPellix& field = *new pellix::TPellix(&form);
  pellix::TPellix& next = *new pellix::TPellix(&form);
};

// The two ways a key reaches each side: the handler the toolkit's event
// dispatch ends in (TWinControl::KeyDown, QLineEdit::keyPressEvent), or
// QTest's simulated press and release through the whole event path of a
// shown window.
enum class Path { kDirect, kQTest };

// What is typed: a phone number over a mask of ten places, Home starting
// each pass; or a currency entry, all of it selected and replaced by the
// first digit of each pass, then growing to `length` digits.
struct Entry {
  pellix::TFormat format;
  int length;
};

// Types one digit, first starting the next pass where one has ended.
template <typename Restart, typename Type>
void TypeDigit(const Entry& entry, int& typed, const Restart& restart, const Type& type) {
  if (typed == entry.length) {
    restart();
    typed = 0;
  }
  // Digits that make every text new: a pass never repeats an earlier one.
  type(QChar(u'0' + static_cast<char16_t>(pellix::bench::NextDigit())));
  ++typed;
}

void BM_PellixType(benchmark::State& state, Entry entry, Path path) {
  QtPort port;
  PellixForm f(port.services, entry.format);
  if (entry.format == pellix::foDollar) f.field.SetValue(150400);
  f.field.SetFocus();
  // Where Qt delivers the keys of the window: the widget with the focus.
  QWidget& focused = f.Widget();
  Paint paint(focused);
  const bool masked = entry.format == pellix::foPhone;
  const auto restart = [&] {
    if (path == Path::kQTest) {
      QTest::keyClick(&focused, masked ? Qt::Key_Home : Qt::Key_A,
                      masked ? Qt::NoModifier : Qt::ControlModifier);
    } else if (masked) {
      f.field.KeyDown(pellix::Key::Home, pellix::kNoModifier, {});
    } else {
      f.field.SelectAll();
    }
  };
  const auto type = [&](QChar digit) {
    if (path == Path::kQTest) {
      QTest::keyClick(&focused, static_cast<char>(digit.unicode()), Qt::NoModifier);
    } else {
      const char text[2] = {static_cast<char>(digit.unicode()), 0};
      f.field.KeyDown(pellix::Key::None, pellix::kNoModifier, text);
    }
    paint();
  };
  int typed = entry.length;
  for (int i = 0; i < entry.length; ++i) TypeDigit(entry, typed, restart, type);
  const std::size_t expected = masked ? 13 : static_cast<std::size_t>(entry.length);
  if (f.field.Text().size() != expected) Fail("TPellix", f.field.Text());

  for (auto _ : state) TypeDigit(entry, typed, restart, type);
  if (f.field.Text().size() < (masked ? 13u : 1u)) Fail("TPellix", f.field.Text());
}

// Exposes the handler Qt's dispatch calls, so the key can skip the dispatch.
class DirectLineEdit final : public QLineEdit {
 public:
  using QLineEdit::keyPressEvent;
};

void BM_QtType(benchmark::State& state, Entry entry, Path path, bool framed) {
  QtPort port;
  pellix::TComponent root(port.services);
  pellix::TPellix like(&root);
  like.SetFormat(entry.format);
  const bool masked = entry.format == pellix::foPhone;
  DirectLineEdit edit;
  pellix::bench::LikeField(edit, like.Font(), !masked, framed);
  if (masked) edit.setInputMask(QStringLiteral("(999)999-9999"));
  edit.resize(200, 24);
  edit.show();
  edit.activateWindow();
  edit.setFocus();
  Paint paint(edit);
  QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
  QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
  const auto restart = [&] {
    if (path == Path::kQTest) {
      QTest::keyClick(&edit, masked ? Qt::Key_Home : Qt::Key_A,
                      masked ? Qt::NoModifier : Qt::ControlModifier);
    } else {
      edit.keyPressEvent(masked ? &home : &selectAll);
    }
  };
  const auto type = [&](QChar digit) {
    if (path == Path::kQTest) {
      QTest::keyClick(&edit, static_cast<char>(digit.unicode()), Qt::NoModifier);
    } else {
      QKeyEvent key(QEvent::KeyPress, Qt::Key_0 + (digit.unicode() - u'0'), Qt::NoModifier,
                    QString(digit));
      edit.keyPressEvent(&key);
    }
    paint();
  };
  if (!masked) edit.setText(QStringLiteral("150400.00"));
  int typed = entry.length;
  for (int i = 0; i < entry.length; ++i) TypeDigit(entry, typed, restart, type);
  const qsizetype expected = masked ? 13 : entry.length;
  if (edit.text().size() != expected) Fail("QLineEdit", edit.text().toStdString());

  for (auto _ : state) TypeDigit(entry, typed, restart, type);
  if (edit.text().isEmpty()) Fail("QLineEdit", edit.text().toStdString());
}

constexpr Entry kPhone{pellix::foPhone, 10};
constexpr Entry kCurrency10{pellix::foDollar, 10};
constexpr Entry kCurrency255{pellix::foDollar, 255};

BENCHMARK_CAPTURE(BM_PellixType, Phone_Direct, kPhone, Path::kDirect);
BENCHMARK_CAPTURE(BM_QtType, Phone_Direct_Frameless, kPhone, Path::kDirect, false);
BENCHMARK_CAPTURE(BM_QtType, Phone_Direct_Framed, kPhone, Path::kDirect, true);
BENCHMARK_CAPTURE(BM_PellixType, Phone_QTest, kPhone, Path::kQTest);
BENCHMARK_CAPTURE(BM_QtType, Phone_QTest_Frameless, kPhone, Path::kQTest, false);
BENCHMARK_CAPTURE(BM_QtType, Phone_QTest_Framed, kPhone, Path::kQTest, true);
BENCHMARK_CAPTURE(BM_PellixType, CurrencyUpTo10_Direct, kCurrency10, Path::kDirect);
BENCHMARK_CAPTURE(BM_QtType, CurrencyUpTo10_Direct_Frameless, kCurrency10, Path::kDirect, false);
BENCHMARK_CAPTURE(BM_QtType, CurrencyUpTo10_Direct_Framed, kCurrency10, Path::kDirect, true);
BENCHMARK_CAPTURE(BM_PellixType, CurrencyUpTo255_Direct, kCurrency255, Path::kDirect);
BENCHMARK_CAPTURE(BM_QtType, CurrencyUpTo255_Direct_Frameless, kCurrency255, Path::kDirect, false);
BENCHMARK_CAPTURE(BM_QtType, CurrencyUpTo255_Direct_Framed, kCurrency255, Path::kDirect, true);

// Entry strips the value to its digits, exit renders it again, reading
// nothing back, as nothing was edited: each paints. A new value is written
// first each time (unfocused, not painted), on both sides alike, so every
// text is new.
void BM_PellixCurrencyFocusRoundTrip(benchmark::State& state) {
  QtPort port;
  PellixForm f(port.services, pellix::foDollar);
  Paint paint(f.Widget());
  f.field.SetValue(NewValue(1));
  f.field.SetFocus();
  if (f.field.Text() != "1000.25") Fail("TPellix entry", f.field.Text());
  f.next.SetFocus();
  if (f.field.Text() != "$1,000.25") Fail("TPellix exit", f.field.Text());

  for (auto _ : state) {
    pellix::Extended v = NewValue(NextIteration());
    asm volatile("" : "+m"(v));
    f.field.SetValue(v);
    f.field.SetFocus();
    paint();
    f.next.SetFocus();
    paint();
  }
  if (!f.field.Text().starts_with("$")) Fail("TPellix exit", f.field.Text());
}
BENCHMARK(BM_PellixCurrencyFocusRoundTrip);

// What a Qt application does around a currency line edit: on focus in it
// shows the bare number, on editingFinished it writes the currency rendering
// back, reading the text with the locale only when the user changed it. No
// focus events are sent.
void QtEnter(QLineEdit& edit, const QLocale& locale, double value) {
  edit.setText(locale.toString(value, 'f', 2).remove(locale.groupSeparator()));
}
void QtExit(QLineEdit& edit, const QLocale& locale, double value) {
  edit.setText(locale.toCurrencyString(edit.isModified() ? locale.toDouble(edit.text()) : value));
}

void BM_QtCurrencyFocusRoundTrip(benchmark::State& state, bool framed) {
  QtPort port;
  pellix::TComponent root(port.services);
  const pellix::TPellix like(&root);
  const QLocale locale(QLocale::English, QLocale::UnitedStates);
  QLineEdit edit;
  pellix::bench::LikeField(edit, like.Font(), true, framed);
  edit.resize(200, 24);
  edit.show();
  Paint paint(edit);
  QtEnter(edit, locale, NewValue(1));
  if (edit.text() != QStringLiteral("1000.25")) Fail("QLineEdit entry", edit.text().toStdString());
  QtExit(edit, locale, NewValue(1));
  if (edit.text() != QStringLiteral("$1,000.25")) Fail("QLineEdit exit", edit.text().toStdString());

  for (auto _ : state) {
    double v = NewValue(NextIteration());
    asm volatile("" : "+m"(v));
    edit.setText(locale.toCurrencyString(v));
    QtEnter(edit, locale, v);
    paint();
    QtExit(edit, locale, v);
    paint();
  }
  if (!edit.text().startsWith(QLatin1Char('$'))) Fail("QLineEdit exit", edit.text().toStdString());
}
BENCHMARK_CAPTURE(BM_QtCurrencyFocusRoundTrip, Framed, true);
BENCHMARK_CAPTURE(BM_QtCurrencyFocusRoundTrip, Frameless, false);

}  // namespace
