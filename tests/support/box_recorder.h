// Records every message box shown while it lives, instead of showing it.
#pragma once

#include <string>
#include <vector>

#include "core/errors/message_box.h"

namespace quorelix::testing {

class BoxRecorder {
public:
    BoxRecorder();
    ~BoxRecorder();
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    const std::vector<MessageBoxRequest>& Boxes() const { return boxes_; }
    std::vector<std::string> Texts() const;
    void Clear() { boxes_.clear(); }

private:
    std::vector<MessageBoxRequest> boxes_;
    MessageBoxHandler previous_;
};

// Answers every question with the next of the given answers (none left: the
// question's escape answer) and keeps the questions, instead of showing them.
class QuestionRecorder {
public:
    explicit QuestionRecorder(std::vector<BoxAnswer> answers = {});
    ~QuestionRecorder();
    QuestionRecorder(const QuestionRecorder&) = delete;
    QuestionRecorder& operator=(const QuestionRecorder&) = delete;

    void Answer(BoxAnswer answer) { answers_.push_back(answer); }
    const std::vector<QuestionBoxRequest>& Questions() const { return questions_; }

private:
    std::vector<BoxAnswer> answers_;
    std::vector<QuestionBoxRequest> questions_;
    QuestionBoxHandler previous_;
};

}  // namespace quorelix::testing
