// TPellix: the property cascade, the editing cycle and the field's own painting.
#include "field/Pellix.h"

#include <utility>

#include "field/NumberEntry.h"
#include "platform/controls/Form.h"
#include "platform/edit/TypableText.h"
#include "platform/runtime/Errors.h"
#include "platform/runtime/LocaleSettings.h"
#include "platform/runtime/NumberReading.h"
#include "platform/runtime/Utf8.h"
#include "platform/seam/Canvas.h"
#include "platform/seam/Services.h"

namespace pellix {
namespace {

constexpr TColor kNegativeColor = RGB(128, 0, 0);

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
  value_ = value;
  if (minValue_ != 0 && value_ < minValue_) value_ = minValue_;
  if (maxValue_ != 0 && value_ > maxValue_) value_ = maxValue_;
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
  locale_ = std::move(locale);
  ApplyFormat();
  ZeroBlank();
  ShowEditing();
  UpdateViews();
  Invalidate();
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
  // A mask a program set on a numeric field keeps its own paste.
  if (!isNumeric_ || IsMasked() || command != EditCommand::Paste || ReadOnly()) {
    TCustomMaskEdit::ExecuteCommand(command);
    return;
  }
  const EditControl& edit = EditModel();
  const std::string pasted = GetClipboard().Text();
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
