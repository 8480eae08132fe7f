// Construction of the main window: regions, controls, initial texts, fonts,
// colours, tab order and accessible names.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>
#include <functional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "core/platform/decimal_separator.h"
#include "core/state/calc_state.h"
#include "core/state/entry_fields.h"
#include "core/units/unit_tables.h"
#include "gui/about_window/about_window.h"
#include "gui/lab_window/lab_module.h"
#include "gui/main_window/form1.h"
#include "gui/widgets/button_face_palette.h"
#include "gui/widgets/compact_combo_style.h"
#include "gui/widgets/dock_panel.h"
#include "gui/widgets/meter_picture.h"
#include "gui/widgets/program_icon.h"
#include "gui/widgets/selector_box.h"
#include "gui/widgets/window_fonts.h"

namespace quorelix {
namespace {

constexpr const char* kCaption = "QuoreliX Version 2.0 by the Quorelix team";
constexpr int kClientWidth = 717;
constexpr int kClientHeight = 554;
// The button bar's last button ends at 705; 4 pixels of margin as on its left.
constexpr int kMinimumClientWidth = 709;

template <class Widget>
Widget* Named(Widget* widget, const QString& name, const QString& accessibleName)
{
    widget->setObjectName(name);
    widget->setAccessibleName(accessibleName);
    return widget;
}

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The top left corner of a window of `size` centred on the screen's available area.
QPoint CenteredOrigin(const QScreen& screen, QSize size)
{
    return screen.availableGeometry().center() - QRect(QPoint(), size).center();
}

QGroupBox* GroupBox(QWidget* parent, const char* name, const char* caption)
{
    return Named(new QGroupBox(caption, parent), name, QString(caption).remove(':').trimmed());
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent), separator_(UserDecimalSeparator()), compactStyle_(std::make_unique<CompactComboStyle>())
{
    setObjectName("Form1");
    setWindowTitle(kCaption);
    setFont(WindowFont());
    setPalette(ButtonFacePalette(palette()));

    BuildMenu();
    BuildRegions();
    BuildButtonBar();
    BuildStatusBar();
    // Narrower than the button bar or lower than the inputs, results and
    // buttons together, the window would hide Calculate and the inputs. The
    // status bar below the buttons adds its own height.
    const int menuHeight = menuBar()->sizeHint().height();
    const int statusHeight = statusBar()->sizeHint().height();
    int barsHeight = menuHeight + statusHeight;
    resize(kClientWidth, kClientHeight + barsHeight);
    // A style may lay a bar out a pixel off its size hint: the client area
    // is then measured as laid out and made exact.
    layout()->activate();
    barsHeight += kClientHeight - centralWidget()->height();
    setMinimumSize(kMinimumClientWidth, kClientHeight + barsHeight);
    resize(kClientWidth, kClientHeight + barsHeight);
    if (const QScreen* screen = this->screen()) move(CenteredOrigin(*screen, size()));
    BuildQuitShortcut();
    BuildInputs();
    SetTabOrder();
    Connect();

    // Construction step: the working directory, then k and C in the user's number format.
    CaptureCurrentDir();
    for (const EntryFieldRow& row : kEntryFields)
        if (row.inUserFormat)
            Field(row.entry)->setText(QString::fromStdString(InitialEntryText(row.entry, separator_)));

    setWindowIcon(ProgramIcon());
}

TForm1::~TForm1()
{
    // The selectors use compactStyle_: remove them before it goes. Deleted
    // where they are: taken out of the window first, every control would be
    // told of its new (default) font and palette, and each selector would
    // build its drop-down list only to update it.
    delete centralWidget();
}

void TForm1::BuildMenu()
{
    MainMenu1 = Named(menuBar(), "MainMenu1", "Menu");
    Project1 = Named(MainMenu1->addMenu("Project"), "Project1", "Project");
    Theory1 = Project1->addAction("Theory");
    Theory1->setObjectName("Theory1");
    About1 = Project1->addAction("About...");
    About1->setObjectName("About1");
    BuildReportMenu();
}

void TForm1::BuildRegions()
{
    auto* client = new DockPanel;
    client->setObjectName("ClientArea");
    setCentralWidget(client);

    // Every control is made in its place, so that it takes the window's font
    // from the start: a caption measured in the default font first would load
    // that font for nothing.
    Panel1 = Named(new QWidget(client), "Panel1", "Commands");
    GroupBox3 = GroupBox(client, "GroupBox3", "Results : ");
    GroupBox1 = GroupBox(client, "GroupBox1", "Inputs : ");
    GroupBox2 = GroupBox(client, "GroupBox2", "Experimental Details :");
    client->Dock(Panel1, DockPanel::Edge::Bottom, 35);
    client->Dock(GroupBox3, DockPanel::Edge::Bottom, 323);
    client->Dock(GroupBox1, DockPanel::Edge::Right, 406);
    client->Dock(GroupBox2, DockPanel::Edge::Fill);

    // Picture group: a white panel holding the meter drawing.
    // The panel fills the group's frame: any margin more and the 297-pixel
    // drawing at 8 pixels from its left would be cut at its right edge.
    auto* pictureLayout = new QVBoxLayout(GroupBox2);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    Panel2 = Named(new QWidget(GroupBox2), "Panel2", "Meter drawing panel");
    Panel2->setAutoFillBackground(true);
    QPalette white = Panel2->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel2->setPalette(white);
    pictureLayout->addWidget(Panel2);
    Image1 = Named(new MeterPicture(Panel2), "Image1", "Venturi meter drawing: open the theory document");
    Image1->setGeometry(8, 40, 297, 125);
    Image1->setCursor(Qt::PointingHandCursor);

    // Results group: the panel fills it.
    auto* resultsLayout = new QVBoxLayout(GroupBox3);
    resultsLayout->setContentsMargins(2, 2, 2, 2);
    Sonuc = Named(new QPlainTextEdit(GroupBox3), "Sonuc", "Results");
    Sonuc->setFont(PanelFont());
    QPalette green = Sonuc->palette();
    green.setColor(QPalette::Base, QColor(0, 83, 0));
    green.setColor(QPalette::Text, QColor(0, 255, 0));
    Sonuc->setPalette(green);
    Sonuc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Sonuc->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Sonuc->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The panel is typed into, but Tab moves on through the window's controls.
    Sonuc->setTabChangesFocus(true);
    resultsLayout->addWidget(Sonuc);
}

void TForm1::BuildButtonBar()
{
    auto button = [this](const char* name, const char* caption, int left, int width) {
        auto* b = Named(new QPushButton(caption, Panel1), name, caption);
        b->setGeometry(left, 6, width, 25);
        // Enter presses the focused button, as Space does. Outside a dialog this
        // makes no button the default one: Enter in an entry field does nothing.
        b->setAutoDefault(true);
        return b;
    };
    Button3 = button("Button3", "Info", 4, 137);
    Button1 = button("Button1", "Parameters", 148, 129);
    Button2 = button("Button2", "Theory", 284, 137);
    hesapla = button("hesapla", "Calculate", 428, 277);
}

QLabel* TForm1::BuildLabel(Entry entry, const char* caption, int left, int top)
{
    const EntryFieldRow& row = EntryFieldOf(entry);
    auto* l = Named(new QLabel(caption, GroupBox1), Text(row.label), Text(row.symbol) + " label");
    l->move(left, top);
    l->resize(l->sizeHint().width(), 13);
    labels_[static_cast<size_t>(entry)] = l;
    return l;
}

QLineEdit* TForm1::BuildField(Entry entry, int left, int top, int width)
{
    const EntryFieldRow& row = EntryFieldOf(entry);
    auto* e = Named(new QLineEdit(Text(row.initialText), GroupBox1), Text(row.name), Text(row.symbol));
    e->setGeometry(left, top, width, 21);
    fields_[static_cast<size_t>(entry)] = e;
    return e;
}

namespace {

// `positionInForce` gives the 0-based item the program uses: the selector puts
// its text back when a typed text names no item. `style`: the selector's own.
QComboBox* Selector(QWidget* group, const QString& name, const QString& accessible, int left, int top,
                    std::span<const char* const> items, int width, std::function<int()> positionInForce,
                    QStyle* style = nullptr)
{
    auto* c = Named(new SelectorBox(std::move(positionInForce), group, style), name, accessible);
    c->setInsertPolicy(QComboBox::NoInsert);
    for (const char* item : items) c->addItem(item);
    c->setMaxVisibleItems(12);
    c->setGeometry(left, top, width, 21);
    return c;
}

}  // namespace

QComboBox* TForm1::BuildUnitSelector(Entry entry, int left, int top)
{
    const EntryFieldRow& row = EntryFieldOf(entry);
    const UnitSelectorRow& unit = *row.selector;
    const UnitIndexOf index = unit.index;
    const int initial = unit.initialUnit;
    auto* c = Selector(
        GroupBox1, Text(unit.name), Text(row.symbol) + " unit", left, top, unit.units, 65,
        [index, initial] { return (index != nullptr ? index() : initial) - 1; }, compactStyle_.get());
    c->setCurrentIndex((unit.index != nullptr ? unit.index() : unit.initialUnit) - 1);
    // Dark text on the light green, whatever the desktop's palette: a dark
    // palette's light text would not show on it.
    QPalette lightGreen = c->palette();
    lightGreen.setColor(QPalette::Base, QColor(242, 255, 242));
    lightGreen.setColor(QPalette::Text, Qt::black);
    c->setPalette(lightGreen);
    c->lineEdit()->setPalette(lightGreen);
    selectors_[static_cast<size_t>(entry)] = c;
    return c;
}

void TForm1::BuildInputs()
{
    // Any kind but liquid (also a typed text that names neither) computes a gas.
    cb_fluid = Selector(GroupBox1, "cb_fluid", "Fluid", 32, 32, FluidKinds, 169, [] { return idx_fluid == 0 ? 0 : 1; });
    cb_fluid->setCurrentIndex(0);

    // Places and captions; names, initial texts and units are the entry-field table's.
    lab_p1 = BuildLabel(Entry::P1, "P1 =", 32, 60);
    ed_h1 = BuildField(Entry::P1, 64, 60, 70);
    cb_P1 = BuildUnitSelector(Entry::P1, 136, 60);
    lab_p2 = BuildLabel(Entry::P2, "P2 =", 32, 84);
    ed_h2 = BuildField(Entry::P2, 64, 84, 70);
    cb_P2 = BuildUnitSelector(Entry::P2, 136, 84);
    lab_d1 = BuildLabel(Entry::D1, "D1 =", 32, 108);
    ed_D1 = BuildField(Entry::D1, 64, 108, 70);
    cb_D1 = BuildUnitSelector(Entry::D1, 136, 108);
    lab_d2 = BuildLabel(Entry::D2, "D2 =", 32, 136);
    ed_D2 = BuildField(Entry::D2, 64, 132, 70);
    cb_D2 = BuildUnitSelector(Entry::D2, 136, 132);
    lab_gamma = BuildLabel(Entry::Gamma, "Gamma  =", 8, 160);
    ed_Sg = BuildField(Entry::Gamma, 64, 156, 70);
    cb_Sg = BuildUnitSelector(Entry::Gamma, 136, 156);
    Label5 = BuildLabel(Entry::C, "C  =", 230, 156);
    ed_cd = BuildField(Entry::C, 256, 156, 65);
    lab_T = BuildLabel(Entry::T, "T  =", 228, 32);
    ed_T = BuildField(Entry::T, 256, 32, 65);
    cb_T = BuildUnitSelector(Entry::T, 324, 32);
    lab_Patm = BuildLabel(Entry::Patm, "Patm =", 214, 60);
    ed_Patm = BuildField(Entry::Patm, 256, 56, 65);
    cb_Pa = BuildUnitSelector(Entry::Patm, 324, 56);
    lab_R = BuildLabel(Entry::R, "R =", 230, 84);
    ed_R = BuildField(Entry::R, 256, 80, 65);
    cb_R = BuildUnitSelector(Entry::R, 324, 80);
    lab_k = BuildLabel(Entry::k, "k  =", 228, 108);
    ed_k = BuildField(Entry::k, 256, 104, 65);

    for (Entry entry : kAllEntries) labels_[static_cast<size_t>(entry)]->setBuddy(Field(entry));

    // The gas rows start disabled: the fluid starts as a liquid.
    EnableRowsOf(FluidRow::Gas, false);
}

void TForm1::SetTabOrder()
{
    // The inputs group in the table's keyboard order, after the results panel
    // and the button bar.
    std::array<QWidget*, kAllEntries.size() + 9> inputs{};
    inputs[kFluidSelectorTabPlace] = cb_fluid;
    for (const EntryFieldRow& row : kEntryFields) {
        inputs[static_cast<size_t>(row.tabPlace)] = Field(row.entry);
        if (row.selector != nullptr)
            inputs[static_cast<size_t>(row.selector->tabPlace)] = selectors_[static_cast<size_t>(row.entry)];
    }
    std::vector<QWidget*> order = {Sonuc, hesapla, Button1, Button2, Button3};
    order.insert(order.end(), inputs.begin(), inputs.end());
    for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    Sonuc->setFocus();
}

}  // namespace quorelix
