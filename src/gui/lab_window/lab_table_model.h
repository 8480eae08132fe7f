// The lab sheet's table: the document's rows as typed (P1, P2, volume and time or Q, a
// note) and, read-only beside them, what the core computed for each row. A
// cell the core could not read is marked with the core's message.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <vector>

#include "core/lab/lab_compute.h"
#include "core/lab/lab_sheet.h"
#include "core/lab/lab_sheet_result.h"
#include "gui/lab_window/lab_sheet_document.h"

namespace quorelix {

class LabTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        kP1,
        kP2,
        kVolume,
        kTime,
        kFlowRate,
        kNote,
        kInputColumns,  // the columns above are typed; those below are computed
        kDh = kInputColumns,
        kSqrtDh,
        kQtheory,
        kQmeasured,
        kC,
        kUC,         // standard uncertainty of C
        kDeviation,  // deviation from the reference C, %
        kV2,
        kMassFlow,       // a gas: ṁ = Q × ro2 with C = 1
        kInletVelocity,  // a gas: V1 = ṁ / (ro1 × A1) with C = 1
        kReInlet,
        kReThroat,
        kChecks,
        kProblems,
        kColumnCount
    };

    // The model shows `document`'s rows; an edited cell is an undo step of it.
    explicit LabTableModel(LabSheetDocument& document, QObject* parent = nullptr);

    const std::vector<LabRow>& Rows() const;
    // After the document changed and `result` was computed for it: the views
    // learn of the rows removed and added (`origins`, as the document's
    // ContentChanged gives them) and of the cells of the rows in `changed`
    // (ascending, as LabSheetComputation::ComputedRows), and of no others,
    // so an assistive technology hears of those cells only. `result` is read
    // from where it lies until the next call; the numbers use `separator`.
    void Show(const LabResult& result, char separator, const LabRowOrigins& origins,
              const std::vector<std::size_t>& changed);
    // The units named in the P1 and P2 headers ("mmH2O").
    void SetPressureUnits(const QString& p1, const QString& p2);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString ComputedText(int row, int column) const;
    QString CellError(int row, int column) const;
    const LabRowResult* RowResult(int row) const;
    // The rows removed and added; false after a reset (every row new to the views).
    bool ShowRowChanges(const LabRowOrigins& origins);

    LabSheetDocument& document_;
    int shownRows_ = 0;  // the row count the views know of
    const std::vector<LabRowResult>* results_ = nullptr;
    char separator_ = '.';
    QString unitP1_ = "mmH2O";
    QString unitP2_ = "mmH2O";
};

// The core's column of a typed model column (kP1 ... kNote), and back.
LabColumn LabCoreColumn(int column);
int LabModelColumn(LabColumn column);

// A typed cell of a row, by model column (kP1 ... kNote).
std::string& LabCell(LabRow& row, int column);
const std::string& LabCell(const LabRow& row, int column);

}  // namespace quorelix
