// The unit selectors' change handlers: re-express an entry field's number in
// the newly chosen unit and record that unit in the field's unit index.
#pragma once

#include "core/state/form_view.h"

namespace quorelix {

enum class UnitSelector { P1, P2, D1, D2, Sg, Pa, T };

// `position` is the selector's 0-based position, -1 when its typed text names
// none of its items. A position that names no unit changes nothing: the field
// keeps a number in a unit it can be converted from.
void ChangeUnit(FormView& view, UnitSelector selector, int position);

// The entry field a selector belongs to.
Entry EntryOf(UnitSelector selector);

}  // namespace quorelix
