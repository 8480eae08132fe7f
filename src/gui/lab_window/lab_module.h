// The interface between the program and the lab module: the shared library
// quorelix_lab, which holds the lab sheet window and every report that is
// printed or written as PDF, and so everything that links Qt Charts, Qt Print
// Support and Qt Svg. The program loads it with QLibrary on first use, so that
// start-up loads none of those (see main_window/lab_module_loader.h).
//
// The module links its own copy of the core. The program's process-wide state
// (the unit indices, the box and file-dialog handlers) therefore reaches it
// only through LabHost, never through the core's globals.
#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "core/errors/message_box.h"
#include "core/lab/lab_sheet.h"
#include "gui/widgets/file_dialog.h"

class QWidget;

namespace quorelix {

// What the module needs of the program; the main window implements it.
class LabHost {
public:
    virtual ~LabHost() = default;
    // The main window's meter and fluid as they are now (LabMeterFromForm; nu
    // empty). A new sheet takes it once; later it is taken only on request.
    virtual LabMeter Meter() const = 0;
    // Writes `value` into the main window's C field, in that window's decimal
    // separator (a sheet may have come with the other one).
    virtual void UseDischargeCoefficient(double value) = 0;
    // The program's box, question and file-dialog functions.
    virtual void ShowBox(const MessageBoxRequest& request) = 0;
    virtual BoxAnswer Ask(const QuestionBoxRequest& request) = 0;
    virtual QString AskFile(const FileDialogRequest& request) = 0;
    // Ends the program as closing the main window does (Quit in a sheet's menu).
    virtual void Quit() = 0;
};

// A single reading as a document: what Export PDF and Print put on paper.
struct ReadingReport {
    QString title;                                    // the program's name and version
    QImage drawing;                                   // the meter drawing
    QString fluid;                                    // "Liquid" or "Gas"
    std::vector<std::pair<QString, QString>> inputs;  // {"D1", "26 mm"}, in the window's order
    QString panel;                                    // the results panel's text
    QString panelFontFamily;                          // its fixed-pitch font
    QStringList checks;                               // the meter checks, one a line
    QString flowingMass;                              // a gas's flowing-mass note; empty: none
    QDateTime date;
};

class LabModule {
public:
    virtual ~LabModule() = default;
    // Shows and raises the sheet used last; the first time, a new sheet with
    // the main window's meter.
    virtual void ShowLabSheet() = 0;
    // The program is about to end: asks about each sheet with unsaved
    // changes (Save / Discard / Cancel), then, unless one was cancelled,
    // closes every sheet and returns true. After a Cancel nothing is closed
    // or discarded, and it returns false.
    virtual bool CloseAllSheets() = 0;
    // The session is ending: asks as CloseAllSheets does, but leaves the
    // windows open; false when the user cancelled.
    virtual bool ConfirmSessionEnd() = 0;
    // Offers to restore, one by one, the sheets a program that ended without
    // closing them left in the recovery folder.
    virtual void OfferRecovery() = 0;
    // Writes the reading as an A4 PDF; false, with the reason in *error, when
    // the file cannot be written.
    virtual bool ExportReadingPdf(const ReadingReport& report, const QString& path, QString* error) = 0;
    // Asks for a printer (Qt's print dialog) and prints the reading.
    virtual void PrintReading(const ReadingReport& report, QWidget* parent) = 0;
};

// The module's one exported symbol; the caller owns the result, and `host`
// must outlive it.
using LabModuleFactory = LabModule* (*)(LabHost* host);
inline constexpr const char* kLabModuleFactoryName = "quorelix_create_lab_module";

}  // namespace quorelix

extern "C" quorelix::LabModule* quorelix_create_lab_module(quorelix::LabHost* host);
