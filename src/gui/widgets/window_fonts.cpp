// Window fonts.
#include "gui/widgets/window_fonts.h"

#include <QFontDatabase>

namespace quorelix {

QFont WindowFont(int pixelSize)
{
    QFont font;
    font.setFamilies({"MS Sans Serif", "Liberation Sans", "Microsoft Sans Serif", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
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

QString FirstInstalledFamily(const QStringList& wanted, const QStringList& installed)
{
    for (const QString& family : wanted) {
        for (const QString& listed : installed) {
            // "Family [Foundry]" when the family comes from more than one foundry.
            const qsizetype foundry = listed.indexOf(QLatin1String(" ["));
            const QStringView name = QStringView(listed).first(foundry < 0 ? listed.size() : foundry);
            if (name.compare(family, Qt::CaseInsensitive) == 0) return name.toString();
        }
    }
    return {};
}

QFont WithInstalledFamily(const QFont& font)
{
    const QString family = FirstInstalledFamily(font.families(), QFontDatabase::families());
    if (family.isEmpty()) return font;
    QFont resolved = font;
    resolved.setFamilies({family});
    return resolved;
}

}  // namespace quorelix
