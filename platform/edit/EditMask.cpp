// The edit mask: compiling, fitting, re-laying and the masked typing rules.
#include "platform/edit/EditMask.h"

#include <unicode/uchar.h>

#include <algorithm>

#include "platform/edit/TypableText.h"
#include "platform/runtime/Utf8.h"

namespace pellix {
namespace {

// The one-character cursor at `position`, or the empty selection past the
// end once no position is left.
MaskState CursorAt(std::u32string text, std::size_t position) {
  // The length is read before the move, because the order in which a call's arguments are
  // initialised is not fixed and `text` could already be emptied.
  const std::size_t size = text.size();
  if (position < size) return MaskState::Selecting(std::move(text), position, 1);
  return MaskState::Selecting(std::move(text), size, 0);
}

// A separator setting holds one character; an empty one falls back to the
// mask character itself.
char32_t Separator(const std::string& setting, char32_t fallback) {
  const char32_t c = FirstChar(setting);
  return c == 0 ? fallback : c;
}

// Places `piece` in a sub-field of `width` positions.
void Place(std::u32string& out, std::u32string_view piece, std::size_t width, bool right,
           char32_t blank) {
  // Either way exactly `width` positions are appended, which keeps FitChars' output as long as the
  // mask. For width 2, "1997" gives "97" when `right` is set and "19" otherwise; width 0, between
  // adjacent literals, appends nothing.
  if (piece.size() >= width) {
    out.append(right ? piece.substr(piece.size() - width) : piece.substr(0, width));
  } else if (right) {
    out.append(width - piece.size(), blank);
    out.append(piece);
  } else {
    out.append(piece);
    out.append(width - piece.size(), blank);
  }
}

}  // namespace

EditMask::EditMask(std::string_view mask, const LocaleSettings& settings)
    : source_(mask), digitZero_(settings.digitZero) {
  const auto fail = [&] { throw EEditMaskError(FormatMessage(kInvalidEditMask, mask)); };
  const std::u32string chars = ToUtf32(mask);
  const std::u32string_view m = chars;
  const char32_t dateSeparator = Separator(settings.sDate, U'/');
  const char32_t timeSeparator = Separator(settings.sTime, U':');

  std::size_t i = 0;
  // The scan ends at the first bare ";". An escaped one never reaches this test, because the
  // backslash case steps onto it and the loop then steps past it.
  for (; i < m.size() && m[i] != U';'; ++i) {
    switch (m[i]) {
      case U'!':
        rightAligned_ = true;
        break;
      case U'\\':
        // The increment moves to the escaped character, so this check must come before m[i] is
        // read. It also means "\/" stays a slash while a bare "/" becomes the locale's separator.
        if (++i == m.size()) fail();
        positions_.push_back({MaskSlot::kLiteral, m[i]});
        break;
      case U'9':
        // The space stands in until the trailer, which comes later in the mask, has told the real
        // blank.
        positions_.push_back({MaskSlot::kDigit, U' '});
        break;
      case U'l':
        positions_.push_back({MaskSlot::kLetter, U' '});
        break;
      case U'/':
        positions_.push_back({MaskSlot::kLiteral, dateSeparator});
        break;
      case U':':
        positions_.push_back({MaskSlot::kLiteral, timeSeparator});
        break;
      default:
        positions_.push_back({MaskSlot::kLiteral, m[i]});
    }
  }
  if (i < m.size()) {
    // For ";1;_" the trailer is "1;_": `semicolon` is 1, the literal field is "1" and the blank
    // becomes "_". With no second semicolon the whole trailer is the literal field, and the blank
    // stays a space.
    const std::u32string_view trailer = m.substr(i + 1);
    const std::size_t semicolon = trailer.find(U';');
    const std::u32string_view saveLiterals = trailer.substr(0, semicolon);
    // Every reader of Text expects the literals in it, so a mask that would
    // drop them is refused rather than half supported.
    if (!saveLiterals.empty() && saveLiterals != U"1") fail();
    if (semicolon != std::u32string_view::npos && semicolon + 1 < trailer.size()) {
      blank_ = trailer[semicolon + 1];
    }
  }
  // The limit counts positions, not mask characters: "!", an escaping backslash and the trailer
  // take up none. Texts are cut to the same length before fitting, so a conforming text is never
  // shortened by that cut.
  if (positions_.size() > kShortStringMax) fail();
  // Writing the blank into the table lets Template print `shown` for every slot. It also makes
  // masks with different blanks compare unequal in Relay.
  for (MaskPosition& p : positions_) {
    if (p.slot != MaskSlot::kLiteral) p.shown = blank_;
  }
}

bool EditMask::IsLiteral(std::size_t position) const {
  return position < Size() && positions_[position].slot == MaskSlot::kLiteral;
}

std::string EditMask::Template() const {
  std::string out;
  for (const MaskPosition& p : positions_) AppendUtf8(out, p.shown);
  return out;
}

bool EditMask::Accepts(std::size_t position, char32_t c) const {
  if (position >= Size()) return false;
  switch (positions_[position].slot) {
    case MaskSlot::kDigit:
      // The subtraction is unsigned, so a character below "0" wraps to a huge value and one
      // comparison covers both ends of the range. Other scripts' digits go to the look-up.
      return c - U'0' <= 9 || DecimalDigitValue(c) >= 0;
    case MaskSlot::kLetter:
      return u_isalpha(static_cast<UChar32>(c)) != 0;
    case MaskSlot::kLiteral:
      break;
  }
  return false;
}

// `position` must be below Size(), as it is not checked here. A character that is no digit comes
// back unchanged, which Relay needs because it may put letters on digit positions.
char32_t EditMask::Held(std::size_t position, char32_t c) const {
  if (positions_[position].slot != MaskSlot::kDigit) return c;
  if (c - U'0' <= 9 && digitZero_ == U'0') return c;
  const int digit = DecimalDigitValue(c);
  // A decimal digit is rebuilt from its value: with a zero of U+0660, a typed "5" is held as
  // U+0665.
  return digit < 0 ? c : digitZero_ + static_cast<char32_t>(digit);
}

// Only the length and the literals count; a letter on a digit position still conforms.
bool EditMask::Conforms(std::u32string_view text) const {
  if (text.size() != Size()) return false;
  for (std::size_t i = 0; i < Size(); ++i) {
    if (positions_[i].slot == MaskSlot::kLiteral && text[i] != positions_[i].shown) return false;
  }
  return true;
}

std::size_t EditMask::NextEditable(std::size_t position) const {
  while (position < Size() && IsLiteral(position)) ++position;
  return std::min(position, Size());
}

std::size_t EditMask::PrevEditable(std::size_t position) const {
  // The test runs before the decrement, so the body sees the position before the one given, and 0
  // ends the loop at once. From 3 in "99/99" it skips the literal at 2 and returns 1.
  for (std::size_t i = std::min(position, Size()); i-- > 0;) {
    if (!IsLiteral(i)) return i;
  }
  return Size();
}

std::string EditMask::Fit(std::string_view text) const {
  // Without a mask the cut text goes back without being decoded and encoded again.
  if (Empty()) return Truncated(text);
  return ToUtf8(FitChars(ToUtf32(Truncated(text))));
}

std::u32string EditMask::Fit(std::u32string_view text) const {
  const std::u32string_view cut = text.substr(0, kShortStringMax);
  if (Empty()) return std::u32string(cut);
  return FitChars(cut);
}

bool EditMask::FitsByPosition(std::u32string_view text) const {
  if (text.size() != Size()) return false;
  for (std::size_t i = 0; i < Size(); ++i) {
    const char32_t c = text[i];
    // A letter or digit on a literal position shows that the text is not laid out like the mask.
    // "12/345/6" has the length of "99/99/99" but a "5" at position 5, so it is split at its
    // separators instead and gives "12/34/6 ".
    if (IsLiteral(i) && c != positions_[i].shown && u_isalnum(static_cast<UChar32>(c))) {
      return false;
    }
  }
  return true;
}

std::u32string EditMask::FitChars(std::u32string_view text) const {
  std::u32string out;
  out.reserve(Size());
  if (FitsByPosition(text)) {
    for (std::size_t i = 0; i < Size(); ++i) {
      out.push_back(IsLiteral(i) ? positions_[i].shown : text[i]);
    }
    return out;
  }
  // `rest` is where the unread text begins and `fieldStart` where the current sub-field begins in
  // the mask. For "1/2/97" in "99/99/99", the literal at 2 is found at 1, so "1" fills width 2,
  // then `rest` becomes 2 and `fieldStart` 3.
  std::size_t fieldStart = 0;
  std::size_t rest = 0;
  for (std::size_t i = 0; i < Size(); ++i) {
    if (!IsLiteral(i)) continue;
    const std::size_t found = text.find(positions_[i].shown, rest);
    const std::size_t pieceEnd = found == std::u32string_view::npos ? text.size() : found;
    // When the literal is missing, this sub-field takes all the remaining text and the later ones
    // stay blank. A mask starting with "(" has width 0 here, so "1234567890" is used up before the
    // first digit position.
    Place(out, text.substr(rest, pieceEnd - rest), i - fieldStart, rightAligned_, blank_);
    out.push_back(positions_[i].shown);
    rest = found == std::u32string_view::npos ? text.size() : found + 1;
    fieldStart = i + 1;
  }
  // What follows the last literal, or the whole text for a mask without literals. `rest` is at
  // most text.size(), where substr gives an empty piece rather than throwing.
  Place(out, text.substr(rest), Size() - fieldStart, rightAligned_, blank_);
  return out;
}

std::string EditMask::Relay(const EditMask& oldMask, std::string_view text,
                            const EditMask& newMask) {
  std::u32string kept = ToUtf32(Truncated(text));
  if (!oldMask.Empty() && oldMask.positions_ == newMask.positions_ && oldMask.Conforms(kept)) {
    // Masks that differ in their digits alone keep every character in its place.
    for (std::size_t i = 0; i < kept.size(); ++i) kept[i] = newMask.Held(i, kept[i]);
    return ToUtf8(kept);
  }
  if (!oldMask.Empty()) {
    const std::u32string fitted = oldMask.Conforms(kept) ? kept : oldMask.FitChars(kept);
    kept.clear();
    for (std::size_t i = 0; i < oldMask.Size(); ++i) {
      // Blanks inside a sub-field are dropped too, so the characters close up: "12/ 5/96" leaves
      // "12596", which goes into "99/99/99" as " 1/25/96".
      if (!oldMask.IsLiteral(i) && fitted[i] != oldMask.blank_) kept.push_back(fitted[i]);
    }
  }
  if (newMask.Empty()) return ToUtf8(kept);

  const auto editable = static_cast<std::size_t>(std::ranges::count_if(
      newMask.positions_, [](const MaskPosition& p) { return p.slot != MaskSlot::kLiteral; }));
  // After this cut `kept` is no longer than `editable`, so the subtraction for `leading` cannot
  // wrap and `next` ends exactly at the end of `kept`.
  if (kept.size() > editable) kept.erase(0, kept.size() - editable);
  std::u32string out;
  out.reserve(newMask.Size());
  std::size_t leading = editable - kept.size();
  std::size_t next = 0;
  for (const MaskPosition& p : newMask.positions_) {
    if (p.slot == MaskSlot::kLiteral) {
      out.push_back(p.shown);
    } else if (leading > 0) {
      out.push_back(newMask.blank_);
      --leading;
    } else {
      // The index comes from the address of `p`, so the loop variable has to remain a reference
      // into positions_.
      out.push_back(
          newMask.Held(static_cast<std::size_t>(&p - newMask.positions_.data()), kept[next++]));
    }
  }
  return ToUtf8(out);
}

// Every editing rule starts from this state: the text has Size() characters and both selection
// ends lie within it. A selection length of 0 afterwards means the cursor is past the last
// position, which the callers test for. Settling a settled state changes nothing.
MaskState EditMask::Settled(const MaskState& state) const {
  MaskState s = state;
  if (!Conforms(s.text)) s.text = FitChars(s.text.substr(0, kShortStringMax));
  s.anchor = std::min(s.anchor, Size());
  s.caret = std::min(s.caret, Size());
  // Clamping can empty a selection as well: ends at 10 and 12 in an 8-position mask both become 8,
  // which gives the cursor past the end.
  if (s.anchor == s.caret) return CursorAt(std::move(s.text), NextEditable(s.caret));
  return s;
}

std::u32string EditMask::Blanked(const MaskState& state) const {
  std::u32string text = state.text;
  // The state must be settled, since text[i] is not checked against the length. Literals are
  // skipped, so the result still conforms.
  for (std::size_t i = state.SelStart(); i < state.SelStart() + state.SelLength(); ++i) {
    if (!IsLiteral(i)) text[i] = blank_;
  }
  return text;
}

MaskEditResult EditMask::Result(const MaskState& before, MaskState after, bool beep) const {
  // The comparison is with the text handed in, so a fit made by Settled counts as a change even
  // when the key itself did nothing.
  const bool changed = after.text != before.text;
  return {std::move(after), changed, beep};
}

MaskEditResult EditMask::NormalizeSelection(const MaskState& state) const {
  if (Empty()) return {state};
  return Result(state, Settled(state));
}

MaskEditResult EditMask::TypeChar(const MaskState& state, char32_t c) const {
  if (Empty()) return {state};
  // An input method in full-width mode types "２０２４／０７／１５": each
  // character counts as its ordinary form, in a position and against a
  // literal alike.
  c = ReadAs(c);
  const MaskState settled = Settled(state);
  // The blanked text is a separate copy, so a refusal can still return `settled` with its wide
  // selection intact.
  std::u32string text = settled.SelLength() > 1 ? Blanked(settled) : settled.text;
  const std::size_t cursor = settled.SelStart();
  if (cursor == Size()) return Result(state, settled, true);
  // This is Size() when only literals remain; Accepts then returns false, so text[target] is never
  // reached out of range.
  const std::size_t target = NextEditable(cursor);
  if (Accepts(target, c)) {
    text[target] = Held(target, c);
    return Result(state, CursorAt(std::move(text), NextEditable(target + 1)));
  }
  // The cursor jumps literals by itself, so a separator typed out of habit
  // right after that jump names the literal already passed, even where the
  // habit writes another one there ("212-555-1234" into "(999)999-9999").
  // Taking it as the next one instead would throw the following digits into
  // the wrong sub-field ("123-45-6789" would end up as "123-  -4567").
  const auto literal =
      std::find_if(positions_.begin() + static_cast<std::ptrdiff_t>(cursor), positions_.end(),
                   [](const MaskPosition& p) { return p.slot == MaskSlot::kLiteral; });
  // `c` is already in its read form, so the literal is folded too; otherwise a full-width literal
  // in the mask could never match.
  const bool next = literal != positions_.end() && ReadAs(literal->shown) == c;
  bool passed = false;
  // Walks back over the whole run of literals before the cursor, so in a run such as ") " either
  // character counts as passed.
  for (std::size_t i = cursor; i > 0 && IsLiteral(i - 1); --i) {
    passed = passed || ReadAs(positions_[i - 1].shown) == c;
  }
  const bool afterLiteral = cursor > 0 && IsLiteral(cursor - 1);
  if (passed || (next && afterLiteral)) return Result(state, CursorAt(std::move(text), cursor));
  // Reached when the cursor does not directly follow a literal. After "1" in "99/99/99" the cursor
  // is at 1, so "/" moves it to 3 and leaves position 1 blank; after "12" it is already at 3 and
  // "/" leaves it there.
  if (next) {
    const auto past = static_cast<std::size_t>(literal - positions_.begin()) + 1;
    return Result(state, CursorAt(std::move(text), NextEditable(past)));
  }
  return Result(state, settled, true);
}

MaskEditResult EditMask::Delete(const MaskState& state) const {
  if (Empty()) return {state};
  const MaskState settled = Settled(state);
  if (settled.SelLength() == 0) return Result(state, settled);
  // A cursor resting on a literal blanks nothing here and just moves on to the next non-literal
  // position.
  return Result(state, CursorAt(Blanked(settled), NextEditable(settled.SelStart())));
}

MaskEditResult EditMask::Backspace(const MaskState& state) const {
  if (Empty()) return {state};
  const MaskState settled = Settled(state);
  // Delete's own `changed` flag is dropped: it compares with the settled text, whereas the caller
  // needs the comparison with `state`.
  if (settled.SelLength() > 1) return Result(state, Delete(settled).state);
  const std::size_t previous = PrevEditable(settled.SelStart());
  if (previous == Size()) return Result(state, settled);
  std::u32string text = settled.text;
  text[previous] = blank_;
  return Result(state, CursorAt(std::move(text), previous));
}

MaskEditResult EditMask::Cut(const MaskState& state) const { return Delete(state); }

MaskEditResult EditMask::Paste(const MaskState& state, std::string_view pasted) const {
  if (Empty()) return {state};
  const std::u32string chars = PastableText(pasted);
  if (chars.empty()) return Result(state, Settled(state));
  // The same characters typed, so a pasted separator moves on to the next
  // sub-field exactly as a typed one does ("1/2/97" gives "1 /2 /97").
  MaskState typed = Settled(state);
  // Characters that PastableText drops never reach TypeChar, so their loss has to be noted here.
  bool beep = LeftOut(pasted).Any();
  for (char32_t c : chars) {
    // A date copied from right-to-left text carries marks that order it for
    // display; they are no input, and no position could hold them.
    if (IsBidiControl(c)) continue;
    // Tested after the bidirectional marks are skipped, so a mark trailing a complete entry causes
    // no beep.
    if (typed.SelStart() == Size()) {
      // Past the last position every further character is refused.
      beep = true;
      break;
    }
    MaskEditResult step = TypeChar(typed, c);
    beep = beep || step.beep;
    typed = std::move(step.state);
  }
  // Each step compared its text with the step before; this compares the final text with the
  // original.
  return Result(state, std::move(typed), beep);
}

MaskEditResult EditMask::Home(const MaskState& state, bool extend) const {
  if (Empty()) return {state};
  MaskState s = Settled(state);
  if (!extend) return Result(state, CursorAt(std::move(s.text), 0));
  // A one-character cursor stays part of what Shift+Home selects.
  const std::size_t fixed =
      s.CaretAtStart() || s.SelLength() <= 1 ? s.SelStart() + s.SelLength() : s.SelStart();
  // The minimum of 1 matters when the fixed end is 0, as after selecting rightwards from the first
  // character: the selection shrinks to that character instead of becoming empty.
  return Result(state,
                MaskState::Selecting(std::move(s.text), 0, std::max<std::size_t>(fixed, 1), true));
}

MaskEditResult EditMask::End(const MaskState& state, bool extend) const {
  if (Empty()) return {state};
  MaskState s = Settled(state);
  if (!extend) return Result(state, CursorAt(std::move(s.text), Size()));
  const std::size_t fixed =
      !s.CaretAtStart() || s.SelLength() <= 1 ? s.SelStart() : s.SelStart() + s.SelLength();
  // Happens with the cursor already at the end, or when a selection grown leftwards from the end
  // is taken back to it.
  if (fixed == Size()) return Result(state, CursorAt(std::move(s.text), Size()));
  return Result(state, MaskState::Selecting(std::move(s.text), fixed, Size() - fixed));
}

MaskEditResult EditMask::Left(const MaskState& state, bool extend) const {
  if (Empty()) return {state};
  MaskState s = Settled(state);
  const std::size_t start = s.SelStart();
  const std::size_t length = s.SelLength();
  // From past the end, Left goes to the last position, literal or not, and `extend` makes no
  // difference. The subtraction cannot wrap, as an empty mask has returned above.
  if (length == 0) return Result(state, CursorAt(std::move(s.text), Size() - 1));
  if (!extend) {
    // Raising `start` to at least 1 before subtracting keeps the cursor at 0 instead of wrapping
    // around.
    const std::size_t to = length > 1 ? start : std::max<std::size_t>(start, 1) - 1;
    return Result(state, CursorAt(std::move(s.text), to));
  }
  // With the caret at the end the selection shrinks, to no less than one character. Otherwise it
  // grows leftwards, and a one-character selection does so whichever way it points: the cursor at
  // 3 becomes anchor 4 and caret 2, and Shift+Right then brings it back to character 3.
  if (length > 1 && !s.CaretAtStart()) {
    s = MaskState::Selecting(std::move(s.text), start, length - 1);
  } else if (start > 0) {
    s = MaskState::Selecting(std::move(s.text), start - 1, length + 1, true);
  }
  return Result(state, std::move(s));
}

MaskEditResult EditMask::Right(const MaskState& state, bool extend) const {
  if (Empty()) return {state};
  MaskState s = Settled(state);
  const std::size_t start = s.SelStart();
  const std::size_t length = s.SelLength();
  if (length == 0) return Result(state, std::move(s));
  // For a one-character cursor this is the next position; from the last one it is Size(), which
  // CursorAt turns into the cursor past the end.
  if (!extend) return Result(state, CursorAt(std::move(s.text), start + length));
  // The mirror of Left: a caret at the start moves towards the anchor, otherwise the end moves
  // right until it reaches Size().
  if (length > 1 && s.CaretAtStart()) {
    s = MaskState::Selecting(std::move(s.text), start + 1, length - 1, true);
  } else if (start + length < Size()) {
    s = MaskState::Selecting(std::move(s.text), start, length + 1);
  }
  return Result(state, std::move(s));
}

std::string SelectedText(const MaskState& state) {
  // The state may not be settled, and substr throws for a start beyond the text, so the start is
  // clamped; substr itself shortens an excessive length. Literals in the selection are copied too.
  const std::size_t start = std::min(state.SelStart(), state.text.size());
  return ToUtf8(std::u32string_view(state.text).substr(start, state.SelLength()));
}

}  // namespace pellix
