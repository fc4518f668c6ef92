// Drives one field with events chosen by a fuzzer's bytes and checks it after each.
#include "FieldSession.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "field/DisplayText.h"
#include "field/Pellix.h"
#include "field/TypedViews.h"
#include "platform/runtime/Clock.h"
#include "platform/edit/EditMask.h"
#include "platform/controls/Form.h"
#include "platform/seam/Keys.h"
#include "platform/runtime/LocaleSettings.h"
#include "platform/runtime/Utf8.h"
#include "tests/support/TestServices.h"

namespace pellix {
namespace {

LocaleSettings GermanLocale() {
  LocaleSettings s;
  s.sCurrency = "\xE2\x82\xAC";
  s.iCurrency = 3;
  s.iNegCurr = 8;
  s.sThousand = ".";
  s.sDecimal = ",";
  s.sDate = ".";
  s.sShortDate = "d.m.yyyy";
  s.s1159 = "";
  s.s2359 = "";
  return s;
}

// Values at the edges the renderings, the rounding and the typed views care
// about, beside any double the bytes spell.
Extended FuzzedValue(FuzzInput& in) {
  static constexpr std::array<Extended, 16> kValues = {
      0, 1, -1, 0.5L, -0.005L, 150400, 21474836.47L, -2147483648.5L, 1e18L, -1e19L,
      1.5e-11L, 3652059, 729058.75L, 127.5L, 1e4932L, -3.4e38L};
  switch (in.Pick(4)) {
    case 0: return in.Raw<double>();
    case 1: return static_cast<Extended>(static_cast<std::int16_t>(in.Raw<std::uint16_t>()));
    default: return kValues[in.Pick(kValues.size())];
  }
}

std::string FuzzedTyping(FuzzInput& in) {
  static constexpr std::array<std::string_view, 20> kTexts = {
      "0", "1", "5", "9", ".", ",", "-", "/", ":", " ", "e", "a", "P", "M", "\xC3\xA9",
      "\xE2\x82\xAC", "\r", "\b", "\x1B", "\t"};
  if (in.Byte() % 8 == 0) return in.Text(12);
  return std::string(kTexts[in.Pick(kTexts.size())]);
}

bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// NaN views must compare as themselves, so floats compare by their bits.
bool SameViews(const TypedViews& a, const TypedViews& b) {
  return a.AsReal == b.AsReal &&
         std::bit_cast<std::uint32_t>(a.AsSingle) == std::bit_cast<std::uint32_t>(b.AsSingle) &&
         SameBits(a.AsDouble, b.AsDouble) && a.AsShortInt == b.AsShortInt &&
         a.AsInteger == b.AsInteger && a.AsLongint == b.AsLongint &&
         SameBits(a.AsDate, b.AsDate) && SameBits(a.AsTime, b.AsTime);
}

TypedViews ViewsOf(const TPellix& field) {
  TypedViews v;
  v.AsReal = field.AsReal();
  v.AsSingle = field.AsSingle();
  v.AsDouble = field.AsDouble();
  v.AsShortInt = field.AsShortInt();
  v.AsInteger = field.AsInteger();
  v.AsLongint = field.AsLongint();
  v.AsDate = field.AsDate();
  v.AsTime = field.AsTime();
  return v;
}

class Session {
 public:
  explicit Session(FuzzInput& in) : in_(in), clock_(in.Raw<std::uint16_t>() % 10000) {
    field_.SetParent(&form_);
    next_.SetParent(&form_);
    field_.SetClock(clock_);
    next_.SetClock(clock_);
    // Checked as the exit ends: characters of the same key event after an
    // Enter that moved the focus on still reach the field, as typing.
    field_.OnExit = [this](TComponent&) {
      CheckViewsFresh(kExit);
      CheckRendered(kExit);
    };
    field_.SetEpoch(static_cast<std::int16_t>(in.Raw<std::uint16_t>() % 2100));
    field_.SetDecimals(static_cast<std::int16_t>(static_cast<int>(in.Pick(24)) - 3));
    field_.SetDigits(static_cast<std::int16_t>(in.Pick(22)));
    field_.SetRoundValue(in.Byte() & 1);
    field_.SetShowZero(in.Byte() & 1);
    field_.SetFormat(static_cast<TFormat>(in.Pick(12)));
    field_.SetValue(FuzzedValue(in));
    CheckViewsFresh(0);
    if (in.Byte() & 1) form_.Show();
    next_.SetFocus();
  }

