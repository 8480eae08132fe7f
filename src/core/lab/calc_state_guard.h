// Scoped guards that let a side computation run Calculate without disturbing
// the main window: the record and unit indices are put back, and boxes are
// collected instead of shown.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/errors/message_box.h"
#include "core/state/calc_state.h"

namespace quorelix {

// Saves CalcState, idx_P1 ... idx_T and idx_fluid; restores them when destroyed.
class CalcStateGuard {
public:
    CalcStateGuard();
    ~CalcStateGuard();
    CalcStateGuard(const CalcStateGuard&) = delete;
    CalcStateGuard& operator=(const CalcStateGuard&) = delete;

private:
    TCalcState state_;
    std::array<std::int32_t, 8> indices_;
};

// Collects the text of every box shown while it lives, instead of showing it;
// the previous handler comes back when it is destroyed.
class BoxCapture {
public:
    BoxCapture();
    ~BoxCapture();
    BoxCapture(const BoxCapture&) = delete;
    BoxCapture& operator=(const BoxCapture&) = delete;

    const std::vector<std::string>& Texts() const { return texts_; }
    void Clear() { texts_.clear(); }

private:
    std::vector<std::string> texts_;
    MessageBoxHandler previous_;
};

}  // namespace quorelix
