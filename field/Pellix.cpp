// TPellix: the property cascade, the editing cycle and the field's own painting.
#include "field/Pellix.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "field/DateTimeText.h"
#include "field/NumberEntry.h"
#include "field/PhoneEntry.h"
#include "platform/controls/Form.h"
#include "platform/edit/TypableText.h"
#include "platform/runtime/Utf8.h"
#include "platform/seam/Canvas.h"
#include "platform/seam/Services.h"
#include <pellix/DateTimeReader.h>
#include <pellix/DayNumbers.h>
#include <pellix/Errors.h>
#include <pellix/LocaleSettings.h>
#include <pellix/NumberReading.h>

namespace pellix {
namespace {

// What may stand in a number the user has typed. The locale's decimal
// separator is kept; a "." is kept too unless it is the locale's thousands
// separator. The exponent letter survives so that a scientific display
// reads back as what it showed.
std::u32string NumberChars(const LocaleSettings& locale) {
  std::u32string set = U"-0123456789Ee";
  const char32_t decimal = FirstChar(locale.sDecimal);
  set.push_back(decimal);
  if (decimal != U'.' && FirstChar(locale.sThousand) != U'.') set.push_back(U'.');
  return set;
}

}  // namespace

std::string KeepChars(std::string_view s, std::u32string_view set) {
  std::u32string kept;
  for (char32_t c : ToUtf32(s)) {
    if (kept.size() == kShortStringMax) break;
    if (set.find(c) != std::u32string_view::npos) kept.push_back(c);
  }
  return ToUtf8(kept);
}

// The field's own fields are written directly: construction runs none of
// the setters, sets no mask and renders nothing.
TPellix::TPellix(TComponent* owner) : TCustomMaskEdit(owner) {
  SetWidth(130);
  SetHeight(24);
  // Name and size arrive as one font change, so the automatic height is
  // measured once, in the field's own font, and never in a font in between.
  TFont font(Font());
  font.SetName("Courier New");
  font.SetSize(10);
  Font().Assign(font);
  SetReadOnly(false);
  SetParentCtl3D(false);
  SetAutoSelect(true);
  SetAutoSize(true);
  SetMaxLength(0);
  SetCtl3D(true);
}

void TPellix::SetFormat(TFormat format) {
  if (Editing()) ReadTyped();
  format_ = format;
  isNumeric_ = IsNumericFormat(format);
  ZeroBlank();
  DateBlank();
  // A new mask starts blank: the old format's text, forced into its
  // positions, would be a date or a number no one typed.
  if (const auto layout = LayoutOf(format_);
      layout && !layout->mask.empty() && layout->mask != EditMask()) {
    SetText("");
  }
  ApplyFormat();
  SetValue(value_);
}

void TPellix::SetValue(Extended value) {
  value_ = Bounded(value);
  changeSettled_ = false;
  FormatValue();
  ZeroBlank();
  DateBlank();
  ShowEditing();
  if (changeSettled_) return;
  UpdateViews();
  Invalidate();
}

void TPellix::SetMinValue(Extended value) {
  if (Editing()) ReadTyped();
  minValue_ = value;
  SetValue(value_);
}

void TPellix::SetMaxValue(Extended value) {
  if (Editing()) ReadTyped();
  maxValue_ = value;
  SetValue(value_);
}

void TPellix::SetRoundValue(bool round) {
  if (Editing()) ReadTyped();
  roundValue_ = round;
  FormatValue();
  ZeroBlank();
  ShowEditing();
}

void TPellix::SetDecimals(std::int16_t decimals) {
  if (Editing()) ReadTyped();
  decimals_ = decimals;
  FormatValue();
  ZeroBlank();
  ShowEditing();
}

void TPellix::SetDigits(std::int16_t digits) {
  if (Editing()) ReadTyped();
  digits_ = digits;
  FormatValue();
  ZeroBlank();
  ShowEditing();
}

void TPellix::SetShowZero(bool show) {
  if (Editing()) ReadTyped();
  showZero_ = show;
  FormatValue();
  ZeroBlank();
  ShowEditing();
}

void TPellix::SetShowGray(bool show) {
  showGray_ = show;
  Invalidate();
}

void TPellix::SetLocale(SharedLocale locale) {
  // A number being edited is read in the settings it was typed in and
  // offered for editing again in the new ones. Neither the bounds nor the
  // date blank apply: the value and a typed date stay what they were.
  if (Editing()) ReadTyped();
  // The new mask keeps the digits, but a date must keep its day, which
  // another order or era writes with other digits.
  const std::optional<std::string> date = RelaidDate(format_, Text(), *clock_, locale_, locale);
  locale_ = std::move(locale);
  ApplyFormat();
  if (date) SetText(*date);
  ZeroBlank();
  ShowEditing();
  UpdateViews();
  Invalidate();
}

void TPellix::SetTextWrittenIn(std::string_view text, const SharedLocale& writtenIn) {
  const std::optional<std::string> date = RelaidDate(format_, text, *clock_, writtenIn, locale_);
  SetText(date ? *date : std::string(text));
}

bool TPellix::MirrorsAlignment() const {
  return locale_.Settings().rightToLeft || TCustomMaskEdit::MirrorsAlignment();
}

void TPellix::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  Invalidate();
}

