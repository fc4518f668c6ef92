// The single-line edit model: text, caret, selection, plain and masked editing, undo and redo.
#include "platform/edit/EditControl.h"

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "platform/edit/TypableText.h"
#include "platform/runtime/Utf8.h"

namespace pellix {
namespace {

// Turns typed characters, editing commands, mouse positions and program writes into changes of one
// text with its anchor and caret. A write works out a complete new text and selection, and Edit
// alone stores them, records undo and fires OnChange; moves that leave the text alone go through
// Select. With a mask, the present state is handed to the mask and its answer comes back through
// ApplyMask, while commands without a masked form run the plain way and have their cursor settled
// afterwards. Positions count code points throughout; UTF-16 appears only inside the helpers that
// call ICU.
constexpr char32_t kReplacement = 0xFFFD;

bool IsScalar(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// Keeps stored text to Unicode scalar values, whatever a caller hands in.
std::u32string Sanitized(std::u32string_view text) {
  // The cut comes first and each bad value is replaced one for one, so an index into the first
  // kShortStringMax characters of the input still fits the result.
  std::u32string out(text.substr(0, std::min(text.size(), kShortStringMax)));
  for (char32_t& c : out) {
    if (!IsScalar(c)) c = kReplacement;
  }
  return out;
}

bool IsControl(char32_t c) {
  // The scalar test runs first, so only real code points are cast to ICU's signed type and looked
  // up. Surrogates and values above 0x10FFFF count as no control character, which makes TypeChar
  // refuse them aloud.
  return IsScalar(c) && u_charType(static_cast<UChar32>(c)) == U_CONTROL_CHAR;
}

// ICU's case mapping and word rules take UTF-16.
std::u16string ToUtf16(std::u32string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c < 0x10000) {
      out.push_back(static_cast<char16_t>(c));
    } else {
      // The low half needs no subtraction, because taking off 0x10000 leaves the low ten bits as
      // they are. U+1F600 gives 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
      out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
  }
  return out;
}

std::u32string FromUtf16(std::u16string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t unit = text[i];
    const bool high = unit >= 0xD800 && unit < 0xDC00;
    // A high surrogate joins only with a low one right behind it, and the ++i in the next line
    // skips that second unit. A half without its partner becomes U+FFFD.
    if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      out.push_back(0x10000 + ((unit - 0xD800) << 10) + (text[++i] - 0xDC00));
    } else {
      out.push_back(IsScalar(unit) ? unit : kReplacement);
    }
  }
  return out;
}

// The result may be longer than the input ("straße" has six characters, "STRASSE" seven), so
// callers must measure the text after casing. When ICU fails, the text comes back uncased rather
// than lost.
std::u32string Cased(std::u32string_view text, TEditCharCase charCase) {
  if (charCase == ecNormal || text.empty()) return std::u32string(text);
  const auto convert = charCase == ecUpperCase ? u_strToUpper : u_strToLower;
  const std::u16string source = ToUtf16(text);
  const auto sourceLength = static_cast<int32_t>(source.size());
  // The full mappings turn one unit into at most three.
  std::u16string result(source.size() * 3, u'\0');
  UErrorCode error = U_ZERO_ERROR;
  const int32_t length = convert(result.data(), static_cast<int32_t>(result.size()), source.data(),
                                 sourceLength, "", &error);
  if (U_FAILURE(error)) return std::u32string(text);
  // The buffer was sized for the worst case; ICU's length says how much of it is text. A result
  // that fills the buffer exactly only gives a warning about the missing terminator, which
  // U_FAILURE does not count as an error.
  result.resize(static_cast<std::size_t>(length));
  return FromUtf16(result);
}

enum class SegmentKind { Word, Punctuation, Space };

// Covers the characters from start up to but not including end. Segments returns them in order and
// without gaps, the first starting at 0 and the last ending at the text's length; the word moves
// and the double-click rely on that.
struct Segment {
  std::size_t start;
  std::size_t end;
  SegmentKind kind;
};

