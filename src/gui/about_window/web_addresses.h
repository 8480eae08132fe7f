// The three web pages that the About window opens, in one place. Each is held
// as the command line the browser receives (one blank, then the address); the
// address alone is what the window's labels show.
#pragma once

#include <string_view>

namespace quorelix {

// A: the programmers' home page (the address label, the banner, the portrait).
inline constexpr std::string_view kWebCommandLineA = " https://quorelix.example.org/";
// B: the department's page (the second address label).
inline constexpr std::string_view kWebCommandLineB = " https://institute.example/fluids/";
// C: the institution's home page (the logo).
inline constexpr std::string_view kWebCommandLineC = " https://institute.example/";

inline constexpr std::string_view kWebAddressA = kWebCommandLineA.substr(1);
inline constexpr std::string_view kWebAddressB = kWebCommandLineB.substr(1);
inline constexpr std::string_view kWebAddressC = kWebCommandLineC.substr(1);

}  // namespace quorelix
