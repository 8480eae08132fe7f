// The fonts both windows use: the dialog font of the original look, with the
// closest fonts a Linux desktop has as fall-backs, and the results panel's
// fixed-pitch font.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace quorelix {

QFont WindowFont(int pixelSize = 11);
QFont PanelFont();

// The first of `wanted` that `installed` (as the font database lists its
// families, a name perhaps followed by " [foundry]") holds, compared as the
// toolkit compares family names; empty when it holds none.
QString FirstInstalledFamily(const QStringList& wanted, const QStringList& installed);

// `font` asking for the one family of its list that the toolkit would pick,
// the first one installed, or `font` as it is when none is. The toolkit looks
// for each family missing before it, and readies glyph fall-backs for every
// family after it, as soon as the font is first used; one family spares both.
QFont WithInstalledFamily(const QFont& font);

}  // namespace quorelix
