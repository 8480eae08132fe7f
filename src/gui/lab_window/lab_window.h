// A lab sheet window: a document window over one LabSheetDocument. The
// sheet's own meter and fluid (lab_meter_panel.h), the table of readings with
// what the core computes for each, the summary, notes and the two plots, which
// all follow every edit at once; File and Edit menus as in any document
// window; unsaved work is asked about on close and kept in a recovery file.
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <memory>

#include "core/lab/lab_compute.h"
#include "core/lab/lab_document.h"
#include "core/lab/lab_sheet_result.h"
#include "gui/lab_window/lab_plots.h"

class QLabel;
class QMenu;
class QPlainTextEdit;
class QTableView;
class QTableWidget;
class QChartView;

namespace quorelix {

class LabHost;
class LabMeterPanel;
class LabRecoveryFile;
class LabSheetDocument;
class LabTableModel;
class LabWindow;
enum class LabMeterField;

// Where the sheets keep the recent files and the window's size (QSettings).
inline constexpr const char* kSettingsOrganization = "quorelix";
inline constexpr const char* kSettingsApplication = "quorelix";

// What a sheet window needs of the module that keeps every open sheet.
class LabSheets {
public:
    virtual ~LabSheets() = default;
    // A new window with a new sheet of the main window's meter, shown.
    virtual LabWindow* NewSheet() = 0;
    // The window closed: it is forgotten and deleted once its event is done.
    virtual void SheetClosed(LabWindow* window) = 0;
    // The recent files changed: every window's Open Recent menu follows.
    virtual void RecentFilesChanged() = 0;
};

class LabWindow : public QMainWindow {
    Q_OBJECT
public:
    // A window over `content`; `recovery` continues a restored sheet's file
    // (nullptr: a new one when there is something to keep).
    LabWindow(LabHost& host, LabSheets& sheets, LabDocument content, std::unique_ptr<LabRecoveryFile> recovery = {},
              QWidget* parent = nullptr);
    ~LabWindow() override;

    LabSheetDocument& Document() const { return *document_; }
    const LabResult& Result() const { return computation_.Result(); }
    const LabMeter& Meter() const;
    LabTableModel* Model() const { return model_; }
    // Empty, untitled and unchanged: Open may load a file into it.
    bool IsPristine() const;

    // File menu.
    void NewSheet();
    void OpenSheet();
    // Loads a sheet file into this window; false (after one box) when it
    // cannot be read, the window keeping what it had.
    bool LoadFile(const QString& path);
    bool Save();
    bool SaveAs();
    void ImportCsv();
    void ExportCsv();
    void ExportReport();
    void PrintReport();
    // Edit menu and the buttons.
    void AddRow();
    void DeleteRows();
    void CutCells();
    void ClearCells();
    void CopyCells();
    void PasteCells();
    void SelectAllCells();
    void UseMeanC();
    void ExportPlot(LabPlotKind kind);
    void TakeFromMainWindow();
    void UseWaterSpecificWeight();

    // With unsaved changes, asks Save / Discard / Cancel; true when the sheet
    // may be closed (saved, discarded or unchanged).
    bool MayClose();
    // Closes without asking again (after MayClose or a discard elsewhere).
    void CloseDiscarding();
    // A restored sheet: modified, belonging to the file it came from.
    void MarkRestored(const QString& originPath);
    void UpdateRecentMenu();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Build();
    void BuildMenus();
    QWidget* BuildCommands();
    QWidget* BuildLowerHalf();
    // Computes what the edit changed and shows it; `origins` as the
    // document's ContentChanged gives them.
    void Refresh(const LabRowOrigins& origins = {});
    void ShowSummary();
    void UpdateTitle();
    void ScheduleRecoveryWrite();
    void WriteRecovery();
    void ApplyMeterEdit(LabMeterField field, const QString& text);
    // Replaces the rows with a CSV sheet's; false after a box naming the file.
    bool ImportCsvBytes(const QByteArray& bytes, const QString& path);
    // Writes the sheet to `path`; false after a box naming the file and reason.
    bool WriteFile(const QString& path);
    void AddRecentFile(const QString& path);
    void ShowError(const QString& text);
    QString AskFile(bool open, const QString& title, const QString& filter, const QString& name);
    // The name an export proposes: the sheet's own with `ending` ("-report.pdf"),
    // in its folder; `untitled` for a sheet never saved.
    QString ExportName(const QString& ending, const QString& untitled) const;
    void ShowStatus(const QString& text);

    LabHost& host_;
    LabSheets& sheets_;
    LabSheetDocument* document_ = nullptr;
    std::unique_ptr<LabRecoveryFile> recovery_;
    QTimer recoveryTimer_;
    bool recoveryFailureTold_ = false;  // the box about a recovery copy that cannot be written was shown
    LabSheetComputation computation_;
    bool closing_ = false;       // CloseDiscarding: the close event asks nothing
    bool showingNotes_ = false;  // the notes field is being filled, not edited

    LabMeterPanel* meterPanel_ = nullptr;
    LabTableModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    QTableWidget* summary_ = nullptr;
    QLabel* meanC_ = nullptr;
    QLabel* meterProblems_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QChartView* flowView_ = nullptr;
    QChartView* coefficientView_ = nullptr;
    QChartView* calibrationView_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    LabPlot flowPlot_;
    LabPlot coefficientPlot_;
    LabPlot calibrationPlot_;
};

// The meter and fluid in words, one line: "Liquid · D1 = 26 mm · D2 = 16 mm · ...".
QString LabMeterText(const LabMeter& meter);
// The water's properties at the sheet's water temperature, one line
// ("ρ = 998.207 kg/m³ · μ = ... Pa·s · ν = ... m²/s"); empty without one.
QString LabWaterText(const LabResult& result, char separator);
// The pressure and temperature units a unit index names ("mmH2O", "'C").
QString LabPressureUnit(std::int32_t index);
QString LabTemperatureUnit(std::int32_t index);

}  // namespace quorelix
