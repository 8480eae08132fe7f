// The arithmetic this build computes in, as both programs' --version name it.
#pragma once

namespace quorelix {

#if defined(QUORELIX_PORTABLE_ARITHMETIC)
inline constexpr const char* kExpectedArithmetic = "software extended";
#else
inline constexpr const char* kExpectedArithmetic = "x87 extended";
#endif

}  // namespace quorelix
