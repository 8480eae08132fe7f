// Error boxes of the event dispatch.
#include "core/errors/error_display.h"

#include "core/errors/message_box.h"

namespace quorelix {

std::string ErrorDisplayText(std::string_view message)
{
    std::string text(message);
    // Compared as unsigned, so a last byte above 0x7F also gets a full stop; "x?" becomes "x?.",
    // while "x!" and "x)" stay.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) text += '.';
    return text;
}

void ShowError(const Error& error)
{
    // Message() rather than what(), which would cut the text at a zero byte.
    ShowMessageBox({ErrorDisplayText(error.Message()), kApplicationTitle, BoxIcon::Error, error.Subject(), false});
}

}  // namespace quorelix
