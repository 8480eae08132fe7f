// Recovery files: each open sheet with unsaved changes is written, a moment
// after each change, to a file of its own in the recovery folder
// (core/platform/state_folder.h), so that a killed program or a power cut
// loses at most the last second or two. A clean close removes the file.
//
// Per sheet the folder holds NAME.qlab (the document, the sheet file's own
// format), NAME.origin (the path of the file it came from, if any) and
// NAME.lock, held while the sheet is open: a file whose lock no running
// program holds is left over from a program that ended without closing it.
#pragma once

#include <QDateTime>
#include <QLockFile>
#include <QString>
#include <memory>
#include <vector>

#include "core/lab/lab_document.h"

namespace quorelix {

class LabRecoveryFile {
public:
    // A new file name in the folder; nothing is written yet.
    LabRecoveryFile();
    // Takes over a left-over file whose lock is already held.
    LabRecoveryFile(QString base, std::unique_ptr<QLockFile> lock);
    ~LabRecoveryFile();
    LabRecoveryFile(const LabRecoveryFile&) = delete;
    LabRecoveryFile& operator=(const LabRecoveryFile&) = delete;

    // Writes the document (atomically, like a save); false with the reason
    // in *error when it cannot be written.
    bool Write(const LabDocument& document, const QString& originPath, QString* error);
    // Removes the files: the sheet was saved, discarded or closed.
    void Remove();

    QString DocumentPath() const { return base_ + ".qlab"; }

private:
    bool Lock();

    QString base_;  // folder/NAME, without an extension
    std::unique_ptr<QLockFile> lock_;
};

// A sheet left over from a program that ended without closing it.
struct RecoveredSheet {
    QString base;                     // folder/NAME
    std::unique_ptr<QLockFile> lock;  // held: no other program offers it meanwhile
    QString originPath;               // the file it came from; empty: Untitled
    QDateTime lastChange;             // when its file was last written
};

// The left-over sheets in the recovery folder, oldest first; files that a
// running program holds are not among them.
std::vector<RecoveredSheet> FindRecoveredSheets();

}  // namespace quorelix
