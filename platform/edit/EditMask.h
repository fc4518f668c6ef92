// An edit mask compiled into a table of positions, and masked typing on it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <pellix/Errors.h>
#include <pellix/LocaleSettings.h>

namespace pellix {

// A mask text the compiler cannot take: a lone "\" at its end, a
// literal-saving field other than "0" or "1", a mask whose literals would
// not stay in the text (";0"), or more positions than a short string holds.
class EEditMaskError : public Exception {
 public:
  using Exception::Exception;
};

inline constexpr std::string_view kInvalidEditMask = "'%s' is not a valid edit mask";

enum class MaskSlot : unsigned char {
  kLiteral,  // shown as is, never typed over
  kDigit,    // "9": a decimal digit of any script, held in the settings' digits
  kLetter,   // "l": any Unicode letter, case kept
};

struct MaskPosition {
  MaskSlot slot = MaskSlot::kLiteral;
  char32_t shown = U' ';  // the literal as shown; the blank for other slots

  bool operator==(const MaskPosition&) const = default;
};

// A masked field's text with the edit model's selection: the anchor and
// the caret end, in characters counted from 0. The cursor is the
// one-character selection from p to p + 1; the caret alone at Size() is the
// cursor past the last position. Shift+Left/Right move the caret end, so a
// selection grown one way can shrink back.
struct MaskState {
  std::u32string text;
  std::size_t anchor = 0;
  std::size_t caret = 0;

  // `length` characters from `start`, the caret at their end, or with
  // `caretAtStart` at their start.
  static MaskState Selecting(std::u32string text, std::size_t start, std::size_t length,
                             bool caretAtStart = false) {
    return caretAtStart ? MaskState{std::move(text), start + length, start}
                        : MaskState{std::move(text), start, start + length};
  }
  std::size_t SelStart() const { return anchor < caret ? anchor : caret; }
  std::size_t SelLength() const { return (anchor < caret ? caret : anchor) - SelStart(); }
  bool CaretAtStart() const { return caret < anchor; }

  bool operator==(const MaskState&) const = default;
};

struct MaskEditResult {
  MaskState state;
  bool changed = false;  // the text differs from the one handed in
  bool beep = false;     // the input was refused; the port should beep
};

// A mask compiled once. Grammar: "9" digit position (a digit of any script
// typed there is held as the same digit in the settings' digits, Latin
// unless they say otherwise), "l" letter position,
// "\" makes the next character a literal, "/" and ":" are literals shown
// as the locale's sDate and sTime, "!" anywhere right-aligns short entries
// in their sub-fields, every other character is a literal. An optional
// trailer ";1;c" says that literals stay in the text and that `c` (default
// a space) shows an empty position; a literal ";" is written "\;".
// A mask with no positions (the empty mask) means no mask at all.
//
//   EditMask date("!99/99/99;1; ");
//   date.Template();       // "  /  /  "
//   date.Fit("1/2/97");    // " 1/ 2/97"
class EditMask {
 public:
  EditMask() = default;
  // Throws EEditMaskError for a mask it cannot take.
  explicit EditMask(std::string_view mask, const LocaleSettings& settings = CurrentLocale());

  // The mask text as given; two masks are the same when their sources are.
  const std::string& Source() const { return source_; }
  bool Empty() const { return positions_.empty(); }
  // Number of positions, literals included: the base's MaxLength.
  std::size_t Size() const { return positions_.size(); }
  const std::vector<MaskPosition>& Positions() const { return positions_; }
  bool IsLiteral(std::size_t position) const;
  bool RightAligned() const { return rightAligned_; }
  char32_t Blank() const { return blank_; }
  // The zero of the digits the digit positions hold.
  char32_t DigitZero() const { return digitZero_; }

  // The text of an empty field: literals in place, blanks elsewhere.
  std::string Template() const;
  // Whether `c` may be typed at `position`; never at a literal or past
  // the end.
  bool Accepts(std::size_t position, char32_t c) const;
  // Whether `text` has the template's length and literals.
  bool Conforms(std::u32string_view text) const;

  // The first non-literal position at or after `position`, or Size().
  std::size_t NextEditable(std::size_t position) const;
  // The last non-literal position before `position`, or Size() if none.
  std::size_t PrevEditable(std::size_t position) const;

  // A written text fitted to the mask. A text of the mask's length whose
  // characters at the literal positions are the mask's literals or other
  // separators (no letter or digit) fits by position: each literal takes
  // the mask's own character, each other position the written one, so
  // "02/03/97" shows as "02.03.97" where the date separator is ".". Any
  // other text is split at the mask's literals in order (a literal missing
  // from the text counts as appended to it), each piece placed in its
  // sub-field, right-aligned and cut to its rightmost characters with "!",
  // else left-aligned and cut to its leftmost ones. Characters are not
  // tested. The input is first cut to a short string. Without a mask the
  // (cut) text is returned as is.
  //   phone.Fit("1234567890");   // "(   )   -    "
  std::string Fit(std::string_view text) const;
  std::u32string Fit(std::u32string_view text) const;

