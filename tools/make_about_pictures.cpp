// Paints the About window's three pictures and writes them as JPEG files into
// the folder given on the command line (assets/about). The pictures are
// committed; this program is run by hand only when they are to change:
//   ninja quorelix_about_pictures
//   QT_QPA_PLATFORM=offscreen ./tools/quorelix_about_pictures ../assets/about
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>
#include <string_view>

namespace {

constexpr std::string_view kBannerText = "quorelix.example.org";

// A neutral head-and-shoulders silhouette on a soft background, 147 x 170.
QImage Portrait()
{
    QImage image(147, 170, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 170);
    sky.setColorAt(0, QColor(206, 218, 230));
    sky.setColorAt(1, QColor(150, 168, 188));
    p.fillRect(image.rect(), sky);

    const QColor figure(58, 64, 74);
    p.setPen(Qt::NoPen);
    p.setBrush(figure);
    // Shoulders and chest, running off the bottom edge.
    QPainterPath body;
    body.moveTo(6, 170);
    body.cubicTo(8, 128, 32, 112, 58, 107);
    body.lineTo(89, 107);
    body.cubicTo(115, 112, 139, 128, 141, 170);
    body.closeSubpath();
    p.drawPath(body);
    // Neck and head.
    p.drawRoundedRect(QRectF(60, 84, 27, 30), 8, 8);
    p.drawEllipse(QRectF(45, 28, 57, 66));
    // A faint rim light on the left of the head.
    QRadialGradient glow(QPointF(54, 50), 38);
    glow.setColorAt(0, QColor(255, 255, 255, 40));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(glow);
    p.drawEllipse(QRectF(45, 28, 57, 66));
    return image;
}

// A small banner with the team's web address, 86 x 13.
QImage Banner()
{
    QImage image(86, 13, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient band(0, 0, 0, 13);
    band.setColorAt(0, QColor(40, 96, 160));
    band.setColorAt(1, QColor(16, 52, 104));
    p.fillRect(image.rect(), band);
    p.setPen(QColor(120, 170, 220));
    p.drawRect(0, 0, 85, 12);
    QFont font("DejaVu Sans Condensed");
    font.setPixelSize(9);
    font.setStretch(QFont::Condensed);
    p.setFont(font);
    p.setPen(Qt::white);
    const QString text = QString::fromUtf8(kBannerText.data(), static_cast<int>(kBannerText.size()));
    // Squeeze the text into the banner when the font is wider than it.
    const double width = p.fontMetrics().horizontalAdvance(text);
    const double room = 82;
    p.translate(2, 0);
    if (width > room) p.scale(room / width, 1);
    p.drawText(QRectF(0, 0, width, 13), Qt::AlignLeft | Qt::AlignVCenter, text);
    return image;
}

// The institute's emblem: a venturi profile in a rounded shield, 73 x 47.
QImage Logo()
{
    QImage image(73, 47, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor blue(22, 70, 140);
    p.setPen(QPen(blue, 2));
    p.setBrush(QColor(232, 240, 250));
    p.drawRoundedRect(QRectF(1.5, 1.5, 70, 44), 7, 7);

    // The tube: wide, converging, narrow throat, long diverging part.
    QPainterPath tube;
    tube.moveTo(8, 10);
    tube.lineTo(20, 10);
    tube.lineTo(30, 17);
    tube.lineTo(36, 17);
    tube.lineTo(64, 10);
    tube.lineTo(64, 30);
    tube.lineTo(36, 23);
    tube.lineTo(30, 23);
    tube.lineTo(20, 30);
    tube.lineTo(8, 30);
    tube.closeSubpath();
    p.setPen(QPen(blue, 1.5));
    p.setBrush(QColor(120, 170, 225));
    p.drawPath(tube);
    p.setPen(QPen(Qt::white, 1.2));
    p.drawLine(QPointF(11, 20), QPointF(60, 20));

    QFont font("DejaVu Sans");
    font.setPixelSize(7);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    p.setFont(font);
    p.setPen(blue);
    p.drawText(QRectF(0, 33, 73, 10), Qt::AlignCenter, "INSTITUTE");
    return image;
}

bool Save(const QImage& image, const QString& folder, const char* name)
{
    const QString path = folder + "/" + name;
    if (image.save(path, "JPEG", 92)) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const bool ok = Save(Portrait(), folder, "portrait.jpg") && Save(Banner(), folder, "banner.jpg") &&
                    Save(Logo(), folder, "logo.jpg");
    return ok ? 0 : 1;
}
