// Finds how many sibling fields, and how many sibling QLineEdits, one window can paint on the stack
// it has.
//
// sibling_limit [highest count (65536)]
//
// Each trial runs in a child process of its own: it shows a window of
// `count` controls of 130 × 24 pixels and paints it whole. "overlapping"
// places them in an 800 × 600 window, cells repeating every 144 controls, so
// every control meets the painted area; "laid out" places them in rows far
// below the window's edge, as a scrolled form would, so that only the first
// rows do. A bisection finds the largest count that paints, under the
// stack limit the program was started with (`ulimit -s`).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QWidget>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "field/Pellix.h"
#include "platform/controls/Component.h"
#include "platform/controls/Form.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtWindowSystem.h"

namespace {

enum class Kind { kPellix, kLineEdit };

constexpr int kWidth = 130;
constexpr int kHeight = 24;

QRect Cell(int i, bool overlapping) {
  if (overlapping) return {(i % 6) * (kWidth + 2), (i / 6 % 24) * (kHeight + 1), kWidth, kHeight};
  return {(i % 6) * (kWidth + 2), (i / 6) * (kHeight + 1), kWidth, kHeight};
}

// Shows and paints `count` controls; returns normally only if it could.
void PaintSiblings(Kind kind, int count, bool overlapping) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "sibling_limit";
  char* argv[] = {name, nullptr};
  pellix::QtApplication app(argc, argv);
  if (kind == Kind::kLineEdit) {
    QWidget window;
    window.resize(800, 600);
    for (int i = 0; i < count; ++i) (new QLineEdit(&window))->setGeometry(Cell(i, overlapping));
    window.show();
    window.grab();
    return;
  }
  auto root = std::make_unique<pellix::TComponent>(app.GetServices());
  auto* form = new pellix::TForm(root.get());
  form->SetBounds(0, 0, 800, 600);
  for (int i = 0; i < count; ++i) {
    auto* field = new pellix::TPellix(form);
    field->SetParent(form);
    const QRect cell = Cell(i, overlapping);
    field->SetBounds(cell.x(), cell.y(), cell.width(), cell.height());
  }
  form->Show();
  pellix::QtWindowSystem::WidgetOf(*form)->grab();
}

bool Paints(Kind kind, int count, bool overlapping) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    PaintSiblings(kind, count, overlapping);
    std::_Exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Report(const char* who, Kind kind, bool overlapping, int highest) {
  const char* layout = overlapping ? "overlapping" : "laid out";
  if (Paints(kind, highest, overlapping)) {
    std::printf("%-10s %-11s paints %d\n", who, layout, highest);
    return;
  }
  int good = 0;
  int bad = highest;
  while (bad - good > 64) {
    const int mid = good + (bad - good) / 2;
    (Paints(kind, mid, overlapping) ? good : bad) = mid;
  }
  std::printf("%-10s %-11s paints %d, fails at %d\n", who, layout, good, bad);
}

}  // namespace

int main(int argc, char** argv) {
  const int highest = argc > 1 ? std::atoi(argv[1]) : 65536;
  rlimit stack{};
  getrlimit(RLIMIT_STACK, &stack);
  std::printf("stack limit: %llu KiB\n", static_cast<unsigned long long>(stack.rlim_cur / 1024));
  for (const bool overlapping : {true, false}) {
    Report("TPellix", Kind::kPellix, overlapping, highest);
    Report("QLineEdit", Kind::kLineEdit, overlapping, highest);
  }
  return 0;
}
