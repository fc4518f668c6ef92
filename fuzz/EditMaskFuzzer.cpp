// Fuzzes mask compiling, fitting, re-laying and masked typing: every result conforms to its mask's
// template.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzInput.h"
#include "FuzzedLocale.h"
#include "platform/edit/EditMask.h"
#include "platform/runtime/Utf8.h"
#include <pellix/LocaleSettings.h>

namespace {

using namespace pellix;

// A refused mask becomes an empty optional, so it counts as an ordinary outcome. Any other
// exception escapes the fuzz target and ends the run.
std::optional<EditMask> Compiled(const std::string& source, const LocaleSettings& settings) {
  try {
    return EditMask(source, settings);
  } catch (const EEditMaskError&) {
    return std::nullopt;
  }
}

// Length is counted in characters, not bytes. An empty mask has no template to hold the text to,
// so only the length is checked then.
void CheckConforms(const EditMask& mask, const std::string& text, std::string_view what) {
  FuzzCheck(CharCount(text) <= kShortStringMax, "text longer than a short string", what);
  if (!mask.Empty()) FuzzCheck(mask.Conforms(ToUtf32(text)), "text off its template", what);
}

// There is no guard for an empty mask here, so Type must only run with a mask that has a template.
// A selection may end exactly at Size(), the caret position after the last character.
void CheckState(const EditMask& mask, const MaskEditResult& r, std::string_view what) {
  FuzzCheck(mask.Conforms(r.state.text), "edited text off its template", what);
  FuzzCheck(r.state.SelStart() + r.state.SelLength() <= mask.Size(), "selection past the text",
            what);
}

// A run of masked edits from the fitted text, each one checked.
void Type(const EditMask& mask, const std::string& start, FuzzInput& in) {
  // For a mask of 10 characters the start is drawn from 0 to 11, one beyond the last caret
  // position, and the length from 0 to 3.
  MaskState state = MaskState::Selecting(ToUtf32(start), in.Pick(mask.Size() + 2), in.Pick(4));
  // Spent input reads as zeros, which would pick TypeChar again and again, so the run stops there.
  for (int step = 0; step < 32 && !in.Empty(); ++step) {
    // Drawn on every step, though only the four caret moves use it.
    const bool extend = in.Byte() & 1;
    MaskEditResult r;
    switch (in.Pick(9)) {
      case 0:
        r = mask.TypeChar(state, ToUtf32(FuzzedChar(in))[0]);
        break;
      case 1:
        r = mask.Delete(state);
        break;
      case 2:
        r = mask.Backspace(state);
        break;
      case 3:
        r = mask.Cut(state);
        break;
      case 4:
        r = mask.Paste(state, in.Text(40));
        break;
      case 5:
        r = mask.Home(state, extend);
        break;
      case 6:
        r = mask.End(state, extend);
        break;
      case 7:
        r = mask.Left(state, extend);
        break;
      default:
        r = mask.Right(state, extend);
        break;
    }
    CheckState(mask, r, mask.Source());
    // Edits build on each other, and checking before this line pins a failure on the edit that
    // caused it.
    state = r.state;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  LocaleSettings settings = UsLocale();
  settings.sDate = FuzzedChar(in);
  settings.sTime = FuzzedChar(in);
  // Both masks share one set of separators. Reordering these reads would change what a saved input
  // means.
  const auto mask = Compiled(in.Text(80), settings);
  const auto other = Compiled(in.Text(80), settings);
  const std::string text = in.Text(255);
  if (!mask) return 0;

  FuzzCheck(mask->Size() <= kShortStringMax, "mask longer than a short string", mask->Source());
  if (!mask->Empty()) CheckConforms(*mask, mask->Template(), "template");
  const std::string fitted = mask->Fit(text);
  CheckConforms(*mask, fitted, "fit");
  // Without a mask the text comes back as is, malformed bytes included, so
  // only a mask's fits can be compared.
  if (!mask->Empty()) {
    FuzzCheck(ToUtf8(mask->Fit(ToUtf32(text))) == fitted, "the two fits differ", text);
  }
  // The fitted text moves from the first mask to the second, so it is the second one's template
  // that must hold.
  if (other) CheckConforms(*other, EditMask::Relay(*mask, fitted, *other), "relay");
  // Typing comes last because it uses up the bytes that remain.
  if (!mask->Empty()) Type(*mask, fitted, in);
  return 0;
}
