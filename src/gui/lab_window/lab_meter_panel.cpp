// The lab sheet's meter panel.
#include "gui/lab_window/lab_meter_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/units/unit_tables.h"

namespace quorelix {
namespace {

QString Utf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The name a meter error starts with ("D1: ..."), for the field it is about.
constexpr std::pair<const char*, LabMeterField> kErrorPrefixes[] = {
    {"D1: ", LabMeterField::D1},     {"D2: ", LabMeterField::D2}, {"Gamma: ", LabMeterField::Gamma},
    {"Patm: ", LabMeterField::Patm}, {"T: ", LabMeterField::T},   {"R: ", LabMeterField::R},
    {"k: ", LabMeterField::k},       {"nu: ", LabMeterField::Nu}};

}  // namespace

LabMeterPanel::LabMeterPanel(QWidget* parent) : QGroupBox("Meter and fluid of this sheet", parent)
{
    setObjectName("meterBox");
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    int column = 0;
    int row = 0;
    // A label, then its control(s), left to right in rows.
    auto place = [&](const QString& caption, QWidget* control, QWidget* unit = nullptr) {
        auto* label = new QLabel(caption);
        label->setBuddy(control);
        grid->addWidget(label, row, column++, Qt::AlignRight);
        grid->addWidget(control, row, column++);
        if (unit != nullptr) grid->addWidget(unit, row, column);
        ++column;
    };
    auto next = [&] {
        ++row;
        column = 0;
    };

    auto* title = AddField(LabMeterField::Title, "titleField", "Title", 0);
    title->setPlaceholderText("e.g. Venturi calibration, group 3");
    auto* fluid = new QComboBox;
    fluid->setObjectName("fluidKind");
    fluid->setAccessibleName("Fluid");
    for (const char* kind : FluidKinds) fluid->addItem(kind);
    controls_[static_cast<size_t>(LabMeterField::Fluid)] = fluid;
    connect(fluid, &QComboBox::activated, this, [this](int index) {
        if (!showing_) emit Edited(LabMeterField::Fluid, QString::number(index));
    });
    auto* separator = new QComboBox;
    separator->setObjectName("decimalSeparator");
    separator->setAccessibleName("Decimal separator");
    separator->addItems({".", ","});
    controls_[static_cast<size_t>(LabMeterField::Separator)] = separator;
    connect(separator, &QComboBox::activated, this, [this, separator](int index) {
        if (!showing_) emit Edited(LabMeterField::Separator, separator->itemText(index));
    });
    take_ = new QPushButton("Take from Main Window");
    take_->setObjectName("takeFromMainWindow");
    take_->setAccessibleName("Take from Main Window");
    take_->setToolTip("Copy the main window's meter, fluid and units into this sheet again");
    connect(take_, &QPushButton::clicked, this, &LabMeterPanel::TakeFromMainWindowClicked);

    grid->addWidget(new QLabel("Title:"), row, 0, Qt::AlignRight);
    static_cast<QLabel*>(grid->itemAtPosition(row, 0)->widget())->setBuddy(title);
    grid->addWidget(title, row, 1, 1, 5);
    column = 6;
    place("Fluid:", fluid);
    place("Decimal separator:", separator);
    grid->addWidget(take_, row, column, 1, 3);
    next();

    place("D1 =", AddField(LabMeterField::D1, "labD1", "D1", 64),
          AddUnits(LabMeterField::UnitD1, "labD1Unit", "D1 unit", LengthUnits));
    place("D2 =", AddField(LabMeterField::D2, "labD2", "D2", 64),
          AddUnits(LabMeterField::UnitD2, "labD2Unit", "D2 unit", LengthUnits));
    place("Gamma =", AddField(LabMeterField::Gamma, "labGamma", "Gamma", 64),
          AddUnits(LabMeterField::UnitGamma, "labGammaUnit", "Gamma unit", WeightUnits));
    place("P1 in", AddUnits(LabMeterField::UnitP1, "labP1Unit", "P1 unit", PressureUnits));
    place("P2 in", AddUnits(LabMeterField::UnitP2, "labP2Unit", "P2 unit", PressureUnits));
    next();

    place("T =", AddField(LabMeterField::T, "labT", "T", 64),
          AddUnits(LabMeterField::UnitT, "labTUnit", "T unit", TemperatureUnits));
    place("Patm =", AddField(LabMeterField::Patm, "labPatm", "Patm", 64),
          AddUnits(LabMeterField::UnitPatm, "labPatmUnit", "Patm unit", PressureUnits));
    place("R =", AddField(LabMeterField::R, "labR", "R", 64), new QLabel("J/kgK"));
    place("k =", AddField(LabMeterField::k, "labK", "k", 64));
    place("ν (m²/s):", AddField(LabMeterField::Nu, "nuField", "Kinematic viscosity", 80));
    static_cast<QLineEdit*>(controls_[static_cast<size_t>(LabMeterField::Nu)])->setPlaceholderText("optional");
    grid->setColumnStretch(grid->columnCount(), 1);
}

QLineEdit* LabMeterPanel::AddField(LabMeterField field, const char* name, const QString& accessibleName, int width)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setAccessibleName(accessibleName);
    if (width > 0) edit->setFixedWidth(width);
    controls_[static_cast<size_t>(field)] = edit;
    connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& text) {
        if (!showing_) emit Edited(field, text);
    });
    return edit;
}

