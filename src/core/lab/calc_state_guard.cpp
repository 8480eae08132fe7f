// Saving and restoring the process-wide record; collecting boxes.
#include "core/lab/calc_state_guard.h"

namespace quorelix {
namespace {

// Constructors save process-wide calculation state or install a collecting message box handler,
// and destructors put the old one back, so guards must end in reverse order.
std::int32_t* const kIndices[8] = {&idx_P1, &idx_P2, &idx_D1, &idx_D2, &idx_Sg, &idx_Pa, &idx_T, &idx_fluid};

}  // namespace

CalcStateGuard::CalcStateGuard() : state_(CalcState)
{
    for (size_t i = 0; i < indices_.size(); ++i) indices_[i] = *kIndices[i];
}

CalcStateGuard::~CalcStateGuard()
{
    CalcState = state_;
    for (size_t i = 0; i < indices_.size(); ++i) *kIndices[i] = indices_[i];
}

BoxCapture::BoxCapture()
{
    // The handler holds this object's address, so it must stay put.
    previous_ = SetMessageBoxHandler([this](const MessageBoxRequest& request) { texts_.push_back(request.text); });
}

BoxCapture::~BoxCapture()
{
    SetMessageBoxHandler(previous_);
}

}  // namespace quorelix
