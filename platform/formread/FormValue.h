// One value of a form description as read, with the typed readings properties take.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/NamedValues.h"
#include <pellix/Errors.h>
#include <pellix/Extended.h>

namespace pellix {

// A form description cannot be read: the message names the line, as in
// "Line 12: Unknown property 'Fromat'".
class EReadError : public Exception {
 public:
  using Exception::Exception;
};

// Throws EReadError with "Line <line>: <message>".
[[noreturn]] void ThrowReadError(int line, std::string_view message);

// `kIdentifier` covers enumerations, colours, handler names and references
// alike; the property decides which. A number carries its text too, so that a
// property of another type can say what it got.
struct FormValue {
  enum class Kind : std::uint8_t { kInteger, kNumber, kString, kIdentifier, kBoolean, kSet };

  Kind kind = Kind::kInteger;
  int line = 0;
  std::int64_t integer = 0;
  Extended number = 0;
  bool boolean = false;
  // The string (UTF-8), the identifier, or the number as written.
  std::string text;
  std::vector<std::string> elements;

  // Each throws EReadError naming the line when the value is of another kind
  // or out of range.
  int AsInt(int min = INT32_MIN, int max = INT32_MAX) const;
  std::int16_t AsInt16() const { return static_cast<std::int16_t>(AsInt(INT16_MIN, INT16_MAX)); }
  // An integer or a decimal number.
  Extended AsExtended() const;
  bool AsBool() const;
  const std::string& AsString() const;
  const std::string& AsIdentifier() const;
  const std::vector<std::string>& AsSet() const;

  // An identifier among `names` (compared without regard to ASCII case).
  template <typename E>
  E AsEnum(std::span<const Named<E>> names) const {
    const std::string& name = AsIdentifier();
    for (const auto& [candidate, value] : names) {
      if (SameName(candidate, name)) return value;
    }
    ThrowReadError(line, "Invalid property value '" + name + "'");
  }
  template <typename E, std::size_t N>
  E AsEnum(const Named<E> (&names)[N]) const {
    return AsEnum(std::span<const Named<E>>(names));
  }
  // A set of identifiers among `names`, their bits or-ed together.
  template <typename Bits, std::size_t N>
  Bits AsFlags(const Named<Bits> (&names)[N]) const {
    Bits bits = 0;
    for (const std::string& element : AsSet()) {
      bool known = false;
      for (const auto& [candidate, value] : names) {
        if (SameName(candidate, element)) {
          bits = static_cast<Bits>(bits | value);
          known = true;
        }
      }
      if (!known) ThrowReadError(line, "Invalid property value '" + element + "'");
    }
    return bits;
  }

  // Names are compared as the description's language does: ASCII letters
  // without regard to case.
  static bool SameName(std::string_view a, std::string_view b);
};

}  // namespace pellix
