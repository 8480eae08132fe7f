// The lab sheet's meter panel.
#include "gui/lab_window/lab_meter_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "core/units/unit_tables.h"

namespace quorelix {
namespace {

// Builds the tabbed form for a lab sheet's settings and reports the user's changes as signals; the
// panel itself changes no document. The constructor builds all four pages, and each input is
// stored in controls_ under its field's number, where Show and MarkProblems find it again. An edit
// leaves as Edited with the field and a text. Show brings a document's values back in, with
// showing_ set so that its own writes are not reported as edits. LabFieldEditOf gives the place in
// a document where a field's value is held.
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

namespace {

// A page's grid, filled left to right: a label, its control and maybe a unit.
class PageGrid {
public:
    // The layout belongs to the page and not to this helper, so the helper can be a local variable
    // of the page functions. Adding a widget to the layout makes the page its parent, which is why
    // those functions create their widgets without one.
    explicit PageGrid(QWidget* page) : grid_(new QGridLayout(page))
    {
        grid_->setHorizontalSpacing(6);
        grid_->setVerticalSpacing(4);
        grid_->setContentsMargins(6, 4, 6, 4);
    }
    // Takes span + 2 columns: the label, the control, and a unit column that stays empty when
    // there is no unit, so that the items of different rows line up. From column 0 with a span of
    // 1, the label goes to 0, the control to 1 and the unit to 2, and the next item starts at 3.
    void Place(const QString& caption, QWidget* control, QWidget* unit = nullptr, int span = 1)
    {
        auto* label = new QLabel(caption);
        label->setBuddy(control);
        grid_->addWidget(label, row_, column_++, Qt::AlignRight);
        grid_->addWidget(control, row_, column_, 1, span);
        column_ += span;
        if (unit != nullptr) grid_->addWidget(unit, row_, column_);
        ++column_;
    }
    // Takes just span columns, with no label before the widget and no unit column kept after it.
    void Add(QWidget* widget, int span = 1)
    {
        grid_->addWidget(widget, row_, column_, 1, span);
        column_ += span;
    }
    void Next()
    {
        ++row_;
        column_ = 0;
    }
    // Call it last: the stretch goes to the column and the row just past those in use. These empty
    // ones take up the spare room, so the controls stay together at the top left.
    void Finish()
    {
        grid_->setColumnStretch(grid_->columnCount(), 1);
        grid_->setRowStretch(grid_->rowCount(), 1);
    }

private:
    QGridLayout* grid_;
    int row_ = 0;
    int column_ = 0;
};

}  // namespace

// Text fields are reached through the first pointer and unit numbers through the second; the other
// one is null. Both point into the document passed in, so the result must not be used after that
// document is gone.
LabFieldEdit LabFieldEditOf(LabDocument& document, LabMeterField field)
{
    LabMeter& meter = document.meter;
    LabUncertainties& u = document.uncertainties;
    switch (field) {
        case LabMeterField::Title:
            return {&document.title, nullptr, false, "Title"};
        case LabMeterField::Author:
            return {&document.author, nullptr, false, "Author"};
        case LabMeterField::Course:
            return {&document.course, nullptr, false, "Course"};
        case LabMeterField::D1:
            return {&meter.D1, nullptr, false, "D1"};
        case LabMeterField::D2:
            return {&meter.D2, nullptr, false, "D2"};
        case LabMeterField::Gamma:
            return {&meter.Gamma, nullptr, false, "Gamma"};
        case LabMeterField::Patm:
            return {&meter.Patm, nullptr, true, "Patm"};
        case LabMeterField::T:
            return {&meter.T, nullptr, true, "T"};
        case LabMeterField::R:
            return {&meter.R, nullptr, true, "R"};
        case LabMeterField::k:
            return {&meter.k, nullptr, false, "k"};
        case LabMeterField::Nu:
            return {&meter.nu, nullptr, false, "nu"};
        case LabMeterField::WaterT:
            return {&document.waterT, nullptr, false, "Water T"};
        case LabMeterField::ReferenceC:
            return {&document.referenceC, nullptr, false, "Reference C"};
        case LabMeterField::UncertaintyP:
            return {&u.P, nullptr, false, "u(P)"};
        case LabMeterField::UncertaintyVolume:
            return {&u.volume_L, nullptr, false, "u(V)"};
        case LabMeterField::UncertaintyTime:
            return {&u.time_s, nullptr, false, "u(t)"};
        case LabMeterField::UncertaintyQ:
            return {&u.Q_m3_s, nullptr, false, "u(Q)"};
        case LabMeterField::UncertaintyD1:
            return {&u.D1, nullptr, false, "u(D1)"};
        case LabMeterField::UncertaintyD2:
            return {&u.D2, nullptr, false, "u(D2)"};
        case LabMeterField::UnitP1:
            return {nullptr, &meter.unitP1, false, "P1 Unit"};
        case LabMeterField::UnitP2:
            return {nullptr, &meter.unitP2, false, "P2 Unit"};
        case LabMeterField::UnitD1:
            return {nullptr, &meter.unitD1, false, "D1 Unit"};
        case LabMeterField::UnitD2:
            return {nullptr, &meter.unitD2, false, "D2 Unit"};
        case LabMeterField::UnitGamma:
            return {nullptr, &meter.unitGamma, true, "Gamma Unit"};
        case LabMeterField::UnitPatm:
            return {nullptr, &meter.unitPatm, true, "Patm Unit"};
        case LabMeterField::UnitT:
            return {nullptr, &meter.unitT, true, "T Unit"};
        // Fluid and Separator have no case above and end here, so they cannot be edited through
        // the pointers of this function's result.
        default:
            return {};
    }
}

// All four pages have to be built before Show is called, because Show reaches for inputs and unit
// labels on each of them and does not test for null.
LabMeterPanel::LabMeterPanel(QWidget* parent) : QTabWidget(parent)
{
    setObjectName("meterBox");
    setAccessibleName("Sheet settings");
    addTab(MeterPage(), "&Meter and fluid");
    addTab(WaterPage(), "&Water and reference C");
    addTab(UncertaintyPage(), "&Uncertainties");
    addTab(ReportPage(), "Re&port");
    // Maximum makes the size hint the greatest height, so spare height in the window is not spent
    // on the panel.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

QWidget* LabMeterPanel::MeterPage()
{
    auto* page = new QWidget;
    PageGrid grid(page);
    auto* fluid = new QComboBox;
    fluid->setObjectName("fluidKind");
    fluid->setAccessibleName("Fluid");
    for (const char* kind : FluidKinds) fluid->addItem(kind);
    controls_[static_cast<size_t>(LabMeterField::Fluid)] = fluid;
    // The fluid is sent as its index counted from 0, unlike the units, which count from 1. Show
    // takes 0 as a liquid and any other number as a gas.
    connect(fluid, &QComboBox::activated, this, [this](int index) {
        if (!showing_) emit Edited(LabMeterField::Fluid, QString::number(index));
    });
    auto* separator = new QComboBox;
    separator->setObjectName("decimalSeparator");
    separator->setAccessibleName("Decimal separator");
    separator->addItems({".", ","});
    controls_[static_cast<size_t>(LabMeterField::Separator)] = separator;
    // The separator is sent as the character itself, and Show turns it back into an index.
    connect(separator, &QComboBox::activated, this, [this, separator](int index) {
        if (!showing_) emit Edited(LabMeterField::Separator, separator->itemText(index));
    });
    take_ = new QPushButton("Take from Main Window");
    take_->setObjectName("takeFromMainWindow");
    take_->setAccessibleName("Take from Main Window");
    take_->setToolTip("Copy the main window's meter, fluid and units into this sheet again");
    connect(take_, &QPushButton::clicked, this, &LabMeterPanel::TakeFromMainWindowClicked);

    grid.Place("Fluid:", fluid);
    // C++ does not fix which of the two arguments is made first. That does not matter here, since
    // each call fills only its own slot in controls_.
    grid.Place("D1 =", AddField(LabMeterField::D1, "labD1", "D1", 64),
               AddUnits(LabMeterField::UnitD1, "labD1Unit", "D1 unit", LengthUnits));
    grid.Place("D2 =", AddField(LabMeterField::D2, "labD2", "D2", 64),
               AddUnits(LabMeterField::UnitD2, "labD2Unit", "D2 unit", LengthUnits));
    grid.Place("Gamma =", AddField(LabMeterField::Gamma, "labGamma", "Gamma", 64),
               AddUnits(LabMeterField::UnitGamma, "labGammaUnit", "Gamma unit", WeightUnits));
    // The panel has no field for the pressures themselves, only for their units, so the unit box
    // stands in the control's place.
    grid.Place("P1 in", AddUnits(LabMeterField::UnitP1, "labP1Unit", "P1 unit", PressureUnits));
    grid.Place("P2 in", AddUnits(LabMeterField::UnitP2, "labP2Unit", "P2 unit", PressureUnits));
    grid.Next();
    grid.Place("Separator:", separator);
    grid.Place("T =", AddField(LabMeterField::T, "labT", "T", 64),
               AddUnits(LabMeterField::UnitT, "labTUnit", "T unit", TemperatureUnits));
    grid.Place("Patm =", AddField(LabMeterField::Patm, "labPatm", "Patm", 64),
               AddUnits(LabMeterField::UnitPatm, "labPatmUnit", "Patm unit", PressureUnits));
    grid.Place("R =", AddField(LabMeterField::R, "labR", "R", 64), new QLabel("J/kgK"));
    grid.Place("k =", AddField(LabMeterField::k, "labK", "k", 64));
    grid.Place("ν =", AddField(LabMeterField::Nu, "nuField", "Kinematic viscosity", 80), new QLabel("m²/s"));
    // The cast relies on AddField having just stored a QLineEdit in this slot, so this must come
    // after the line that places the field.
    static_cast<QLineEdit*>(controls_[static_cast<size_t>(LabMeterField::Nu)])->setPlaceholderText("optional");
    grid.Add(take_);
    grid.Finish();
    return page;
}

QWidget* LabMeterPanel::WaterPage()
{
    auto* page = new QWidget;
    PageGrid grid(page);
    // The water temperature has no unit box of its own; Show writes the unit chosen for T on the
    // meter page into this label.
    auto* waterUnit = uncertaintyUnits_[3] = new QLabel;
    auto* water = AddField(LabMeterField::WaterT, "waterT", "Water temperature", 64);
    water->setPlaceholderText("optional");
    grid.Place("Water temperature:", water, waterUnit);
    auto* use = new QPushButton("Use water's specific weight");
    use->setObjectName("useWaterSpecificWeight");
    use->setAccessibleName("Use water's specific weight");
    use->setToolTip("Set Gamma to the water's specific weight at this temperature (kgf/m³)");
    connect(use, &QPushButton::clicked, this, &LabMeterPanel::UseWaterSpecificWeightClicked);
    grid.Add(use);
    water_ = new QLabel;
    water_->setObjectName("waterProperties");
    // Plain text keeps Qt from reading anything in the string as rich text markup.
    water_->setTextFormat(Qt::PlainText);
    grid.Add(water_, 4);
    grid.Next();
    auto* reference = new QComboBox;
    reference->setObjectName("referenceC");
    reference->setAccessibleName("Reference C");
    reference->setEditable(true);
    reference->setMinimumWidth(250);
    reference->lineEdit()->setPlaceholderText("optional");
    // ISO 5167-4's discharge coefficients of classical venturi tubes.
    reference->addItem("");
    // The second argument is the item's data, which the list does not show. The loop below joins
    // it to the number, giving "0.995  (machined convergent section)".
    reference->addItem("0.995", "machined convergent section");
    reference->addItem("0.985", "rough-welded sheet-iron convergent section");
    reference->addItem("0.984", "as-cast convergent section");
    // Starts at 1 so that the first item stays empty; picking it sends an empty reference.
    for (int i = 1; i < reference->count(); ++i)
        reference->setItemText(i, reference->itemText(i) + "  (" + reference->itemData(i).toString() + ")");
    controls_[static_cast<size_t>(LabMeterField::ReferenceC)] = reference;
    // Cuts the text at the two blanks and the bracket that the loop above put in, so picking the
    // first described item sends "0.995". Text without that mark is sent whole, apart from blanks
    // at its ends.
    auto emitReference = [this, reference] {
        if (showing_) return;
        // A picked item is its number; what is typed, as typed.
        emit Edited(LabMeterField::ReferenceC, reference->currentText().section("  (", 0, 0).trimmed());
    };
    // Both signals are needed: picking an item sets the line's text from the program, which sends
    // no textEdited, and typing sends no activated for each key.
    connect(reference->lineEdit(), &QLineEdit::textEdited, this, emitReference);
    connect(reference, &QComboBox::activated, this, emitReference);
    grid.Place("Reference C:", reference, nullptr, 3);
    grid.Finish();
    return page;
}

QWidget* LabMeterPanel::UncertaintyPage()
{
    auto* page = new QWidget;
    PageGrid grid(page);
    // The caller makes the unit label. Those for P, D1 and D2 are also kept in uncertaintyUnits_,
    // because Show rewrites them when the units on the meter page change; L, s and m³/s are fixed.
    auto field = [&](LabMeterField which, const char* name, const char* caption, QLabel* unit) {
        auto* edit = AddField(which, name, QString("Standard uncertainty ") + caption, 72);
        edit->setPlaceholderText("exact");
        grid.Place(QString(caption) + " =", edit, unit);
    };
    field(LabMeterField::UncertaintyP, "uncertaintyP", "u(P)", uncertaintyUnits_[0] = new QLabel);
    field(LabMeterField::UncertaintyVolume, "uncertaintyVolume", "u(V)", new QLabel("L"));
    field(LabMeterField::UncertaintyTime, "uncertaintyTime", "u(t)", new QLabel("s"));
    field(LabMeterField::UncertaintyQ, "uncertaintyQ", "u(Q)", new QLabel("m³/s"));
    grid.Next();
    field(LabMeterField::UncertaintyD1, "uncertaintyD1", "u(D1)", uncertaintyUnits_[1] = new QLabel);
    field(LabMeterField::UncertaintyD2, "uncertaintyD2", "u(D2)", uncertaintyUnits_[2] = new QLabel);
    auto* note = new QLabel("Standard uncertainties (one standard deviation); u(P) applies to P1 and P2 alike.");
    grid.Add(note, 6);
    grid.Finish();
    return page;
}

QWidget* LabMeterPanel::ReportPage()
{
    auto* page = new QWidget;
    PageGrid grid(page);
    // A width of 0 makes AddField set no fixed width, so the field can grow beyond the minimum set
    // below.
    auto* title = AddField(LabMeterField::Title, "titleField", "Title", 0);
    title->setPlaceholderText("e.g. Venturi calibration");
    title->setMinimumWidth(360);
    grid.Place("Title:", title);
    grid.Next();
    auto* author = AddField(LabMeterField::Author, "authorField", "Author or group", 0);
    author->setMinimumWidth(360);
    grid.Place("Author or group:", author);
    grid.Next();
    auto* course = AddField(LabMeterField::Course, "courseField", "Course", 0);
    course->setMinimumWidth(360);
    grid.Place("Course:", course);
    grid.Finish();
    return page;
}

// Use each field number for one control only, since a second call would replace the first in
// controls_. The signal is textEdited and not textChanged because setText does not send it, so a
// value written by Show does not come back as an edit.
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

// The order of the table matters, because a unit is known by its position: the first entry is sent
// as "1", the third as "3", and Show goes back by taking 1 away. Blanks around a name are dropped
// for display only.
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
    // Stays set until the last write. A return added in between would leave it set, and the user's
    // later edits would then be dropped without a sign.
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
    text(LabMeterField::Author, document.author);
    text(LabMeterField::Course, document.course);
    text(LabMeterField::WaterT, document.waterT);
    text(LabMeterField::UncertaintyP, document.uncertainties.P);
    text(LabMeterField::UncertaintyVolume, document.uncertainties.volume_L);
    text(LabMeterField::UncertaintyTime, document.uncertainties.time_s);
    text(LabMeterField::UncertaintyQ, document.uncertainties.Q_m3_s);
    text(LabMeterField::UncertaintyD1, document.uncertainties.D1);
    text(LabMeterField::UncertaintyD2, document.uncertainties.D2);
    // Compares only the part before the bracket. With "0.995" in the document, a picked item that
    // shows the number and its description counts as equal and keeps its description.
    if (auto* reference = static_cast<QComboBox*>(controls_[static_cast<size_t>(LabMeterField::ReferenceC)]);
        reference->currentText().section("  (", 0, 0).trimmed() != Utf8(document.referenceC))
        reference->setEditText(Utf8(document.referenceC));
    // The clamp keeps the index inside the table whatever number the document holds: 0 reads entry
    // 0, and 12 reads entry 10.
    const QString p1 = QString(PressureUnits[static_cast<size_t>(std::clamp(meter.unitP1, 1, 11) - 1)]).trimmed();
    const QString p2 = QString(PressureUnits[static_cast<size_t>(std::clamp(meter.unitP2, 1, 11) - 1)]).trimmed();
    // One u(P) serves both pressures, so the label names both units when they differ.
    uncertaintyUnits_[0]->setText(p1 == p2 ? p1 : p1 + " / " + p2);
    uncertaintyUnits_[1]->setText(LengthUnits[static_cast<size_t>(std::clamp(meter.unitD1, 1, 4) - 1)]);
    uncertaintyUnits_[2]->setText(LengthUnits[static_cast<size_t>(std::clamp(meter.unitD2, 1, 4) - 1)]);
    uncertaintyUnits_[3]->setText(TemperatureUnits[static_cast<size_t>(std::clamp(meter.unitT, 1, 4) - 1)]);
    text(LabMeterField::D1, meter.D1);
    text(LabMeterField::D2, meter.D2);
    text(LabMeterField::Gamma, meter.Gamma);
    text(LabMeterField::Patm, meter.Patm);
    text(LabMeterField::T, meter.T);
    text(LabMeterField::R, meter.R);
    text(LabMeterField::k, meter.k);
    text(LabMeterField::Nu, meter.nu);
    pick(LabMeterField::Fluid, meter.fluid == 0 ? 0 : 1);
    // Any separator other than a comma is shown as the point.
    pick(LabMeterField::Separator, meter.separator == ',' ? 1 : 0);
    // Units count from 1 and list entries from 0, so unit 3 selects index 2. A unit of 0 would
    // give -1, which leaves the box with nothing selected.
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
    // The fields are switched here and not when a fluid is picked, so a new choice takes effect on
    // them only once Show is called with the changed document.
    for (LabMeterField field : {LabMeterField::Gamma, LabMeterField::UnitGamma})
        controls_[static_cast<size_t>(field)]->setEnabled(!gas);
    for (LabMeterField field : {LabMeterField::T, LabMeterField::UnitT, LabMeterField::Patm, LabMeterField::UnitPatm,
                                LabMeterField::R, LabMeterField::k})
        controls_[static_cast<size_t>(field)]->setEnabled(gas);
    showing_ = false;
}

void LabMeterPanel::ShowWater(const QString& text)
{
    water_->setText(text);
}

// Goes through every field in the table on each call, so marks whose errors are gone are cleared,
// and an empty list clears them all. An error that starts with none of the prefixes marks nothing.
// Only fields made by AddField may be listed in the table, because of the cast to QLineEdit.
void LabMeterPanel::MarkProblems(const std::vector<std::string>& meterErrors)
{
    for (const auto& [prefix, field] : kErrorPrefixes) {
        QString problem;
        // Does not stop at the first match, so with several errors for one field the last is the
        // one shown. The prefix includes the colon and the blank, and capitals count.
        for (const std::string& error : meterErrors)
            if (error.starts_with(prefix)) problem = Utf8(error);
        auto* edit = static_cast<QLineEdit*>(controls_[static_cast<size_t>(field)]);
        edit->setToolTip(problem);
        edit->setStyleSheet(problem.isEmpty() ? QString() : QString("background: rgb(255, 190, 190);"));
    }
}

}  // namespace quorelix
