// A reading as a user enters it (fluid kind, units, typed texts, at most one
// unit change before Calculate) and the panel the real program writes for it.
// Shared by the rounding-step tests and the search that found their readings.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/state/form_view.h"
#include "core/units/unit_selectors.h"

namespace quorelix::rounding {

using Lines = std::vector<std::string>;

inline constexpr int kLiquid = 0;
inline constexpr int kGas = 1;

// The unit indices of the seven selectors (1-based), P1, P2, D1, D2, Gamma, Patm, T.
struct Units {
    int P1 = 9, P2 = 9, D1 = 4, D2 = 4, Sg = 1, Pa = 9, T = 1;
};

struct UnitChange {
    Entry selector;
    int position;  // 0-based, as the selector reports it
};

struct Reading {
    int fluid = kLiquid;
    Units units;
    std::vector<std::pair<Entry, std::string>> texts;  // typed over the initial texts
    std::optional<UnitChange> change;                  // picked after typing
};

// The entry texts the form holds before Calculate, in kAllEntries order, for
// the readings the search makes (no unit change).
std::string TextOf(const Reading& reading, Entry entry);

// Runs the reading on the in-memory form from a fresh process state: fluid
// kind first, units, the typed texts, the unit change, then Calculate.
// Returns the panel; `boxes` receives the texts of any message boxes.
Lines RunReal(const Reading& reading, std::vector<std::string>* boxes = nullptr);

}  // namespace quorelix::rounding