void TPellix::ApplyFormat() {
  const auto layout = LayoutOf(format_, locale_.Reading().date_order);
  if (!layout) return;
  SetEditMask(std::string(layout->mask), locale_.Settings());
  // Stored straight into the field: the window keeps the alignment it was
  // created with until it is created again.
  alignment_ = layout->alignment;
  if (isNumeric_) FormatValue();
}

void TPellix::FormatValue() {
  if (!isNumeric_) return;
  SetText(RenderValue(format_, value_, Options(), locale_.Settings()));
  Font().SetColor(value_ < 0 ? kNegativeColor : fontColor_);
}

void TPellix::UpdateViews() {
  views_ = ComputeViews(value_, format_, Text(), epoch_, *clock_, locale_);
}

void TPellix::StripFormatting() {
  if (!isNumeric_) return;
  const std::optional<std::string> plain = PlainText();
  SetText(plain ? *plain : KeepChars(Text(), NumberChars(locale_.Settings())));
}

std::optional<std::string> TPellix::PlainText() {
  if (Text().empty()) FormatValue();
  // A display the value was rendered into becomes the plain rendering of
  // that value, whatever the currency pattern put around the number.
  const LocaleSettings& settings = locale_.Settings();
  if (Text() == RenderValue(format_, value_, Options(), settings)) {
    return RenderPlainValue(format_, value_, Options(), settings);
  }
  // Any other form the field renders keeps its sign and its number.
  return PlainNumber(Text(), settings);
}

void TPellix::Loaded() {
  // The colour is taken before the value is rendered, so a field loaded
  // with a negative value does not go on showing positive ones in dark red.
  TCustomMaskEdit::Loaded();
  fontColor_ = Font().Color();
  // A description saved while the value was negative stores the dark red
  // it was shown in; that is no colour for the other values.
  if (fontColor_ == kNegativeColor && value_ < 0) {
    fontColor_ = Parent() ? Parent()->Font().Color() : clBlack;
  }
  ApplyFormat();
  UpdateViews();
  ZeroBlank();
}

void TPellix::CreateParams(WindowParams& params) const {
  TCustomMaskEdit::CreateParams(params);
  constexpr WindowStyle kAlignmentStyle[] = {ES_LEFT, ES_RIGHT, ES_CENTER};
  params.style |= ES_MULTILINE | (alignment_ <= taCenter ? kAlignmentStyle[alignment_] : ES_LEFT);
}

void TPellix::CreateWindowHandle(const WindowParams& params) {
  if (const Services* services = FindServices()) {
    segment_ = TextStorage::Allocate(services->StorageAllocator());
  }
  TCustomMaskEdit::CreateWindowHandle(params);
  if (!HandleAllocated()) {
    segment_.reset();
    return;
  }
  WMSetText(params.caption);
  StoreText();
}

void TPellix::FinalDestroy() {
  TCustomMaskEdit::FinalDestroy();
  segment_.reset();
}