  // `text` moved from `oldMask` to `newMask`: the characters at the old
  // mask's non-literal positions, blanks dropped (without an old mask, the
  // text as is), right-aligned unvalidated into the new mask's non-literal
  // positions and cut to the rightmost ones (without a new mask, the
  // stripped text); a digit landing on a digit position takes the new
  // mask's digits. Between masks of the same positions (other digits) a
  // text that fits the old one keeps every character in its place.
  // "Hello" into the date mask gives " H/el/lo";
  // "12/25/96" out of it gives "122596".
  static std::string Relay(const EditMask& oldMask, std::string_view text, const EditMask& newMask);

  // Masked typing. Each function first fits a text that does not conform,
  // clamps the selection to it and turns an empty selection into the cursor
  // (NormalizeSelection), then applies its rule; characters never shift. Without a mask they return
  // the state unchanged (the plain edit model types then). Up and Down have no masked action.

  // An empty selection at p becomes the cursor at NextEditable(p) (or the
  // end); other selections stay.
  MaskEditResult NormalizeSelection(const MaskState& state) const;
  // The character counts in its read form (ReadAs: a full-width "／" is the
  // date's "/", "ａ" the time's "a"). A wider selection is blanked and the cursor goes to its
  // start; the character (a digit in the mask's digits) then replaces the one at the cursor (the
  // next non-literal position if the cursor sits on a literal) and the cursor moves on to the next
  // non-literal position. A refused character equal to a literal the cursor has just passed (one of
  // the literals directly before it) is taken as typed already and leaves the cursor where it is;
  // one equal to the next literal at or after the cursor moves the cursor past that literal. Any
  // other refused character, or any character at the end, beeps and leaves the state as it was,
  // selection included.
  MaskEditResult TypeChar(const MaskState& state, char32_t c) const;
  // Blanks the selection's non-literal positions (the cursor's one
  // character); the cursor goes to the selection's first non-literal
  // position. At the end nothing happens.
  MaskEditResult Delete(const MaskState& state) const;
  // A wider selection acts as Delete. Otherwise the cursor moves back to
  // the previous non-literal position and blanks it; at the first one
  // nothing happens (no beep, as in a plain edit at its start).
  MaskEditResult Backspace(const MaskState& state) const;
  // Blanks the selection as Delete does; the caller first copies
  // SelectedText to the clipboard.
  MaskEditResult Cut(const MaskState& state) const;
  // Types the pasted characters one by one (the first line, control
  // characters dropped, at most a short string of them), so a paste gives
  // exactly what typing the same characters gives: separators move to the
  // next sub-field, "(555) 555-0100" and "5555550100" both fill the phone
  // mask; the bidirectional marks of right-to-left text are passed over.
  // Beeps once when any character was refused or left out of the
  // clipboard's text; an empty paste does nothing.
  MaskEditResult Paste(const MaskState& state, std::string_view pasted) const;

  // Home puts the cursor on the first character, literal or not; End past
  // the last position. With `extend` they select from the selection's
  // fixed end to there.
  MaskEditResult Home(const MaskState& state, bool extend = false) const;
  MaskEditResult End(const MaskState& state, bool extend = false) const;
  // Move the cursor one position, onto literals too; a wider selection
  // collapses to the cursor at its start (Left) or just past its end
  // (Right). With `extend` the moving end of the selection goes one
  // character; a one-character cursor stays selected.
  MaskEditResult Left(const MaskState& state, bool extend = false) const;
  MaskEditResult Right(const MaskState& state, bool extend = false) const;

 private:
  // `c` as a position holds it: a digit at a digit position in the mask's digits.
  char32_t Held(std::size_t position, char32_t c) const;
  bool FitsByPosition(std::u32string_view text) const;
  std::u32string FitChars(std::u32string_view text) const;
  MaskState Settled(const MaskState& state) const;
  std::u32string Blanked(const MaskState& state) const;
  MaskEditResult Result(const MaskState& before, MaskState after, bool beep = false) const;

  std::string source_;
  std::vector<MaskPosition> positions_;
  bool rightAligned_ = false;
  char32_t blank_ = U' ';
  char32_t digitZero_ = U'0';
};

// The selected characters as UTF-8, for Copy and Cut.
std::string SelectedText(const MaskState& state);

}  // namespace pellix
