// Message texts of the error classes.
#include "core/errors/errors.h"

namespace quorelix {

std::string ConvertErrorText(std::string_view text)
{
    std::string message;
    message.reserve(text.size() + 40);
    message += '\'';
    message += text;
    message += "' is not a valid floating point value";
    return message;
}

ConvertError::ConvertError(std::string_view text) : Error(ConvertErrorText(text)) {}

}  // namespace quorelix
