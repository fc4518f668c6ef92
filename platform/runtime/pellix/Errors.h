// The error classes of the run-time library and their message texts.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace pellix {

// Base of every error the core raises; the message is what the user's error
// box shows.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

class EMathError : public Exception {
 public:
  using Exception::Exception;
};
class EInvalidOp : public EMathError {
 public:
  EInvalidOp() : EMathError("Invalid floating point operation") {}
};
class EZeroDivide : public EMathError {
 public:
  EZeroDivide() : EMathError("Floating point division by zero") {}
};
class EOverflow : public EMathError {
 public:
  EOverflow() : EMathError("Floating point overflow") {}
};
class EUnderflow : public EMathError {
 public:
  EUnderflow() : EMathError("Floating point underflow") {}
};

// A named resource (such as a form description) is not in the program.
class EResNotFound : public Exception {
 public:
  using Exception::Exception;
};

// An operation the object's present state does not allow, such as focusing
// a hidden control.
class EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
};

// Message patterns; "%s" stands for the argument.
inline constexpr std::string_view kInvalidFloat = "'%s' is not a valid floating point value";
inline constexpr std::string_view kDateEncodeError = "Invalid argument to date encode";
inline constexpr std::string_view kResNotFound = "Resource %s not found";
inline constexpr std::string_view kCannotFocus = "Cannot focus a disabled or invisible window";
inline constexpr std::string_view kParentSetToSelf = "A control cannot have itself as its parent";

// Replaces the first "%s" of `pattern` with `arg`.
std::string FormatMessage(std::string_view pattern, std::string_view arg);

}  // namespace pellix
