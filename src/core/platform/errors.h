// The program's error classes. Each carries the exact text the user sees;
// the event dispatch turns an escaped error into a message box.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace quorelix {

// Base of every error that an event handler may raise and the dispatch shows.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message), message_(message) {}

    // The whole message. what() ends at the first zero byte, and an entry's
    // text quoted in a conversion error may hold one.
    const std::string& Message() const { return message_; }

private:
    std::string message_;
};

// An entry field whose text is not a number.
class ConvertError : public Error {
public:
    explicit ConvertError(std::string_view text);
};

// Floating-point faults, found by explicit checks around each operation.
class FloatError : public Error {
public:
    using Error::Error;
};

inline constexpr const char* kDivisionByZeroText = "Floating point division by zero";
inline constexpr const char* kInvalidOperationText = "Invalid floating point operation";
inline constexpr const char* kOverflowText = "Floating point overflow";

class DivisionByZeroError : public FloatError {
public:
    DivisionByZeroError() : FloatError(kDivisionByZeroText) {}
};

class InvalidOperationError : public FloatError {
public:
    InvalidOperationError() : FloatError(kInvalidOperationText) {}
};

class OverflowError : public FloatError {
public:
    OverflowError() : FloatError(kOverflowText) {}
};

// "'%s' is not a valid floating point value" with the text filled in.
std::string ConvertErrorText(std::string_view text);

}  // namespace quorelix
