// A console sample: renders a few values the way the field shows them, under
// the locale settings of this machine.
#include <cstdio>

#include "field/DisplayText.h"
#include "platform/LocaleLoading.h"

int main() {
  using namespace pellix;
  LoadLocaleSettings();
  const struct {
    const char* what;
    TFormat format;
    Extended value;
    std::int16_t decimals;
  } rows[] = {
      {"currency", foDollar, 150400, 2},
      {"negative currency", foDollar, -1234.5L, 2},
      {"real, 7 decimals", foReal, 3.1415927L, 7},
      {"integer", foInteger, -780, 2},
      {"percent", foPercent, 0.0775L, 2},
      {"too long for 8 digits", foInteger, 123456789, 2},
  };
  for (const auto& row : rows) {
    const std::string text = RenderValue(row.format, row.value, {.decimals = row.decimals});
    std::printf("%-24s %s\n", row.what, text.c_str());
  }
  return 0;
}
