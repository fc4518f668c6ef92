// Key scripts typed into a control, as the port delivers them.
#include <stdexcept>
#include <string>

#include "platform/controls/WinControl.h"
#include "platform/runtime/Utf8.h"
#include "tests/support/KeyScript.h"

namespace pellix {

// Parses the whole script before any key goes out, so a malformed token throws with nothing typed,
// then hands each step to the control's KeyDown in order. A mouse verb throws only when reached,
// after earlier steps are delivered.
void TypeKeys(TWinControl& control, std::string_view script) {
  for (const ScriptStep& step : ParseKeyScript(script)) {
    switch (step.kind) {
      case ScriptStep::Kind::kChar: {
        std::string text;
        // The text is the character itself, even for <BS> or <Enter>, while plain keys pass an
        // empty text.
        AppendUtf8(text, step.c);
        control.KeyDown(step.key, step.modifiers, text);
        break;
      }
      case ScriptStep::Kind::kKey:
        control.KeyDown(step.key, step.modifiers, {});
        break;
      default:
        throw std::invalid_argument("a mouse verb in a control's key script: " +
                                    std::string(script));
    }
  }
}

}  // namespace pellix
