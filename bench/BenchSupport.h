// What the field benchmarks share: metrics that cost nothing and a way to stop on a wrong result.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/runtime/Utf8.h"
#include "platform/seam/TextMetrics.h"

namespace pellix::bench {

// Fixed-width metrics: measuring must not be what an edit costs.
struct FixedMetrics final : TextMetrics {
  int TextWidth(const FontSpec&, std::string_view text) const override {
    return static_cast<int>(CharCount(text)) * 8;
  }
  int TextHeight(const FontSpec& font) const override {
    return font.height < 0 ? 3 - font.height : font.height;
  }
  int Ascent(const FontSpec& font) const override { return TextHeight(font) * 3 / 4; }
  FontSpec SystemFont() const override { return {"System", -13, 0}; }
  int BorderHeight() const override { return 1; }
};

// The number of an iteration, counted over the whole process: Google
// Benchmark runs each benchmark several times (sizing its iteration count,
// then once per repetition), and a run counting from 1 again would show the
// texts of the run before, which the field's store of shaped texts still
// holds. Counted in a cycle of 35,999, so that every value below keeps its
// number of characters and none comes back while a store could hold it.
inline unsigned NextIteration() {
  static unsigned count = 1;
  count = count % 35999 + 1;
  return count;
}

// Pseudo-random digits, continued over the whole process for the same
// reason, so that a typed entry's texts do not repeat an earlier run's.
inline int NextDigit() {
  static unsigned state = 1;
  state = state * 1103515245u + 12345u;
  return static_cast<int>((state >> 16) % 10);
}

// A benchmark whose code produced the wrong text measures nothing.
[[noreturn]] inline void Fail(const char* what, const std::string& got) {
  std::fprintf(stderr, "%s: got \"%s\"\n", what, got.c_str());
  std::exit(1);
}

}  // namespace pellix::bench
