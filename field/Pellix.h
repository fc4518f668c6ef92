// TPellix: a single-line entry field whose Format makes it a text, date,
// time, number, currency, percent, phone or social-security field.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "field/DisplayText.h"
#include "field/Format.h"
#include "field/TypedViews.h"
#include "platform/controls/Alignment.h"
#include "platform/controls/CustomMaskEdit.h"
#include "platform/seam/TextStorage.h"
#include <pellix/Clock.h>
#include <pellix/Extended.h>
#include <pellix/LocaleSettings.h>

namespace pellix {

// The field keeps a numeric Value beside its text. Numeric formats render
// Value into the text (dark red when negative) and show it as a plain number
// while the user edits; leaving the field reads the typed number back. The
// masked formats give the text its template, and eight typed views follow
// every change.
//
//   auto* total = new TPellix(form);
//   total->SetFormat(foDollar);
//   total->SetValue(150400);   // Text() == "$150,400.00" with US settings
//   total->AsLongint();        // 150400
class TPellix : public TCustomMaskEdit {
 public:
  explicit TPellix(TComponent* owner);

  TFormat Format() const { return format_; }
  // Stores the format, blanks a zero value as the new format asks, applies
  // its mask (starting blank when the mask is new) and alignment, then runs
  // the value setter.
  void SetFormat(TFormat format);
  bool IsNumeric() const { return isNumeric_; }

  Extended Value() const { return value_; }
  // Stores `value` within the bounds (a bound of 0 is none unless
  // MinAtZero or MaxAtZero; the lower bound is applied first), renders it, blanks a zero where the
  // format asks, refreshes the views and repaints.
  void SetValue(Extended value);
  Extended MinValue() const { return minValue_; }
  void SetMinValue(Extended value);
  Extended MaxValue() const { return maxValue_; }
  void SetMaxValue(Extended value);

  bool RoundValue() const { return roundValue_; }
  void SetRoundValue(bool round);
  std::int16_t Decimals() const { return decimals_; }
  void SetDecimals(std::int16_t decimals);
  std::int16_t Digits() const { return digits_; }
  void SetDigits(std::int16_t digits);
  bool ShowZero() const { return showZero_; }
  void SetShowZero(bool show);
  bool ShowGray() const { return showGray_; }
  void SetShowGray(bool show);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  // A year: dates read in it or earlier count one century later in AsDate.
  // Applies from the next change on.
  std::int16_t Epoch() const { return epoch_; }
  void SetEpoch(std::int16_t epoch) {
    epoch_ = epoch;
    changeSettled_ = false;
  }
  // The font colour captured when the field was loaded; non-negative values
  // are shown in it.
  TColor FontColor() const { return fontColor_; }

  // The window's own block holding the field's text, made with the window
  // and given back when it goes. Null without a window, and when no block
  // could be had: the text then stays in the program's storage alone.
  const TextStorage* TextSegment() const { return segment_ ? &*segment_ : nullptr; }

  // The settings the field renders, reads and masks its text by: the
  // installed ones until others are given. New settings apply at once:
  // the format's mask takes their separators, the value is rendered
  // again and the views are read again. Settings that read right to left
  // mirror the alignment.
  //
  //   price->SetLocale(LocaleSettingsFor("de_DE.UTF-8"));   // "1.234,50 €"
  // A date field's date keeps its day, shown in the new settings.
  const SharedLocale& Locale() const { return locale_; }
  void SetLocale(SharedLocale locale);

  // Text written in the conventions of `writtenIn` rather than the field's
  // (a form description's): a date field's date in them is shown as the
  // same day in the field's settings; any other text is written as it is.
  void SetTextWrittenIn(std::string_view text, const SharedLocale& writtenIn);

  // Where the year of a date typed without one comes from.
  void SetClock(const Clock& clock) {
    clock_ = &clock;
    changeSettled_ = false;
  }

  // The typed views, as of the last change.
  const Real48& AsReal() const { return views_.AsReal; }
  float AsSingle() const { return views_.AsSingle; }
  double AsDouble() const { return views_.AsDouble; }
  std::int8_t AsShortInt() const { return views_.AsShortInt; }
  std::int16_t AsInteger() const { return views_.AsInteger; }
  std::int32_t AsLongint() const { return views_.AsLongint; }
  double AsDate() const { return views_.AsDate; }
  double AsTime() const { return views_.AsTime; }
  // All eight at once, as they were last refreshed.
  const TypedViews& Views() const { return views_; }

  // Gives the base the format's mask and stores its alignment; renders the
  // value for numeric formats.
  void ApplyFormat();
  // Renders Value into the text for numeric formats and sets the font colour.
  void FormatValue();
  void UpdateViews();
  // Reduces a numeric field's display to a plain number for editing.
  void StripFormatting();

  void Loaded() override;

