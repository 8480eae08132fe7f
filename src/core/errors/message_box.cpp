// The replaceable message-box function.
#include "core/errors/message_box.h"

#include <cstdio>
#include <utility>

namespace quorelix {
namespace {

void WriteToStandardError(const MessageBoxRequest& request)
{
    std::fwrite(request.text.data(), 1, request.text.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

// Per thread, like the calculation record: a thread computing sheet rows
// collects its own boxes, and the window's thread keeps its handler.
MessageBoxHandler& CurrentHandler()
{
    thread_local MessageBoxHandler handler = WriteToStandardError;
    return handler;
}

thread_local unsigned long boxesShown = 0;

QuestionBoxHandler& CurrentQuestionHandler()
{
    thread_local QuestionBoxHandler handler;
    return handler;
}

}  // namespace

BoxAnswer AskQuestion(const QuestionBoxRequest& request)
{
    return CurrentQuestionHandler() ? CurrentQuestionHandler()(request) : request.escapeAnswer;
}

QuestionBoxHandler SetQuestionBoxHandler(QuestionBoxHandler handler)
{
    return std::exchange(CurrentQuestionHandler(), std::move(handler));
}

void ShowMessageBox(const MessageBoxRequest& request)
{
    ++boxesShown;
    if (CurrentHandler())
        CurrentHandler()(request);
    else
        WriteToStandardError(request);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    return std::exchange(CurrentHandler(), std::move(handler));
}

unsigned long MessageBoxesShown()
{
    return boxesShown;
}

}  // namespace quorelix
