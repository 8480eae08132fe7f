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

    // What the error is about, for a front end that names it: the entry whose
    // text was being read or the result being computed ("C", "V1"); empty when
    // no step named one. The window's box shows the message alone.
    const std::string& Subject() const { return subject_; }
    // The innermost step names the subject; outer steps leave it.
    void NameSubject(std::string_view subject)
    {
        if (subject_.empty()) subject_ = subject;
    }

private:
    std::string message_;
    std::string subject_;
};

// Runs one step of a computation; an Error escaping it is marked as being
// about `subject` (unless an inner step named one) and goes on. No state is
// kept: the name travels with the error.
template <class Step>
decltype(auto) Computing(std::string_view subject, Step&& step)
{
    try {
        return step();
    } catch (Error& error) {
        error.NameSubject(subject);
        throw;
    }
}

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
