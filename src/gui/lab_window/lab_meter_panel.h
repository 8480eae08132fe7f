// The lab sheet's own meter and fluid: the same entries, units and fluid
// switch as the main window, plus the pressure units of the rows, the
// decimal separator, the viscosity and the sheet's title. The panel only
// shows and reports: every edit goes to the window as (field, text), which
// makes it an undo step of the document and shows the document again.
#pragma once

#include <QGroupBox>
#include <QString>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "core/lab/lab_document.h"

class QComboBox;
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
    Count
};

class LabMeterPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit LabMeterPanel(QWidget* parent = nullptr);

    // Shows the document's meter and title; reports no edit.
    void Show(const LabDocument& document);
    // Marks the fields that the computation could not read, with the message
    // as tooltip ("D1: 'x' is not a valid floating point value.").
    void MarkProblems(const std::vector<std::string>& meterErrors);

    QPushButton* TakeButton() const { return take_; }

signals:
    void Edited(LabMeterField field, const QString& text);
    void TakeFromMainWindowClicked();

private:
    QLineEdit* AddField(LabMeterField field, const char* name, const QString& accessibleName, int width);
    QComboBox* AddUnits(LabMeterField field, const char* name, const QString& accessibleName,
                        std::span<const char* const> units);

    std::array<QWidget*, static_cast<size_t>(LabMeterField::Count)> controls_{};
    QPushButton* take_ = nullptr;
    bool showing_ = false;
};

}  // namespace quorelix