struct BreakIteratorCloser {
  void operator()(UBreakIterator* it) const { ubrk_close(it); }
};

// The text cut into words (letters and digits, as Unicode's word rules
// see them), runs of punctuation and runs of spaces, in character indices.
std::vector<Segment> Segments(std::u32string_view text) {
  std::vector<Segment> segments;
  if (text.empty()) return segments;
  const std::u16string units = ToUtf16(text);
  // Word boundaries come back in UTF-16 units; this maps them to characters.
  std::vector<std::size_t> charAt(units.size() + 1);
  for (std::size_t i = 0, unit = 0; i < text.size(); ++i) {
    // Only the first unit of each character gets an entry. For "a", U+1F600, "b" the units 0, 1, 3
    // and 4 map to 0, 1, 2 and 3; unit 2 is the inside of a pair, where no word boundary falls.
    charAt[unit] = i;
    unit += text[i] >= 0x10000 ? 2u : 1u;
  }
  charAt[units.size()] = text.size();

  UErrorCode error = U_ZERO_ERROR;
  std::unique_ptr<UBreakIterator, BreakIteratorCloser> it(
      ubrk_open(UBRK_WORD, "", units.data(), static_cast<int32_t>(units.size()), &error));
  // Without a break iterator the whole text counts as one word, so word moves and double-click
  // still have an answer.
  if (U_FAILURE(error)) return {{0, text.size(), SegmentKind::Word}};

  std::size_t start = 0;
  for (int32_t b = ubrk_next(it.get()); b != UBRK_DONE; b = ubrk_next(it.get())) {
    const std::size_t end = charAt[static_cast<std::size_t>(b)];
    // The status describes the stretch that ends at the boundary just returned, so it has to be
    // read before the next call to ubrk_next. The NONE range marks stretches that are no word,
    // which are then sorted into spaces and punctuation.
    const int32_t status = ubrk_getRuleStatus(it.get());
    SegmentKind kind = SegmentKind::Word;
    if (status >= UBRK_WORD_NONE && status < UBRK_WORD_NONE_LIMIT) {
      const bool blank =
          std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start),
                      text.begin() + static_cast<std::ptrdiff_t>(end),
                      [](char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)); });
      kind = blank ? SegmentKind::Space : SegmentKind::Punctuation;
    }
    // Neighbouring words stay apart (ideographs come back as separate words),
    // but "..." or a run of spaces is one segment.
    if (!segments.empty() && kind != SegmentKind::Word && segments.back().kind == kind) {
      segments.back().end = end;
    } else {
      segments.push_back({start, end, kind});
    }
    start = end;
  }
  return segments;
}

// The masked forms of the editing commands; a command not listed works on
// the text as it stands, and the cursor is settled afterwards.
struct MaskedCommand {
  EditCommand command;
  bool writes;  // refused in a read-only field
  MaskEditResult (*run)(const EditMask&, const MaskState&, Clipboard&);
};

