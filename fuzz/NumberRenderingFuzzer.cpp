// Fuzzes the fixed and currency renderings under any number settings, and a numeric field's round
// trip of what it shows.
//
// Invariants, for any finite value, digits, decimals and settings:
// - a rendering is valid UTF-8 of at most 255 characters;
// - a fixed rendering reads back through TextToNumber (in the locale's own
//   digits, once PlainNumber has made them Latin ones) to a value that
//   renders the same (a zero may lose its sign), unless the decimal
//   separator is one the reader cannot tell from the digits or the exponent
//   (empty, or beginning with a digit, "E" or "e");
// - a numeric field that shows a value, entered and left without typing,
//   shows the same again, under the same condition;
// - a numeric field whose text a program wrote as the rendering of another
//   value, entered and left, shows that value's rendering, unless the text
//   holds a character the number reader would take for part of the number
//   elsewhere than in it (see ReadableRendering).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "FuzzedLocale.h"
#include "field/DisplayText.h"
#include "field/NumberEntry.h"
#include "field/Pellix.h"
#include "platform/controls/Form.h"
#include "platform/edit/TypableText.h"
#include "platform/runtime/Utf8.h"
#include "tests/support/TestServices.h"
#include <pellix/Errors.h>
#include <pellix/Extended.h>
#include <pellix/LocaleSettings.h>
#include <pellix/NumberFormat.h>
#include <pellix/NumberReading.h>

namespace {

using namespace pellix;

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Where the decimal separator is empty or starts with a digit, "1" "0" "50"
// cannot be told from 1050, and where it starts with the exponent's letter
// "3E2" cannot be told from 300: no reader could read such a rendering back.
// Every character counts in the form it is read in ("ｅ" is "e").
bool SeparatorReadable(const LocaleSettings& s) {
  const char32_t c = ReadAs(FirstChar(s.sDecimal));
  return c != 0 && !IsDigit(c) && c != U'E' && c != U'e';
}

Extended FuzzedValue(FuzzInput& in) {
  switch (in.Pick(4)) {
    case 0:
      return in.Raw<double>();
    case 1:
      return static_cast<Extended>(in.Raw<std::int32_t>()) / 100;
    case 2:
      return ScaleByPowerOfTwo(static_cast<Extended>(in.Raw<std::uint64_t>()),
                               static_cast<int>(in.Byte()) - 160);
    default:
      return static_cast<Extended>(in.Raw<std::int16_t>());
  }
}

// Every digit an extended holds, so a failure's value can be written again.
std::string Spelled(Extended x) {
  char text[64];
  std::snprintf(text, sizeof text, "%.21Lg", static_cast<long double>(x));
  return text;
}

// A negative value too small for the 18 decimals shown reads "-0.000…" and
// reads back as a zero, which shows unsigned: the same value. A text shows
// zero when no digit but 0 stands in it outside the currency symbol.
bool ShowsZero(std::string text) {
  const std::string& symbol = CurrentLocale().sCurrency;
  for (std::size_t at; !symbol.empty() && (at = text.find(symbol)) != std::string::npos;) {
    text.erase(at, symbol.size());
  }
  for (const char32_t c : ToUtf32(text))
    if (DecimalDigitValue(c) > 0) return false;
  return true;
}

bool SameValueShown(const std::string& before, const std::string& after) {
  return after == before || (ShowsZero(before) && ShowsZero(after));
}

void CheckShortText(const std::string& text, std::string_view what) {
  // A malformed byte decodes as U+FFFD, so only valid UTF-8 survives the trip.
  FuzzCheck(ToUtf8(ToUtf32(text)) == text, "rendering is not valid UTF-8", what);
  FuzzCheck(CharCount(text) <= kShortStringMax, "rendering longer than a short string", text);
}

void CheckFixedReadsBack(Extended x, int digits, int decimals, const LocaleSettings& s) {
  const std::string shown = FormatFixed(x, digits, decimals);
  CheckShortText(shown, "fixed");
  const std::string currency = FormatCurrency(x, digits, decimals);
  CheckShortText(currency, "currency");
  if (!IsFinite(x) || !SeparatorReadable(s)) return;
  // A rendering in the locale's own digits is read as the field reads it:
  // through its plain number, in Latin ones.
  const std::string latin = s.digitZero == U'0' ? shown : PlainNumber(shown, s).value_or(shown);
  Extended back = 0;
  try {
    back = TextToNumber(latin);
  } catch (const EConvertError&) {
    FuzzFailure("fixed rendering does not read back", shown);
  }
  const std::string again = FormatFixed(back, digits, decimals);
  FuzzCheck(SameValueShown(shown, again), "fixed rendering reads back to another value",
            shown + " -> " + again + " (" + Spelled(x) + ", digits " + std::to_string(digits) +
                ", decimals " + std::to_string(decimals) + ")");
}

// A field with a second control to take the focus, on the fake port.
class FieldRoundTrip {
 public:
  FieldRoundTrip() {
    field_.SetParent(&form_);
    other_.SetParent(&form_);
    form_.Show();
    other_.SetFocus();
  }

