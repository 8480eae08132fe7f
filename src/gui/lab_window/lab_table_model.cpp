// The lab sheet's table model.
#include "gui/lab_window/lab_table_model.h"

#include <QBrush>
#include <QColor>
#include <optional>

#include "core/checks/meter_checks.h"
#include "core/lab/lab_statistics.h"

namespace quorelix {
namespace {

// Shows the document's typed cells beside the results computed from them, and sends typing back to
// the document as edits. Typed text is read from the document, computed text from the LabResult
// last given to Show, which is kept by pointer and must stay alive while the model is read. The
// views see shownRows_ rows, a count that moves only inside the begin and end calls of
// ShowRowChanges. Between an edit and the next Show it can differ from the document's own count,
// so reads are checked against both.
QString Utf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// Computed columns also fall to Note here, so callers first check that the column is below
// kInputColumns.
LabColumn LabCoreColumn(int column)
{
    switch (column) {
        case LabTableModel::kP1:
            return LabColumn::P1;
        case LabTableModel::kP2:
            return LabColumn::P2;
        case LabTableModel::kVolume:
            return LabColumn::Volume;
        case LabTableModel::kTime:
            return LabColumn::Time;
        case LabTableModel::kFlowRate:
            return LabColumn::FlowRate;
        default:
            return LabColumn::Note;
    }
}

// Searches LabCoreColumn for its inverse, so the pairs are written down in one place only.
int LabModelColumn(LabColumn column)
{
    for (int model = LabTableModel::kP1; model < LabTableModel::kInputColumns; ++model)
        if (LabCoreColumn(model) == column) return model;
    return LabTableModel::kNote;
}

// Returns the field itself, so that the caller can write through it; every column not listed means
// the note.
std::string& LabCell(LabRow& row, int column)
{
    switch (column) {
        case LabTableModel::kP1:
            return row.P1;
        case LabTableModel::kP2:
            return row.P2;
        case LabTableModel::kVolume:
            return row.volume_L;
        case LabTableModel::kTime:
            return row.time_s;
        case LabTableModel::kFlowRate:
            return row.Q_m3_s;
        default:
            return row.note;
    }
}

const std::string& LabCell(const LabRow& row, int column)
{
    // The cast is sound because the other overload only picks a field, and the reference goes back
    // out as const.
    return LabCell(const_cast<LabRow&>(row), column);
}

LabTableModel::LabTableModel(LabSheetDocument& document, QObject* parent)
    : QAbstractTableModel(parent), document_(document), shownRows_(static_cast<int>(document.Content().rows.size()))
{
}

const std::vector<LabRow>& LabTableModel::Rows() const
{
    return document_.Content().rows;
}

// Brings the views' row count in line with the document by announcing removals and insertions,
// which lets them keep selection and scroll position. False means the model was reset, and single
// changes need no telling. With 5 rows shown and origins {0, new, 3, 4}, rows 1 to 2 are removed,
// leaving 3, and one row is inserted at 1, giving 4.
bool LabTableModel::ShowRowChanges(const LabRowOrigins& origins)
{
    const int rows = static_cast<int>(Rows().size());
    if (origins.empty()) {
        // Rows kept their places: some added or taken away at the end.
        if (rows > shownRows_) {
            beginInsertRows({}, shownRows_, rows - 1);
            shownRows_ = rows;
            endInsertRows();
        } else if (rows < shownRows_) {
            beginRemoveRows({}, rows, shownRows_ - 1);
            shownRows_ = rows;
            endRemoveRows();
        }
        return true;
    }
    // The rows kept, in their order, with the others taken away and added
    // around them; anything else (never made by an edit) resets the views.
    std::vector<bool> kept(static_cast<size_t>(shownRows_), false);
    bool ordered = origins.size() == static_cast<size_t>(rows);
    // kLabNewRow stands here for no kept row seen yet.
    std::size_t previous = kLabNewRow;
    for (std::size_t origin : origins) {
        if (origin == kLabNewRow) continue;
        // Origins of kept rows must lie within the rows shown and rise strictly; a repeated or
        // moved row cannot be told as removals and insertions alone.
        if (origin >= kept.size() || (previous != kLabNewRow && origin <= previous)) ordered = false;
        if (!ordered) break;
        kept[origin] = true;
        previous = origin;
    }
    if (!ordered) {
        beginResetModel();
        shownRows_ = rows;
        endResetModel();
        return false;
    }
    // Goes from the end to the start, so that a removal does not shift the rows still to be looked
    // at. Neighbouring rows go in one step.
    for (int last = shownRows_ - 1; last >= 0;) {
        if (kept[static_cast<size_t>(last)]) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && !kept[static_cast<size_t>(first - 1)]) --first;
        beginRemoveRows({}, first, last);
        // The count changes between begin and end, because the views ask rowCount as soon as the
        // end call signals them.
        shownRows_ -= last - first + 1;
        endRemoveRows();
        last = first - 1;
    }
    // Only kept rows are left now, in their final order. Going forward, everything before first is
    // already in place, so first is the right position for the insertion.
    for (int first = 0; first < rows;) {
        if (origins[static_cast<size_t>(first)] != kLabNewRow) {
            ++first;
            continue;
        }
        int last = first;
        while (last + 1 < rows && origins[static_cast<size_t>(last + 1)] == kLabNewRow) ++last;
        beginInsertRows({}, first, last);
        shownRows_ += last - first + 1;
        endInsertRows();
        first = last + 1;
    }
    return true;
}

void LabTableModel::Show(const LabResult& result, char separator, const LabRowOrigins& origins,
                         const std::vector<std::size_t>& changed)
{
    // Noted before ShowRowChanges moves the count, as it tells which rows at the end are new.
    const int before = shownRows_;
    // Set before any row signal, since views may read cells while rows are being inserted.
    results_ = &result.rows;
    separator_ = separator;
    if (!ShowRowChanges(origins)) return;
    // A row just added is read afresh by the views; the other changed rows
    // are told of, a run of neighbours at a time.
    auto added = [&](std::size_t row) {
        // With origins given, the row is used as an index into them, so changed must hold rows of
        // the new sheet.
        return origins.empty() ? row >= static_cast<size_t>(before) : origins[row] == kLabNewRow;
    };
    // Rising rows are joined into runs: {2, 3, 4, 7} gives one signal for rows 2 to 4 and one for
    // row 7.
    for (std::size_t i = 0; i < changed.size();) {
        if (added(changed[i])) {
            ++i;
            continue;
        }
        std::size_t last = i;
        while (last + 1 < changed.size() && changed[last + 1] == changed[last] + 1 && !added(changed[last + 1])) ++last;
        emit dataChanged(index(static_cast<int>(changed[i]), 0),
                         index(static_cast<int>(changed[last]), kColumnCount - 1));
        i = last + 1;
    }
}

void LabTableModel::SetPressureUnits(const QString& p1, const QString& p2)
{
    // Equal units send no signal, which spares the header a repaint.
    if (p1 == unitP1_ && p2 == unitP2_) return;
    unitP1_ = p1;
    unitP2_ = p2;
    emit headerDataChanged(Qt::Horizontal, kP1, kP2);
}

int LabTableModel::rowCount(const QModelIndex& parent) const
{
    // A table has no rows below a cell, so a valid parent has none; columnCount follows the same
    // rule.
    return parent.isValid() ? 0 : shownRows_;
}

int LabTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

const LabRowResult* LabTableModel::RowResult(int row) const
{
    // There is no result before the first Show, nor for a row beyond those computed; callers get
    // null and show a blank.
    if (results_ == nullptr || row < 0 || static_cast<size_t>(row) >= results_->size()) return nullptr;
    return &(*results_)[static_cast<size_t>(row)];
}

QString LabTableModel::CellError(int row, int column) const
{
    const LabRowResult* result = RowResult(row);
    // Only typed cells carry an error of their own; a row's errors are gathered in the Problems
    // column.
    if (column >= kInputColumns || result == nullptr) return {};
    return Utf8(result->CellError(LabCoreColumn(column)));
}

QString LabTableModel::ComputedText(int row, int column) const
{
    const LabRowResult* result = RowResult(row);
    if (result == nullptr) return {};
    const LabRowResult& r = *result;
    auto number = [this](const std::optional<double>& value) {
        // A value that could not be computed is left blank and not shown as zero.
        return value ? Utf8(LabNumberText(*value, separator_)) : QString();
    };
    switch (column) {
        case kDh:
            return number(r.dh);
        case kSqrtDh:
            return number(r.sqrtDh);
        case kQtheory:
            return number(r.Qtheory);
        case kQmeasured:
            return number(r.Qmeasured);
        case kC:
            return number(r.C);
        case kUC:
            return number(r.uC);
        case kDeviation:
            return number(r.deviationPercent);
        case kV2:
            return number(r.V2);
        case kMassFlow:
            // The flowing mass is optional as a whole, so it is tested before a member is read.
            return r.flowingMass ? number(r.flowingMass->massFlow) : QString();
        case kInletVelocity:
            return r.flowingMass ? number(r.flowingMass->inletVelocity) : QString();
        case kReInlet:
            return number(r.ReInlet);
        case kReThroat:
            return number(r.ReThroat);
        case kChecks:
            return Utf8(FailedChecksText(r.checks));
        case kProblems:
            return Utf8(r.ErrorText(document_.Content().meter));
        default:
            return {};
    }
}

QVariant LabTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const int row = index.row();
    const int column = index.column();
    // Typed columns come first, so one comparison parts them from the computed ones.
    const bool typed = column < kInputColumns;
    const LabRowResult* result = RowResult(row);
    const bool used = result != nullptr && result->used;
    switch (role) {
        case Qt::DisplayRole:
        // Display and edit share one text, so an editor opens on exactly what was typed.
        case Qt::EditRole:
            if (!typed) return ComputedText(row, column);
            // The document may already have fewer rows than the views still show.
            return static_cast<size_t>(row) < Rows().size() ? Utf8(LabCell(Rows()[static_cast<size_t>(row)], column))
                                                            : QString();
        case Qt::ToolTipRole: {
            // An error comes before the other tooltips, because it explains the cell's red
            // background.
            if (const QString error = CellError(row, column); !error.isEmpty()) return error;
            if (column == kChecks || column == kProblems) return ComputedText(row, column);
            return {};
        }
        case Qt::BackgroundRole:
            // Tested before the grey of computed cells; CellError is empty for those, so red marks
            // typed cells only.
            if (!CellError(row, column).isEmpty()) return QBrush(QColor(255, 190, 190));
            if (!typed) return QBrush(QColor(240, 240, 240));
            return {};
        case Qt::ForegroundRole:
            // A row left out of the summary shows its computed cells greyed.
            if (!typed && !used) return QBrush(QColor(128, 128, 128));
            return {};
        case Qt::TextAlignmentRole:
            // Columns of words are set left, and numbers right, where their digits line up.
            if (column == kNote || column == kChecks || column == kProblems)
                return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
    }
}

