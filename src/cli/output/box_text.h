// The text a box gets on the command line: what it is about, then the
// window's own text unchanged ("C: '0.9' is not a valid floating point
// value."). A conversion error of an entry whose text is a number with the
// other decimal separator also says which separator is in use, since that is
// the whole fault.
#pragma once

#include <string>

#include "core/errors/message_box.h"
#include "core/state/form_view.h"

namespace quorelix::cli {

// `form` holds the entry texts the box may quote; nullptr: no separator hint.
std::string CommandLineBoxText(const MessageBoxRequest& request, const FormView* form);

}  // namespace quorelix::cli