QComboBox* LabMeterPanel::AddUnits(LabMeterField field, const char* name, const QString& accessibleName,
                                   std::span<const char* const> units)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    for (const char* unit : units) box->addItem(QString(unit).trimmed());
    controls_[static_cast<size_t>(field)] = box;
    connect(box, &QComboBox::activated, this, [this, field](int index) {
        if (!showing_) emit Edited(field, QString::number(index + 1));
    });
    return box;
}

void LabMeterPanel::Show(const LabDocument& document)
{
    showing_ = true;
    const LabMeter& meter = document.meter;
    auto text = [this](LabMeterField field, const std::string& value) {
        auto* edit = static_cast<QLineEdit*>(controls_[static_cast<size_t>(field)]);
        const QString shown = Utf8(value);
        // Only a real change is written: setText would move the cursor of
        // the field being typed in.
        if (edit->text() != shown) edit->setText(shown);
    };
    auto pick = [this](LabMeterField field, int index) {
        static_cast<QComboBox*>(controls_[static_cast<size_t>(field)])->setCurrentIndex(index);
    };
    text(LabMeterField::Title, document.title);
    text(LabMeterField::D1, meter.D1);
    text(LabMeterField::D2, meter.D2);
    text(LabMeterField::Gamma, meter.Gamma);
    text(LabMeterField::Patm, meter.Patm);
    text(LabMeterField::T, meter.T);
    text(LabMeterField::R, meter.R);
    text(LabMeterField::k, meter.k);
    text(LabMeterField::Nu, meter.nu);
    pick(LabMeterField::Fluid, meter.fluid == 0 ? 0 : 1);
    pick(LabMeterField::Separator, meter.separator == ',' ? 1 : 0);
    pick(LabMeterField::UnitP1, meter.unitP1 - 1);
    pick(LabMeterField::UnitP2, meter.unitP2 - 1);
    pick(LabMeterField::UnitD1, meter.unitD1 - 1);
    pick(LabMeterField::UnitD2, meter.unitD2 - 1);
    pick(LabMeterField::UnitGamma, meter.unitGamma - 1);
    pick(LabMeterField::UnitPatm, meter.unitPatm - 1);
    pick(LabMeterField::UnitT, meter.unitT - 1);
    // As in the main window: a gas's Gamma is its density estimate, a
    // liquid has no use for the gas entries.
    const bool gas = meter.fluid != 0;
    for (LabMeterField field : {LabMeterField::Gamma, LabMeterField::UnitGamma})
        controls_[static_cast<size_t>(field)]->setEnabled(!gas);
    for (LabMeterField field : {LabMeterField::T, LabMeterField::UnitT, LabMeterField::Patm, LabMeterField::UnitPatm,
                                LabMeterField::R, LabMeterField::k})
        controls_[static_cast<size_t>(field)]->setEnabled(gas);
    showing_ = false;
}

void LabMeterPanel::MarkProblems(const std::vector<std::string>& meterErrors)
{
    for (const auto& [prefix, field] : kErrorPrefixes) {
        QString problem;
        for (const std::string& error : meterErrors)
            if (error.starts_with(prefix)) problem = Utf8(error);
        auto* edit = static_cast<QLineEdit*>(controls_[static_cast<size_t>(field)]);
        edit->setToolTip(problem);
        edit->setStyleSheet(problem.isEmpty() ? QString() : QString("background: rgb(255, 190, 190);"));
    }
}

}  // namespace quorelix
