// Where the boxes of a command-line run go: each box, as the window would show
// it, becomes one line on standard error, in order, led by what it is about
// ("C: ", "V1: "). A sheet also names the row's line, and keeps the boxes of
// the row it is running.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "core/errors/message_box.h"
#include "core/state/form_view.h"

namespace quorelix::cli {

class BoxSink {
public:
    // Installs itself as the message-box handler until destroyed.
    explicit BoxSink(std::FILE* out);
    ~BoxSink();
    BoxSink(const BoxSink&) = delete;
    BoxSink& operator=(const BoxSink&) = delete;

    // A sheet names the line of the row whose box it shows ("line 7: ...");
    // 0 writes the text alone.
    void SetLine(long line) { line_ = line; }
    // Appends the lines to `text` instead of writing them (a block of sheet
    // rows computed ahead of its turn); nullptr: write them again.
    void WriteTo(std::string* text) { text_ = text; }
    // The form whose entry texts the boxes quote, for the separator hint.
    void SetForm(const FormView* form) { form_ = form; }
    // Forgets the boxes shown so far.
    void Clear();
    // While muted, a box is neither shown nor kept, only noted (MutedBox):
    // a row tried a quicker way whose boxes must not be seen.
    void Mute(bool muted)
    {
        muted_ = muted;
        mutedBox_ = false;
    }
    bool MutedBox() const { return mutedBox_; }

    size_t Count() const { return texts_.size(); }
    // The texts shown since Clear, each as on standard error without the line.
    const std::vector<std::string>& Texts() const { return texts_; }
    std::string FirstText() const { return texts_.empty() ? std::string() : texts_.front(); }
    // Whether a math library report (sqrt, pow) was among them.
    bool SawMathReport() const { return mathReport_; }

private:
    void Show(const MessageBoxRequest& request);

    std::FILE* out_;
    std::string* text_ = nullptr;
    long line_ = 0;
    const FormView* form_ = nullptr;
    std::vector<std::string> texts_;
    bool mathReport_ = false;
    bool muted_ = false;
    bool mutedBox_ = false;
    MessageBoxHandler previous_;
};

}  // namespace quorelix::cli
