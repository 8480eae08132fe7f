// The main window as the desktop shows it: in every style Qt offers here,
// with a light and a dark palette, at the scale factor the test runs under
// (registered at 1, 1.5 and 2). Every text fits its control and stands out
// from its background, the drawn lines show, the places of the controls are
// the window's own, and the meter drawing and the chevrons are drawn at the
// screen's pixel ratio rather than scaled up from one pixel a point.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QtTest>
#include <cmath>
#include <memory>

#include "gui/main_window/form1.h"
#include "gui/widgets/chevrons.h"
#include "gui/widgets/meter_drawing.h"
#include "gui/widgets/meter_picture.h"
#include "gui/widgets/painted_icon_style.h"
#include "gui_test_support.h"

namespace {

// A dark desktop palette, as dark themes give one.
QPalette DarkPalette()
{
    const QColor window(45, 45, 48), text(230, 230, 230), base(30, 30, 32);
    QPalette dark(window, window);  // light, mid and dark shades made from it
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, QColor(127, 127, 127));
    return dark;
}

// The contrast ratio of two colours as the accessibility guidelines define it.
double Contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString Described(const QWidget* widget, const QColor& fore, const QColor& back)
{
    return QString("%1: %2 on %3").arg(widget->objectName(), fore.name(), back.name());
}

// Every colour of `image` that differs from `background` by more than a trace.
bool HasInk(const QImage& image, const QColor& background)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Contrast(image.pixelColor(x, y), background) > 1.5) return true;
    return false;
}

}  // namespace

class AppearanceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<quorelix::TForm1> form;

    void Show(const QString& styleName, bool dark)
    {
        QApplication::setStyle(new quorelix::PaintedIconStyle(QStyleFactory::create(styleName)));
        QApplication::setPalette(dark ? DarkPalette() : QApplication::style()->standardPalette());
        form = std::make_unique<quorelix::TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

private slots:
    void cleanup() { form.reset(); }

    void looks_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("dark");
        for (const QString& style : QStyleFactory::keys()) {
            QTest::addRow("%s, light", qPrintable(style)) << style << false;
            QTest::addRow("%s, dark", qPrintable(style)) << style << true;
        }
    }

    // Each text fits its control and has the contrast of readable text.
    void looks()
    {
        QFETCH(QString, style);
        QFETCH(bool, dark);
        Show(style, dark);

        for (const QLabel* label : form->findChildren<QLabel*>()) {
            if (label->text().isEmpty() || !label->isVisibleTo(form.get())) continue;
            const QFontMetrics metrics = label->fontMetrics();
            QVERIFY2(label->width() >= metrics.horizontalAdvance(label->text()), qPrintable(label->objectName()));
            QVERIFY2(label->height() >= metrics.ascent() + metrics.descent(), qPrintable(label->objectName()));
            const QPalette::ColorGroup group = label->isEnabled() ? QPalette::Active : QPalette::Disabled;
            const QColor fore = label->palette().color(group, QPalette::WindowText);
            const QColor back = label->palette().color(group, QPalette::Window);
            // Disabled text is meant to recede, yet still to be seen.
            QVERIFY2(Contrast(fore, back) >= (label->isEnabled() ? 4.5 : 1.5),
                     qPrintable(Described(label, fore, back)));
        }
        for (const QPushButton* button : form->findChildren<QPushButton*>()) {
            QVERIFY2(button->width() >= button->fontMetrics().horizontalAdvance(button->text()) + 8,
                     qPrintable(button->objectName()));
            const QColor fore = button->palette().color(QPalette::ButtonText);
            const QColor back = button->palette().color(QPalette::Button);
            QVERIFY2(Contrast(fore, back) >= 4.5, qPrintable(Described(button, fore, back)));
        }
        for (const QLineEdit* field : form->findChildren<QLineEdit*>()) {
            if (!field->isEnabled()) continue;
            const QColor fore = field->palette().color(QPalette::Text);
            const QColor back = field->palette().color(QPalette::Base);
            QVERIFY2(Contrast(fore, back) >= 4.5, qPrintable(Described(field, fore, back)));
        }
        for (const QComboBox* box : form->findChildren<QComboBox*>()) {
            const int room = box->lineEdit()->width();
            for (int i = 0; i < box->count(); ++i)
                QVERIFY2(box->fontMetrics().horizontalAdvance(box->itemText(i).trimmed()) <= room,
                         qPrintable(box->objectName() + ": " + box->itemText(i)));
        }
        for (const QGroupBox* group : form->findChildren<QGroupBox*>()) {
            const QColor fore = group->palette().color(QPalette::WindowText);
            const QColor back = group->palette().color(QPalette::Window);
            QVERIFY2(Contrast(fore, back) >= 4.5, qPrintable(Described(group, fore, back)));
        }
        const QColor panelText = form->Sonuc->palette().color(QPalette::Text);
        QVERIFY(Contrast(panelText, form->Sonuc->palette().color(QPalette::Base)) >= 4.5);

        // For a person to look at: QUORELIX_APPEARANCE_SHOTS names a folder
        // that gets the window as drawn in each case.
        if (const QString folder = qEnvironmentVariable("QUORELIX_APPEARANCE_SHOTS"); !folder.isEmpty()) {
            const QString name =
                QString("%1-%2-%3.png").arg(style, dark ? "dark" : "light").arg(form->devicePixelRatioF());
            QVERIFY(form->grab().save(folder + "/" + name));
        }
    }

    // The group boxes' frames the application style draws over Fusion are in
    // a colour that shows on the window, light or dark.
    void groupBoxFramesShow_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void groupBoxFramesShow()
    {
        QFETCH(bool, dark);
        Show("Fusion", dark);
        QGroupBox* inputs = form->GroupBox1;
        const QImage drawn = inputs->grab().toImage();
        const qreal ratio = drawn.devicePixelRatio();
        // The frame's left edge, below the title, and nothing of any control.
        const QRect strip = QRect(0, inputs->height() / 2, 3, 20);
        const QImage edge = drawn.copy(QRect(strip.topLeft() * ratio, strip.size() * ratio));
        QVERIFY(HasInk(edge, inputs->palette().color(QPalette::Window)));
    }

    // The controls keep the window's places at any scale and in any style.
    void placesHold_data() { looks_data(); }

    void placesHold()
    {
        QFETCH(QString, style);
        QFETCH(bool, dark);
        Show(style, dark);
        QCOMPARE(form->centralWidget()->size(), QSize(717, 554));
        QCOMPARE(form->GroupBox1->geometry(), QRect(311, 0, 406, 196));
        QCOMPARE(form->ed_h1->geometry(), QRect(64, 60, 70, 21));
        QCOMPARE(form->cb_P1->geometry(), QRect(136, 60, 65, 21));
        QCOMPARE(form->hesapla->geometry(), QRect(428, 6, 277, 25));
        QCOMPARE(form->Image1->geometry(), QRect(8, 40, 297, 125));
    }

    // The meter drawing has a device pixel for each of the screen's, and is
    // the drawing painted at that ratio (not a smaller one scaled up).
    void meterDrawingIsAtTheScreensRatio()
    {
        Show("Fusion", false);
        const qreal ratio = form->devicePixelRatioF();
        const QPixmap picture = form->Image1->Picture();
        QCOMPARE(picture.devicePixelRatio(), ratio);
        QCOMPARE(picture.size(), QSize(std::ceil(297 * ratio), std::ceil(122 * ratio)));
        QCOMPARE(picture.toImage(), quorelix::DrawMeterImage(ratio).convertToFormat(picture.toImage().format()));
        // On the screen pixel for pixel, as far as the widget's device
        // pixels reach (at a fractional ratio its size is rounded).
        const QImage shown = form->Image1->grab().toImage();
        QCOMPARE(shown.devicePixelRatio(), ratio);
        const QRect common = QRect(QPoint(), picture.size()) & shown.rect();
        QVERIFY(common.width() >= picture.width() - 1 && common.height() >= picture.height() - 1);
        QCOMPARE(shown.copy(common).convertToFormat(QImage::Format_RGB32),
                 picture.toImage().copy(common).convertToFormat(QImage::Format_RGB32));
        if (ratio >= 2) {
            // Drawn at twice the points, a slanted line has pixels a doubled
            // drawing cannot: some two-by-two block is not of one colour.
            bool finer = false;
            const QImage image = picture.toImage();
            for (int y = 0; y + 1 < image.height() && !finer; y += 2)
                for (int x = 0; x + 1 < image.width() && !finer; x += 2)
                    finer = image.pixel(x, y) != image.pixel(x + 1, y) || image.pixel(x, y) != image.pixel(x, y + 1);
            QVERIFY(finer);
        }
    }

    // The extension chevrons: at the screen's ratio, in the palette's button
    // text colour (light on a dark palette), pointing the way asked.
    void chevronsFollowTheRatioAndThePalette_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void chevronsFollowTheRatioAndThePalette()
    {
        QFETCH(bool, dark);
        QApplication::setPalette(dark ? DarkPalette() : QApplication::style()->standardPalette());
        const qreal ratio = qApp->devicePixelRatio();
        const QPixmap right = quorelix::ChevronIcon(quorelix::ChevronWay::Right).pixmap(QSize(16, 10), ratio);
        QCOMPARE(right.size(), QSize(std::round(16 * ratio), std::round(10 * ratio)));
        const QImage image = right.toImage();
        const QColor wanted = QApplication::palette().color(QPalette::ButtonText);
        int inked = 0;
        QColor darkest = Qt::white, lightest = Qt::black;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.alpha() < 250) continue;
                ++inked;
                if (pixel.lightness() < darkest.lightness()) darkest = pixel;
                if (pixel.lightness() > lightest.lightness()) lightest = pixel;
            }
        }
        QVERIFY(inked > 0);
        QCOMPARE(darkest.rgb(), wanted.rgb());  // fully covered pixels are the colour itself
        QCOMPARE(lightest.rgb(), wanted.rgb());
        const QPixmap down = quorelix::ChevronIcon(quorelix::ChevronWay::Down).pixmap(QSize(10, 16), ratio);
        QCOMPARE(down.size(), right.size().transposed());
    }
};

QTEST_MAIN(AppearanceTest)

#include "appearance_test.moc"
