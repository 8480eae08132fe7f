// The main window: every control of the calculator under its documented name,
// the event operations bound to them, and the window side of FormView through
// which the core reads entries and writes the results panel.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/errors/message_box.h"
#include "core/state/calc_state.h"
#include "core/state/form_view.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QSessionManager;
class QStyle;
class QWidget;

namespace quorelix {

class ClickableLabel;
class LabHost;
class LabModule;
class MeterPicture;
class Taboutme;
struct ReadingReport;

class TForm1 : public QMainWindow, public FormView {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The one About window the Info button and the About menu entry show,
    // made the first time it is asked for: most runs never open it.
    Taboutme& AboutWindow();

    // FormView
    std::string EntryText(Entry entry) const override;
    void SetEntryText(Entry entry, const std::string& text) override;
    void ClearResults() override;
    void AppendResult(std::string line) override;
    void EnableFluidControls(bool gas) override;
    char DecimalSeparator() const override { return separator_; }

    // Event operations.
    void hesaplaClick();
    void Button1Click();
    void Theory1Click();
    void About1Click();
    void cb_P1Change();
    void cb_P2Change();
    void cb_D1Change();
    void cb_D2Change();
    void cb_SgChange();
    void cb_PaChange();
    void cb_TChange();
    void cb_fluidChange();
    void ed_TChange();
    // The lab sheet, the reports and the meter checks (form1_report.cpp, form1_status.cpp).
    void LabSheet1Click();
    void SaveReport1Click();
    void ExportPdf1Click();
    void Print1Click();
    void ChecksLineClick();
    void FlowingMassLineClick();
    // The lab sheets beyond the window itself (form1_sheets.cpp): after the
    // first paint, the offer to restore sheets a killed program left; when
    // the session ends, the question about unsaved sheets.
    void OfferRecoveredSheets();
    void CommitSessionData(QSessionManager& manager);

    // Menu.
    QMenuBar* MainMenu1 = nullptr;
    QMenu* Project1 = nullptr;
    QAction* Theory1 = nullptr;
    QAction* About1 = nullptr;
    QAction* LabSheet1 = nullptr;
    QAction* SaveReport1 = nullptr;
    QAction* ExportPdf1 = nullptr;
    QAction* Print1 = nullptr;
    // Ctrl+Q: closes the window like its close box (not in the menu).
    QAction* QuitShortcut = nullptr;

    // Status bar: the meter checks of the last Calculate; at its right, a
    // gas's mass flow and inlet velocity at its flowing densities.
    ClickableLabel* ChecksLine = nullptr;
    ClickableLabel* FlowingMassLine = nullptr;

    // Regions.
    QWidget* Panel1 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QWidget* Panel2 = nullptr;
    MeterPicture* Image1 = nullptr;
    QPlainTextEdit* Sonuc = nullptr;

    // Button bar.
    QPushButton* Button3 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* hesapla = nullptr;

    // Inputs group.
    QComboBox* cb_fluid = nullptr;
    QLabel* lab_p1 = nullptr;
    QLineEdit* ed_h1 = nullptr;
    QComboBox* cb_P1 = nullptr;
    QLabel* lab_p2 = nullptr;
    QLineEdit* ed_h2 = nullptr;
    QComboBox* cb_P2 = nullptr;
    QLabel* lab_d1 = nullptr;
    QLineEdit* ed_D1 = nullptr;
    QComboBox* cb_D1 = nullptr;
    QLabel* lab_d2 = nullptr;
    QLineEdit* ed_D2 = nullptr;
    QComboBox* cb_D2 = nullptr;
    QLabel* lab_gamma = nullptr;
    QLineEdit* ed_Sg = nullptr;
    QComboBox* cb_Sg = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* ed_cd = nullptr;
    QLabel* lab_T = nullptr;
    QLineEdit* ed_T = nullptr;
    QComboBox* cb_T = nullptr;
    QLabel* lab_Patm = nullptr;
    QLineEdit* ed_Patm = nullptr;
    QComboBox* cb_Pa = nullptr;
    QLabel* lab_R = nullptr;
    QLineEdit* ed_R = nullptr;
    QComboBox* cb_R = nullptr;
    QLabel* lab_k = nullptr;
    QLineEdit* ed_k = nullptr;

protected:
    // With lab sheets open, asks about their unsaved changes first; Cancel
    // keeps the program running.
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    void BuildQuitShortcut();
    void BuildRegions();
    void BuildButtonBar();
    void BuildInputs();
    void SetTabOrder();
    void Connect();
    void BuildReportMenu();
    void BuildStatusBar();
    // Shows the meter checks of a Calculate: `converted` as Calculate filled
    // it, `finished` when it ran to its end.
    void ShowChecks(const std::optional<TCalcState>& converted, bool finished);
    // Shows a gas's mass flow and inlet velocity at its flowing densities from
    // the record a finished Calculate left; nothing for a liquid or a stopped one.
    void ShowFlowingMass(bool finished);
    // The lab module, loaded on first use; nullptr (after a box) when it cannot be.
    LabModule* Lab();
    ReadingReport CurrentReading() const;

    // The controls of an entry-field table row, built from it.
    QLabel* BuildLabel(Entry entry, const char* caption, int left, int top);
    QLineEdit* BuildField(Entry entry, int left, int top, int width);
    QComboBox* BuildUnitSelector(Entry entry, int left, int top);
    // Enables or disables the rows of one fluid (fields first, then selectors:
    // the order in which focus leaves a disabled control).
    void EnableRowsOf(FluidRow fluid, bool enabled);

    QLineEdit* Field(Entry entry) const { return fields_[static_cast<size_t>(entry)]; }
    // A selector's position: the picked item, or the item its typed text names
    // exactly, or -1 when the text names none.
    static int Position(const QComboBox* selector);
    void ChangeUnitOf(Entry entry);

    // While a command writes the panel, its lines are collected and put in
    // with one insert at its end (or before a box it shows): one layout of the
    // panel instead of one a line, which is most of a Calculate's time.
    class ResultBatch {
    public:
        explicit ResultBatch(TForm1& form);
        ~ResultBatch();
        ResultBatch(const ResultBatch&) = delete;
        ResultBatch& operator=(const ResultBatch&) = delete;

    private:
        TForm1& form_;
        MessageBoxHandler previousBoxes_;
    };
    void FlushResults();

    // The controls of each entry, indexed by Entry; no selector: nullptr.
    std::array<QLabel*, kAllEntries.size()> labels_{};
    std::array<QLineEdit*, kAllEntries.size()> fields_{};
    std::array<QComboBox*, kAllEntries.size()> selectors_{};

    char separator_;
    std::unique_ptr<QStyle> compactStyle_;  // outlives the selectors that use it
    std::unique_ptr<Taboutme> aboutme_;     // made on first use
    QStringList pendingResults_;            // lines of the running command not yet in the panel
    bool batchingResults_ = false;
    std::string checksList_;            // the full list of the last checks, for the tooltip and a click
    std::string flowingNote_;           // the last gas reading's flowing-mass note; empty: none
    std::unique_ptr<LabHost> labHost_;  // the main window's side of the lab module
    std::unique_ptr<LabModule> lab_;
};

}  // namespace quorelix
