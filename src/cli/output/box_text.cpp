// Naming what a box is about.
#include "cli/output/box_text.h"

#include "cli/fields.h"
#include "core/errors/error_display.h"
#include "core/numeric/number_reader.h"

namespace quorelix::cli {
namespace {

// " (the decimal separator here is ',')" when the box is the conversion error
// of the entry's current text and that text reads with the other separator.
std::string SeparatorHint(const MessageBoxRequest& request, const FormView& form)
{
    const EntryFieldRow* field = FindEntryField(request.subject);
    if (field == nullptr) return {};
    const std::string text = form.EntryText(field->entry);
    if (request.text != ErrorDisplayText(ConvertErrorText(text))) return {};
    const char separator = form.DecimalSeparator();
    const char other = separator == ',' ? '.' : ',';
    if (!ParseNumber(text, other)) return {};
    return std::string(" (the decimal separator here is '") + separator + "')";
}

}  // namespace

std::string CommandLineBoxText(const MessageBoxRequest& request, const FormView* form)
{
    std::string text;
    if (!request.subject.empty()) (text += request.subject) += ": ";
    text += request.text;
    if (form != nullptr) text += SeparatorHint(request, *form);
    return text;
}

}  // namespace quorelix::cli
