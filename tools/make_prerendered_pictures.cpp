// Reads at build time the window icon's sizes, the PNGs rendered from the menu
// icon, in the order given, and writes them as C++ arrays of the pixels a
// QImage holds:
//   quorelix_prerender OUTPUT.cpp ICON.png...
// The program then shows them without decoding anything while it starts
// (gui/widgets/prerendered_pictures.h). Fails (and so fails the build) when a
// PNG cannot be read or the output cannot be written.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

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
    return QString("{%1, %2, %3}").arg(image.width()).arg(image.height()).arg(pixels);
}

}  // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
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

    out << "const PrerenderedPicture kIcons[] = {\n    " << icons.join(",\n    ") << "};\n\n"
        << "}  // namespace\n\n"
        << "const std::span<const PrerenderedPicture> kPrerenderedProgramIcon(kIcons);\n"
        << "\n"
        << "}  // namespace quorelix\n";
    out.flush();

    QFile file(arguments[1]);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0 || !file.flush()) {
        std::fprintf(stderr, "quorelix_prerender: cannot write %s\n", qPrintable(arguments[1]));
        return 1;
    }
    return 0;
}
