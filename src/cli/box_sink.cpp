// Boxes as lines on standard error.
#include "cli/box_sink.h"

#include "core/csv/integer_text.h"

namespace quorelix::cli {

BoxSink::BoxSink(std::FILE* out) : out_(out)
{
    // The handler holds this object's address, which is why the class cannot be copied; the
    // handler replaced here is kept for the destructor.
    previous_ = SetMessageBoxHandler([this](const MessageBoxRequest& request) { Show(request); });
}

BoxSink::~BoxSink()
{
    SetMessageBoxHandler(previous_);
}

void BoxSink::Clear()
{
    first_.clear();
    count_ = 0;
}

void BoxSink::Show(const MessageBoxRequest& request)
{
    // The first text is kept until Clear(), even if it is empty, since the count decides.
    if (count_++ == 0) first_ = request.text;
    std::string line;
    if (line_ > 0) ((line += "line ") += IntegerText(line_)) += ": ";
    line += request.text;
    line += '\n';
    if (text_ != nullptr)
        *text_ += line;
    else
        std::fwrite(line.data(), 1, line.size(), out_);
}

}  // namespace quorelix::cli