// ExecuteMasked looks commands up here. The lambdas capture nothing, so that they convert to the
// plain function pointers of `run`. Each one computes a result from the state it is given and
// leaves storing it to ApplyMask.
constexpr std::array kMaskedCommands{
    MaskedCommand{EditCommand::MoveLeft, false,
                  [](const EditMask& m, const MaskState& s, Clipboard&) { return m.Left(s); }},
    MaskedCommand{
        EditCommand::SelectLeft, false,
        [](const EditMask& m, const MaskState& s, Clipboard&) { return m.Left(s, true); }},
    MaskedCommand{EditCommand::MoveRight, false,
                  [](const EditMask& m, const MaskState& s, Clipboard&) { return m.Right(s); }},
    MaskedCommand{
        EditCommand::SelectRight, false,
        [](const EditMask& m, const MaskState& s, Clipboard&) { return m.Right(s, true); }},
    MaskedCommand{EditCommand::MoveHome, false,
                  [](const EditMask& m, const MaskState& s, Clipboard&) { return m.Home(s); }},
    MaskedCommand{
        EditCommand::SelectHome, false,
        [](const EditMask& m, const MaskState& s, Clipboard&) { return m.Home(s, true); }},
    MaskedCommand{EditCommand::MoveEnd, false,
                  [](const EditMask& m, const MaskState& s, Clipboard&) { return m.End(s); }},
    MaskedCommand{EditCommand::SelectEnd, false,
                  [](const EditMask& m, const MaskState& s, Clipboard&) { return m.End(s, true); }},
    MaskedCommand{EditCommand::DeleteForward, true,
                  [](const EditMask& m, const MaskState& s, Clipboard&) { return m.Delete(s); }},
    MaskedCommand{EditCommand::DeleteBack, true,
                  [](const EditMask& m, const MaskState& s, Clipboard&) { return m.Backspace(s); }},
    // The caller has checked that there is a selection to put on the
    // clipboard and no password to reveal.
    MaskedCommand{EditCommand::Cut, true,
                  [](const EditMask& m, const MaskState& s, Clipboard& clipboard) {
                    clipboard.SetText(SelectedText(s));
                    return m.Cut(s);
                  }},
    MaskedCommand{EditCommand::Paste, true,
                  [](const EditMask& m, const MaskState& s, Clipboard& clipboard) {
                    return m.Paste(s, clipboard.LeadingText(kPastedChars));
                  }},
};

}  // namespace

void EditControl::SetText(std::string_view text) {
  std::u32string chars = ToUtf32(Leading(text, kShortStringMax));
  // A program's new text leaves the caret after it, as a line edit's does,
  // so that typing on adds to it; a masked text keeps it on the first
  // position, where filling the template starts.
  const std::size_t caret = Masked() ? 0 : chars.size();
  // A reset clears the undo record even when the new text equals the old one, though OnChange then
  // stays silent.
  Edit(std::move(chars), caret, caret, Step::kReset);
}

std::string EditControl::DisplayText() const {
  if (passwordChar_ == 0) return utf8_;
  return ToUtf8(std::u32string(text_.size(), passwordChar_));
}

std::size_t EditControl::SelStart() const { return std::min(anchor_, caret_); }

std::size_t EditControl::SelLength() const { return std::max(anchor_, caret_) - SelStart(); }

void EditControl::SetSelection(std::size_t start, std::size_t length) {
  start = std::min(start, text_.size());
  // The length is clamped against what is left after start, not by adding first, so a huge length
  // cannot wrap around. With five characters, start 3 and length 10 select from 3 to 5.
  Select(start, start + std::min(length, text_.size() - start));
}

void EditControl::SetSelStart(std::size_t start) { SetSelection(start, 0); }

void EditControl::SetSelLength(std::size_t length) { SetSelection(SelStart(), length); }

void EditControl::SelectAll() { Select(0, text_.size()); }

std::string EditControl::SelText() const { return ToUtf8(text_.substr(SelStart(), SelLength())); }

void EditControl::SetSelText(std::string_view text) {
  if (Masked()) {
    // A program's write keeps the template too, but never beeps.
    const MaskState state = MaskedState();
    ApplyMask(text.empty() ? mask_->Delete(state) : mask_->Paste(state, text), Step::kEdit);
    refused_ = false;
    return;
  }
  const std::size_t start = SelStart();
  std::u32string inserted = ToUtf32(text);
  // Room is what the limit leaves once the selected characters are gone. The subtraction relies on
  // the text never being longer than kShortStringMax. MaxLength plays no part, as this is a
  // program's write.
  inserted.resize(std::min(inserted.size(), kShortStringMax - (text_.size() - SelLength())));
  const std::size_t caret = start + inserted.size();
  std::u32string result = text_;
  result.replace(start, SelLength(), inserted);
  Edit(std::move(result), caret, caret, Step::kEdit);
}

void EditControl::SetState(std::u32string_view text, std::size_t selStart, std::size_t selLength) {
  std::u32string chars = Sanitized(text);
  const std::size_t start = std::min(selStart, chars.size());
  const std::size_t caret = start + std::min(selLength, chars.size() - start);
  Edit(std::move(chars), start, caret, Step::kEdit);
}

