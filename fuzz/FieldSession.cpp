// Drives one field with events chosen by a fuzzer's bytes and checks it after each.
#include "FieldSession.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "FieldInvariants.h"
#include "FieldProperties.h"
#include "field/Pellix.h"
#include "field/TypedViews.h"
#include "platform/controls/Form.h"
#include "platform/seam/Keys.h"
#include "tests/support/TestServices.h"
#include <pellix/Clock.h>
#include <pellix/Errors.h>
#include <pellix/LocaleSettings.h>

namespace pellix {
namespace {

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
      checks_.CheckViewsFresh(field_, kExit);
      checks_.CheckRendered(field_, kExit);
    };
    field_.SetEpoch(static_cast<std::int16_t>(in.Raw<std::uint16_t>() % 2100));
    field_.SetDecimals(static_cast<std::int16_t>(static_cast<int>(in.Pick(24)) - 3));
    field_.SetDigits(static_cast<std::int16_t>(in.Pick(22)));
    field_.SetRoundValue(in.Byte() & 1);
    field_.SetShowZero(in.Byte() & 1);
    field_.SetFormat(static_cast<TFormat>(in.Pick(12)));
    field_.SetValue(FuzzedValue(in));
    checks_.CheckViewsFresh(field_, 0);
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
    const TypedViews viewsBefore = field_.Views();
    checks_.BeforeEvent(field_);
    const std::size_t op = in_.Pick(kFirstWrite + kPropertyWrites);
    FieldChange change = FieldChange::kNone;
    bool focusEvent = op >= 20 && op < 22;
    if (op < 14) {
      focusEvent = Press();
    } else if (op < 20) {
      Mouse(op - 14);
    } else if (op < 24) {
      Focus(op - 20);
    } else if (op == 24) {
      services_.clipboard.SetText(in_.Text(300));
    } else {
      change = WriteProperty(in_, field_, form_, op - kFirstWrite);
    }
    checks_.CheckTexts(field_);
    checks_.CheckTexts(next_);
    checks_.CheckChange(field_, change, textBefore, viewsBefore, op);
    checks_.AfterEvent(field_, focusEvent, op >= kFirstWrite, op);
    // The fake port keeps a log of every host call; nothing here reads it.
    services_.windows.events.clear();
    return true;
  }

 private:
  static constexpr std::size_t kFirstWrite = 25;
  static constexpr std::size_t kExit = 99;

  // True for a Tab or an Enter, which only move the focus.
  bool Press() {
    static constexpr std::array<Key, 19> kKeys = {
        Key::None,   Key::None, Key::None, Key::Backspace, Key::Tab, Key::Enter, Key::Escape,
        Key::Home,   Key::End,  Key::Left, Key::Right,     Key::Up,  Key::Down,  Key::Delete,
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
    return key == Key::Tab || key == Key::Enter;
  }

  void Mouse(std::size_t kind) {
    const auto button = static_cast<TMouseButton>(in_.Pick(3));
    const Modifiers shift = static_cast<Modifiers>(in_.Byte() & 7);
    const int x = static_cast<int>(in_.Byte()) - 60;
    const int y = static_cast<int>(in_.Byte() % 40) - 8;
    switch (kind) {
      case 0:
      case 1:
        field_.MouseDown(button, shift, x, y);
        break;
      case 2:
      case 3:
        field_.MouseMove(shift, x, y);
        break;
      case 4:
        field_.MouseUp(button, shift, x, y);
        break;
      default:
        field_.DoubleClick(shift, x, y);
        break;
    }
  }

  void Focus(std::size_t kind) {
    switch (kind) {
      case 0:
      case 1:
        // A program's call: focusing a hidden or disabled control is refused.
        try {
          (kind == 0 ? field_ : next_).SetFocus();
        } catch (const EInvalidOperation&) {
          FuzzCheck(!(kind == 0 ? field_ : next_).CanFocus(),
                    "a focusable control refused the focus", kind == 0 ? "field" : "next");
        }
        break;
      case 2:
        field_.TimerTick();
        break;
      default:
        PaintCalls(field_);
        break;
    }
  }

  FuzzInput& in_;
  FixedClock clock_;
  TestServices services_;
  std::unique_ptr<TComponent> root_ = std::make_unique<TComponent>(services_.Get());
  TForm& form_ = *new TForm(root_.get());
  TPellix& field_ = *new TPellix(&form_);
  TPellix& next_ = *new TPellix(&form_);
  FieldInvariants checks_{clock_};
};

}  // namespace

std::size_t RunFieldSession(FuzzInput& in, std::size_t maxSteps) {
  const ScopedLocale locale(SessionLocale(in));
  std::size_t steps = 0;
  {
    Session session(in);
    while (steps < maxSteps && session.Step()) ++steps;
  }
  return steps;
}

}  // namespace pellix
