// What every field session checks of a field, on the fake port and on the Qt port alike.
#include "FieldInvariants.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "FuzzInput.h"
#include "field/DisplayText.h"
#include "platform/runtime/Utf8.h"

namespace pellix {
namespace {

bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// NaN views must compare as themselves, so floats compare by their bits.
bool SameViews(const TypedViews& a, const TypedViews& b) {
  return a.AsReal == b.AsReal &&
         std::bit_cast<std::uint32_t>(a.AsSingle) == std::bit_cast<std::uint32_t>(b.AsSingle) &&
         SameBits(a.AsDouble, b.AsDouble) && a.AsShortInt == b.AsShortInt &&
         a.AsInteger == b.AsInteger && a.AsLongint == b.AsLongint && SameBits(a.AsDate, b.AsDate) &&
         SameBits(a.AsTime, b.AsTime);
}

}  // namespace

void FieldInvariants::CheckTexts(const TPellix& field) {
  const std::string text = field.Text();
  FuzzCheck(CharCount(text) <= kShortStringMax, "text longer than a short string", text);
  // A malformed byte decodes as U+FFFD, so only valid UTF-8 survives the trip.
  FuzzCheck(ToUtf8(ToUtf32(text)) == text, "text is not valid UTF-8", text);
  if (!field.IsMasked()) return;
  FuzzCheck(MaskOf(field.EditMask()).Conforms(ToUtf32(text)), "masked text off its template",
            field.EditMask() + " | " + text);
}

void FieldInvariants::CheckViewsFresh(const TPellix& field, std::size_t event) const {
  const TypedViews expected =
      ComputeViews(field.Value(), field.Format(), field.Text(), field.Epoch(), clock_);
  const TypedViews actual = field.Views();
  FuzzCheck(SameViews(actual, expected), "views do not follow the change",
            "event " + std::to_string(event) + ", format " + std::to_string(field.Format()) +
                ", text '" + field.Text() + "', date/time " + std::to_string(actual.AsDate) + "/" +
                std::to_string(actual.AsTime) + " instead of " + std::to_string(expected.AsDate) +
                "/" + std::to_string(expected.AsTime) + ", long " +
                std::to_string(actual.AsLongint) + " instead of " +
                std::to_string(expected.AsLongint));
}

// A mask written over the format, or a forced case, reshapes the text and
// is left out. While the user edits, the value is shown as the plain number
// edited, a zero too.
void FieldInvariants::CheckRendered(const TPellix& field, std::size_t event) const {
  if (!field.IsNumeric() || field.IsMasked() || field.CharCase() != ecNormal) return;
  const RenderOptions options{
      .decimals = field.Decimals(), .digits = field.Digits(), .round = field.RoundValue()};
  const std::string rendered = field.Focused()
                                   ? RenderPlainValue(field.Format(), field.Value(), options)
                                   : RenderValue(field.Format(), field.Value(), options);
  const bool blank = field.Value() == 0 && !field.ShowZero() && !field.Focused();
  FuzzCheck(field.Text() == (blank ? std::string() : rendered), "text is not the rendered value",
            "event " + std::to_string(event) + ", format " + std::to_string(field.Format()) +
                ", text '" + field.Text() + "', rendered '" + rendered + "'");
}

void FieldInvariants::CheckChange(const TPellix& field, FieldChange change,
                                  const std::string& textBefore, const TypedViews& viewsBefore,
                                  std::size_t event) const {
  if (change == FieldChange::kValue) {
    CheckViewsFresh(field, event);
    CheckRendered(field, event);
  } else if (change == FieldChange::kText) {
    // Only a write that changes the text refreshes the views; one that
    // leaves it as it was may have refreshed them on the way or not at all.
    if (field.Text() != textBefore || !SameViews(field.Views(), viewsBefore)) {
      CheckViewsFresh(field, event);
    }
  }
}

bool FieldInvariants::Settled(const TPellix& field) const {
  if (!SameViews(field.Views(), ComputeViews(field.Value(), field.Format(), field.Text(),
                                             field.Epoch(), clock_))) {
    return false;
  }
  if (!field.IsNumeric()) return true;
  if (field.IsMasked() || field.CharCase() != ecNormal) return false;
  const RenderOptions options{
      .decimals = field.Decimals(), .digits = field.Digits(), .round = field.RoundValue()};
  const bool blank = field.Value() == 0 && !field.ShowZero();
  return field.Text() ==
         (blank ? std::string() : RenderValue(field.Format(), field.Value(), options));
}

void FieldInvariants::BeforeEvent(const TPellix& field) {
  Track& track = tracks_[&field];
  track.before = {field.Value(), field.Views(), field.Text()};
  track.wasFocused = field.Focused();
  track.settled = !track.wasFocused && Settled(field);
}

void FieldInvariants::AfterEvent(const TPellix& field, bool focusEvent, bool wrote,
                                 std::size_t event) {
  Track& track = tracks_[&field];
  if (!track.wasFocused && field.Focused()) {
    // An entry by any event, as long as what the event typed on the way in
    // is not mistaken for the text of the entry.
    track.entry.reset();
    track.entered = field.Text();
    const RenderOptions options{
        .decimals = field.Decimals(), .digits = field.Digits(), .round = field.RoundValue()};
    const std::string stripped = field.IsNumeric()
                                     ? RenderPlainValue(field.Format(), field.Value(), options)
                                     : track.before.text;
    if (track.settled && track.entered == stripped) track.entry = track.before;
  } else if (track.wasFocused && field.Focused()) {
    if (wrote) track.entry.reset();
  } else if (track.wasFocused) {
    if (track.entry && focusEvent && track.before.text == track.entered) {
      const Snapshot& entry = *track.entry;
      const Extended value = field.Value();
      FuzzCheck(std::memcmp(&value, &entry.value, 10) == 0 &&
                    SameViews(field.Views(), entry.views) && field.Text() == entry.text,
                "a focus round trip with no edit changed the field",
                "event " + std::to_string(event) + ", format " + std::to_string(field.Format()) +
                    ", text '" + entry.text + "' -> '" + field.Text() + "'");
    }
    track.entry.reset();
  }
}

const EditMask& FieldInvariants::MaskOf(const std::string& source) {
  auto it = masks_.find(source);
  if (it == masks_.end()) it = masks_.emplace(source, EditMask(source)).first;
  return it->second;
}

}  // namespace pellix