bool EditControl::SettleCursor() {
  if (!Masked()) return false;
  return ApplyMask(mask_->NormalizeSelection(MaskedState()), Step::kEdit);
}

bool EditControl::TypeChar(char32_t c) {
  refused_ = false;
  if (c != kCharBackspace && !IsTypable(c)) {
    // Control characters such as 13 or 27 are dropped quietly, since they are keys rather than
    // text; anything else that cannot be typed is a refusal.
    refused_ = !IsControl(c);
    return false;
  }
  if (Masked()) return TypeMasked(c);
  // At the start of the text with nothing selected, both ends are 0 and nothing is deleted.
  // Otherwise a selection takes precedence over the character before the caret.
  if (c == kCharBackspace) return DeleteSelectionOr(caret_ == 0 ? 0 : caret_ - 1, caret_);
  const bool changed = InsertInput(std::u32string(1, c), true);
  refused_ = !changed;
  return changed;
}

bool EditControl::TypeMasked(char32_t c) {
  if (readOnly_) {
    refused_ = c != kCharBackspace;
    return false;
  }
  const MaskState state = MaskedState();
  if (c == kCharBackspace) return ApplyMask(mask_->Backspace(state), Step::kEdit);
  return ApplyMask(mask_->TypeChar(state, c), Step::kTyped);
}

bool EditControl::ApplyMask(MaskEditResult result, Step step) {
  refused_ = result.beep;
  return Edit(std::move(result.state.text), result.state.anchor, result.state.caret, step);
}

bool EditControl::Execute(EditCommand command, Clipboard& clipboard) {
  refused_ = false;
  return Masked() ? ExecuteMasked(command, clipboard) : ExecutePlain(command, clipboard);
}

bool EditControl::ExecutePlain(EditCommand command, Clipboard& clipboard) {
  const bool selected = anchor_ != caret_;
  switch (command) {
    case EditCommand::MoveLeft:
      // With a selection, a plain move only drops it and lands on its near edge: with 2 to 5
      // selected, Left goes to 2 and Right to 5. Without one, the caret moves by one and stops at
      // the ends of the text.
      return MoveTo(selected ? SelStart() : caret_ - (caret_ > 0 ? 1 : 0), false);
    case EditCommand::MoveRight:
      return MoveTo(selected ? SelStart() + SelLength() : std::min(caret_ + 1, text_.size()),
                    false);
    case EditCommand::MoveWordLeft:
      return MoveTo(WordLeftOf(caret_), false);
    case EditCommand::MoveWordRight:
      return MoveTo(WordRightOf(caret_), false);
    case EditCommand::MoveHome:
      return MoveTo(0, false);
    case EditCommand::MoveEnd:
      return MoveTo(text_.size(), false);
    case EditCommand::SelectLeft:
      return MoveTo(caret_ - (caret_ > 0 ? 1 : 0), true);
    case EditCommand::SelectRight:
      return MoveTo(std::min(caret_ + 1, text_.size()), true);
    case EditCommand::SelectWordLeft:
      return MoveTo(WordLeftOf(caret_), true);
    case EditCommand::SelectWordRight:
      return MoveTo(WordRightOf(caret_), true);
    case EditCommand::SelectHome:
      return MoveTo(0, true);
    case EditCommand::SelectEnd:
      return MoveTo(text_.size(), true);
    case EditCommand::SelectAll:
      return Select(0, text_.size());
    case EditCommand::DeleteBack:
      return TypeChar(kCharBackspace);
    case EditCommand::DeleteForward:
      return DeleteSelectionOr(caret_, std::min(caret_ + 1, text_.size()));
    case EditCommand::Cut:
      return CutOrCopy(clipboard, true);
    case EditCommand::Copy:
      return CutOrCopy(clipboard, false);
    case EditCommand::Paste: {
      const std::string pasted = clipboard.LeadingText(kPastedChars);
      const bool changed = InsertInput(PastableText(pasted), false);
      // What a paste leaves out is told as a refusal is.
      refused_ = refused_ || LeftOut(pasted).Any();
      return changed;
    }
    case EditCommand::Undo:
      return Undo(false);
    case EditCommand::Redo:
      return Undo(true);
  }
  return false;
}

