// Recovery files of unsaved sheets.
#include "gui/lab_window/lab_recovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <algorithm>

#include "core/lab/lab_document_file.h"
#include "core/platform/state_folder.h"
#include "gui/widgets/save_whole_file.h"

namespace quorelix {
namespace {

// Keeps an unsaved sheet on disk under a base name, with a lock beside it that tells a live sheet
// from a left-over one. Write takes the lock before it touches the document, and Remove deletes
// the files before it lets the lock go. FindRecoveredSheets returns each left-over base with its
// lock already held, and the second constructor takes both over without a gap.
QString Folder()
{
    return QString::fromStdString(LabRecoveryFolder());
}

}  // namespace

LabRecoveryFile::LabRecoveryFile()
{
    const QString folder = Folder();
    // With no folder base_ stays empty; Write then fails with a reason and Remove does nothing.
    if (!folder.isEmpty()) base_ = folder + "/sheet-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

LabRecoveryFile::LabRecoveryFile(QString base, std::unique_ptr<QLockFile> lock)
    : base_(std::move(base)), lock_(std::move(lock))
{
}

LabRecoveryFile::~LabRecoveryFile()
{
    // The files stay unless Remove() was called: a window destroyed without
    // closing (the program ending any other way) leaves its sheet to recover.
    if (lock_) lock_->unlock();
}

bool LabRecoveryFile::Lock()
{
    if (lock_) return true;
    lock_ = std::make_unique<QLockFile>(base_ + ".lock");
    // With 0 a lock does not go stale by age, so a sheet may stay open for hours; only a holder
    // that no longer runs gives it up.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) return true;
    // A set lock_ means the lock is held, so a failed try must not leave one behind.
    lock_.reset();
    return false;
}

bool LabRecoveryFile::Write(const LabDocument& document, const QString& originPath, QString* error)
{
    if (base_.isEmpty()) {
        *error = "no folder for recovery files (neither XDG_STATE_HOME nor HOME is set)";
        return false;
    }
    // The folder comes before the lock, whose file lies in it.
    if (!QDir().mkpath(QFileInfo(base_).path())) {
        *error = "cannot make the folder " + QFileInfo(base_).path();
        return false;
    }
    if (!Lock()) {
        *error = "cannot lock " + base_ + ".lock";
        return false;
    }
    const std::string text = WriteLabDocument(document);
    if (!SaveWholeFile(DocumentPath(), QByteArray::fromStdString(text), error)) return false;
    const QString origin = base_ + ".origin";
    // An earlier origin file would tie the sheet to a path it no longer has.
    if (originPath.isEmpty()) {
        QFile::remove(origin);
        return true;
    }
    return SaveWholeFile(origin, originPath.toUtf8(), error);
}

void LabRecoveryFile::Remove()
{
    if (base_.isEmpty()) return;
    QFile::remove(DocumentPath());
    QFile::remove(base_ + ".origin");
    if (lock_) {
        lock_->unlock();  // removes the lock file
        lock_.reset();
    }
}

std::vector<RecoveredSheet> FindRecoveredSheets()
{
    std::vector<RecoveredSheet> sheets;
    const QString folder = Folder();
    if (folder.isEmpty()) return sheets;
    // QDir::Time puts the newest first, so Reversed gives oldest first.
    const QFileInfoList files = QDir(folder).entryInfoList({"*.qlab"}, QDir::Files, QDir::Time | QDir::Reversed);
    for (const QFileInfo& file : files) {
        const QString base = folder + "/" + file.completeBaseName();
        auto lock = std::make_unique<QLockFile>(base + ".lock");
        // A lock whose program no longer runs is stale at once; one held by
        // a running program (another Quorelix) is left alone.
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0)) continue;
        RecoveredSheet sheet;
        sheet.base = base;
        sheet.lock = std::move(lock);
        QFile origin(base + ".origin");
        if (origin.open(QIODevice::ReadOnly)) sheet.originPath = QString::fromUtf8(origin.readAll());
        sheet.lastChange = file.lastModified();
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

}  // namespace quorelix