  // The form goes with the field still focused at times; an exit from
  // inside its destruction has no whole field left to check.
  ~Session() { field_.OnExit = nullptr; }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // False once the bytes run out.
  bool Step() {
    if (in_.Empty()) return false;
    const std::string textBefore = field_.Text();
    const TypedViews viewsBefore = ViewsOf(field_);
    const std::size_t op = in_.Pick(44);
    Change change = Change::kNone;
    if (op < 14) {
      Press();
    } else if (op < 20) {
      Mouse(op - 14);
    } else if (op < 24) {
      Focus(op - 20);
    } else if (op == 24) {
      services_.clipboard.SetText(in_.Text(300));
    } else {
      change = Property(op - 25);
    }
    CheckTexts();
    if (change == Change::kValue) {
      CheckViewsFresh(op);
      CheckRendered(op);
    } else if (change == Change::kText) {
      // Only a write that changes the text refreshes the views; one that
      // leaves it as it was may have refreshed them on the way or not at all.
      if (field_.Text() != textBefore || !SameViews(ViewsOf(field_), viewsBefore)) {
        CheckViewsFresh(op);
      }
    }
    // The fake port keeps a log of every host call; nothing here reads it.
    services_.windows.events.clear();
    return true;
  }

 private:
  // What a property write is to the views: nothing, a run of the value
  // setter, or a write of the text.
  enum class Change { kNone, kValue, kText };
  static constexpr std::size_t kExit = 99;

  void Press() {
    static constexpr std::array<Key, 19> kKeys = {
        Key::None, Key::None,   Key::None, Key::Backspace, Key::Tab,    Key::Enter, Key::Escape,
        Key::Home, Key::End,    Key::Left, Key::Right,     Key::Up,     Key::Down,  Key::Delete,
        Key::Insert, Key::C,    Key::V,    Key::X,         Key::Z};
    const Key key = kKeys[in_.Pick(kKeys.size())];
    const Modifiers shift = static_cast<Modifiers>(in_.Byte() & 7);
    std::string text;
    if (key == Key::None) text = FuzzedTyping(in_);
    if (key == Key::Backspace) text = "\b";
    if (key == Key::Enter) text = "\r";
    TWinControl& target = in_.Byte() % 8 == 0 ? static_cast<TWinControl&>(next_) : field_;
    target.KeyDown(key, shift, text);
    if (in_.Byte() & 1) target.KeyUp(key, shift);
  }

  void Mouse(std::size_t kind) {
    const auto button = static_cast<TMouseButton>(in_.Pick(3));
    const Modifiers shift = static_cast<Modifiers>(in_.Byte() & 7);
    const int x = static_cast<int>(in_.Byte()) - 60;
    const int y = static_cast<int>(in_.Byte() % 40) - 8;
    switch (kind) {
      case 0: case 1: field_.MouseDown(button, shift, x, y); break;
      case 2: case 3: field_.MouseMove(shift, x, y); break;
      case 4: field_.MouseUp(button, shift, x, y); break;
      default: field_.DoubleClick(shift, x, y); break;
    }
  }

  void Focus(std::size_t kind) {
    switch (kind) {
      case 0: field_.SetFocus(); break;
      case 1: next_.SetFocus(); break;
      case 2: field_.TimerTick(); break;
      default: PaintCalls(field_); break;
    }
  }

  Change Property(std::size_t kind) {
    switch (kind) {
      case 0: field_.SetFormat(static_cast<TFormat>(in_.Pick(12))); return Change::kValue;
      case 1: case 2: field_.SetValue(FuzzedValue(in_)); return Change::kValue;
      case 3: field_.SetMinValue(FuzzedValue(in_)); return Change::kValue;
      case 4: field_.SetMaxValue(FuzzedValue(in_)); return Change::kValue;
      case 5:
        // The epoch applies from the next change, so a change follows it.
        field_.SetEpoch(static_cast<std::int16_t>(in_.Raw<std::uint16_t>()));
        field_.SetValue(field_.Value());
        return Change::kValue;
      case 6: field_.SetText(in_.Text(300)); return Change::kText;
      case 7:
        field_.SetDecimals(static_cast<std::int16_t>(in_.Raw<std::uint16_t>() % 40 - 10));
        return Change::kText;
      case 8:
        field_.SetDigits(static_cast<std::int16_t>(in_.Raw<std::uint16_t>() % 30));
        return Change::kText;
      case 9: field_.SetRoundValue(in_.Byte() & 1); return Change::kText;
      case 10: field_.SetShowZero(in_.Byte() & 1); return Change::kText;
      case 11:
        try {
          field_.SetEditMask(in_.Text(40));
        } catch (const EEditMaskError&) {
        }
        return Change::kText;
      default:
        UnviewedProperty(kind - 12);
        return Change::kNone;
    }
  }

