// In-memory form.
#include "core/state/memory_form.h"

#include "core/errors/error_display.h"
#include "core/flow/gas_density.h"

namespace quorelix {

// Each text goes straight into its slot, so no density estimate runs while other fields are still
// empty.
MemoryForm::MemoryForm(char separator) : separator_(separator)
{
    for (Entry entry : kAllEntries) texts_[static_cast<size_t>(entry)] = InitialEntryText(entry, separator);
}

std::string MemoryForm::EntryText(Entry entry) const
{
    return texts_[static_cast<size_t>(entry)];
}

void MemoryForm::SetEntryText(Entry entry, const std::string& text)
{
    std::string& current = texts_[static_cast<size_t>(entry)];
    if (current == text) return;
    // Stored before the event is raised, because the estimate is handed this same form. An equal
    // text has already returned, so writing it again raises nothing.
    current = text;
    if (entry == Entry::T || entry == Entry::Patm || entry == Entry::R)
        DispatchEvent([this] { EstimateGasDensity(*this); });
}

void MemoryForm::SetEntryTextQuietly(Entry entry, const std::string& text)
{
    texts_[static_cast<size_t>(entry)] = text;
}

}  // namespace quorelix
