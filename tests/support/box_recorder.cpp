/*
 * Each recorder installs its own handler when built, keeps what the setter returned, and hands
 * that back when destroyed, so nested recorders must end in the reverse order of their creation.
 */
#include "support/box_recorder.h"

#include <utility>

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

QuestionRecorder::QuestionRecorder(std::vector<BoxAnswer> answers) : answers_(std::move(answers))
{
    previous_ = SetQuestionBoxHandler([this](const QuestionBoxRequest& request) {
        // Stored before an answer is chosen, so a question that gets its escape answer is recorded
        // too.
        questions_.push_back(request);
        if (answers_.empty()) return request.escapeAnswer;
        const BoxAnswer answer = answers_.front();
        answers_.erase(answers_.begin());
        return answer;
    });
}

QuestionRecorder::~QuestionRecorder()
{
    SetQuestionBoxHandler(previous_);
}

}  // namespace quorelix::testing
