// One value of a form description as read, with the typed readings properties take.
#include "platform/formread/FormValue.h"

#include <string>

namespace pellix {
namespace {

// Gives a parsed value out as the type a property asks for, or refuses it. The As methods check
// the kind first and leave a mismatch to WrongKind, which rebuilds a readable form of the value
// for the message. Errors go through ThrowReadError and so carry the line. SameName compares byte
// by byte through Lower, which changes only A to Z, so UTF-8 bytes must match exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

[[noreturn]] void WrongKind(const FormValue& value) {
  const std::string shown = value.kind == FormValue::Kind::kString ? "'" + value.text + "'"
                            : value.kind == FormValue::Kind::kSet  ? std::string("[...]")
                            : value.kind == FormValue::Kind::kBoolean
                                ? (value.boolean ? "True" : "False")
                                : value.text;
  ThrowReadError(value.line, "Invalid property value " + shown);
}

}  // namespace

void ThrowReadError(int line, std::string_view message) {
  throw EReadError("Line " + std::to_string(line) + ": " + std::string(message));
}

bool FormValue::SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

int FormValue::AsInt(int min, int max) const {
  if (kind != Kind::kInteger) WrongKind(*this);
  // Compared in 64 bits before the cast, so 4294967297 is refused instead of being cut to 1.
  if (integer < min || integer > max) {
    ThrowReadError(
        line, text + " is not in the range " + std::to_string(min) + ".." + std::to_string(max));
  }
  return static_cast<int>(integer);
}

Extended FormValue::AsExtended() const {
  // A whole number such as 3 is parsed as kInteger and leaves `number` at 0, so it is taken from
  // `integer`.
  if (kind == Kind::kInteger) return static_cast<Extended>(integer);
  if (kind != Kind::kNumber) WrongKind(*this);
  return number;
}

bool FormValue::AsBool() const {
  if (kind != Kind::kBoolean) WrongKind(*this);
  return boolean;
}

const std::string& FormValue::AsString() const {
  if (kind != Kind::kString) WrongKind(*this);
  return text;
}

const std::string& FormValue::AsIdentifier() const {
  if (kind != Kind::kIdentifier) WrongKind(*this);
  return text;
}

const std::vector<std::string>& FormValue::AsSet() const {
  if (kind != Kind::kSet) WrongKind(*this);
  return elements;
}

}  // namespace pellix