bool EditControl::ExecuteMasked(EditCommand command, Clipboard& clipboard) {
  const auto masked = std::ranges::find(kMaskedCommands, command, &MaskedCommand::command);
  if (masked == kMaskedCommands.end()) {
    const bool changed = ExecutePlain(command, clipboard);
    // SettleCursor stands first so that it runs even when the command changed something; the other
    // way round, the short circuit would skip it and leave the cursor unsettled.
    return SettleCursor() || changed;
  }
  if (masked->writes && readOnly_) return false;
  // A password stays off the clipboard, as in the plain edit.
  if (command == EditCommand::Cut && (passwordChar_ != 0 || anchor_ == caret_)) return false;
  return ApplyMask(masked->run(*mask_, MaskedState(), clipboard), Step::kEdit);
}

bool EditControl::Restore(std::u32string_view text) {
  std::u32string chars = Sanitized(text);
  if (Masked()) return ApplyMask(mask_->NormalizeSelection({chars, anchor_, caret_}), Step::kEdit);
  const std::size_t end = chars.size();
  return Edit(std::move(chars), 0, end, Step::kEdit);
}

bool EditControl::PressAt(std::size_t index, bool extend) {
  index = std::min(index, text_.size());
  return Select(extend ? anchor_ : index, index);
}

bool EditControl::DragTo(std::size_t index) {
  return Select(anchor_, std::min(index, text_.size()));
}

bool EditControl::DoubleClickAt(std::size_t index) {
  if (passwordChar_ != 0) return Select(0, text_.size());
  for (const Segment& s : Segments(text_)) {
    // The second test gives an index at the very end of the text to the last segment. In "ab cd",
    // index 2 selects the space (2 to 3) and index 5 selects "cd" (3 to 5).
    if (index < s.end || s.end == text_.size()) return Select(s.start, s.end);
  }
  return Select(0, 0);
}

void EditControl::ClearUndo() {
  undo_.clear();
  redo_.clear();
  // The typing run must end along with the record. Otherwise the next typed character would join a
  // step that is no longer there, and could not be undone.
  typingRun_ = false;
}

bool EditControl::MoveTo(std::size_t caret, bool extend) {
  return Select(extend ? anchor_ : caret, caret);
}

bool EditControl::Select(std::size_t anchor, std::size_t caret) {
  // Even a press that moves nothing ends the run, so characters typed after it form an undo step
  // of their own.
  typingRun_ = false;
  anchor = std::min(anchor, text_.size());
  caret = std::min(caret, text_.size());
  const bool moved = anchor != anchor_ || caret != caret_;
  anchor_ = anchor;
  caret_ = caret;
  return moved;
}

// Stores anchor and caret as given, so callers must pass positions inside the new text. The old
// state is pushed before it is overwritten. Undo and Redo each push it on the opposite record,
// which is how a step can be walked both ways.
bool EditControl::Edit(std::u32string text, std::size_t anchor, std::size_t caret, Step step) {
  const bool changed = text != text_;
  const bool moved = anchor != anchor_ || caret != caret_;
  switch (step) {
    case Step::kReset:
      ClearUndo();
      break;
    case Step::kUndo:
      redo_.push_back({text_, anchor_, caret_});
      break;
    case Step::kRedo:
      undo_.push_back({text_, anchor_, caret_});
      break;
    case Step::kTyped:
    case Step::kEdit:
      // Only the first character of a run records a state. Typing "abc" into an empty field pushes
      // the empty text once, and one Undo removes all three. A write that changes no text leaves
      // both records alone.
      if (changed && !(step == Step::kTyped && typingRun_)) {
        if (undo_.size() == kUndoSteps) undo_.erase(undo_.begin());
        undo_.push_back({text_, anchor_, caret_});
        redo_.clear();
      }
      break;
  }
  if (changed) {
    text_ = std::move(text);
    utf8_ = ToUtf8(text_);
  }
  anchor_ = anchor;
  caret_ = caret;
  typingRun_ = step == Step::kTyped && changed;
  // The notification comes last, when text, selection, records and typing run are all up to date,
  // so a listener may read the model or write to it again.
  if (changed && OnChange) OnChange();
  return changed || moved;
}