void TPellix::Change(TChangeOrigin origin) {
  StoreText();
  // A new text comes with its views, and the change path has asked for its
  // repaint: the value setter that wrote it need do neither again.
  changeSettled_ = origin == TChangeOrigin::coSetText;
  if (changeSettled_) UpdateViews();
  TCustomMaskEdit::Change(origin);
}

void TPellix::StoreText() {
  // A text that no longer fits, with no larger block to be had, goes back
  // to the program's storage, where the edit model holds it anyway.
  if (segment_ && !segment_->Store(Text())) segment_.reset();
}

void TPellix::KeyPress(char32_t& key) {
  if (key == kCharReturn) {
    if (TCustomForm* form = GetParentForm(*this)) form->PerformNextControl();
    key = 0;
    return;
  }
  // Escape returns to the text of focus entry in every format.
  if (isNumeric_ && key != kCharEscape) {
    const EditControl& edit = EditModel();
    const NumberKey filtered = FilterNumberKey(edit.Chars(), edit.SelStart(), edit.SelLength(), key,
                                               TypedOnKeypad(), locale_.Settings());
    if (filtered.beep) Beep();
    key = filtered.key;
    if (key == 0) return;
  }
  TCustomMaskEdit::KeyPress(key);
}

void TPellix::ExecuteCommand(EditCommand command) {
  if (format_ == foPhone && command == EditCommand::Paste && !ReadOnly() && PastePhone()) return;
  // A mask a program set on a numeric field keeps its own paste.
  if (!isNumeric_ || IsMasked() || command != EditCommand::Paste || ReadOnly()) {
    TCustomMaskEdit::ExecuteCommand(command);
    return;
  }
  const EditControl& edit = EditModel();
  const std::string pasted = GetClipboard().LeadingText(kPastedChars);
  const std::optional<std::string> plain =
      NumberPaste(edit.Chars(), edit.SelStart(), edit.SelLength(), pasted, locale_.Settings());
  // A number cut to the room MaxLength leaves would be another number.
  const std::size_t room =
      MaxLength() > 0 ? static_cast<std::size_t>(MaxLength()) : kShortStringMax;
  if (!plain || edit.Length() - edit.SelLength() + CharCount(*plain) > room) {
    Beep();
    return;
  }
  // The edit model pastes the plain number as it pastes anything else.
  MemoryClipboard number;
  number.SetText(*plain);
  if (EditModel().Execute(EditCommand::Paste, number)) FinishChange(TChangeOrigin::coUser);
  // The lines after the number's were left out.
  if (LeftOut(pasted).lines) Beep();
}

bool TPellix::PastePhone() {
  const EditControl& edit = EditModel();
  // Over the start of the number only: a paste among its digits is typing.
  const std::u32string_view before = std::u32string_view(edit.Chars()).substr(0, edit.SelStart());
  if (before.find_first_of(U"0123456789") != std::u32string_view::npos) return false;
  const std::optional<std::string> digits = PhoneDigits(GetClipboard().LeadingText(kPastedChars));
  if (!digits) return false;
  MemoryClipboard typed;
  typed.SetText(*digits);
  if (EditModel().Execute(EditCommand::Paste, typed)) FinishChange(TChangeOrigin::coUser);
  if (EditModel().Refused()) Beep();
  return true;
}

void TPellix::DoEnter() {
  // A text a program wrote in place of the display stands for no value
  // yet, and is read back however it is left.
  const bool rendered =
      Text().empty() || Text() == RenderValue(format_, value_, Options(), locale_.Settings());
  StripFormatting();
  unedited_ = rendered ? std::optional(Text()) : std::nullopt;
  Repaint();
  SelectAll();
  TCustomMaskEdit::DoEnter();
}

void TPellix::DoExit() {
  if (isNumeric_) ReadTyped();
  FormatValue();
  UpdateViews();
  ZeroBlank();
  Invalidate();
  TCustomMaskEdit::DoExit();
}

void TPellix::SetMinAtZero(bool bound) {
  if (Editing()) ReadTyped();
  minAtZero_ = bound;
  SetValue(value_);
}

