// A 10,000-row currency column painted while it scrolls: PellixDelegate beside the delegate a Qt
// developer would write, QStyledItemDelegate with QLocale::toCurrencyString.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <memory>

#include "bench/BenchSupport.h"
#include <pellix/LocaleSettings.h>
#include <pellix/PellixDelegate.h>

namespace {

using pellix::bench::Fail;

constexpr int kRows = 10000;

// The peer: the locale's currency form, right-aligned as amounts are.
class CurrencyDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QString displayText(const QVariant& value, const QLocale& locale) const override {
    return locale.toCurrencyString(value.toDouble(), QStringLiteral("$"), 2);
  }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
  }
};

std::unique_ptr<QStyledItemDelegate> MakeDelegate(bool pellix) {
  if (pellix) return std::make_unique<pellix::PellixDelegate>(pellix::PellixEdit::Dollar);
  return std::make_unique<CurrencyDelegate>();
}

// Each iteration scrolls one page on, so that every row painted shows an
// amount no earlier iteration painted until the column wraps, and ends with
// the paint of the rows in view.
void BM_ScrollCurrencyColumn(benchmark::State& state, bool pellix) {
  pellix::ScopedLocale us{pellix::UsLocale()};
  QStandardItemModel model(kRows, 1);
  for (int row = 0; row < kRows; ++row) {
    model.setData(model.index(row, 0), 1000.0 + row * 13.37);
  }
  const std::unique_ptr<QStyledItemDelegate> delegate = MakeDelegate(pellix);
  QTableView view;
  view.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  view.setModel(&model);
  view.setItemDelegate(delegate.get());
  view.resize(300, 400);
  view.show();
  QCoreApplication::processEvents();
  const QString shown = delegate->displayText(model.index(1, 0).data(), view.locale());
  if (shown != QStringLiteral("$1,013.37")) Fail("currency", shown.toStdString());

  QWidget& viewport = *view.viewport();
  QImage image(viewport.size(), QImage::Format_ARGB32_Premultiplied);
  QScrollBar& bar = *view.verticalScrollBar();
  const int visible = view.rowAt(viewport.height() - 1) - view.rowAt(0) + 1;
  for (auto _ : state) {
    const int next = bar.value() + bar.pageStep();
    bar.setValue(next > bar.maximum() ? 0 : next);
    viewport.render(&image);
    benchmark::ClobberMemory();
  }
  state.counters["per_row"] = benchmark::Counter(
      visible, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_ScrollCurrencyColumn, PellixDelegate, true);
BENCHMARK_CAPTURE(BM_ScrollCurrencyColumn, QStyledItemDelegateToCurrencyString, false);

}  // namespace
