// The window side of FormView: entry texts, the results panel and the
// switching of the liquid and gas rows.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "core/errors/message_box.h"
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
    pendingResults_.clear();
    Sonuc->clear();
}

void TForm1::AppendResult(std::string line)
{
    if (batchingResults_)
        pendingResults_.push_back(QString::fromStdString(line));
    else
        Sonuc->appendPlainText(QString::fromStdString(line));
}

void TForm1::FlushResults()
{
    if (pendingResults_.isEmpty()) return;
    // Each line break becomes a paragraph of its own, as separate appends make.
    Sonuc->appendPlainText(pendingResults_.join(QLatin1Char('\n')));
    pendingResults_.clear();
}

TForm1::ResultBatch::ResultBatch(TForm1& form) : form_(form)
{
    form_.batchingResults_ = true;
    // A box shown meanwhile (a math report) comes after the lines before it.
    previousBoxes_ = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
        form_.FlushResults();
        if (previousBoxes_) previousBoxes_(request);
    });
}

TForm1::ResultBatch::~ResultBatch()
{
    // Also when an error ends the command: its box comes after what it wrote.
    form_.FlushResults();
    form_.batchingResults_ = false;
    SetMessageBoxHandler(std::move(previousBoxes_));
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
