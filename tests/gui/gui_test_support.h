// Helpers of the window tests that use files: a file dialog that answers at
// once, and the text of a PDF through poppler's tools.
#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QtTest>
#include <vector>

#include "gui/widgets/file_dialog.h"

namespace quorelix::testing {

// Answers every file dialog with the next of the given paths (an empty one:
// cancelled) and keeps the requests.
class FileAnswers {
public:
    explicit FileAnswers(QStringList answers = {})
        : answers_(std::move(answers)), previous_(SetFileDialogHandler([this](const FileDialogRequest& request) {
              requests_.push_back(request);
              return answers_.isEmpty() ? QString() : answers_.takeFirst();
          }))
    {
    }
    ~FileAnswers() { SetFileDialogHandler(previous_); }
    FileAnswers(const FileAnswers&) = delete;
    FileAnswers& operator=(const FileAnswers&) = delete;

    void Answer(const QString& path) { answers_ << path; }
    const std::vector<FileDialogRequest>& Requests() const { return requests_; }

private:
    QStringList answers_;
    std::vector<FileDialogRequest> requests_;
    FileDialogHandler previous_;
};

// Standard output of a poppler tool (pdfinfo, pdftotext) on a file.
inline QString PopplerOutput(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline int PdfPages(const QString& path)
{
    for (const QString& line : PopplerOutput("pdfinfo", {path}).split('\n'))
        if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
    return 0;
}

// A file's bytes; empty when it cannot be read.
inline QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QString PdfText(const QString& path)
{
    return PopplerOutput("pdftotext", {"-enc", "UTF-8", path, "-"});
}

// With QUORELIX_SCREENSHOT_DIR set (a run under a real display, to look at
// the windows and documents), saves a window's picture or a copy of a file there.
inline void KeepForLooking(QWidget* window, const QString& name)
{
    const QString dir = qEnvironmentVariable("QUORELIX_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QTest::qWait(200);  // the plots lay themselves out in posted events
    window->grab().save(dir + "/" + name + ".png");
}
inline void KeepForLooking(const QString& file, const QString& name)
{
    const QString dir = qEnvironmentVariable("QUORELIX_SCREENSHOT_DIR");
    if (!dir.isEmpty()) QFile::copy(file, dir + "/" + name);
}

}  // namespace quorelix::testing
