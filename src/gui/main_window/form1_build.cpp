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
#include <QVBoxLayout>
#include <functional>
#include <utility>

#include "core/platform/decimal_separator.h"
#include "core/state/calc_state.h"
#include "core/units/unit_tables.h"
#include "gui/main_window/form1.h"
#include "gui/widgets/clickable_label.h"
#include "gui/widgets/compact_combo_style.h"
#include "gui/widgets/dock_panel.h"
#include "gui/widgets/meter_drawing.h"
#include "gui/widgets/program_icon.h"
#include "gui/widgets/selector_box.h"

namespace quorelix {
namespace {

constexpr const char* kCaption = "QuoreliX Version 2.0 by the Quorelix team";
constexpr int kClientWidth = 717;
constexpr int kClientHeight = 554;
// The button bar's last button ends at 705; 4 pixels of margin as on its left.
constexpr int kMinimumClientWidth = 709;

QFont WindowFont()
{
    QFont font;
    // Liberation Sans (a set-up and package dependency) is the first fall-back:
    // DejaVu Sans is too wide for the labels' and selectors' room.
    font.setFamilies({"MS Sans Serif", "Liberation Sans", "Microsoft Sans Serif", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

QFont PanelFont()
{
    QFont font;
    font.setFamilies({"Courier New", "Liberation Mono", "DejaVu Sans Mono"});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(11);
    return font;
}

template <class Widget>
Widget* Named(Widget* widget, const char* name, const QString& accessibleName)
{
    widget->setObjectName(name);
    widget->setAccessibleName(accessibleName);
    return widget;
}

QGroupBox* GroupBox(const char* name, const char* caption)
{
    auto* box = Named(new QGroupBox(caption), name, QString(caption).remove(':').trimmed());
    return box;
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent), separator_(UserDecimalSeparator()), compactStyle_(std::make_unique<CompactComboStyle>())
{
    setObjectName("Form1");
    setWindowTitle(kCaption);
    setFont(WindowFont());
    setPalette(QPalette(palette().color(QPalette::Button)));

    BuildMenu();
    BuildRegions();
    BuildButtonBar();
    BuildInputs();
    SetTabOrder();
    Connect();

    // Construction step: the working directory, then k and C in the user's number format.
    CaptureCurrentDir();
    ed_k->setText(QString::fromStdString(InitialEntryText(Entry::k, separator_)));
    ed_cd->setText(QString::fromStdString(InitialEntryText(Entry::C, separator_)));

    setWindowIcon(ProgramIcon());
    // Narrower than the button bar or lower than the inputs, results and
    // buttons together, the window would hide Calculate and the inputs.
    const int menuHeight = menuBar()->sizeHint().height();
    setMinimumSize(kMinimumClientWidth, kClientHeight + menuHeight);
    resize(kClientWidth, kClientHeight + menuHeight);
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
}

TForm1::~TForm1()
{
    // The selectors use compactStyle_: remove them before it goes.
    delete takeCentralWidget();
}

void TForm1::BuildMenu()
{
    MainMenu1 = Named(menuBar(), "MainMenu1", "Menu");
    Project1 = Named(MainMenu1->addMenu("Project"), "Project1", "Project");
    Theory1 = Project1->addAction("Theory");
    Theory1->setObjectName("Theory1");
    About1 = Project1->addAction("About...");
    About1->setObjectName("About1");
}

void TForm1::BuildRegions()
{
    auto* client = new DockPanel;
    client->setObjectName("ClientArea");
    setCentralWidget(client);

    Panel1 = Named(new QWidget, "Panel1", "Commands");
    GroupBox3 = GroupBox("GroupBox3", "Results : ");
    GroupBox1 = GroupBox("GroupBox1", "Inputs : ");
    GroupBox2 = GroupBox("GroupBox2", "Experimental Details :");
    client->Dock(Panel1, DockPanel::Edge::Bottom, 35);
    client->Dock(GroupBox3, DockPanel::Edge::Bottom, 323);
    client->Dock(GroupBox1, DockPanel::Edge::Right, 406);
    client->Dock(GroupBox2, DockPanel::Edge::Fill);

    // Picture group: a white panel holding the meter drawing.
    // The panel fills the group's frame: any margin more and the 297-pixel
    // drawing at 8 pixels from its left would be cut at its right edge.
    auto* pictureLayout = new QVBoxLayout(GroupBox2);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    Panel2 = Named(new QWidget, "Panel2", "Meter drawing panel");
    Panel2->setAutoFillBackground(true);
    QPalette white = Panel2->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel2->setPalette(white);
    pictureLayout->addWidget(Panel2);
    Image1 = Named(new ClickableLabel(Panel2), "Image1", "Venturi meter drawing: open the theory document");
    Image1->setPixmap(QPixmap::fromImage(DrawMeterImage()));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setGeometry(8, 40, 297, 125);
    Image1->setCursor(Qt::PointingHandCursor);

    // Results group: the panel fills it.
    auto* resultsLayout = new QVBoxLayout(GroupBox3);
    resultsLayout->setContentsMargins(2, 2, 2, 2);
    Sonuc = Named(new QPlainTextEdit, "Sonuc", "Results");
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

void TForm1::BuildInputs()
{
    QWidget* group = GroupBox1;
    auto label = [group](const char* name, const char* caption, int left, int top, const QString& forWhat) {
        auto* l = Named(new QLabel(caption, group), name, forWhat);
        l->move(left, top);
        l->resize(l->sizeHint().width(), 13);
        return l;
    };
    auto field = [group](const char* name, const QString& accessible, int left, int top, int width, const char* text) {
        auto* e = Named(new QLineEdit(text, group), name, accessible);
        e->setGeometry(left, top, width, 21);
        return e;
    };
    auto selector = [group](const char* name, const QString& accessible, int left, int top,
                            std::span<const char* const> items, std::function<int()> positionInForce, int width = 65) {
        auto* c = Named(new SelectorBox(std::move(positionInForce), group), name, accessible);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setCompleter(nullptr);
        for (const char* item : items) c->addItem(item);
        c->setMaxVisibleItems(12);
        c->setGeometry(left, top, width, 21);
        return c;
    };
    // `index` is the selector's unit index (1-based); nullptr for a selector of one unit.
    auto unitSelector = [&, this](const char* name, const QString& accessible, int left, int top,
                                  std::span<const char* const> items, const std::int32_t* index) {
        auto* c = selector(name, accessible, left, top, items, [index] { return index ? *index - 1 : 0; });
        c->setCurrentIndex(index ? *index - 1 : 0);
        c->setStyle(compactStyle_.get());
        QPalette lightGreen = c->palette();
        lightGreen.setColor(QPalette::Base, QColor(242, 255, 242));
        c->setPalette(lightGreen);
        c->lineEdit()->setPalette(lightGreen);
        return c;
    };

    // Any kind but liquid (also a typed text that names neither) computes a gas.
    cb_fluid = selector(
        "cb_fluid", "Fluid", 32, 32, FluidKinds, [] { return idx_fluid == 0 ? 0 : 1; }, 169);
    cb_fluid->setCurrentIndex(0);

    lab_p1 = label("lab_p1", "P1 =", 32, 60, "P1 label");
    ed_h1 = field("ed_h1", "P1", 64, 60, 70, "323");
    cb_P1 = unitSelector("cb_P1", "P1 unit", 136, 60, PressureUnits, &idx_P1);
    lab_p2 = label("lab_p2", "P2 =", 32, 84, "P2 label");
    ed_h2 = field("ed_h2", "P2", 64, 84, 70, "43");
    cb_P2 = unitSelector("cb_P2", "P2 unit", 136, 84, PressureUnits, &idx_P2);
    lab_d1 = label("lab_d1", "D1 =", 32, 108, "D1 label");
    ed_D1 = field("ed_D1", "D1", 64, 108, 70, "26");
    cb_D1 = unitSelector("cb_D1", "D1 unit", 136, 108, LengthUnits, &idx_D1);
    lab_d2 = label("lab_d2", "D2 =", 32, 136, "D2 label");
    ed_D2 = field("ed_D2", "D2", 64, 132, 70, "16");
    cb_D2 = unitSelector("cb_D2", "D2 unit", 136, 132, LengthUnits, &idx_D2);
    lab_gamma = label("lab_gamma", "Gamma  =", 8, 160, "Gamma label");
    ed_Sg = field("ed_Sg", "Gamma", 64, 156, 70, "1000");
    cb_Sg = unitSelector("cb_Sg", "Gamma unit", 136, 156, WeightUnits, &idx_Sg);
    Label5 = label("Label5", "C  =", 230, 156, "C label");
    ed_cd = field("ed_cd", "C", 256, 156, 65, "0.85");
    lab_T = label("lab_T", "T  =", 228, 32, "T label");
    ed_T = field("ed_T", "T", 256, 32, 65, "20");
    cb_T = unitSelector("cb_T", "T unit", 324, 32, TemperatureUnits, &idx_T);
    lab_Patm = label("lab_Patm", "Patm =", 214, 60, "Patm label");
    ed_Patm = field("ed_Patm", "Patm", 256, 56, 65, "10330");
    cb_Pa = unitSelector("cb_Pa", "Patm unit", 324, 56, PressureUnits, &idx_Pa);
    lab_R = label("lab_R", "R =", 230, 84, "R label");
    ed_R = field("ed_R", "R", 256, 80, 65, "287");
    cb_R = unitSelector("cb_R", "R unit", 324, 80, GasConstantUnits, nullptr);
    lab_k = label("lab_k", "k  =", 228, 108, "k label");
    ed_k = field("ed_k", "k", 256, 104, 65, "1.4");

    const std::pair<QLabel*, QLineEdit*> buddies[] = {
        {lab_p1, ed_h1}, {lab_p2, ed_h2}, {lab_d1, ed_D1},     {lab_d2, ed_D2}, {lab_gamma, ed_Sg},
        {Label5, ed_cd}, {lab_T, ed_T},   {lab_Patm, ed_Patm}, {lab_R, ed_R},   {lab_k, ed_k}};
    for (auto [l, e] : buddies) l->setBuddy(e);

    // The gas rows start disabled: the fluid starts as a liquid.
    for (QWidget* w :
         std::initializer_list<QWidget*>{ed_T, ed_Patm, ed_R, ed_k, lab_T, lab_Patm, lab_R, lab_k, cb_T, cb_Pa, cb_R})
        w->setEnabled(false);
}

void TForm1::SetTabOrder()
{
    QWidget* const order[] = {Sonuc,    hesapla, Button1, Button2, Button3, ed_h2,   ed_h1, ed_D1,
                              ed_D2,    ed_Sg,   ed_cd,   cb_D2,   cb_D1,   cb_P1,   cb_Sg, cb_P2,
                              cb_fluid, ed_k,    ed_T,    cb_T,    cb_Pa,   ed_Patm, ed_R,  cb_R};
    for (size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    Sonuc->setFocus();
}

}  // namespace quorelix
