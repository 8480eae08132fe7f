// The unit selectors' change handlers: re-express an entry field's number in
// the newly chosen unit and record that unit in the field's unit index. A
// selector is named by the entry it belongs to; its factor table and unit
// index are the entry-field table's.
#pragma once

#include "core/state/form_view.h"

namespace quorelix {

// `position` is the selector's 0-based position, -1 when its typed text names
// none of its items. A position that names no unit changes nothing: the field
// keeps a number in a unit it can be converted from. An entry without a unit
// selector, or whose selector has one unit only, changes nothing either.
void ChangeUnit(FormView& view, Entry entry, int position);

}  // namespace quorelix
