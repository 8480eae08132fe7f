// Renders at build time the pictures the main window shows from its start and
// writes them as C++ arrays of the pixels a QImage holds:
//   quorelix_prerender OUTPUT.cpp ICON.png...
// The meter drawing and the menu bar's extension chevrons come from their own
// code (DrawMeterImage, PaintChevrons), the window icon's sizes from the PNGs
// rendered from the menu icon, in the order given, and the Fusion group box
// frame from the picture Qt Widgets carries among its resources.
// The program then shows them without painting or decoding anything while it
// starts (gui/widgets/prerendered_pictures.h). Fails (and so fails the build)
// when a PNG cannot be read or the output cannot be written.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

#include "gui/widgets/chevrons.h"
#include "gui/widgets/meter_drawing.h"

namespace {

// The pixels of `image` (32 bits each) as an array named `name`.
void WritePixels(QTextStream& out, const QString& name, const QImage& image)
{
    out << "alignas(16) const std::uint32_t " << name << "[] = {";
    int written = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            out << (written++ % 8 == 0 ? "\n    " : " ") << QString("0x%1u,").arg(row[x], 8, 16, QLatin1Char('0'));
        }
    }
    out << "\n};\n\n";
}

// Reads a PNG as PNG (no format detection) in the premultiplied format a
// pixmap made from it holds; a null image when it cannot be read.
QImage ReadPng(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QString Entry(const QImage& image, const QString& pixels)
{
    const bool alpha = image.format() == QImage::Format_ARGB32_Premultiplied;
    return QString("{%1, %2, %3, %4}").arg(image.width()).arg(image.height()).arg(alpha ? "true" : "false", pixels);
}

}  // namespace

int main(int argc, char* argv[])
{
    // A widgets application, so that Qt Widgets and its resources are loaded.
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 3) {
        std::fputs("usage: quorelix_prerender OUTPUT.cpp ICON.png...\n", stderr);
        return 2;
    }

    QString text;
    QTextStream out(&text);
    out << "// Generated at build time by quorelix_prerender (tools/make_prerendered_pictures.cpp).\n"
           "#include <cstdint>\n\n"
           "#include \"gui/widgets/prerendered_pictures.h\"\n\n"
           "namespace quorelix {\n"
           "namespace {\n\n";

    const QImage drawing = quorelix::DrawMeterImage().convertToFormat(QImage::Format_RGB32);
    WritePixels(out, "kMeterDrawingPixels", drawing);

    QStringList chevrons;
    for (const auto way : {quorelix::ChevronWay::Right, quorelix::ChevronWay::Left, quorelix::ChevronWay::Down}) {
        for (int scale : {1, 2}) {
            const QImage image = quorelix::PaintChevrons(scale, way);
            const QString name = QString("kChevronPixels%1").arg(chevrons.size());
            WritePixels(out, name, image);
            chevrons << Entry(image, name);
        }
    }

    QStringList icons;
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        const QImage icon = ReadPng(arguments[i]);
        if (icon.isNull()) {
            std::fprintf(stderr, "quorelix_prerender: cannot read %s\n", qPrintable(arguments[i]));
            return 1;
        }
        const QString name = QString("kIconPixels%1").arg(i - 1);
        WritePixels(out, name, icon);
        icons << Entry(icon, name);
    }

    const QString groupBoxPath = ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";
    const QImage groupBox = ReadPng(groupBoxPath);
    if (groupBox.isNull()) {
        std::fprintf(stderr, "quorelix_prerender: cannot read %s\n", qPrintable(groupBoxPath));
        return 1;
    }
    WritePixels(out, "kGroupBoxFramePixels", groupBox);

    out << "const PrerenderedPicture kIcons[] = {\n    " << icons.join(",\n    ") << "};\n\n"
        << "const PrerenderedPicture kChevrons[] = {\n    " << chevrons.join(",\n    ") << "};\n\n"
        << "}  // namespace\n\n"
        << "const PrerenderedPicture kPrerenderedMeterDrawing = " << Entry(drawing, "kMeterDrawingPixels") << ";\n"
        << "const PrerenderedPicture kPrerenderedFusionGroupBoxFrame = " << Entry(groupBox, "kGroupBoxFramePixels")
        << ";\n"
        << "const std::span<const PrerenderedPicture> kPrerenderedProgramIcon(kIcons);\n"
        << "const std::span<const PrerenderedPicture> kPrerenderedChevrons(kChevrons);\n\n"
        << "}  // namespace quorelix\n";
    out.flush();

    QFile file(arguments[1]);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0 || !file.flush()) {
        std::fprintf(stderr, "quorelix_prerender: cannot write %s\n", qPrintable(arguments[1]));
        return 1;
    }
    return 0;
}
