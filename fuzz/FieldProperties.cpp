// Values, typed texts and property writes chosen by a fuzzer's bytes, for any field session.
#include "FieldProperties.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/edit/EditMask.h"
#include "tests/support/GermanSettings.h"
#include <pellix/Errors.h>

namespace pellix {
namespace {

// Writes that neither render nor store a value.
void WriteUnviewed(FuzzInput& in, TPellix& field, TForm& form, std::size_t kind) {
  // `kind` is WriteProperty's kind less 16, so it runs from 0 to 17 and the default branch is
  // reached by 17 alone.
  switch (kind) {
    case 0:
      field.SetShowGray(in.Byte() & 1);
      break;
    case 1:
      field.SetAlignment(static_cast<TAlignment>(in.Pick(4)));
      break;
    case 2:
      // Gives -8 to 247, so negative positions and ones past a short text are both tried.
      field.SetSelStart(static_cast<int>(in.Byte()) - 8);
      break;
    case 3:
      field.SetSelLength(static_cast<int>(in.Byte()) - 8);
      break;
    case 4:
      field.SetSelText(FuzzedTyping(in));
      break;
    case 5:
      field.SetReadOnly(in.Byte() & 1);
      break;
    case 6:
      field.SetPasswordChar(in.Byte() % 3 == 0 ? U'*' : 0);
      break;
    case 7:
      field.SetCharCase(static_cast<TEditCharCase>(in.Pick(3)));
      break;
    case 8:
      field.SetMaxLength(static_cast<int>(in.Byte() % 20));
      break;
    case 9:
      field.SetBorderStyle(in.Byte() & 1 ? bsSingle : bsNone);
      break;
    case 10:
      // False for one byte in four. A disabled field cannot take the focus, so being enabled stays
      // the common case.
      field.SetEnabled(in.Byte() % 4 != 0);
      break;
    case 11:
      field.SelectAll();
      break;
    case 12:
      field.Undo();
      break;
    case 13:
      field.CutToClipboard();
      break;
    case 14:
      field.PasteFromClipboard();
      break;
    // The window's life: made again, hidden, its form hidden and shown.
    case 15:
      field.RecreateWnd();
      break;
    case 16:
      field.SetVisible(in.Byte() % 4 != 0);
      break;
    default:
      if (in.Byte() & 1) {
        form.Show();
      } else {
        form.Hide();
      }
      break;
  }
}

}  // namespace

// Takes one byte, and an odd one picks the German settings. Spent input reads as zero and gives
// the US ones.
LocaleSettings SessionLocale(FuzzInput& in) {
  return in.Byte() & 1 ? GermanSettings() : UsLocale();
}

Extended FuzzedValue(FuzzInput& in) {
  // The L suffix matters: 1e4932 is far beyond a double's range, so the raw branch below could
  // never produce it as a finite number.
  static constexpr std::array<Extended, 16> kValues = {
      0,     1,      -1,       0.5L,    -0.005L,    150400, 21474836.47L, -2147483648.5L,
      1e18L, -1e19L, 1.5e-11L, 3652059, 729058.75L, 127.5L, 1e4932L,      -3.4e38L};
  switch (in.Pick(4)) {
    case 0:
      // Eight bytes taken as they are, so NaN, infinities and denormals turn up too.
      return in.Raw<double>();
    case 1:
      // Going through int16_t makes half of the range negative: 0xFFFF becomes -1, not 65535.
      return static_cast<Extended>(static_cast<std::int16_t>(in.Raw<std::uint16_t>()));
    // Two of the four picks land here, so about half of the values come from the table.
    default:
      return kValues[in.Pick(kValues.size())];
  }
}

std::string FuzzedTyping(FuzzInput& in) {
  static constexpr std::array<std::string_view, 20> kTexts = {
      "0",  "1",  "5",    "9", ".", ",", "-",        "/",
      ":",  " ",  "e",    "a", "P", "M", "\xC3\xA9", "\xE2\x82\xAC",
      "\r", "\b", "\x1B", "\t"};
  // One byte in eight leads here, and the text may be empty or malformed UTF-8. Spent input also
  // ends here, with an empty text.
  if (in.Byte() % 8 == 0) return in.Text(12);
  return std::string(kTexts[in.Pick(kTexts.size())]);
}

// The returned kind decides what CheckChange demands. kValue requires fresh views and a rendered
// text, kText requires fresh views only if the text or the views changed, and kNone requires
// nothing. A new case must return the kind that matches its setter, or the check fails on correct
// behaviour or misses a stale view.
FieldChange WriteProperty(FuzzInput& in, TPellix& field, TForm& form, std::size_t kind) {
  switch (kind) {
    case 0:
      field.SetFormat(static_cast<TFormat>(in.Pick(12)));
      return FieldChange::kValue;
    case 1:
    // Two kinds share this write, so a value is set twice as often as other properties.
    case 2:
      field.SetValue(FuzzedValue(in));
      return FieldChange::kValue;
    case 3:
      field.SetMinValue(FuzzedValue(in));
      return FieldChange::kValue;
    case 4:
      field.SetMaxValue(FuzzedValue(in));
      return FieldChange::kValue;
    case 5:
      // The epoch applies from the next change, so a change follows it.
      field.SetEpoch(static_cast<std::int16_t>(in.Raw<std::uint16_t>()));
      // CheckViewsFresh computes its expected views with the new epoch straight away, so views
      // left from the old one would fail the check.
      field.SetValue(field.Value());
      return FieldChange::kValue;
    case 6:
      field.SetText(in.Text(300));
      return FieldChange::kText;
    case 7:
      // The operands are promoted to int, so a raw 5 gives -5 instead of wrapping. The range is
      // -10 to 29.
      field.SetDecimals(static_cast<std::int16_t>(in.Raw<std::uint16_t>() % 40 - 10));
      return FieldChange::kText;
    case 8:
      field.SetDigits(static_cast<std::int16_t>(in.Raw<std::uint16_t>() % 30));
      return FieldChange::kText;
    case 9:
      field.SetRoundValue(in.Byte() & 1);
      return FieldChange::kText;
    case 10:
      field.SetShowZero(in.Byte() & 1);
      return FieldChange::kText;
    case 11:
      try {
        // A refused mask is an expected result. The write still counts as kText, which asks for
        // nothing if text and views stayed as they were.
        field.SetEditMask(in.Text(40));
      } catch (const EEditMaskError&) {
      }
      return FieldChange::kText;
    case 12:
      field.SetMinAtZero(in.Byte() & 1);
      return FieldChange::kValue;
    case 13:
      field.SetMaxAtZero(in.Byte() & 1);
      return FieldChange::kValue;
    case 14:
      // Up, Down, PageUp and PageDown step from now on, or no longer.
      field.SetStepping(in.Byte() & 1);
      field.SetSingleStep(FuzzedValue(in));
      return FieldChange::kNone;
    case 15:
      // Gives -10 to 10 steps. The cast comes before the subtraction because an unsigned 3 - 10
      // would wrap. As kText, a step that moves nothing needs no fresh views.
      field.StepBy(static_cast<int>(in.Pick(21)) - 10);
      return FieldChange::kText;
    default:
      WriteUnviewed(in, field, form, kind - 16);
      return FieldChange::kNone;
  }
}

}  // namespace pellix
