// Loads the font configuration with fontconfig's own FcInit: the toolkit's
// font database calls it too and, finding the configuration loaded, goes on
// without loading it again. FcInit is safe to call from any thread.
#include "gui/font_configuration_ahead.h"

#include <fontconfig/fontconfig.h>

namespace quorelix {

FontConfigurationAhead::FontConfigurationAhead() : loading_([] { FcInit(); }) {}

FontConfigurationAhead::~FontConfigurationAhead()
{
    Wait();
}

void FontConfigurationAhead::Wait()
{
    if (loading_.joinable()) loading_.join();
}

}  // namespace quorelix
