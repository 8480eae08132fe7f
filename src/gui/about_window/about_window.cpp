// Construction and handlers of the About window. Every item sits at a fixed
// place on a black panel; a text label is widened (never narrowed) when its
// text needs more room than its place gives, so no text is clipped whatever
// font the system substitutes. Pictures are drawn at their own size from the
// top-left corner of their place. The window is built when first asked for,
// and its costly work waits until it is shown: then the texts are measured
// (which loads the large font of the name) and the pictures decoded.
#include "gui/about_window/about_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <utility>

#include "core/errors/error_display.h"
#include "core/help/browser.h"
#include "gui/about_window/web_addresses.h"
#include "gui/widgets/button_face_palette.h"
#include "gui/widgets/clickable_label.h"
#include "gui/widgets/opener_watch.h"
#include "gui/widgets/program_icon.h"
#include "gui/widgets/window_fonts.h"

// The pictures live in a static library; registering them by name keeps the
// linker from dropping them. This has to be done outside any namespace.
static void RegisterAboutPictures()
{
    Q_INIT_RESOURCE(about_pictures);
}

namespace quorelix {
namespace {

// Client area: the outer 466 x 450 less the classic frame (4 pixels a side)
// and the 19-pixel caption bar.
constexpr int kClientWidth = 458;
constexpr int kClientHeight = 423;
constexpr int kOuterWidth = 466;
constexpr int kOuterHeight = 450;

const QColor kWhite(255, 255, 255);
const QColor kYellow(255, 255, 0);
const QColor kLime(0, 255, 0);

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

template <class Label>
Label* TextLabel(QWidget* panel, const char* name, const QString& text, const QColor& colour, QRect place)
{
    auto* label = new Label(text, panel);
    label->setObjectName(name);
    label->setAccessibleName(text);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setGeometry(place);  // widened to its text by FitTexts
    return label;
}

// The picture itself is decoded when the window is first shown.
ClickableLabel* Picture(QWidget* panel, const char* name, const QString& accessibleName, QRect place)
{
    auto* picture = new ClickableLabel(panel);
    picture->setObjectName(name);
    picture->setAccessibleName(accessibleName);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setScaledContents(false);
    picture->setGeometry(place);
    return picture;
}

}  // namespace

Taboutme::Taboutme(QWidget* parent) : QWidget(parent, Qt::Window)
{
    RegisterAboutPictures();
    setObjectName("aboutme");
    setAccessibleName("About");
    setWindowTitle("About");
    setWindowIcon(ProgramIcon());
    setFont(WindowFont(11));
    setPalette(ButtonFacePalette(palette()));
    // Closing the main window ends the program even while this one is shown.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(kClientWidth, kClientHeight);

    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    Panel1->setAccessibleName("About Quorelix");
    Panel1->setGeometry(7, 4, 442, 357);
    Panel1->setAutoFillBackground(true);
    QPalette black = Panel1->palette();
    black.setColor(QPalette::Window, Qt::black);
    Panel1->setPalette(black);

    l_name = TextLabel<QLabel>(Panel1, "l_name", "QuoreliX  Version 2.0", kWhite, {16, 16, 179, 24});
    l_name->setFont(WindowFont(21));
    l_prgm = TextLabel<QLabel>(Panel1, "l_prgm", "Programming by the Quorelix team", kWhite, {16, 48, 151, 13});
    l_rights =
        TextLabel<QLabel>(Panel1, "l_rights", "\u00A9 2024-2026 All rights reserved.", kWhite, {16, 64, 200, 13});
    Label2 = TextLabel<QLabel>(Panel1, "Label2", "email: team@quorelix.example.org", kYellow, {16, 80, 114, 13});
    Label2->setCursor(Qt::PointingHandCursor);

    Image1 = Picture(Panel1, "Image1", "Portrait", {256, 4, 169, 197});
    Label6 = TextLabel<ClickableLabel>(Panel1, "Label6", Text(kWebAddressA), kLime, {16, 204, 106, 13});
    Label6->setCursor(Qt::PointingHandCursor);
    Image3 = Picture(Panel1, "Image3", "Web banner " + Text(kWebAddressA), {288, 208, 105, 17});
    Image3->setCursor(Qt::PointingHandCursor);

    l_institution =
        TextLabel<QLabel>(Panel1, "l_institution", "Example Institute of Technology", kWhite, {16, 252, 132, 13});
    l_faculty = TextLabel<QLabel>(Panel1, "l_faculty", "Faculty of Mechanical Engineering", kWhite, {16, 268, 165, 13});
    l_department =
        TextLabel<QLabel>(Panel1, "l_department", "Department of Fluid Mechanics", kWhite, {16, 284, 184, 13});
    Label1 = TextLabel<ClickableLabel>(Panel1, "Label1", Text(kWebAddressB), kLime, {16, 300, 152, 13});
    Label1->setCursor(Qt::PointingHandCursor);
    Image2 = Picture(Panel1, "Image2", "Institute logo", {296, 268, 77, 49});
    Image2->setCursor(Qt::PointingHandCursor);
    undecoded_ = {{Image1, ":/about/portrait.jpg"}, {Image3, ":/about/banner.jpg"}, {Image2, ":/about/logo.jpg"}};

    for (ClickableLabel* link : {Image1, Label6, Image3}) link->setAccessibleDescription("Opens " + Text(kWebAddressA));
    Label1->setAccessibleDescription("Opens " + Text(kWebAddressB));
    Image2->setAccessibleDescription("Opens " + Text(kWebAddressC));

    about_ok = new QPushButton("OK", this);
    about_ok->setObjectName("about_ok");
    about_ok->setAccessibleName("OK");
    about_ok->setGeometry(204, 384, 245, 25);
    // Enter presses OK once it has the focus; this window is no dialog, so OK
    // does not become its default button.
    about_ok->setAutoDefault(true);
    about_ok->setDefault(false);

    Connect();
}

void Taboutme::Connect()
{
    connect(about_ok, &QPushButton::clicked, this, [this] { DispatchEvent([this] { about_okClick(); }); });
    for (ClickableLabel* link : {Image1, Image3, Label6})
        connect(link, &ClickableLabel::clicked, this, [this] { DispatchEvent([this] { Image3Click(); }); });
    connect(Label1, &ClickableLabel::clicked, this, [this] { DispatchEvent([this] { Label1Click(); }); });
    connect(Image2, &ClickableLabel::clicked, this, [this] { DispatchEvent([this] { Image2Click(); }); });
}

void Taboutme::showEvent(QShowEvent* event)
{
    FitTexts();
    DecodePictures();
    QWidget::showEvent(event);
}

void Taboutme::FitTexts()
{
    if (textsFitted_) return;
    textsFitted_ = true;
    QLabel* const texts[] = {l_name, l_prgm, l_rights, Label2, Label6, l_institution, l_faculty, l_department, Label1};
    for (QLabel* label : texts) label->resize(label->size().expandedTo(label->sizeHint()));
}

void Taboutme::DecodePictures()
{
    for (const auto& [picture, resource] : std::exchange(undecoded_, {})) picture->setPixmap(QPixmap(resource));
}

void Taboutme::showAndRaise()
{
    if (!placed_) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QPoint centre = screen->availableGeometry().center();
            move(centre.x() - kOuterWidth / 2, centre.y() - kOuterHeight / 2);
        }
        placed_ = true;
    }
    if (isVisible()) {
        raise();
    } else {
        about_ok->setFocus();
        show();  // a window that is shown comes up in front
    }
    activateWindow();
}

void Taboutme::about_okClick()
{
    close();
}

void Taboutme::Image3Click()
{
    StartBrowser(kWebCommandLineA);
    WatchStartedBrowsers();
}

void Taboutme::Label1Click()
{
    StartBrowser(kWebCommandLineB);
    WatchStartedBrowsers();
}

void Taboutme::Image2Click()
{
    StartBrowser(kWebCommandLineC);
    WatchStartedBrowsers();
}

}  // namespace quorelix
