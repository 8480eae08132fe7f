// The window side of FormView: entry texts, the results panel and the
// switching of the liquid and gas rows.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "gui/main_window/form1.h"

namespace quorelix {

std::string TForm1::EntryText(Entry entry) const
{
    return Field(entry)->text().toStdString();
}

void TForm1::SetEntryText(Entry entry, const std::string& text)
{
    // setText emits textChanged at once, so a rewrite of T or Patm runs the
    // density estimate before this returns; an unchanged text emits nothing.
    const QString newText = QString::fromStdString(text);
    QLineEdit* field = Field(entry);
    if (field->text() == newText) return;
    field->setText(newText);
    field->setCursorPosition(0);  // a long number written by the program shows its leading digits
}

void TForm1::ClearResults()
{
    Sonuc->clear();
}

void TForm1::AppendResult(std::string line)
{
    Sonuc->appendPlainText(QString::fromStdString(line));
}

void TForm1::EnableFluidControls(bool gas)
{
    EnableRowsOf(FluidRow::Liquid, !gas);
    EnableRowsOf(FluidRow::Gas, gas);
}

void TForm1::EnableRowsOf(FluidRow fluid, bool enabled)
{
    const auto inRows = [fluid](Entry entry) { return EntryFieldOf(entry).fluid == fluid; };
    for (Entry entry : kAllEntries)
        if (inRows(entry)) Field(entry)->setEnabled(enabled);
    for (Entry entry : kAllEntries)
        if (QComboBox* selector = selectors_[static_cast<size_t>(entry)]; selector != nullptr && inRows(entry))
            selector->setEnabled(enabled);
    for (Entry entry : kAllEntries)
        if (inRows(entry)) labels_[static_cast<size_t>(entry)]->setEnabled(enabled);
}

}  // namespace quorelix
