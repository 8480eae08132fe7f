// The one function through which every message box of the program is shown.
// The window installs a handler that shows a real modal box; the command-line
// front end writes the text to standard error; tests record each box.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quorelix {

// Error: a stop icon; Information: a note the user asked for (the meter checks' list).
enum class BoxIcon { Error, Information };

struct MessageBoxRequest {
    std::string text;
    std::string title;
    BoxIcon icon = BoxIcon::Error;
    // What the box is about ("C", "V1"), for front ends that name it before the
    // text; the window's box does not show it. Empty when nothing names it.
    std::string subject;
    // A report of the math library (sqrt, pow), after which the computation
    // went on with a not-a-number or infinite result.
    bool mathReport = false;
};

using MessageBoxHandler = std::function<void(const MessageBoxRequest&)>;

// Shows a box through the installed handler (by default: its text on stderr).
void ShowMessageBox(const MessageBoxRequest& request);

// Installs a handler for the calling thread (each thread has its own) and
// returns the one it replaces.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// How many boxes ShowMessageBox has shown on the calling thread: a step that
// compares the count before and after knows whether it showed one.
unsigned long MessageBoxesShown();

// A question the user answers with one of a few buttons: keep the unsaved
// sheet (Save / Discard / Cancel), restore a recovered one (Restore /
// Discard / Cancel). Like the boxes, every question goes through one function
// that tests replace.
enum class BoxAnswer { Save, Discard, Cancel, Restore };

struct QuestionBoxRequest {
    std::string text;     // the question
    std::string details;  // a second paragraph; may be empty
    std::string title;
    std::vector<BoxAnswer> answers;  // the buttons, in this order
    BoxAnswer defaultAnswer = BoxAnswer::Cancel;
    BoxAnswer escapeAnswer = BoxAnswer::Cancel;  // also the answer where nobody can be asked
};

using QuestionBoxHandler = std::function<BoxAnswer(const QuestionBoxRequest&)>;

// Asks through the installed handler; without one, the escape answer.
BoxAnswer AskQuestion(const QuestionBoxRequest& request);

// Installs a handler for the calling thread and returns the one it replaces.
QuestionBoxHandler SetQuestionBoxHandler(QuestionBoxHandler handler);

}  // namespace quorelix