  // For a program that reads the field while the user types, and bounds
  // what the user types.
  //
  // A MinValue (MaxValue) of 0 is no bound, unless MinAtZero (MaxAtZero)
  // makes it one: a field of amounts that are at least 0.
  bool MinAtZero() const { return minAtZero_; }
  void SetMinAtZero(bool bound);
  bool MaxAtZero() const { return maxAtZero_; }
  void SetMaxAtZero(bool bound);
  // `value` within the bounds, the lower applied first, as the value setter
  // stores it.
  Extended Bounded(Extended value) const;
  // The number a numeric field's text reads as (÷ 100 for foPercent), or
  // nothing for an empty text and one that is not a number, such as a lone
  // "-".
  std::optional<Extended> TypedNumber() const;
  // Reads the number typed back into Value now, as leaving would but
  // without leaving: the text stays as typed, a text that is no number
  // leaves Value as it was, and the views are refreshed from the text.
  void InterpretText();
  // The views of the present value and text, without waiting for the next
  // change to refresh them.
  TypedViews CurrentViews() const;
  // Whether the text is one the field can take: a number within the bounds
  // (an empty numeric text stands for Value), a date or time that exists,
  // or a blank template.
  bool AcceptableText() const;

  // A click into a blank number leaves the number entry shows selected, so
  // that typing replaces it: the hidden zero holds no digit the user could
  // mean to put the caret beside.
  void MouseDown(TMouseButton button, Modifiers shift, int x, int y) override;

  // With Stepping (off unless set), Up and Down step the field by one,
  // PageUp and PageDown by ten (StepBy).
  bool Stepping() const { return stepping_; }
  void SetStepping(bool stepping) { stepping_ = stepping; }
  // What one step adds to a number: SingleStep to the number shown (so a
  // percent steps by SingleStep percent).
  Extended SingleStep() const { return singleStep_; }
  void SetSingleStep(Extended step) { singleStep_ = step; }
  // Steps a number, the one typed or else Value, by `steps` SingleSteps
  // within the bounds; a date or a time by `steps` of the section under the
  // caret: days, months or years (the day kept within the month), hours,
  // minutes or seconds (round the clock). A date or time the text does not
  // hold, or a step beyond the years 1 to 9999, beeps; other formats do not
  // step. While focused the result is selected, or the caret stays in its
  // section.
  void StepBy(int steps);

 protected:
  // The window is multi-line, so that Enter and Escape reach the field and
  // the window's own drawing follows the alignment it was created with.
  void CreateParams(WindowParams& params) const override;
  // Takes a fresh block for the text, makes the window, then hands it the
  // caption through the set-text handler.
  void CreateWindowHandle(const WindowParams& params) override;
  void FinalDestroy() override;
  // Keeps the window's block holding the text; a new text (not the user's
  // typing) also refreshes the views.
  void Change(TChangeOrigin origin) override;
  // Numeric formats: the key filter refuses, with a beep, what would make
  // the text no number.
  void KeyPress(char32_t& key) override;
  // Up, Down, PageUp and PageDown step the field when it steps.
  bool KeyCommand(Key key, Modifiers shift) override;
  // Numeric formats paste the plain number of any form the field renders
  // and refuse, with a beep, a text that is not a number.
  void ExecuteCommand(EditCommand command) override;
  // A phone field fills from a North American number pasted over its start
  // however it is written (PhoneDigits); false for any other paste.
  bool PastePhone();
  // The text is painted the same way in every state, aligned, on the button
  // face when grey is shown for a disabled or read-only field.
  TAlignment TextAlignment() const override { return alignment_; }
  // In settings that read right to left, as well as for a text that does.
  bool MirrorsAlignment() const override;
  TColor TextBackground() const override;
  void DoEnter() override;
  void DoExit() override;

 private:
  RenderOptions Options() const;
  // The plain number the text stands for: the value's own for its display
  // (rendered again when the text is empty), or that of any form the field
  // renders; none for a text that is no number.
  std::optional<std::string> PlainText();
  // Whether the user is editing a number: a program's write then reads
  // back what was typed first (ReadTyped), so that a new rendering does not
  // lose it, and shows the new value as the number edited (ShowEditing).
  bool Editing() const { return isNumeric_ && Focused(); }
  // Stores the number the user typed, if the text is no longer the one
  // the field gave it, or beeps and keeps the value.
  void ReadTyped();
  void ReadBack(const std::optional<std::string>& plain);
  void ShowEditing();
  void ZeroBlank();
  void DateBlank();
  void StoreText();

  TFormat format_ = foText;
  bool isNumeric_ = false;
  Extended value_ = 0;
  std::int16_t decimals_ = 2;
  std::int16_t digits_ = 8;
  bool roundValue_ = false;
  TAlignment alignment_ = taLeftJustify;
  TColor fontColor_ = clBlack;
  bool showZero_ = false;
  bool showGray_ = true;
  Extended minValue_ = 0;
  Extended maxValue_ = 0;
  std::int16_t epoch_ = 0;
  bool minAtZero_ = false;
  bool maxAtZero_ = false;
  bool stepping_ = false;
  Extended singleStep_ = 1;
  TypedViews views_;
  std::optional<TextStorage> segment_;
  SharedLocale locale_;
  const Clock* clock_ = &SystemClock();
  // Whether the views and the repaint request are those of the present
  // value and text. A new text sets it, as it refreshes both; every other
  // change the views read clears it: another edit, the epoch, the clock, a
  // value written. The value setter refreshes and repaints itself only when
  // no new text it wrote left this set.
  bool changeSettled_ = false;
  // The plain number the field made of the value while focused, on entry
  // or after a program's write; leaving with that text leaves Value as it
  // was.
  std::optional<std::string> unedited_;
};

// The characters of `s` that are among `set`, in their order, at most 255.
std::string KeepChars(std::string_view s, std::u32string_view set);

}  // namespace pellix
