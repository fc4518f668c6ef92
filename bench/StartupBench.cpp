// Start-up to first paint of the demonstration program beside a plain Qt window of twelve
// QLineEdits and beside the demonstration's window built of Qt's widgets.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

extern char** environ;

namespace {

// Each iteration is one whole process: loading Qt, connecting to the
// offscreen platform, building the window and painting it once.
void RunToFirstPaint(benchmark::State& state, const char* program) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  for (auto _ : state) {
    char* argv[] = {const_cast<char*>(program), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("cannot start the program");
      return;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "%s ended with status %d\n", program, status);
      std::exit(1);
    }
  }
}

}  // namespace

BENCHMARK_CAPTURE(RunToFirstPaint, QLineEdits12, PELLIX_STARTUP_PEER)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(RunToFirstPaint, QtForm, PELLIX_STARTUP_QT_FORM)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(RunToFirstPaint, PellixDemo, PELLIX_STARTUP_DEMO)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
