// A console sample: renders a few values the way the field shows them, under
// the locale settings of this machine.
#include <cstdio>

#include "platform/Errors.h"
#include "platform/LocaleLoading.h"
#include "platform/LocaleSettings.h"
#include "platform/NumberFormat.h"

int main() {
  using namespace pellix;
  LoadLocaleSettings();
  const struct {
    const char* what;
    Extended value;
    bool currency;
    int decimals;
  } rows[] = {
      {"currency", 150400, true, 2},    {"negative currency", -1234.5L, true, 2},
      {"real, 7 decimals", 3.1415927L, false, 7}, {"integer", -780, false, 0},
      {"percent", 0.0775L * 100, false, 2},       {"too long for 8 digits", 123456789, false, 2},
  };
  for (const auto& row : rows) {
    std::string text = row.currency ? FormatCurrency(row.value, 8, row.decimals)
                                    : FormatFixed(row.value, 8, row.decimals);
    std::printf("%-24s %s\n", row.what, text.c_str());
  }
  return 0;
}