bool EditControl::InsertInput(std::u32string input, bool typed) {
  if (readOnly_ || input.empty()) return false;
  input = Cased(input, charCase_);
  const std::size_t kept = text_.size() - SelLength();
  // A program may have stored more than MaxLength allows, so the comparison guards the unsigned
  // subtraction. With MaxLength 5 and eight characters, nothing fits; with four of them selected,
  // four are kept and there is room for one.
  const std::size_t room = kept >= InputLimit() ? 0 : InputLimit() - kept;
  if (input.size() > room) {
    // A key yields one whole character (or its cased form) or nothing; a
    // paste keeps as much as fits, and says it was cut.
    refused_ = !typed;
    if (typed || room == 0) return false;
    input.resize(room);
  }
  const std::size_t start = SelStart();
  const std::size_t caret = start + input.size();
  std::u32string result = text_;
  result.replace(start, SelLength(), input);
  return Edit(std::move(result), caret, caret, typed ? Step::kTyped : Step::kEdit);
}

bool EditControl::DeleteSelectionOr(std::size_t from, std::size_t to) {
  if (readOnly_) return false;
  if (anchor_ != caret_) {
    from = SelStart();
    to = from + SelLength();
  }
  // An empty range means there is nothing to delete, as for Delete at the end of the text, and no
  // step is recorded.
  if (from >= to) return false;
  std::u32string result = text_;
  result.erase(from, to - from);
  return Edit(std::move(result), from, from, Step::kEdit);
}

bool EditControl::CutOrCopy(Clipboard& clipboard, bool cut) {
  if (passwordChar_ != 0 || anchor_ == caret_ || (cut && readOnly_)) return false;
  clipboard.SetText(SelText());
  // A selection is certain here, so DeleteSelectionOr takes that and the empty range passed to it
  // is never used. The text is on the clipboard before it is deleted.
  if (cut) DeleteSelectionOr(caret_, caret_);
  return true;
}

bool EditControl::Undo(bool redo) {
  std::vector<State>& from = redo ? redo_ : undo_;
  if (readOnly_ || from.empty()) return false;
  // The step is taken off its record before Edit runs, because Edit pushes the present state on
  // the other record and then calls OnChange, whose listener may change the records.
  State step = std::move(from.back());
  from.pop_back();
  Edit(std::move(step.text), step.anchor, step.caret, redo ? Step::kRedo : Step::kUndo);
  return true;
}

std::size_t EditControl::InputLimit() const {
  return maxLength_ == 0 ? kShortStringMax : std::min(maxLength_, kShortStringMax);
}

std::size_t EditControl::WordLeftOf(std::size_t index) const {
  if (passwordChar_ != 0) return 0;
  std::size_t stop = 0;
  // Keeps the last start before index that is not a run of spaces. In "foo  bar", index 8 gives 5,
  // and index 5 gives 0, passing over the spaces between.
  for (const Segment& s : Segments(text_)) {
    if (s.start >= index) break;
    if (s.kind != SegmentKind::Space) stop = s.start;
  }
  return stop;
}

std::size_t EditControl::WordRightOf(std::size_t index) const {
  if (passwordChar_ != 0) return text_.size();
  for (const Segment& s : Segments(text_)) {
    // Runs of spaces are passed over, so the caret lands where the next word or punctuation
    // begins: in "foo  bar", index 0 gives 5. From 5 nothing follows, and the end of the text is
    // the answer.
    if (s.start > index && s.kind != SegmentKind::Space) return s.start;
  }
  return text_.size();
}

}  // namespace pellix
