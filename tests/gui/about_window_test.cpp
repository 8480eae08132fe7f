// The About window on real widgets: its items, showing and hiding it, and
// what each click starts (a stub program stands in for the browser).
#include "gui/about_window/about_window.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "gui/about_window/web_addresses.h"
#include "gui/widgets/clickable_label.h"
#include "gui_test_support.h"
#include "support/about_windows.h"
#include "support/launch_support.h"

using quorelix::Taboutme;

namespace {

// Path of the stub program, fixed at build time. It is also the first entry of the argument list
// that the click test expects.
const std::string kStub = QUORELIX_LAUNCH_HELPER;

// A string_view need not end in a zero byte, so the length is passed along with the pointer.
QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Everything the user sees of the window, to compare before and after hiding.
QStringList Snapshot(const Taboutme& window)
{
    QStringList state{window.windowTitle(), QString::number(window.width()), QString::number(window.height())};
    // The search takes in nested children too, and its order stays the same while the widget tree
    // does, so two snapshots can be compared entry by entry. The OK button gives "about_ok 204,384
    // 245x25 OK".
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        const QRect g = child->geometry();
        state << child->objectName() + QString(" %1,%2 %3x%4 ").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
        // Appends to the entry just added, so each child keeps exactly one entry. Picture contents
        // are not part of the snapshot.
        if (auto* label = qobject_cast<const QLabel*>(child)) state.last() += label->text();
        if (auto* button = qobject_cast<const QPushButton*>(child)) state.last() += button->text();
    }
    return state;
}

}  // namespace

// QtTest runs each private slot as a test, once per row where a slot of the same name ending in
// _data supplies rows, and calls init and cleanup around every run. Each row therefore starts with
// a window that has never been shown, which the checks on first showing depend on.
class AboutWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Taboutme> about;

    // Looks a control up by object name at any depth. A missing name, or a control of another
    // type, ends the whole program through qFatal, so callers use the result without a null check.
    template <class Widget = QWidget>
    Widget* Child(const char* name)
    {
        auto* child = about->findChild<Widget*>(name);
        if (!child) qFatal("no control %s", name);
        return child;
    }

