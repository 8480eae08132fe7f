// Records every message box shown while it lives, instead of showing it.
#pragma once

#include <string>
#include <vector>

#include "core/platform/message_box.h"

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

}  // namespace quorelix::testing
