// The module's factory and the object behind LabModule.
#include "gui/lab_window/lab_module.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <memory>

#include "gui/lab_window/lab_window.h"
#include "gui/lab_window/reading_report.h"

namespace quorelix {
namespace {

class LabModuleImpl : public LabModule {
public:
    explicit LabModuleImpl(LabHost& host) : host_(host) {}

    void ShowLabSheet() override
    {
        if (!window_) window_ = std::make_unique<LabWindow>(host_);
        window_->show();
        window_->raise();
        window_->activateWindow();
    }

    void MeterChanged() override
    {
        if (window_) window_->ScheduleRecompute();
    }

    bool ExportReadingPdf(const ReadingReport& report, const QString& path, QString* error) override
    {
        return WriteReadingPdf(report, path, error);
    }

    void PrintReading(const ReadingReport& report, QWidget* parent) override
    {
        QPrinter printer;
        printer.setDocName("Quorelix reading");
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted) return;
        ReadingDocument(report)->print(&printer);
    }

private:
    LabHost& host_;
    std::unique_ptr<LabWindow> window_;
};

}  // namespace
}  // namespace quorelix

extern "C" Q_DECL_EXPORT quorelix::LabModule* quorelix_create_lab_module(quorelix::LabHost* host)
{
    return host != nullptr ? new quorelix::LabModuleImpl(*host) : nullptr;
}
