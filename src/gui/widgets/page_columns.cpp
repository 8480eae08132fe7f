/*
 * Lists sample columns across a pixel row, a fixed step apart, closing with the row's last.
 */
#include "gui/widgets/page_columns.h"

namespace quorelix {
namespace {

constexpr int kPixelsPerPage = 1024;

}  // namespace

std::vector<int> ColumnsMeetingEveryPage(int left, int right)
{
    std::vector<int> columns;
    if (right < left) return columns;
    // Strictly below `right`, so 0 to 1024 gives 0 and 1024 with no duplicate.
    for (int column = left; column < right; column += kPixelsPerPage) columns.push_back(column);
    columns.push_back(right);
    return columns;
}

}  // namespace quorelix