private slots:
    void init() { about = std::make_unique<Taboutme>(); }

    // Destroys the window after each run, so that a later count of About windows does not include
    // this one.
    void cleanup() { about.reset(); }

    void isAHiddenWindowCaptionedAbout()
    {
        QVERIFY(!about->isVisible());
        QVERIFY(about->isWindow());
        QCOMPARE(about->windowTitle(), QString("About"));
        QCOMPARE(about->size(), QSize(458, 423));  // the outer 466 x 450 less the frame
        QCOMPARE(about->windowModality(), Qt::NonModal);
        // Without this attribute Qt leaves the window out when it decides whether the last window
        // has closed and the program should quit.
        QVERIFY(!about->testAttribute(Qt::WA_QuitOnClose));
        // This compares the whole first entry of the family list, not a prefix of a name, so
        // substitute fonts may follow it.
        QVERIFY(about->font().families().startsWith("MS Sans Serif"));
        QCOMPARE(about->font().pixelSize(), 11);
    }

    // Text items: place (left, top exact; at least the documented size, wider
    // only when the text needs it), text and colour.
    void textItems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("handCursor");
        const QColor white(255, 255, 255), yellow(255, 255, 0), lime(0, 255, 0);
        QTest::newRow("program name") << "l_name" << QRect(16, 16, 179, 24) << "QuoreliX  Version 2.0" << white
                                      << false;
        QTest::newRow("credit") << "l_prgm" << QRect(16, 48, 151, 13) << "Programming by the Quorelix team" << white
                                << false;
        QTest::newRow("rights") << "l_rights" << QRect(16, 64, 200, 13) << "\u00A9 2024-2026 All rights reserved."
                                << white << false;
        // This label has the hand cursor although a click on it starts nothing, as the click test
        // below checks.
        QTest::newRow("e-mail") << "Label2" << QRect(16, 80, 114, 13) << "email: team@quorelix.example.org" << yellow
                                << true;
        // The text comes from the same constant that the click test expects the browser to
        // receive, so the label and the opened address must agree.
        QTest::newRow("address A") << "Label6" << QRect(16, 204, 106, 13) << Text(quorelix::kWebAddressA) << lime
                                   << true;
        QTest::newRow("institution") << "l_institution" << QRect(16, 252, 132, 13) << "Example Institute of Technology"
                                     << white << false;
        QTest::newRow("faculty") << "l_faculty" << QRect(16, 268, 165, 13) << "Faculty of Mechanical Engineering"
                                 << white << false;
        QTest::newRow("department") << "l_department" << QRect(16, 284, 184, 13) << "Department of Fluid Mechanics"
                                    << white << false;
        QTest::newRow("address B") << "Label1" << QRect(16, 300, 152, 13) << Text(quorelix::kWebAddressB) << lime
                                   << true;
    }

    void textItems()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QFETCH(bool, handCursor);
        auto* label = Child<QLabel>(qPrintable(name));
        // The texts are measured, and their labels widened, when the window is
        // first shown.
        about->showAndRaise();
        // Being children of the panel, the labels have positions that count from the panel's
        // corner and not from the window's.
        QCOMPARE(label->parentWidget(), Child("Panel1"));
        QCOMPARE(label->text(), text);
        QCOMPARE(label->pos(), place.topLeft());
        // Only the minimum is fixed, because text width depends on the fonts of the machine; the
        // size hint below then makes sure that the whole text fits.
        QVERIFY(label->width() >= place.width());
        QVERIFY(label->height() >= place.height());
        QVERIFY2(label->width() >= label->sizeHint().width(), "the text is clipped");
        QCOMPARE(label->palette().color(QPalette::WindowText), colour);
        QCOMPARE(label->cursor().shape(), handCursor ? Qt::PointingHandCursor : Qt::ArrowCursor);
        QCOMPARE(label->accessibleName(), text);
        // A widened label must not run into a picture. Label6 starts at x = 16 and shares rows
        // with Image3, which starts at x = 288, so it can grow from 106 to 272 pixels before the
        // two meet.
        for (const char* picture : {"Image1", "Image3", "Image2"})
            QVERIFY2(!label->geometry().intersects(Child(picture)->geometry()), picture);
    }

    // The name sets its own size, since the window's font is only 11 pixels high.
    void nameIsLarge() { QCOMPARE(Child<QLabel>("l_name")->font().pixelSize(), 21); }

    // Pictures: drawn at their own size from the top-left corner, not scaled,
    // once the window is shown.
    void pictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        // Smaller than the label's own area: the portrait is 147 x 170 in a label of 169 x 197,
        // which leaves 22 pixels free on the right and 27 below.
        QTest::addColumn<QSize>("pictureSize");
        QTest::addColumn<bool>("handCursor");
        QTest::newRow("portrait") << "Image1" << QRect(256, 4, 169, 197) << QSize(147, 170) << false;
        QTest::newRow("banner") << "Image3" << QRect(288, 208, 105, 17) << QSize(86, 13) << true;
        QTest::newRow("logo") << "Image2" << QRect(296, 268, 77, 49) << QSize(73, 47) << true;
    }

    void pictures()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QSize, pictureSize);
        QFETCH(bool, handCursor);
        auto* picture = Child<QLabel>(qPrintable(name));
        QCOMPARE(picture->geometry(), place);
        // Decoded when the window is first shown, not while the program starts.
        QVERIFY2(picture->pixmap().isNull(), "the picture was decoded before the window was shown");
        about->showAndRaise();
        const QPixmap pixmap = picture->pixmap();
        // Checked before the size, so that a failed decode is reported as such and not as a wrong
        // size.
        QVERIFY2(!pixmap.isNull(), "the JPEG picture was not decoded");
        QCOMPARE(pixmap.size(), pictureSize);
        QVERIFY(!picture->hasScaledContents());
        // A QLabel centres its content vertically by default, which would push the portrait down
        // by about 13 pixels.
        QCOMPARE(picture->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QCOMPARE(picture->cursor().shape(), handCursor ? Qt::PointingHandCursor : Qt::ArrowCursor);
        QVERIFY(!picture->accessibleName().isEmpty());
    }

    void panelAndButton()
    {
        QWidget* panel = Child("Panel1");
        QCOMPARE(panel->geometry(), QRect(7, 4, 442, 357));
        // A plain child widget does not paint its palette's background unless this is set, so the
        // black colour checked next would not show.
        QVERIFY(panel->autoFillBackground());
        QCOMPARE(panel->palette().color(QPalette::Window), QColor(Qt::black));
        auto* ok = Child<QPushButton>("about_ok");
        // The button belongs to the window and not to the panel, which ends at y = 4 + 357 = 361,
        // above the button's 384.
        QCOMPARE(ok->parentWidget(), about.get());
        QCOMPARE(ok->geometry(), QRect(204, 384, 245, 25));
        QCOMPARE(ok->text(), QString("OK"));
        QVERIFY(!ok->isDefault());
        QCOMPARE(ok->accessibleName(), QString("OK"));
        // OK is the only child that takes the keyboard focus, which is why the test below finds
        // the focus on it after showing.
        for (QWidget* child : about->findChildren<QWidget*>())
            QVERIFY2(child == ok || child->focusPolicy() == Qt::NoFocus, qPrintable(child->objectName()));
    }

    // Shown twice there is still one window; OK and the close box hide it,
    // and it comes back the same.
    void showsOneInstanceAndHidesOnOkOrClose()
    {
        // Turns null when the window is destroyed, so the later checks on it prove that OK and the
        // close box only hide the window. The unique_ptr would not notice a deletion from
        // elsewhere.
        QPointer<Taboutme> window = about.get();

        about->showAndRaise();
        QVERIFY(QTest::qWaitForWindowExposed(about.get()));
        // As first shown (its texts measured then).
        quorelix::testing::KeepForLooking(about.get(), "about-window");
        // Has to come after the first showing, which may widen labels; a snapshot taken earlier
        // could differ from the later ones for that reason alone.
        const QStringList before = Snapshot(*about);
        about->showAndRaise();
        QCOMPARE(quorelix::testing::AboutWindows().size(), 1);
        QVERIFY(about->isVisible());
        // focusWidget names the child that holds the focus inside this window, so the check does
        // not need the desktop to have made the window active.
        QCOMPARE(about->focusWidget(), Child("about_ok"));

        QTest::mouseClick(Child("about_ok"), Qt::LeftButton);
        QVERIFY(!about->isVisible());
        QVERIFY(window);

        about->showAndRaise();
        QVERIFY(about->isVisible());
        QCOMPARE(Snapshot(*about), before);

        // close returns true only if the window accepted the close event.
        QVERIFY(about->close());  // the close box
        QVERIFY(!about->isVisible());
        QVERIFY(window);
        about->showAndRaise();
        QVERIFY(about->isVisible());
        QCOMPARE(Snapshot(*about), before);
        QCOMPARE(quorelix::testing::AboutWindows().size(), 1);
    }

    // Each click starts the browser once with its address as the one
    // argument, followed by one launch line; the e-mail label starts nothing.
    void clicksOpenTheirAddress_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");  // empty: nothing starts
        // The portrait opens address A although it keeps the arrow cursor, as its row in
        // pictures_data shows.
        QTest::newRow("portrait") << "Image1" << Text(quorelix::kWebAddressA);
        QTest::newRow("banner") << "Image3" << Text(quorelix::kWebAddressA);
        QTest::newRow("address A label") << "Label6" << Text(quorelix::kWebAddressA);
        QTest::newRow("address B label") << "Label1" << Text(quorelix::kWebAddressB);
        QTest::newRow("logo") << "Image2" << Text(quorelix::kWebAddressC);
        QTest::newRow("e-mail label") << "Label2" << QString();
        QTest::newRow("program name") << "l_name" << QString();
        // Stands for a click on the bare background between the items.
        QTest::newRow("panel") << "Panel1" << QString();
    }

    void clicksOpenTheirAddress()
    {
        QFETCH(QString, name);
        QFETCH(QString, address);
        about->showAndRaise();
        QVERIFY(QTest::qWaitForWindowExposed(about.get()));

        // The stub, the start hook and the capture must all be in place before the click, or a
        // start could reach a real browser or go unrecorded.
        quorelix::testing::StubBrowser browser(kStub);
        quorelix::testing::AfterStartHookGuard endFirst;
        quorelix::testing::StdoutCapture out;
        // Three pixels in from the corner lies inside every item, even the 13-pixel-high texts,
        // and on the drawn part of each picture.
        QTest::mouseClick(Child(qPrintable(name)), Qt::LeftButton, {}, QPoint(3, 3));
        // Taken before any check, because QtTest reports to standard output as well and its lines
        // would mix with the launch trace.
        const QString trace = QString::fromStdString(out.Take());

        // For these items both the start and the launch line must be absent; the return skips the
        // checks meant for a started browser.
        if (address.isEmpty()) {
            QCOMPARE(endFirst.Started().size(), std::size_t{0});
            QCOMPARE(trace, QString());
            return;
        }
        QCOMPARE(endFirst.Started().size(), std::size_t{1});
        QCOMPARE(trace, QString("varivado returned: 0\n"));
        // Entry 0 is the program itself and the address is one whole argument after it, so an
        // address that was split or came with extra options would fail.
        const std::vector<std::string> expected{kStub, address.toStdString()};
        QVERIFY(browser.TakeArguments() == expected);
    }

    // A second click is a second start, with a second launch line.
    void everyClickStartsAnotherBrowser()
    {
        about->showAndRaise();
        QVERIFY(QTest::qWaitForWindowExposed(about.get()));
        quorelix::testing::StubBrowser browser(kStub);
        quorelix::testing::AfterStartHookGuard endFirst;
        quorelix::testing::StdoutCapture out;
        QTest::mouseClick(Child("Label6"), Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseClick(Child("Label6"), Qt::LeftButton, {}, QPoint(3, 3));
        // The exact text means that the second click is neither swallowed nor merged with the
        // first, and that nothing else is printed.
        QCOMPARE(out.Take(), std::string("varivado returned: 0\nvarivado returned: 0\n"));
        QCOMPARE(endFirst.Started().size(), std::size_t{2});
    }
};

// Supplies main with the application object that widgets need. The moc file has to be included
// below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(AboutWindowTest)
#include "about_window_test.moc"
