// What a locale setting may hold, whatever its source.
#include "pellix/LocaleChecks.h"

#include <unicode/uchar.h>

#include <array>
#include <cstdio>
#include <utility>

#include "platform/runtime/Utf8.h"

namespace pellix {
namespace {

struct TextSetting {
  std::string_view key;
  std::string LocaleSettings::*member;
  bool shown;            // drawn beside the digits: no digit of its own
  bool numberSeparator;  // skipped spaces must not be taken for it
};

constexpr std::array kTextSettings = {
    TextSetting{"sCurrency", &LocaleSettings::sCurrency, true, false},
    TextSetting{"sThousand", &LocaleSettings::sThousand, true, true},
    TextSetting{"sDecimal", &LocaleSettings::sDecimal, true, true},
    TextSetting{"sDate", &LocaleSettings::sDate, true, false},
    TextSetting{"sShortDate", &LocaleSettings::sShortDate, false, false},
    TextSetting{"sTime", &LocaleSettings::sTime, true, false},
    TextSetting{"s1159", &LocaleSettings::s1159, true, false},
    TextSetting{"s2359", &LocaleSettings::s2359, true, false},
};

std::string CodePoint(char32_t c) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
  return name;
}

std::string Refusal(const TextSetting& setting, std::string_view value) {
  const std::u32string chars = ToUtf32(value);
  if (ToUtf8(chars) != value) return "is not UTF-8";
  if (setting.numberSeparator && value.starts_with(' ')) return "starts with a space";
  for (const char32_t c : chars) {
    const auto code = static_cast<UChar32>(c);
    const auto type = static_cast<UCharCategory>(u_charType(code));
    if (type == U_CONTROL_CHAR) return "holds the control character " + CodePoint(c);
    if (type == U_FORMAT_CHAR) return "holds the format character " + CodePoint(c);
    if (setting.shown && u_isdigit(code) != 0) return "holds the digit " + CodePoint(c);
  }
  return {};
}

}  // namespace

std::string SettingRefusal(std::string_view key, std::string_view value) {
  for (const TextSetting& setting : kTextSettings) {
    if (setting.key == key) return Refusal(setting, value);
  }
  return "is not a text setting";
}

LocaleSettings CheckedSettings(const LocaleSettings& proposed, const LocaleSettings& fallback) {
  LocaleSettings checked = proposed;
  for (const TextSetting& setting : kTextSettings) {
    if (!Refusal(setting, checked.*setting.member).empty()) {
      checked.*setting.member = fallback.*setting.member;
    }
  }
  // A designator kept whole is read as its cut one is, and goes with it.
  for (const auto& [cut, whole] : {std::pair{&LocaleSettings::s1159, &LocaleSettings::amWord},
                                   std::pair{&LocaleSettings::s2359, &LocaleSettings::pmWord}}) {
    const TextSetting word{"", whole, true, false};
    if (checked.*cut != proposed.*cut || !Refusal(word, checked.*whole).empty()) {
      checked.*whole = fallback.*whole;
    }
  }
  // The percent layout is drawn beside the digits; the digits shown must be
  // a script's, from its zero; a group holds at least one digit.
  const TextSetting percent{"", &LocaleSettings::percentPattern, true, false};
  if (!Refusal(percent, checked.percentPattern).empty()) {
    checked.percentPattern = fallback.percentPattern;
  }
  if (DecimalDigitValue(checked.digitZero) != 0) checked.digitZero = fallback.digitZero;
  if (checked.primaryGroup < 1 || checked.primaryGroup > 9 || checked.secondaryGroup < 1 ||
      checked.secondaryGroup > 9) {
    checked.primaryGroup = fallback.primaryGroup;
    checked.secondaryGroup = fallback.secondaryGroup;
  }
  // One separator no longer told apart from the other would make "1,234,50"
  // of 1234.5: the decimal one says what the value is, so the other goes.
  if (checked.sThousand == checked.sDecimal) {
    checked.sThousand = fallback.sThousand != checked.sDecimal ? fallback.sThousand : "";
  }
  return checked;
}

}  // namespace pellix
