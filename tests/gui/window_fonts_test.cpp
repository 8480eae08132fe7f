// A window font narrowed to one family asks for the family the toolkit itself
// picks from the whole list, so that every text looks the same; and the
// family is found in the font database's list as the toolkit finds it.
#include "gui/widgets/window_fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

// A line in the font, with letters beyond ASCII that the window's texts use
// (m², m³) and some only a fall-back font may hold.
QImage Drawn(const QFont& font)
{
    QImage image(640, 24, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so without this fill two drawings of the same text
    // could compare unequal.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    // The point is the left end of the baseline, leaving 17 rows above it and 7 below; whatever
    // falls outside the image is clipped and so not compared.
    painter.drawText(4, 17, QString::fromUtf8("Az09 D1= 0.026 m² m³/sn 'C → ∑ ☺ ✓ ß é Ω ж ½ ≤"));
    return image;
}

}  // namespace

// The lookup is tested on fixed lists, so its rows don't depend on the machine's fonts. The
// narrowing tests ask the real font database, and a font with none of its families installed comes
// back unchanged there.
class WindowFontsTest : public QObject {
    Q_OBJECT

private slots:
    void firstInstalledFamily_data()
    {
        QTest::addColumn<QStringList>("wanted");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("family");
        const QStringList installed{"DejaVu Sans", "Liberation Mono", "Liberation Sans [1ASC]",
                                    "Liberation Sans [Foo]"};
        QTest::newRow("the first installed")
            << QStringList{"DejaVu Sans", "Liberation Sans"} << installed << "DejaVu Sans";
        QTest::newRow("missing ones passed over")
            << QStringList{"MS Sans Serif", "Nothing", "Liberation Mono"} << installed << "Liberation Mono";
        // Both names are installed and DejaVu Sans is listed first, so a search led by the
        // installed list would give the wrong one.
        QTest::newRow("the order wanted, not the order listed")
            << QStringList{"Liberation Mono", "DejaVu Sans"} << installed << "Liberation Mono";
        // The result takes the installed list's spelling, not the spelling asked for.
        QTest::newRow("any case") << QStringList{"liberation MONO"} << installed << "Liberation Mono";
        // The entry matched is "Liberation Sans [1ASC]", and the bracketed part is left out of the
        // result.
        QTest::newRow("listed with its foundry") << QStringList{"Liberation Sans"} << installed << "Liberation Sans";
        // Both names are prefixes of installed ones, but the whole family name must match. A null
        // QString equals an empty one, so either passes as "not found".
        QTest::newRow("a name that only starts the same")
            << QStringList{"DejaVu", "Liberation"} << installed << QString();
        QTest::newRow("none installed") << QStringList{"MS Sans Serif"} << installed << QString();
        QTest::newRow("nothing wanted") << QStringList{} << installed << QString();
        QTest::newRow("nothing installed") << QStringList{"DejaVu Sans"} << QStringList{} << QString();
    }

    void firstInstalledFamily()
    {
        QFETCH(QStringList, wanted);
        QFETCH(QStringList, installed);
        QFETCH(QString, family);
        QCOMPARE(quorelix::FirstInstalledFamily(wanted, installed), family);
    }

    void narrowedFontLooksTheSame_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::newRow("window") << quorelix::WindowFont();
        QTest::newRow("results panel") << quorelix::PanelFont();
        QTest::newRow("About window's name") << quorelix::WindowFont(21);
        QFont bold = quorelix::WindowFont();
        bold.setBold(true);
        QTest::newRow("bold") << bold;
    }

    void narrowedFontLooksTheSame()
    {
        QFETCH(QFont, font);
        const QFont narrowed = quorelix::WithInstalledFamily(font);
        QCOMPARE(narrowed.families().size(), 1);
        // QFontInfo reports the family actually matched, not the one requested, so the full list
        // and the single name can be compared.
        QCOMPARE(QFontInfo(narrowed).family(), QFontInfo(font).family());
        QCOMPARE(narrowed.pixelSize(), font.pixelSize());
        QCOMPARE(narrowed.bold(), font.bold());
        QCOMPARE(narrowed.styleHint(), font.styleHint());
        // Comparing pixels also covers characters drawn from fall-back fonts, which the matched
        // family's name alone can't show.
        QCOMPARE(Drawn(narrowed), Drawn(font));
    }

    void fontWithNoFamilyInstalledKeptAsItIs()
    {
        QFont font;
        font.setFamilies({"No Such Family 1", "No Such Family 2"});
        font.setPixelSize(13);
        const QFont kept = quorelix::WithInstalledFamily(font);
        QCOMPARE(kept.families(), font.families());
        // Font equality also covers the attributes beyond the family list, such as the pixel size
        // of 13.
        QCOMPARE(kept, font);
    }
};

QTEST_MAIN(WindowFontsTest)
#include "window_fonts_test.moc"
