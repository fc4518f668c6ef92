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

// A benchmark whose code produced the wrong text measures nothing.
[[noreturn]] inline void Fail(const char* what, const std::string& got) {
  std::fprintf(stderr, "%s: got \"%s\"\n", what, got.c_str());
  std::exit(1);
}

}  // namespace pellix::bench