bool LabTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Accepts the same columns that flags marks as editable.
    if (role != Qt::EditRole || !index.isValid() || index.column() >= kInputColumns) return false;
    // Spaces around the text are dropped before the document compares it with the old text, so
    // adding only a blank makes no step. The present row count is passed on, so typing does not
    // lengthen the sheet. The cells are refreshed through Show, not from here.
    document_.EditCells({{static_cast<size_t>(index.row()), index.column(), value.toString().trimmed().toStdString()}},
                        Rows().size(), "Typing");
    return true;
}

Qt::ItemFlags LabTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() < kInputColumns) flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant LabTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The gas's flowing figures say in their tooltips what they are and why
    // they differ from the main window's W and V1.
    if (role == Qt::ToolTipRole && orientation == Qt::Horizontal && (section == kMassFlow || section == kInletVelocity))
        return QString::fromUtf8(
                   "Mass flow through the meter ṁ = Q × ro2 and inlet velocity at the inlet density "
                   "V1 = ṁ / (ro1 × A1), with C = 1. ") +
               QString::fromUtf8(kTwoMassFlowsSentence);
    // Other roles, such as font and alignment, keep Qt's own answers.
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    // Rows count from 1, as in the report's table.
    if (orientation == Qt::Vertical) return section + 1;
    // The line breaks put the unit below the name and keep the columns narrow. The pressure units
    // come from SetPressureUnits; the other units are fixed.
    switch (section) {
        case kP1:
            return QString("P1\n(%1)").arg(unitP1_);
        case kP2:
            return QString("P2\n(%1)").arg(unitP2_);
        case kVolume:
            return QString("Volume\n(L)");
        case kTime:
            return QString("Time\n(s)");
        case kFlowRate:
            return QString("or Q\n(m³/s)");
        case kNote:
            return QString("Note");
        case kDh:
            return QString("Δh\n(m)");
        case kSqrtDh:
            return QString("√Δh\n(m^0.5)");
        case kQtheory:
            return QString("Q_th, C = 1\n(m³/s)");
        case kQmeasured:
            return QString("Q meas.\n(m³/s)");
        case kC:
            return QString("C");
        case kUC:
            return QString("u(C)");
        case kDeviation:
            return QString("C vs ref.\n(%)");
        case kV2:
            return QString("V2, C = 1\n(m/s)");
        case kMassFlow:
            return QString::fromUtf8("ṁ, C = 1\n(kg/s)");
        case kInletVelocity:
            return QString::fromUtf8("V1 at ρ1,\nC = 1 (m/s)");
        case kReInlet:
            return QString("Re\ninlet");
        case kReThroat:
            return QString("Re\nthroat");
        case kChecks:
            return QString("Meter\nchecks");
        case kProblems:
            return QString("Problems");
        default:
            return {};
    }
}

}  // namespace quorelix
