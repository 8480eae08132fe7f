// Boxes as lines on standard error.
#include "cli/output/box_sink.h"

#include "cli/output/box_text.h"
#include "core/csv/integer_text.h"

namespace quorelix::cli {

BoxSink::BoxSink(std::FILE* out) : out_(out)
{
    // The handler captures this object's address, so the sink must stay where it is while
    // installed.
    previous_ = SetMessageBoxHandler([this](const MessageBoxRequest& request) { Show(request); });
}

BoxSink::~BoxSink()
{
    // Puts back the handler found at construction, so nested sinks must end in the reverse order
    // of their making.
    SetMessageBoxHandler(previous_);
}

void BoxSink::Clear()
{
    texts_.clear();
    mathReport_ = false;
}

void BoxSink::Show(const MessageBoxRequest& request)
{
    // Returns before texts_ and mathReport_ are touched, so a muted box leaves no trace but the
    // flag.
    if (muted_) {
        mutedBox_ = true;
        return;
    }
    texts_.push_back(CommandLineBoxText(request, form_));
    mathReport_ = mathReport_ || request.mathReport;
    std::string line;
    if (line_ > 0) ((line += "line ") += IntegerText(line_)) += ": ";
    line += texts_.back();
    line += '\n';
    if (text_ != nullptr)
        *text_ += line;
    else
        std::fwrite(line.data(), 1, line.size(), out_);
}

}  // namespace quorelix::cli
