#include "support/box_recorder.h"

namespace quorelix::testing {

BoxRecorder::BoxRecorder()
{
    previous_ = SetMessageBoxHandler([this](const MessageBoxRequest& request) { boxes_.push_back(request); });
}

BoxRecorder::~BoxRecorder()
{
    SetMessageBoxHandler(previous_);
}

std::vector<std::string> BoxRecorder::Texts() const
{
    std::vector<std::string> texts;
    for (const auto& box : boxes_) texts.push_back(box.text);
    return texts;
}

}  // namespace quorelix::testing
