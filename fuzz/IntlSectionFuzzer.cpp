// Fuzzes the [intl] reader: every setting stays within its limits and passes the checks, a
// designator cut short is the start of the one kept whole, and written back out the settings read
// the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "platform/runtime/Utf8.h"
#include <pellix/LocaleChecks.h>
#include <pellix/LocaleLoading.h>
#include <pellix/LocaleSettings.h>

namespace {

using namespace pellix;

bool ValidUtf8(std::string_view s) { return ToUtf8(ToUtf32(s)) == s; }

void CheckText(std::string_view key, const std::string& value, std::size_t minChars,
               std::size_t maxChars) {
  FuzzCheck(ValidUtf8(value), "setting is not UTF-8", key);
  const std::size_t n = CharCount(value);
  FuzzCheck(n >= minChars && n <= maxChars, "setting has the wrong length",
            std::string(key) + "=" + value);
}

void CheckLimits(const LocaleSettings& s) {
  CheckText("sCurrency", s.sCurrency, 0, 7);
  // None when the only one left would equal the decimal separator.
  CheckText("sThousand", s.sThousand, 0, 1);
  CheckText("sDecimal", s.sDecimal, 1, 1);
  CheckText("sDate", s.sDate, 1, 1);
  CheckText("sShortDate", s.sShortDate, 0, 15);
  CheckText("sTime", s.sTime, 1, 1);
  FuzzCheck(s.sThousand != s.sDecimal, "the separators are equal", s.sDecimal);
  const struct {
    std::string_view key;
    const std::string& value;
  } texts[] = {{"sCurrency", s.sCurrency},   {"sThousand", s.sThousand},
               {"sDecimal", s.sDecimal},     {"sDate", s.sDate},
               {"sShortDate", s.sShortDate}, {"sTime", s.sTime},
               {"s1159", s.s1159},           {"s2359", s.s2359}};
  for (const auto& text : texts) {
    const std::string refusal = SettingRefusal(text.key, text.value);
    FuzzCheck(refusal.empty(), "a refused setting was taken",
              std::string(text.key) + "=" + text.value + ": " + refusal);
  }
  CheckText("s1159", s.s1159, 0, 7);
  CheckText("s2359", s.s2359, 0, 7);
  FuzzCheck(s.iCurrency >= 0 && s.iCurrency <= 3, "iCurrency out of range");
  FuzzCheck(s.iNegCurr >= 0 && s.iNegCurr <= 10, "iNegCurr out of range");
}

// Quoted, so that spaces at either end survive the trimming.
std::string Written(const LocaleSettings& s) {
  std::string ini = "[intl]\n";
  auto add = [&ini](std::string_view key, std::string_view value) {
    ini.append(key).append("=\"").append(value).append("\"\n");
  };
  add("sCurrency", s.sCurrency);
  add("iCurrency", std::to_string(s.iCurrency));
  add("iNegCurr", std::to_string(s.iNegCurr));
  add("sThousand", s.sThousand);
  add("sDecimal", s.sDecimal);
  add("sDate", s.sDate);
  add("sShortDate", s.sShortDate);
  add("sTime", s.sTime);
  add("s1159", s.s1159);
  add("s2359", s.s2359);
  return ini;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  LocaleSettings read;
  ApplyIntlSection(read, text);
  CheckLimits(read);

  // A designator cut to its seven characters is read whole too; written
  // out, only the cut one is left to read.
  FuzzCheck(read.amWord.empty() || read.amWord.starts_with(read.s1159), "cut designator", text);
  FuzzCheck(read.pmWord.empty() || read.pmWord.starts_with(read.s2359), "cut designator", text);
  LocaleSettings keys = read;
  keys.amWord.clear();
  keys.pmWord.clear();
  LocaleSettings again;
  ApplyIntlSection(again, Written(read));
  FuzzCheck(again == keys, "settings written out read differently", Written(read));
  return 0;
}
