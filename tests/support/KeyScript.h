// Key scripts: characters, keys and clicks in one string, typed into the edit model or a control.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/seam/Clipboard.h"
#include "platform/seam/Keys.h"

namespace pellix {

class EditControl;
class TWinControl;

// A script is typed characters (any Unicode), with <...> for the rest:
//   keys as the port reports them, with C- for Ctrl and S- for Shift:
//     <Left> <Right> <Up> <Down> <Home> <End> <Del> <Ins> <A> <C> <V> <X>
//     <Y> <Z>, so <C-S-Left> or <C-Y>
//   characters that come with their key: <BS> <Enter> <Esc> <Tab>, and <#n>
//     for the character of code n
//   mouse verbs at a character index, for the edit model only:
//     <press n> <S-press n> <drag n> <dbl n>
// "<C-S-Left>ab<BS>" selects the word left of the caret, types over it and
// takes the "b" back.
struct ScriptStep {
  enum class Kind { kKey, kChar, kPress, kDrag, kDoubleClick };
  Kind kind = Kind::kChar;
  Key key = Key::None;  // kKey, and the key a kChar comes with
  Modifiers modifiers = kNoModifier;
  char32_t c = 0;         // kChar
  std::size_t index = 0;  // the mouse verbs
};

// Throws std::invalid_argument for a token it does not know or one left
// open.
std::vector<ScriptStep> ParseKeyScript(std::string_view script);

// Into the edit model, as the control layer drives it: characters through
// TypeChar, keys through their editing command (a key that has none does
// nothing), the mouse verbs as they are.
void RunKeyScript(EditControl& edit, Clipboard& clipboard, std::string_view script);

// Into a control, as the port delivers them: each key and each character
// as one key press. Mouse verbs are refused (std::invalid_argument).
void TypeKeys(TWinControl& control, std::string_view script);

}  // namespace pellix
