// Everything of a lab sheet that is not a row, in tabs: its own meter and
// fluid (the same entries, units and fluid switch as the main window, plus
// the rows' pressure units, the decimal separator and the viscosity), the
// water temperature and reference C, the inputs' uncertainties, and the
// report's title, author and course. The panel only shows and reports:
// every edit goes to the window as (field, text), which makes it an undo
// step of the document and shows the document again.
#pragma once

#include <QString>
#include <QTabWidget>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/lab/lab_document.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quorelix {

enum class LabMeterField {
    Title,
    Fluid,      // text "0" liquid, "1" gas
    Separator,  // text "." or ","
    D1,
    D2,
    Gamma,
    Patm,
    T,
    R,
    k,
    Nu,
    UnitP1,  // unit fields: the text is the 1-based index
    UnitP2,
    UnitD1,
    UnitD2,
    UnitGamma,
    UnitPatm,
    UnitT,
    Author,
    Course,
    WaterT,
    ReferenceC,
    UncertaintyP,  // the uncertainties' texts
    UncertaintyVolume,
    UncertaintyTime,
    UncertaintyQ,
    UncertaintyD1,
    UncertaintyD2,
    Count
};

// What an edit of a field changes in a sheet: a text or a unit index (the
// other nullptr), whether the gas density estimate follows, and the name of
// its undo step. Fluid and Separator are whole-sheet edits and have neither.
struct LabFieldEdit {
    std::string* text = nullptr;
    std::int32_t* unit = nullptr;
    bool estimatesDensity = false;
    const char* name = "Meter";
};
LabFieldEdit LabFieldEditOf(LabDocument& document, LabMeterField field);

class LabMeterPanel : public QTabWidget {
    Q_OBJECT
public:
    explicit LabMeterPanel(QWidget* parent = nullptr);

    // Shows the document's meter and title; reports no edit.
    void Show(const LabDocument& document);
    // Marks the fields that the computation could not read, with the message
    // as tooltip ("D1: 'x' is not a valid floating point value.").
    void MarkProblems(const std::vector<std::string>& meterErrors);

    QPushButton* TakeButton() const { return take_; }
    // The water's properties at its temperature, in words; empty: none.
    void ShowWater(const QString& text);

signals:
    void Edited(LabMeterField field, const QString& text);
    void TakeFromMainWindowClicked();
    void UseWaterSpecificWeightClicked();

private:
    QLineEdit* AddField(LabMeterField field, const char* name, const QString& accessibleName, int width);
    QComboBox* AddUnits(LabMeterField field, const char* name, const QString& accessibleName,
                        std::span<const char* const> units);

    QWidget* MeterPage();
    QWidget* WaterPage();
    QWidget* UncertaintyPage();
    QWidget* ReportPage();

    std::array<QWidget*, static_cast<size_t>(LabMeterField::Count)> controls_{};
    std::array<QLabel*, 4> uncertaintyUnits_{};  // u(P), u(D1), u(D2), water T: the sheet's units
    QPushButton* take_ = nullptr;
    QLabel* water_ = nullptr;
    bool showing_ = false;
};

}  // namespace quorelix