  // Writes that neither render nor store a value.
  void UnviewedProperty(std::size_t kind) {
    switch (kind) {
      case 0: field_.SetShowGray(in_.Byte() & 1); break;
      case 1: field_.SetAlignment(static_cast<TAlignment>(in_.Pick(4))); break;
      case 2: field_.SetSelStart(static_cast<int>(in_.Byte()) - 8); break;
      case 3: field_.SetSelLength(static_cast<int>(in_.Byte()) - 8); break;
      case 4: field_.SetSelText(FuzzedTyping(in_)); break;
      case 5: field_.SetReadOnly(in_.Byte() & 1); break;
      case 6: field_.SetPasswordChar(in_.Byte() % 3 == 0 ? U'*' : 0); break;
      case 7: field_.SetCharCase(static_cast<TEditCharCase>(in_.Pick(3))); break;
      case 8: field_.SetMaxLength(static_cast<int>(in_.Byte() % 20)); break;
      case 9: field_.SetBorderStyle(in_.Byte() & 1 ? bsSingle : bsNone); break;
      case 10: field_.SetEnabled(in_.Byte() % 4 != 0); break;
      case 11: field_.SelectAll(); break;
      case 12: field_.Undo(); break;
      case 13: field_.CutToClipboard(); break;
      case 14: field_.PasteFromClipboard(); break;
      // The window's life: made again, hidden, its form hidden and shown.
      case 15: field_.RecreateWnd(); break;
      case 16: field_.SetVisible(in_.Byte() % 4 != 0); break;
      default:
        if (in_.Byte() & 1) {
          form_.Show();
        } else {
          form_.Hide();
        }
        break;
    }
  }

  void CheckTexts() {
    for (const TPellix* f : {&field_, &next_}) {
      const std::string text = f->Text();
      FuzzCheck(CharCount(text) <= kShortStringMax, "text longer than a short string", text);
      if (!f->IsMasked()) continue;
      FuzzCheck(MaskOf(f->EditMask()).Conforms(ToUtf32(text)), "masked text off its template",
                f->EditMask() + " | " + text);
    }
  }

  void CheckViewsFresh(std::size_t op) {
    const TypedViews expected = ComputeViews(field_.Value(), field_.Format(), field_.Text(),
                                             field_.Epoch(), clock_);
    const TypedViews actual = ViewsOf(field_);
    FuzzCheck(SameViews(actual, expected), "views do not follow the change",
              "event " + std::to_string(op) + ", format " + std::to_string(field_.Format()) +
                  ", text '" + field_.Text() + "', date/time " + std::to_string(actual.AsDate) +
                  "/" + std::to_string(actual.AsTime) + " instead of " +
                  std::to_string(expected.AsDate) + "/" + std::to_string(expected.AsTime) +
                  ", long " + std::to_string(actual.AsLongint) + " instead of " +
                  std::to_string(expected.AsLongint));
  }

  // A numeric field shows its value as rendered, or nothing for a zero it
  // blanks, once the value setter or an exit has run. A mask written over
  // the format, or a forced case, reshapes the text and is left out.
  void CheckRendered(std::size_t op) {
    if (!field_.IsNumeric() || field_.IsMasked() || field_.CharCase() != ecNormal) return;
    const std::string rendered =
        RenderValue(field_.Format(), field_.Value(),
                    {.decimals = field_.Decimals(), .digits = field_.Digits(),
                     .round = field_.RoundValue()});
    const bool blank = field_.Value() == 0 && !field_.ShowZero();
    FuzzCheck(field_.Text() == (blank ? std::string() : rendered), "text is not the rendered value",
              "event " + std::to_string(op) + ", format " + std::to_string(field_.Format()) +
                  ", text '" + field_.Text() + "', rendered '" + rendered + "'");
  }

  const EditMask& MaskOf(const std::string& source) {
    auto it = masks_.find(source);
    if (it == masks_.end()) it = masks_.emplace(source, EditMask(source)).first;
    return it->second;
  }

  FuzzInput& in_;
  FixedClock clock_;
  TestServices services_;
  std::unique_ptr<TComponent> root_ = std::make_unique<TComponent>(services_.Get());
  TForm& form_ = *new TForm(root_.get());
  TPellix& field_ = *new TPellix(&form_);
  TPellix& next_ = *new TPellix(&form_);
  std::map<std::string, EditMask> masks_;
};

}  // namespace

std::size_t RunFieldSession(FuzzInput& in, std::size_t maxSteps) {
  const ScopedLocale locale(in.Byte() & 1 ? GermanLocale() : UsLocale());
  std::size_t steps = 0;
  {
    Session session(in);
    while (steps < maxSteps && session.Step()) ++steps;
  }
  return steps;
}

}  // namespace pellix