void TPellix::SetMaxAtZero(bool bound) {
  if (Editing()) ReadTyped();
  maxAtZero_ = bound;
  SetValue(value_);
}

Extended TPellix::Bounded(Extended value) const {
  if ((minValue_ != 0 || minAtZero_) && value < minValue_) value = minValue_;
  if ((maxValue_ != 0 || maxAtZero_) && value > maxValue_) value = maxValue_;
  return value;
}

std::optional<Extended> TPellix::TypedNumber() const {
  if (!isNumeric_) return std::nullopt;
  const LocaleSettings& settings = locale_.Settings();
  const std::optional<std::string> plain = PlainNumber(Text(), settings);
  if (!plain) return std::nullopt;
  try {
    const Extended x = TextToNumber(*plain, settings);
    return format_ == foPercent ? x / 100 : x;
  } catch (const EConvertError&) {
    // Beyond the extended range.
    return std::nullopt;
  }
}

void TPellix::InterpretText() {
  if (Editing()) {
    ReadTyped();
    // What was read back is the value's text now: leaving reads it, or
    // refuses it, no second time.
    unedited_ = Text();
  }
  UpdateViews();
}

TypedViews TPellix::CurrentViews() const {
  return ComputeViews(value_, format_, Text(), epoch_, *clock_, locale_);
}

bool TPellix::AcceptableText() const {
  // A blank template is no date or time yet, which the user may leave.
  const bool blank = ListenerText().empty();
  switch (format_) {
    case foReal:
    case foInteger:
    case foDollar:
    case foPercent:
      if (Focused() && !Text().empty()) {
        const std::optional<Extended> typed = TypedNumber();
        return typed && Bounded(*typed) == *typed;
      }
      return Bounded(value_) == value_;
    case foDate:
    case foFullDate:
      return blank || DateFromText(Text(), *clock_, locale_) != 0;
    case foTime:
    case foMTime:
      return blank || TimeOfText(Text(), locale_).has_value();
    default:
      return true;
  }
}

void TPellix::MouseDown(TMouseButton button, Modifiers shift, int x, int y) {
  const bool blank = button == mbLeft && !Focused() && isNumeric_ && Text().empty();
  TCustomMaskEdit::MouseDown(button, shift, x, y);
  if (blank && Focused()) SelectAll();
}

namespace {

struct StepKey {
  Key key;
  int steps;
};
constexpr StepKey kStepKeys[] = {
    {Key::Up, 1}, {Key::Down, -1}, {Key::PageUp, 10}, {Key::PageDown, -10}};

// How many of `separator` stand before character `caret` of `text`.
int SectionAt(std::string_view text, std::size_t caret, char32_t separator) {
  const std::u32string chars = ToUtf32(text);
  return static_cast<int>(std::count(
      chars.begin(), chars.begin() + static_cast<std::ptrdiff_t>(std::min(caret, chars.size())),
      separator));
}

// Day number `day` moved by `steps` of date section `section` in `order`,
// or 0 when that leaves the years 1 to 9999.
double StepDate(double day, int section, DateOrder order, int steps) {
  constexpr int kDay = 0, kMonth = 1, kYear = 2;
  // By the order's index: month, day or year first, year, day, month.
  constexpr int kSections[4][3] = {
      {kMonth, kDay, kYear}, {kDay, kMonth, kYear}, {kYear, kMonth, kDay}, {kYear, kDay, kMonth}};
  const int unit = kSections[static_cast<int>(order)][std::clamp(section, 0, 2)];
  if (unit == kDay) {
    const double moved = day + steps;
    return moved >= 1 && moved <= 3652059 ? moved : 0;
  }
  std::uint16_t y = 0;
  std::uint16_t m = 0;
  std::uint16_t d = 0;
  DecodeDay(day, y, m, d);
  long months = y * 12L + (m - 1) + (unit == kMonth ? steps : steps * 12L);
  if (months < 12 || months >= 10000 * 12L) return 0;
  const auto year = static_cast<std::uint16_t>(months / 12);
  const auto month = static_cast<std::uint16_t>(months % 12 + 1);
  const auto last = MonthLengths(year)[month - 1];
  double moved = 0;
  DayNumber(year, month, std::min<std::uint16_t>(d, last), moved);
  return moved;
}

}  // namespace

