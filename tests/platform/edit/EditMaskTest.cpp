// Compiling, fitting, re-laying and masked typing on the field's six masks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

#include "platform/edit/EditMask.h"
#include "platform/runtime/Utf8.h"

namespace pellix {
namespace {

// Drives EditMask through compiling, fitting, re-laying and masked typing, comparing its results
// with hand-written strings. Most tests walk a table of rows; the fit and typing tables are
// instantiated as parameterized tests, so each row runs as a test of its own. A typing row starts
// from one MaskState and feeds each result state into the next key, checking the text and the
// selection after each step. Positions and lengths count characters, not UTF-8 bytes, because rows
// mix in multibyte separators, letters and digits. Where a result depends on separators or digits,
// the settings are passed in or set for a scope.
constexpr const char* kDate = "!99/99/99;1; ";
constexpr const char* kFullDate = "!99/99/9999;1; ";
// The closing "l" is a letter position, so this mask has six positions: two digits, the time
// separator, two digits and one letter, as in "12:30p".
constexpr const char* kTime = "!99:99l;1; ";
constexpr const char* kMTime = "!99:99:99;1; ";
// C++ halves the doubled backslashes, so the mask reads \( \) and \- as escaped literals.
// Positions 0, 4 and 8 are literals and the other ten take digits, which explains the many 1s, 5s,
// 9s and 13s in the phone rows.
constexpr const char* kPhone = "!\\(999\\)999\\-9999;1; ";
constexpr const char* kSocial = "!999\\-99\\-9999;1; ";

// Overrides just the two separators and leaves the other settings at their defaults. They are
// passed as strings because a separator such as "·" needs two UTF-8 bytes, though it takes one
// mask position.
LocaleSettings WithSeparators(const char* date, const char* time = ":") {
  LocaleSettings s;
  s.sDate = date;
  s.sTime = time;
  return s;
}

TEST(EditMaskCompile, SixFieldMasksHaveTheirPositionsAndTemplates) {
  struct Case {
    const char* mask;
    // Counts literals as well as editable positions: the phone mask is 1+3+1+3+1+4 = 13.
    std::size_t size;
    const char* blank;
  };
  const Case cases[] = {
      {kDate, 8, "  /  /  "},  {kFullDate, 10, "  /  /    "}, {kTime, 6, "  :   "},
      {kMTime, 8, "  :  :  "}, {kPhone, 13, "(   )   -    "}, {kSocial, 11, "   -  -    "},
  };
  for (const Case& c : cases) {
    const EditMask mask(c.mask, LocaleSettings{});
    EXPECT_EQ(mask.Size(), c.size) << c.mask;
    EXPECT_EQ(mask.Template(), c.blank) << c.mask;
    // The leading "!" of each of these masks gives the right alignment, and the character after
    // the last ";" gives the blank.
    EXPECT_TRUE(mask.RightAligned()) << c.mask;
    EXPECT_EQ(mask.Blank(), U' ') << c.mask;
  }
}

TEST(EditMaskCompile, SeparatorsComeFromTheSettingsHandedIn) {
  EXPECT_EQ(EditMask(kDate, WithSeparators("·")).Template(), "  ·  ·  ");
  // The ":" in the mask text is a placeholder for the time separator, so with sTime "." no colon
  // is left in the template.
  EXPECT_EQ(EditMask(kMTime, WithSeparators("/", ".")).Template(), "  .  .  ");
  // The escaped "-" of the phone mask is a literal of its own, not sDate.
  EXPECT_EQ(EditMask(kPhone, WithSeparators("·")).Template(), "(   )   -    ");
  // A mask built without settings takes the locale in force at that moment, so this object has to
  // be alive while the next line constructs the mask.
  const ScopedLocale german(WithSeparators(".", "."));
  EXPECT_EQ(EditMask(kDate).Template(), "  .  .  ");
}

TEST(EditMaskCompile, TrailerAndEscapes) {
  // The last trailer field sets the blank to "_", and with no "!" in the mask the alignment is
  // left.
  const EditMask underscores("99/99;1;_", LocaleSettings{});
  EXPECT_EQ(underscores.Template(), "__/__");
  EXPECT_FALSE(underscores.RightAligned());

  // "!" takes no position wherever it stands: "99/9!9" has the five positions of "99/99" and is
  // still right-aligned. With no trailer the blank is a space.
  const EditMask noTrailer("99/9!9", LocaleSettings{});
  EXPECT_EQ(noTrailer.Template(), "  /  ");
  EXPECT_TRUE(noTrailer.RightAligned());

  // "\9", "\;" and "\!" are literals; "0" and "L" carry no meaning here.
  const EditMask escaped("\\9\\;\\!0L9", LocaleSettings{});
  // Six positions: the literals 9 ; ! 0 L at 0 to 4, then one blank digit at 5. Had "0" or "L"
  // been position codes, blanks would show in their place.
  EXPECT_EQ(escaped.Template(), "9;!0L ");
  for (std::size_t i = 0; i < 5; ++i) EXPECT_TRUE(escaped.IsLiteral(i)) << i;
  EXPECT_FALSE(escaped.IsLiteral(5));
  // An escaped "!" is text and must not switch the alignment.
  EXPECT_FALSE(escaped.RightAligned());
}

TEST(EditMaskCompile, MasksWithoutPositionsAreNoMask) {
  // Neither "!" nor a trailer adds a position, so these compile to an empty mask without throwing.
  // Source still returns the text as given.
  for (const char* text : {"", "!", ";1; ", "!;1;_"}) {
    const EditMask mask(text, LocaleSettings{});
    EXPECT_TRUE(mask.Empty()) << text;
    EXPECT_EQ(mask.Size(), 0u) << text;
    EXPECT_EQ(mask.Source(), text);
  }
}

TEST(EditMaskCompile, RefusesMasksItCannotHonour) {
  // Holds 256 digit positions, while the 255 further down must compile; the pair pins the length
  // limit.
  const std::string tooLong = std::string(256, '9') + ";1; ";
  // In order: an escape with nothing after it, a trailer flag of 0, a trailer flag that is no
  // digit, and an overlong mask.
  for (const std::string& text :
       {std::string("99\\"), std::string("99/99;0; "), std::string("99;x; "), tooLong}) {
    EXPECT_THROW(EditMask(text, LocaleSettings{}), EEditMaskError) << text;
  }
  EXPECT_NO_THROW(EditMask(std::string(255, '9'), LocaleSettings{}));
  // EXPECT_THROW can't look at the message, hence the explicit try block. FAIL() is needed because
  // a mask that compiled would otherwise skip the catch and let the test pass.
  try {
    EditMask("99;0", LocaleSettings{});
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "'99;0' is not a valid edit mask");
  }
}

TEST(EditMaskAccepts, DigitsAndLettersAreAnyScripts) {
  const EditMask time(kTime, LocaleSettings{});
  struct Case {
    std::size_t position;
    char32_t c;
    bool accepted;
  };
  // Position 0 takes a digit, 2 is the colon, 5 takes a letter, and 6 and 99 lie past the end.
  // Decimal digits of other scripts count as digits, but superscript two (U+00B2) and Roman
  // numeral four (U+2163) do not. A literal position accepts nothing, not even its own character,
  // and a position out of range answers false.
  const Case cases[] = {
      {0, U'0', true},       {0, U'9', true},       {0, U'\u0663', true}, {0, U'\uFF11', true},
      {0, U'a', false},      {0, U' ', false},      {2, U':', false},     {5, U'p', true},
      {0, U'\u00B2', false}, {0, U'\u2163', false}, {5, U'P', true},      {5, U'ä', true},
      {5, U'Ж', true},       {5, U'午', true},      {5, U'1', false},     {5, U'_', false},
      {6, U'p', false},      {99, U'1', false},
  };
  for (const Case& c : cases) {
    // The cast is needed because a char32_t can't be streamed to a narrow stream in C++20. The
    // position is written before std::hex, so it stays decimal.
    EXPECT_EQ(time.Accepts(c.position, c.c), c.accepted)
        << c.position << " U+" << std::hex << static_cast<unsigned>(c.c);
  }
}

// A digit of any script typed at a digit position is held in the digits
// of the settings the mask was compiled in.
TEST(EditMaskDigits, AreHeldInTheSettingsDigits) {
  LocaleSettings arabic;
  // Digit n is held as digitZero + n, so a typed five ends up as U+0660 + 5 = U+0665.
  arabic.digitZero = U'\u0660';
  const EditMask latin(kPhone, LocaleSettings{});
  const EditMask native(kPhone, arabic);
  // Position 1 is the first digit after "(". Both masks have the same blank template, so one start
  // state serves them both.
  const MaskState start = MaskState::Selecting(ToUtf32(latin.Template()), 1, 1);
  // The digit five in five scripts. Each must end up as the same stored character, whichever
  // script it was typed in.
  for (const char32_t typed : {U'5', U'\u0665', U'\u06F5', U'\uFF15', U'\u09EB'}) {
    EXPECT_EQ(latin.TypeChar(start, typed).state.text[1], U'5') << static_cast<unsigned>(typed);
    EXPECT_EQ(native.TypeChar(start, typed).state.text[1], U'\u0665')
        << static_cast<unsigned>(typed);
  }
}

// Rows name themselves, so a failure reads as the rule it breaks.
template <typename Row>
std::string RowName(const testing::TestParamInfo<Row>& row) {
  // googletest builds the test name from this, so a row name must be unique within its
  // instantiation and use only ASCII letters, digits and underscores.
  return row.param.name;
}

struct FitCase {
  const char* name;
  const char* mask;
  const char* sDate;
  // Text and result own their strings because some rows build them at run time, such as 300
  // repeated characters; a const char* into such a temporary would dangle.
  std::string text;
  std::string expected;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FitCase. Without it a failure would dump the raw bytes of the row.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class EditMaskFit : public testing::TestWithParam<FitCase> {};

// Fitting cuts the text at the mask's literals and lays each part into its own run of positions.
// With right alignment a short part is padded on the left and a long one loses its leftmost
// characters: "123/456/7890" gives 23, 56 and 90. Parts are not checked against the position's
// kind, so "ab/c/" fits a date.
TEST_P(EditMaskFit, FitsTheWrittenText) {
  const FitCase& c = GetParam();
  const EditMask mask(c.mask, WithSeparators(c.sDate));
  const std::string fitted = mask.Fit(c.text);
  EXPECT_EQ(fitted, c.expected);
  // The UTF-32 overload must agree with the UTF-8 one.
  EXPECT_EQ(ToUtf8(mask.Fit(ToUtf32(c.text))), c.expected);
  // Without a mask, Fit returns the text cut to 255 characters, and there is no template to
  // conform to.
  if (!mask.Empty()) {
    EXPECT_TRUE(mask.Conforms(ToUtf32(fitted)));
  }
}

// A missing literal leaves the rest of the text in the current part. "(555)5550100" has no dash,
// so "5550100" goes into three positions and keeps "100", with the dash and four blanks appended.
// "1234567890" has no "(", so all of it falls into the empty run before position 0 and is lost.
// Surplus literals stay in the last part: in "1:2:3:4" that part is "3:4", and its rightmost two
// characters are ":4".
INSTANTIATE_TEST_SUITE_P(
    Rows, EditMaskFit,
    testing::Values(
        FitCase{"date_empty_gives_template", kDate, "/", "", "  /  /  "},
        FitCase{"date_short_parts_right_aligned", kDate, "/", "1/2/97", " 1/ 2/97"},
        FitCase{"date_full_text_unchanged", kDate, "/", "12/25/96", "12/25/96"},
        FitCase{"date_long_parts_keep_rightmost", kDate, "/", "123/456/7890", "23/56/90"},
        FitCase{"date_missing_literals_appended", kDate, "/", "1997", "97/  /  "},
        FitCase{"date_characters_not_tested", kDate, "/", "ab/c/", "ab/ c/  "},
        FitCase{"date_multibyte_separator", kDate, "·", "1·2·97", " 1· 2·97"},
        FitCase{"date_slash_is_not_the_separator", kDate, "·", "1/2/97", "97·  ·  "},
        FitCase{"date_dash_separator", kDate, "-", "1-2-97", " 1- 2-97"},
        // A text of the template's length with separators at the literals'
        // places is laid out by position, whatever those separators are.
        FitCase{"date_slashes_under_dots_fit_by_position", kDate, ".", "02/03/97", "02.03.97"},
        FitCase{"fulldate_slashes_under_dots_fit_by_position", kFullDate, ".", "02/03/1997",
                "02.03.1997"},
        FitCase{"date_dots_under_slashes_fit_by_position", kDate, "/", "02.03.97", "02/03/97"},
        FitCase{"template_of_another_locale_fits_by_position", kDate, ".", "  /  /  ", "  .  .  "},
        FitCase{"digit_at_a_literal_place_splits", kDate, "/", "1/2/1997", " 1/ 2/97"},
        FitCase{"phone_other_dash_fits_by_position", kPhone, "/", "(555)555.0100", "(555)555-0100"},
        FitCase{"fulldate_short_year", kFullDate, "/", "1/2/97", " 1/ 2/  97"},
        FitCase{"time_letter_subfield", kTime, "/", "9:5p", " 9: 5p"},
        FitCase{"mtime_too_many_parts", kMTime, "/", "1:2:3:4", " 1: 2::4"},
        FitCase{"phone_digits_without_literals_lost", kPhone, "/", "1234567890", "(   )   -    "},
        FitCase{"phone_full_text_unchanged", kPhone, "/", "(555)555-0100", "(555)555-0100"},
        FitCase{"phone_missing_dash", kPhone, "/", "(555)5550100", "(555)100-    "},
        FitCase{"social_short_parts", kSocial, "/", "1-2-3", "  1- 2-   3"},
        FitCase{"left_aligned_pads_right", "99/99;1; ", "/", "1/2", "1 /2 "},
        FitCase{"left_aligned_keeps_leftmost", "99/99;1; ", "/", "123/456", "12/45"},
        FitCase{"overlong_input_cut_to_template", kDate, "/", std::string(300, '7'), "77/  /  "},
        FitCase{"no_mask_text_as_is", "", "/", "Hello", "Hello"},
        FitCase{"no_mask_cut_to_short_string", "", "/", std::string(300, 'x'),
                std::string(255, 'x')}),
    RowName<FitCase>);

// Relay drops literals and blanks from the fitted source text and lays what remains into the
// target's positions, aligned as the target mask says. Characters are not checked against the
// target, so a digit can land in a letter position.
TEST(EditMaskRelay, MovesTextBetweenMasks) {
  const LocaleSettings us;
  const EditMask none;
  const EditMask date(kDate, us);
  const EditMask time(kTime, us);
  const EditMask phone(kPhone, us);
  const EditMask social(kSocial, us);
  LocaleSettings arabic;
  arabic.digitZero = U'\u0660';
  const EditMask arabicDate(kDate, arabic);
  struct Case {
    const char* name;
    // The rows hold references, so the masks must be declared before the table and outlive it.
    const EditMask& from;
    std::string text;
    const EditMask& to;
    std::string expected;
  };
  // From date to time, "12/25/96" becomes "122596"; the time mask has five editable positions, so
  // the leftmost digit goes and "22596" reads "22:596". From social to phone, nine digits meet ten
  // positions and the first stays blank. Between the two date masks that differ only in their
  // digits, characters keep their places: "1 /  /  " does not turn into "  /  / 1", as dropping
  // blanks and aligning right would make it.
  const Case cases[] = {
      {"text_into_date", none, "Hello", date, " H/el/lo"},
      {"date_out_to_text", date, "12/25/96", none, "122596"},
      {"blanks_dropped", date, " 1/ 2/97", none, "1297"},
      {"unfitted_text_fitted_first", date, "1/2/97", none, "1297"},
      {"long_text_keeps_rightmost", phone, "(555)555-0100", social, "555-55-0100"},
      {"short_text_right_aligned", social, "123-45-6789", phone, "( 12)345-6789"},
      {"unvalidated", date, "12/25/96", time, "22:596"},
      {"empty_into_mask", none, "", phone, "(   )   -    "},
      {"no_masks", none, "abc", none, "abc"},
      {"digits_into_native_digits", date, "12/25/96", arabicDate, "١٢/٢٥/٩٦"},
      {"native_digits_into_latin", arabicDate, "١٢/٢٥/٩٦", date, "12/25/96"},
      {"other_digits_keep_their_places", arabicDate, "١ /  /  ", date, "1 /  /  "},
      {"letters_kept_among_native_digits", none, "Hello", arabicDate, " H/el/lo"},
      {"overlong_text_cut", none, std::string(300, 'z'), none, std::string(255, 'z')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EditMask::Relay(c.from, c.text, c.to), c.expected) << c.name;
  }
}

// A typing row: the keys are typed one by one; "{...}" names a command:
// H/E Home/End, h/e Shift+Home/End, L/R Left/Right, </> Shift+Left/Right,
// D Delete, B Backspace, X Cut, V:text Paste.
struct TypingCase {
  const char* name;
  const char* mask;
  std::string text;
  std::size_t selStart;
  std::size_t selLength;
  // Written in UTF-8 and decoded before the loop, so "Ж" or "·" counts as one key.
  const char* keys;
  std::string expected;
  std::size_t expectedStart;
  std::size_t expectedLength;
  // Counts the steps that beeped, not the refused characters: "2024-01-15" typed into a date gives
  // 4, but the same text in one paste gives 1.
  int beeps;
  // Stands last with a default so that only rows with another date separator need to name it.
  const char* sDate = "/";
};

void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

// Takes the text between the braces and runs it as one editing step. The state passed in is left
// alone; the caller carries on with the returned one.
MaskEditResult Apply(const EditMask& mask, const MaskState& state, std::u32string_view command) {
  // Tested before the switch because free text follows the colon. It goes back to UTF-8, which
  // Paste takes.
  if (command.starts_with(U"V:")) return mask.Paste(state, ToUtf8(command.substr(2)));
  // An empty "{}" maps to "?", which no case handles, so it is reported below instead of reading
  // element 0 of an empty view.
  switch (command.empty() ? U'?' : command[0]) {
    case U'H':
      return mask.Home(state);
    case U'E':
      return mask.End(state);
    case U'h':
      // The second argument stands for Shift: the selection is extended rather than moved.
      return mask.Home(state, true);
    case U'e':
      return mask.End(state, true);
    case U'L':
      return mask.Left(state);
    case U'R':
      return mask.Right(state);
    case U'<':
      return mask.Left(state, true);
    case U'>':
      return mask.Right(state, true);
    case U'D':
      return mask.Delete(state);
    case U'B':
      return mask.Backspace(state);
    case U'X':
      return mask.Cut(state);
  }
  // ADD_FAILURE records the error without returning; FAIL() can't be used in a function that
  // returns a value. The row goes on with its state unchanged.
  ADD_FAILURE() << "unknown command " << ToUtf8(command);
  return {state};
}

class EditMaskTyping : public testing::TestWithParam<TypingCase> {};

TEST_P(EditMaskTyping, FollowsTheOverwriteRules) {
  const TypingCase& c = GetParam();
  const EditMask mask(c.mask, WithSeparators(c.sDate));
  // The text is taken as written, not fitted, so a row can start from "1/2/97" and check that the
  // first step fits it.
  MaskState state = MaskState::Selecting(ToUtf32(c.text), c.selStart, c.selLength);
  int beeps = 0;
  const std::u32string keys = ToUtf32(c.keys);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    MaskEditResult result;
    // An opening brace always starts a command here, so a row can't type one as a plain key.
    if (keys[i] == U'{') {
      const std::size_t close = keys.find(U'}', i);
      // This must stop the test: with npos stored in i, the loop's ++i would wrap to 0 and replay
      // the keys without end.
      ASSERT_NE(close, std::u32string::npos);
      // For "{V:1/2}" at i = 0, close is 6, so the command is the five characters "V:1/2". The
      // view points into keys, which outlives the call.
      result = Apply(mask, state, std::u32string_view(keys).substr(i + 1, close - i - 1));
      // Leaves i on the closing brace; the loop's increment then steps past it.
      i = close;
    } else {
      result = mask.TypeChar(state, keys[i]);
    }
    // Compares with the state before the step, so this has to run before state is overwritten
    // below.
    EXPECT_EQ(result.changed, result.state.text != state.text) << "after key " << i;
    // Fatal, because the steps that follow build on this text; going on would only report the same
    // break again.
    ASSERT_TRUE(mask.Conforms(result.state.text)) << "after key " << i;
    const MaskState& s = result.state;
    // The sum may equal Size(): that is the cursor after the last position, with length 0.
    ASSERT_LE(s.SelStart() + s.SelLength(), mask.Size()) << "after key " << i;
    beeps += result.beep ? 1 : 0;
    state = result.state;
  }
  EXPECT_EQ(ToUtf8(state.text), c.expected);
  EXPECT_EQ(state.SelStart(), c.expectedStart);
  EXPECT_EQ(state.SelLength(), c.expectedLength);
  EXPECT_EQ(beeps, c.beeps);
}

// A typed digit overwrites and the cursor skips any literal after it. A typed separator jumps past
// the next matching literal and leaves blanks: "1/2/97" gives "1 /2 /97", not the right-aligned
// result of Fit. After "12" the cursor is already at 3, so a "/" there is absorbed. An accepted
// character first blanks a wide selection: from 1+4, "7" turns "12/25/96" into "1 /  /96", then
// "17/  /96". A refused one beeps and keeps the selection.
INSTANTIATE_TEST_SUITE_P(
    Date, EditMaskTyping,
    testing::Values(
        TypingCase{"overwrite_skips_literals", kDate, "  /  /  ", 0, 0, "122596", "12/25/96", 8, 0,
                   0},
        TypingCase{"typed_separator_moves_past_next_literal", kDate, "  /  /  ", 0, 1, "1/2/97",
                   "1 /2 /97", 8, 0, 0},
        TypingCase{"separator_after_automatic_skip_is_absorbed", kDate, "  /  /  ", 0, 1,
                   "12/25/96", "12/25/96", 8, 0, 0},
        TypingCase{"refused_characters_beep", kDate, "12/25/96", 0, 1, "a-.", "12/25/96", 0, 1, 3},
        TypingCase{"typing_at_end_beeps", kDate, "12/25/96", 8, 0, "1/", "12/25/96", 8, 0, 2},
        TypingCase{"delete_blanks_under_cursor", kDate, "12/25/96", 3, 1, "{D}", "12/ 5/96", 3, 1,
                   0},
        TypingCase{"delete_at_end_does_nothing", kDate, "12/25/96", 8, 0, "{D}", "12/25/96", 8, 0,
                   0},
        TypingCase{"backspace_crosses_literal", kDate, "12/25/96", 3, 1, "{B}", "1 /25/96", 1, 1,
                   0},
        TypingCase{"backspace_from_end", kDate, "12/25/96", 8, 0, "{B}{B}{B}", "12/2 /  ", 4, 1, 0},
        TypingCase{"backspace_at_start_does_nothing", kDate, "12/25/96", 0, 1, "{B}", "12/25/96", 0,
                   1, 0},
        TypingCase{"home_then_type", kDate, "12/25/96", 4, 1, "{E}{H}3", "32/25/96", 1, 1, 0},
        TypingCase{"wide_selection_blanked_before_typing", kDate, "12/25/96", 1, 4, "7", "17/  /96",
                   3, 1, 0},
        TypingCase{"refused_character_keeps_wide_selection", kDate, "12/25/96", 1, 4, "x",
                   "12/25/96", 1, 4, 1},
        TypingCase{"cut_blanks_all", kDate, "12/25/96", 0, 8, "{X}", "  /  /  ", 0, 1, 0},
        TypingCase{"right_steps_onto_literal", kDate, "12/25/96", 1, 1, "{R}", "12/25/96", 2, 1, 0},
        TypingCase{"typing_on_literal_writes_after_it", kDate, "12/25/96", 1, 1, "{R}5", "12/55/96",
                   4, 1, 0},
        TypingCase{"left_stops_at_start", kDate, "12/25/96", 1, 1, "{L}{L}", "12/25/96", 0, 1, 0},
        TypingCase{"right_reaches_end", kDate, "12/25/96", 7, 1, "{R}{R}", "12/25/96", 8, 0, 0},
        TypingCase{"left_from_end", kDate, "12/25/96", 8, 0, "{L}", "12/25/96", 7, 1, 0},
        TypingCase{"wide_selection_collapses", kDate, "12/25/96", 3, 3, "{R}", "12/25/96", 6, 1, 0},
        TypingCase{"shift_right_grows", kDate, "12/25/96", 3, 1, "{>}{>}", "12/25/96", 3, 3, 0},
        TypingCase{"shift_right_then_left_shrinks", kDate, "12/25/96", 3, 1, "{>}{>}{<}",
                   "12/25/96", 3, 2, 0},
        TypingCase{"shift_left_grows_backwards", kDate, "12/25/96", 3, 1, "{<}{<}", "12/25/96", 1,
                   3, 0},
        TypingCase{"shift_left_then_right_restores", kDate, "12/25/96", 3, 1, "{<}{>}", "12/25/96",
                   3, 1, 0},
        TypingCase{"paste_skips_literals", kDate, "  /  /  ", 0, 1, "{V:12/25/96}", "12/25/96", 8,
                   0, 0},
        TypingCase{"paste_nothing_fits_beeps", kDate, "12/25/96", 0, 1, "{V:ab//}", "12/25/96", 3,
                   1, 1},
        TypingCase{"paste_separators_as_typed", kDate, "  /  /  ", 0, 1, "{V:1/2/97}", "1 /2 /97",
                   8, 0, 0},
        TypingCase{"iso_date_typed", kDate, "  /  /  ", 0, 1, "2024-01-15", "20/24/01", 8, 0, 4},
        TypingCase{"iso_date_pasted", kDate, "  /  /  ", 0, 1, "{V:2024-01-15}", "20/24/01", 8, 0,
                   1},
        TypingCase{"written_date_pasted", kDate, "  /  /  ", 0, 1, "{V:Jan 5, 2024}", "52/02/4 ", 7,
                   1, 1},
        TypingCase{"empty_paste_is_silent", kDate, "12/25/96", 0, 1, "{V:}", "12/25/96", 0, 1, 0},
        TypingCase{"unfitted_text_fitted_first", kDate, "1/2/97", 0, 0, "3", "31/ 2/97", 1, 1, 0},
        TypingCase{"overlong_text_fitted_first", kDate, std::string(300, '4'), 299, 5, "{B}",
                   "44/  /  ", 7, 1, 0},
        TypingCase{"multibyte_separator_skipped", kDate, "  ·  ·  ", 0, 1, "1·2·97", "1 ·2 ·97", 8,
                   0, 0, "·"},
        TypingCase{"slash_beeps_under_other_separator", kDate, "  -  -  ", 0, 1, "1/2-", "12-  -  ",
                   3, 1, 1, "-"}),
    RowName<TypingCase>);

// Cutting 2+4 covers "/25/": the digits at 3 and 4 go blank, both literals stay, and the cursor
// lands on 3, the first editable position of the selection.
INSTANTIATE_TEST_SUITE_P(FullDate, EditMaskTyping,
                         testing::Values(TypingCase{"overwrite", kFullDate, "  /  /    ", 0, 0,
                                                    "12251996", "12/25/1996", 10, 0, 0},
                                         TypingCase{"typed_separators", kFullDate, "  /  /    ", 0,
                                                    1, "1/2/1997", "1 /2 /1997", 10, 0, 0},
                                         TypingCase{"end_beeps", kFullDate, "12/25/1996", 0, 1,
                                                    "{E}0", "12/25/1996", 10, 0, 1},
                                         TypingCase{"backspace_from_end", kFullDate, "12/25/1996",
                                                    10, 0, "{B}{B}", "12/25/19  ", 8, 1, 0},
                                         TypingCase{"paste", kFullDate, "  /  /    ", 0, 0,
                                                    "{V:12/25/1996}", "12/25/1996", 10, 0, 0},
                                         TypingCase{"cut_middle", kFullDate, "12/25/1996", 2, 4,
                                                    "{X}", "12/  /1996", 3, 1, 0}),
                         RowName<TypingCase>);

// Pasting "12:30pm" fills the six positions, the colon being absorbed after the skip to 3; the "m"
// then finds the cursor at the end and causes the beep. Letters are kept as typed, with no change
// of case.
INSTANTIATE_TEST_SUITE_P(
    Time, EditMaskTyping,
    testing::Values(
        TypingCase{"overwrite", kTime, "  :   ", 0, 0, "1230p", "12:30p", 6, 0, 0},
        TypingCase{"letter_case_kept", kTime, "  :   ", 0, 0, "1230P", "12:30P", 6, 0, 0},
        TypingCase{"non_ascii_letter_umlaut", kTime, "  :   ", 0, 0, "0915ä", "09:15ä", 6, 0, 0},
        TypingCase{"non_ascii_letter_cyrillic", kTime, "12:30p", 5, 1, "Ж", "12:30Ж", 6, 0, 0},
        TypingCase{"digit_refused_in_letter_position", kTime, "12:30 ", 5, 1, "5", "12:30 ", 5, 1,
                   1},
        TypingCase{"letter_refused_in_digit_position", kTime, "12:30p", 0, 1, "a", "12:30p", 0, 1,
                   1},
        TypingCase{"separator_moves_past_literal", kTime, "  :   ", 0, 1, "9:", "9 :   ", 3, 1, 0},
        TypingCase{"delete_letter", kTime, "12:30p", 5, 1, "{D}", "12:30 ", 5, 1, 0},
        TypingCase{"backspace_from_end", kTime, "12:30p", 6, 0, "{B}{B}{B}", "12:   ", 3, 1, 0},
        TypingCase{"paste_stops_at_end", kTime, "  :   ", 0, 1, "{V:12:30pm}", "12:30p", 6, 0, 1},
        TypingCase{"multibyte_letter_pasted", kTime, "12:30p", 5, 1, "{V:Ж}", "12:30Ж", 6, 0, 0}),
    RowName<TypingCase>);

// In "-000" from position 6 the dash is refused, two zeros fill 6 and 7, and the third zero beeps
// at the end, which makes two beeps. Extending keeps the character under the cursor: from 4+1,
// Shift+Home selects 0 to 4 and Shift+End selects 4 to 7.
INSTANTIATE_TEST_SUITE_P(
    MTime, EditMaskTyping,
    testing::Values(
        TypingCase{"overwrite", kMTime, "  :  :  ", 0, 0, "235959", "23:59:59", 8, 0, 0},
        TypingCase{"typed_separators", kMTime, "  :  :  ", 0, 1, "1:2:3", "1 :2 :3 ", 7, 1, 0},
        TypingCase{"beep_and_end", kMTime, "23:59:59", 6, 1, "-000", "23:59:00", 8, 0, 2},
        TypingCase{"backspace_at_start", kMTime, "23:59:59", 0, 1, "{B}", "23:59:59", 0, 1, 0},
        TypingCase{"cut_keeps_literals", kMTime, "23:59:59", 3, 4, "{X}", "23:  : 9", 3, 1, 0},
        TypingCase{"shift_home", kMTime, "23:59:59", 4, 1, "{h}", "23:59:59", 0, 5, 0},
        TypingCase{"shift_end", kMTime, "23:59:59", 4, 1, "{e}", "23:59:59", 4, 4, 0},
        TypingCase{"home_end_move_only", kMTime, "23:59:59", 4, 1, "{H}{E}", "23:59:59", 8, 0, 0}),
    RowName<TypingCase>);

// Home rests on the "(" at 0, yet a digit typed there is written at 1. In "212-555-1234" the first
// dash comes right after the automatic skip over ")" to 5; it is absorbed although it is not the
// skipped character, since jumping to 9 would leave the middle group blank. In "(555) 555-0100"
// the space is what beeps.
INSTANTIATE_TEST_SUITE_P(
    Phone, EditMaskTyping,
    testing::Values(
        TypingCase{"digits_fill_around_literals", kPhone, "(   )   -    ", 0, 0, "5555550100",
                   "(555)555-0100", 13, 0, 0},
        TypingCase{"typed_with_literals", kPhone, "(   )   -    ", 0, 0, "(555)555-0100",
                   "(555)555-0100", 13, 0, 0},
        TypingCase{"typed_with_dashes", kPhone, "(   )   -    ", 0, 0, "212-555-1234",
                   "(212)555-1234", 13, 0, 0},
        TypingCase{"home_sits_on_paren", kPhone, "(555)555-0100", 7, 1, "{H}", "(555)555-0100", 0,
                   1, 0},
        TypingCase{"paren_typed_at_home_moves_past_it", kPhone, "(   )   -    ", 0, 1, "{H}(2",
                   "(2  )   -    ", 2, 1, 0},
        TypingCase{"digit_at_home_goes_after_paren", kPhone, "(555)555-0100", 9, 1, "{H}8",
                   "(855)555-0100", 2, 1, 0},
        TypingCase{"space_beeps", kPhone, "(555)555-0100", 5, 1, " ", "(555)555-0100", 5, 1, 1},
        TypingCase{"backspace_crosses_paren", kPhone, "(555)555-0100", 5, 1, "{B}", "(55 )555-0100",
                   3, 1, 0},
        TypingCase{"delete_on_literal_blanks_nothing", kPhone, "(555)555-0100", 0, 1, "{D}",
                   "(555)555-0100", 1, 1, 0},
        TypingCase{"paste_digits", kPhone, "(   )   -    ", 0, 1, "{V:5555550100}", "(555)555-0100",
                   13, 0, 0},
        TypingCase{"paste_formatted", kPhone, "(   )   -    ", 0, 1, "{V:(555) 555-0100}",
                   "(555)555-0100", 13, 0, 1},
        TypingCase{"paste_into_middle", kPhone, "(555)555-0100", 5, 1, "{V:123}", "(555)123-0100",
                   9, 1, 0},
        TypingCase{"paste_over_selection_blanks_rest", kPhone, "(555)555-0100", 0, 13, "{V:212}",
                   "(212)   -    ", 5, 1, 0},
        TypingCase{"overlong_paste_cut", kPhone, "(   )   -    ", 0, 1, "{V:55555501009999}",
                   "(555)555-0100", 13, 0, 1},
        TypingCase{"paste_at_end_beeps", kPhone, "(555)555-0100", 13, 0, "{V:1}", "(555)555-0100",
                   13, 0, 1},
        TypingCase{"cut_all", kPhone, "(555)555-0100", 0, 13, "{X}", "(   )   -    ", 1, 1, 0},
        TypingCase{"shift_left_at_paren_stays", kPhone, "(555)555-0100", 0, 1, "{<}",
                   "(555)555-0100", 0, 1, 0}),
    RowName<TypingCase>);

// A dash typed before a part is full jumps ahead: "12-4" leaves position 2 blank, moves to 4 and
// writes the 4 there. After "123" the cursor has already skipped to 4, so the same dash does
// nothing. Backspace steps over a dash without erasing it: two from 7 blank 5, then 4.
INSTANTIATE_TEST_SUITE_P(
    Social, EditMaskTyping,
    testing::Values(
        TypingCase{"digits", kSocial, "   -  -    ", 0, 0, "123456789", "123-45-6789", 11, 0, 0},
        TypingCase{"typed_with_dashes", kSocial, "   -  -    ", 0, 0, "123-45-6789", "123-45-6789",
                   11, 0, 0},
        TypingCase{"early_dash_moves_to_next_part", kSocial, "   -  -    ", 0, 0, "12-4",
                   "12 -4 -    ", 5, 1, 0},
        TypingCase{"extra_digits_beep", kSocial, "   -  -    ", 0, 0, "1234567890", "123-45-6789",
                   11, 0, 1},
        TypingCase{"backspace_twice_crosses_dash", kSocial, "123-45-6789", 7, 1, "{B}{B}",
                   "123-  -6789", 4, 1, 0},
        TypingCase{"paste_formatted", kSocial, "   -  -    ", 0, 0, "{V:123-45-6789}",
                   "123-45-6789", 11, 0, 0},
        TypingCase{"cut_selection_with_dashes", kSocial, "123-45-6789", 2, 6, "{X}", "12 -  - 789",
                   2, 1, 0},
        TypingCase{"home_end", kSocial, "123-45-6789", 5, 1, "{E}{B}{H}0", "023-45-678 ", 1, 1, 0}),
    RowName<TypingCase>);

// Masks beyond the field's six: one ending in a literal, whose end lies past
// that literal, and one whose literals are letters a letter position takes.
INSTANTIATE_TEST_SUITE_P(OtherMasks, EditMaskTyping,
                         testing::Values(TypingCase{"pasted_letters_fill_as_typed", "No. lll",
                                                    "No.    ", 0, 0, "{V:No. abc}", "No. Noa", 7, 0,
                                                    1},
                                         TypingCase{"literal_typed_at_end_beeps", "(999)", "(123)",
                                                    5, 0, ")", "(123)", 5, 0, 1},
                                         TypingCase{"last_digit_skips_to_end", "(999)", "(   )", 0,
                                                    0, "123", "(123)", 5, 0, 0},
                                         TypingCase{"literal_under_cursor_moves_to_end", "(999)",
                                                    "(123)", 4, 1, ")", "(123)", 5, 0, 0}),
                         RowName<TypingCase>);

// The flag follows the text and not the cursor: a key that writes the character already there, or
// a delete over a blank, moves the cursor and still reports no change.
TEST(EditMaskTypingFlags, ChangedOnlyWhenTheTextChanges) {
  const EditMask date(kDate, LocaleSettings{});
  const MaskState full = MaskState::Selecting(U"12/25/96", 0, 1);
  EXPECT_TRUE(date.TypeChar(full, U'3').changed);
  EXPECT_FALSE(date.TypeChar(full, U'1').changed);  // the same digit again
  EXPECT_FALSE(date.Home(full).changed);
  EXPECT_FALSE(date.Delete(MaskState::Selecting(U"  /  /  ", 0, 1)).changed);
  // Fitting an unfitted text counts as a change even when only the cursor moves.
  EXPECT_TRUE(date.Right(MaskState::Selecting(U"1/2/97", 0, 1)).changed);
}

// A cursor without length becomes a selection of one character on the next editable position,
// except at the end of the text, where it stays empty. A selection that already has a length is
// merely cut to the text, even if it sits on a literal.
TEST(EditMaskTypingFlags, NormalizerMakesTheOneCharacterCursor) {
  const EditMask phone(kPhone, LocaleSettings{});
  const std::u32string text = U"(555)555-0100";
  struct Case {
    std::size_t start;
    std::size_t length;
    std::size_t expectedStart;
    std::size_t expectedLength;
  };
  // 0 and 4 are the parentheses, so they move on to 1 and 5, while 6 stays. 40+3 starts past the
  // end and becomes 13+0; 10+9 is cut to 13 - 10 = 3 characters; 0+1 keeps its place on "(".
  const Case cases[] = {
      {0, 0, 1, 1},   {4, 0, 5, 1}, {6, 0, 6, 1}, {13, 0, 13, 0},
      {40, 3, 13, 0}, {2, 3, 2, 3}, {0, 1, 0, 1}, {10, 9, 10, 3},
  };
  for (const Case& c : cases) {
    const MaskState s =
        phone.NormalizeSelection(MaskState::Selecting(text, c.start, c.length)).state;
    EXPECT_EQ(s.SelStart(), c.expectedStart) << c.start << "+" << c.length;
    EXPECT_EQ(s.SelLength(), c.expectedLength) << c.start << "+" << c.length;
  }
}

// Whatever is pasted, the result is what typing the same characters gives.
TEST(EditMaskPaste, GivesWhatTypingTheSameCharactersGives) {
  const LocaleSettings us;
  // "No. lll" is included because its literals "N" and "o" are also letters that its open
  // positions accept, so literal and input are easy to confuse.
  const char* masks[] = {kDate, kFullDate, kTime, kMTime, kPhone, kSocial, "No. lll"};
  const char* pasted[] = {"1/2/97",         "12/25/1996",  "2024-01-15", "Jan 5, 2024",
                          "(555) 555-0100", "123-45-6789", "10:30 pm",   "9:5p",
                          "x(12)3",         "No. abc",     "Жa9ä/7",     "0000000000000000000"};
  // Selections as start and length.
  const std::pair<std::size_t, std::size_t> starts[] = {{0, 0}, {0, 99}, {3, 1}};
  for (const char* source : masks) {
    const EditMask mask(source, us);
    for (const char* text : pasted) {
      for (const auto& [selStart, selLength] : starts) {
        // Starts from the blank template. The selection 0+99 reaches past the end of each mask
        // here, so it also covers cutting the length to the text.
        const MaskState start = MaskState::Selecting(ToUtf32(mask.Template()), selStart, selLength);
        const MaskEditResult paste = mask.Paste(start, text);
        MaskState typed = start;
        bool beep = false;
        // Decoded first so that one step is one character; going over the UTF-8 bytes would split
        // "Ж" and "ä".
        for (char32_t c : ToUtf32(text)) {
          const MaskEditResult step = mask.TypeChar(typed, c);
          typed = step.state;
          // Paste returns a single flag for the whole text, so the beeps of the separate keys are
          // merged into one before comparing.
          beep = beep || step.beep;
        }
        EXPECT_EQ(ToUtf8(paste.state.text), ToUtf8(typed.text)) << source << " <- " << text;
        EXPECT_EQ(paste.state.SelStart(), typed.SelStart()) << source << " <- " << text;
        EXPECT_EQ(paste.beep, beep) << source << " <- " << text;
      }
    }
  }
}

// With an empty mask the edits return the state as it was, selection included: 4+0 is not widened
// to a one-character cursor, and a typed character is neither inserted nor beeped at.
TEST(EditMaskTypingFlags, WithoutAMaskNothingChanges) {
  const EditMask none;
  const MaskState state = MaskState::Selecting(U"free text", 4, 0);
  EXPECT_EQ(none.TypeChar(state, U'x').state, state);
  EXPECT_EQ(none.Backspace(state).state, state);
  EXPECT_EQ(none.Paste(state, "abc").state, state);
  EXPECT_FALSE(none.TypeChar(state, U'x').beep);
}

// "Ж" takes two bytes in UTF-8 but is one character at position 5. A start at or past the end
// gives an empty string; start 9 in this six-character text must not throw, as a bare substr
// would.
TEST(EditMaskSelectedText, CountsCharacters) {
  EXPECT_EQ(SelectedText(MaskState::Selecting(U"(555)555-0100", 1, 3)), "555");
  EXPECT_EQ(SelectedText(MaskState::Selecting(U"09:15Ж", 5, 1)), "Ж");
  EXPECT_EQ(SelectedText(MaskState::Selecting(U"09:15Ж", 6, 0)), "");
  EXPECT_EQ(SelectedText(MaskState::Selecting(U"09:15Ж", 9, 4)), "");
}

}  // namespace
}  // namespace pellix
