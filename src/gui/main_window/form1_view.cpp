// The window side of FormView: entry texts, the results panel and the
// switching of the liquid and gas rows.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "gui/main_window/form1.h"

namespace quorelix {

QLineEdit* TForm1::Field(Entry entry) const
{
    switch (entry) {
        case Entry::P1:
            return ed_h1;
        case Entry::P2:
            return ed_h2;
        case Entry::D1:
            return ed_D1;
        case Entry::D2:
            return ed_D2;
        case Entry::Gamma:
            return ed_Sg;
        case Entry::C:
            return ed_cd;
        case Entry::T:
            return ed_T;
        case Entry::Patm:
            return ed_Patm;
        case Entry::R:
            return ed_R;
        case Entry::k:
            return ed_k;
    }
    return ed_h1;
}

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
    const std::initializer_list<QWidget*> liquidGroup = {ed_Sg, cb_Sg, lab_gamma};
    const std::initializer_list<QWidget*> gasGroup = {ed_T,  ed_Patm, ed_R, ed_k,  lab_T, lab_Patm,
                                                      lab_R, lab_k,   cb_T, cb_Pa, cb_R};
    if (gas) {
        for (QWidget* w : liquidGroup) w->setEnabled(false);
        for (QWidget* w : gasGroup) w->setEnabled(true);
    } else {
        for (QWidget* w : liquidGroup) w->setEnabled(true);
        for (QWidget* w : gasGroup) w->setEnabled(false);
    }
}

}  // namespace quorelix