bool TPellix::KeyCommand(Key key, Modifiers shift) {
  if (stepping_ && shift == kNoModifier && !ReadOnly()) {
    for (const StepKey& step : kStepKeys) {
      if (step.key != key) continue;
      StepBy(step.steps);
      return true;
    }
  }
  return TCustomMaskEdit::KeyCommand(key, shift);
}

void TPellix::StepBy(int steps) {
  if (isNumeric_) {
    // An unedited display may be rounded: the value itself is what steps.
    const Extended from =
        Focused() && Text() != unedited_ ? TypedNumber().value_or(value_) : value_;
    const Extended step = format_ == foPercent ? singleStep_ / 100 : singleStep_;
    SetValue(from + step * steps);
    if (Focused()) SelectAll();
    return;
  }
  const bool date = format_ == foDate || format_ == foFullDate;
  const bool time = format_ == foTime || format_ == foMTime;
  if (!date && !time) return;
  const std::size_t caret = EditModel().SelStart();
  std::string stepped;
  if (date) {
    const double day = DateFromText(Text(), *clock_, locale_);
    const int section = SectionAt(Text(), caret, locale_.Reading().date_separator);
    const double moved = day == 0 ? 0 : StepDate(day, section, locale_.Reading().date_order, steps);
    if (moved != 0) stepped = DateText(format_, moved, locale_);
  } else if (const std::optional<double> now = TimeOfText(Text(), locale_)) {
    constexpr long kSecondsPerDay = 86400;
    constexpr long kUnits[] = {3600, 60, 1};
    const int section =
        std::clamp(SectionAt(Text(), caret, locale_.Reading().time_separator), 0, 2);
    const long seconds = std::lround(*now * kSecondsPerDay) + kUnits[section] * steps;
    const long wrapped = (seconds % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
    stepped = TimeText(format_, static_cast<double>(wrapped) / kSecondsPerDay, locale_);
  }
  if (stepped.empty()) {
    Beep();
    return;
  }
  SetText(stepped);
  if (Focused()) {
    SetSelStart(static_cast<int>(caret));
    SetSelLength(1);
  }
}

void TPellix::ReadTyped() {
  const std::optional<std::string> plain = PlainText();
  if (plain) SetText(*plain);
  // Only what the user changed is read back: the display may be rounded,
  // and reading it back would change the value in passing.
  if (Text() != unedited_) ReadBack(plain);
}

void TPellix::ShowEditing() {
  if (!Editing()) return;
  StripFormatting();
  unedited_ = Text();
}

void TPellix::ReadBack(const std::optional<std::string>& plain) {
  if (plain) {
    try {
      // The plain number in Latin digits, as the number reader takes it:
      // the field may show the locale's own.
      const LocaleSettings& settings = locale_.Settings();
      const Extended x = TextToNumber(PlainNumber(*plain, settings).value_or(*plain), settings);
      // A direct store: the bounds are not applied to what the user typed.
      value_ = format_ == foPercent ? x / 100 : x;
      // A program's write that read it may render no new text.
      UpdateViews();
      return;
    } catch (const EConvertError&) {
      // Beyond the extended range.
    }
  }
  // What is no number, or none the field can hold, leaves the value as it
  // was, and the user hears that it was not taken.
  Beep();
}

TColor TPellix::TextBackground() const {
  return showGray_ && (!Enabled() || ReadOnly()) ? clBtnFace : Color();
}

RenderOptions TPellix::Options() const {
  return {.decimals = decimals_, .digits = digits_, .round = roundValue_};
}

void TPellix::ZeroBlank() {
  if (isNumeric_ && !showZero_ && value_ == 0) SetText("");
}

void TPellix::DateBlank() {
  if (IsDateTimeFormat(format_) && value_ == 0) SetText("");
}

}  // namespace pellix
