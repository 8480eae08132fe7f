// The one way the windows save a file: the core's SaveWholeFile with Qt's
// path and bytes. Header-only, so that the lab module uses it without linking
// anything of the program's.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include "core/platform/whole_file.h"

namespace quorelix {

// Saves `bytes` as `path` whole or not at all; false, with the system's
// reason in `reason`, when the old file (if any) was left as it was.
inline bool SaveWholeFile(const QString& path, const QByteArray& bytes, QString* reason)
{
    const QByteArray encoded = QFile::encodeName(path);
    const std::optional<std::string> error =
        SaveWholeFile(std::string(encoded.constData(), static_cast<std::size_t>(encoded.size())),
                      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (error && reason != nullptr) *reason = QString::fromStdString(*error);
    return !error;
}

}  // namespace quorelix