  TPellix& Field() { return field_; }

  // Enters the field and leaves it again, as a click in and a click out.
  void EnterAndLeave() {
    field_.SetFocus();
    other_.SetFocus();
  }

 private:
  TestServices services_;
  std::unique_ptr<TComponent> root_ = std::make_unique<TComponent>(services_.Get());
  TForm& form_ = *new TForm(root_.get());
  TPellix& field_ = *new TPellix(&form_);
  TPellix& other_ = *new TPellix(&form_);
};

// A rendering stripped of all but the characters that may stand in a typed
// number reads as its number when nothing else in it is one of those: the
// currency symbol holds no digit, sign, "E", "e", "." or decimal separator,
// the thousands separator is none of them, and the number is not negative
// (a sign the pattern places after the number, or parentheses, do not read).
bool ReadableRendering(Extended x, const LocaleSettings& s) {
  if (!SeparatorReadable(s) || x < 0) return false;
  const std::u32string decimal = ToUtf32(s.sDecimal);
  const auto numberChar = [&](char32_t c) {
    c = ReadAs(c);
    return IsDigit(c) || c == U'-' || c == U'E' || c == U'e' || c == U'.' ||
           (!decimal.empty() && c == ReadAs(decimal.front()));
  };
  for (const char32_t c : ToUtf32(s.sCurrency + s.sThousand)) {
    if (numberChar(c)) return false;
  }
  return decimal.size() == 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const LocaleSettings settings = FuzzedNumberLocale(in);
  const ScopedLocale locale(settings);
  static constexpr TFormat kNumeric[] = {foReal, foInteger, foDollar, foPercent};
  const TFormat format = kNumeric[in.Pick(4)];
  // Mostly the values a form holds, at times any 16-bit number.
  const auto property = [&in](int count, int offset) {
    return in.Byte() % 8 == 0
               ? in.Raw<std::int16_t>()
               : static_cast<std::int16_t>(
                     static_cast<int>(in.Pick(static_cast<std::size_t>(count))) - offset);
  };
  const RenderOptions options{
      .decimals = property(22, 2), .digits = property(21, 0), .round = (in.Byte() & 1) != 0};
  const Extended x = FuzzedValue(in);
  const Extended written = FuzzedValue(in);

  CheckFixedReadsBack(x, options.digits, options.decimals, settings);

  FieldRoundTrip trip;
  TPellix& field = trip.Field();
  field.SetFormat(format);
  field.SetDecimals(options.decimals);
  field.SetDigits(options.digits);
  field.SetRoundValue(options.round);
  field.SetShowZero(true);
  field.SetValue(x);
  const std::string shown = field.Text();
  CheckShortText(shown, "field");
  if (IsFinite(x) && SeparatorReadable(settings)) {
    trip.EnterAndLeave();
    FuzzCheck(SameValueShown(shown, field.Text()), "a field entered and left shows another value",
              shown + " -> " + field.Text());
  }

  // A text a program writes stays until the field is entered and left.
  const std::string text = RenderValue(format, written, options);
  field.SetText(text);
  trip.EnterAndLeave();
  const Extended shownValue = format == foPercent ? written * 100 : written;
  if (IsFinite(written) && ReadableRendering(shownValue, settings)) {
    FuzzCheck(SameValueShown(text, field.Text()), "a written rendering reads back as another value",
              text + " -> " + field.Text());
  }
  return 0;
}
