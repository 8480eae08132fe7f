// The Parameters command.
#include "core/help/parameters_legend.h"

namespace quorelix {

void WriteParametersLegend(FormView& view)
{
    view.ClearResults();
    for (const char* line : kParametersLegend) view.AppendResult(line);
}

}  // namespace quorelix
