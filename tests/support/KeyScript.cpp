// Key scripts: reading one, and typing it into the edit model.
#include "tests/support/KeyScript.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/edit/EditCommands.h"
#include "platform/edit/EditControl.h"
#include "platform/runtime/Utf8.h"

namespace pellix {
namespace {

// Turns a script string into a list of steps and plays such a list into the edit model. The parser
// walks the script as code points: plain characters become steps directly, and what stands between
// angle brackets goes through the token reader, which strips modifiers and then tries the name
// tables, the mouse verbs and the numeric form. Parsing finishes before playback starts, so a bad
// token leaves the edit model untouched.
constexpr std::pair<std::string_view, Key> kKeys[] = {
    {"Left", Key::Left}, {"Right", Key::Right}, {"Up", Key::Up},      {"Down", Key::Down},
    {"Home", Key::Home}, {"End", Key::End},     {"Del", Key::Delete}, {"Ins", Key::Insert},
    {"A", Key::A},       {"C", Key::C},         {"V", Key::V},        {"X", Key::X},
    {"Y", Key::Y},       {"Z", Key::Z},
};

struct KeyChar {
  std::string_view name;
  Key key;
  char32_t c;
};

constexpr KeyChar kKeyChars[] = {
    {"BS", Key::Backspace, kCharBackspace},
    {"Enter", Key::Enter, kCharReturn},
    {"Esc", Key::Escape, kCharEscape},
    {"Tab", Key::Tab, kCharTab},
};

std::size_t Argument(std::string_view token, std::string_view verb) {
  const std::string digits(token.substr(verb.size()));
  // std::stoul alone would accept leading blanks, a sign and trailing letters, so "press -1" or
  // "press 3x" is refused here first.
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
    throw std::invalid_argument("no number in <" + std::string(token) + ">");
  }
  return static_cast<std::size_t>(std::stoul(digits));
}

ScriptStep ParseToken(std::string_view token) {
  ScriptStep step;
  // Prefixes may come in either order: "C-S-Left" sets kCtrl, then kShift, and leaves "Left" for
  // the tables. A bare "C" has no dash and stays a key name.
  for (;;) {
    if (token.starts_with("S-")) {
      step.modifiers |= kShift;
    } else if (token.starts_with("C-")) {
      step.modifiers |= kCtrl;
    } else {
      break;
    }
    token.remove_prefix(2);
  }
  for (const KeyChar& k : kKeyChars) {
    if (token == k.name) {
      // The kind is left at its default, kChar, so these steps are typed as characters that also
      // carry a key.
      step.key = k.key;
      step.c = k.c;
      return step;
    }
  }
  for (const auto& [name, key] : kKeys) {
    if (token == name) {
      step.kind = ScriptStep::Kind::kKey;
      step.key = key;
      return step;
    }
  }
  const std::pair<std::string_view, ScriptStep::Kind> verbs[] = {
      {"press ", ScriptStep::Kind::kPress},
      {"drag ", ScriptStep::Kind::kDrag},
      {"dbl ", ScriptStep::Kind::kDoubleClick},
  };
  for (const auto& [verb, kind] : verbs) {
    if (token.starts_with(verb)) {
      step.kind = kind;
      step.index = Argument(token, verb);
      return step;
    }
  }
  // "#8" gives code 8 with Key::None, unlike <BS>, which brings its key along.
  if (token.starts_with("#")) {
    step.c = static_cast<char32_t>(Argument(token, "#"));
    return step;
  }
  throw std::invalid_argument("unknown token <" + std::string(token) + ">");
}

}  // namespace

std::vector<ScriptStep> ParseKeyScript(std::string_view script) {
  std::vector<ScriptStep> steps;
  const std::u32string chars = ToUtf32(script);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    // Every "<" opens a token, so a literal one has to be written <#60>. A ">" outside a token is
    // an ordinary character.
    if (chars[i] != U'<') {
      ScriptStep step;
      step.c = chars[i];
      steps.push_back(step);
      continue;
    }
    const std::size_t close = chars.find(U'>', i);
    if (close == std::u32string::npos) {
      throw std::invalid_argument("unclosed token in " + std::string(script));
    }
    // In "a<BS>b" i is 1 and close is 4, so two characters from index 2 give "BS". The step keeps
    // no view of the temporary string.
    steps.push_back(ParseToken(ToUtf8(std::u32string_view(chars).substr(i + 1, close - i - 1))));
    i = close;
  }
  return steps;
}

void RunKeyScript(EditControl& edit, Clipboard& clipboard, std::string_view script) {
  for (const ScriptStep& step : ParseKeyScript(script)) {
    switch (step.kind) {
      case ScriptStep::Kind::kChar:
        edit.TypeChar(step.c);
        break;
      case ScriptStep::Kind::kKey:
        if (auto command = CommandForKey(step.key, step.modifiers)) {
          edit.Execute(*command, clipboard);
        }
        break;
      case ScriptStep::Kind::kPress:
        // Shift is the one modifier a press looks at.
        edit.PressAt(step.index, (step.modifiers & kShift) != 0);
        break;
      case ScriptStep::Kind::kDrag:
        edit.DragTo(step.index);
        break;
      case ScriptStep::Kind::kDoubleClick:
        edit.DoubleClickAt(step.index);
        break;
    }
  }
}

}  // namespace pellix
