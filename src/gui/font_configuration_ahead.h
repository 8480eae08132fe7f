// The system's font configuration, loaded on a thread of its own while the
// application connects to the display and loads its platform plugin. Reading
// the configuration files and the font list is the largest single piece of
// work before the first paint, and the first widget that measures a text
// needs it; loaded ahead, the window waits only for what is left of it.
#pragma once

#include <thread>

namespace quorelix {

class FontConfigurationAhead {
public:
    // Starts loading at once.
    FontConfigurationAhead();
    FontConfigurationAhead(const FontConfigurationAhead&) = delete;
    FontConfigurationAhead& operator=(const FontConfigurationAhead&) = delete;
    ~FontConfigurationAhead();

    // Waits until the configuration is loaded; call it before the first
    // widget is made, so that the toolkit finds the configuration in place
    // rather than loading a second one beside it. Later calls return at once.
    void Wait();

private:
    std::thread loading_;
};

}  // namespace quorelix
