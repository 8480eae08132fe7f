// Where the boxes of a command-line run go: each box, as the window would show
// it, becomes one line of its text on standard error, in order. A sheet also
// keeps the first box text of the row it is running.
#pragma once

#include <cstdio>
#include <string>

#include "core/platform/message_box.h"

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
    // Forgets the boxes shown so far.
    void Clear();

    size_t Count() const { return count_; }
    const std::string& FirstText() const { return first_; }

private:
    void Show(const MessageBoxRequest& request);

    std::FILE* out_;
    std::string* text_ = nullptr;
    long line_ = 0;
    std::string first_;
    size_t count_ = 0;
    MessageBoxHandler previous_;
};

}  // namespace quorelix::cli
