// The About windows that exist, for the window tests: there is to be at most
// one, and none before it is asked for.
#pragma once

#include <QApplication>
#include <QList>

#include "gui/about_window/about_window.h"

namespace quorelix::testing {

inline QList<Taboutme*> AboutWindows()
{
    QList<Taboutme*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* about = qobject_cast<Taboutme*>(widget)) found.append(about);
    return found;
}

}  // namespace quorelix::testing
