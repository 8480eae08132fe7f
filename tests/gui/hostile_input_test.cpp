// Hostile texts in every entry field of the real window, with a point and with
// a comma as the user's decimal separator: each text is typed into the field,
// then Calculate is clicked, then every unit selector the user can reach is
// changed. Each step must show exactly the message or the value the reading
// rules give, and the field keeps its text unless a rule rewrites it.
//
// Texts are typed key by key. A character outside Latin-1 (a Unicode minus,
// Arabic-Indic digits) is sent as a key event that carries it, as a keyboard
// layout or an input method delivers it. A zero byte cannot come from a key
// (the field drops control characters typed), so it is inserted as a paste
// does; so are all but the last key of the 10,000-digit texts, which nobody
// types by hand.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/numeric/extended.h"
#include "core/state/calc_state.h"
#include "gui/main_window/form1.h"
#include "support/box_recorder.h"
#include "support/extended_literal.h"
#include "support/held_texts.h"
#include "support/locale_guard.h"
#include "support/program_messages.h"

using quorelix::Extended;
using quorelix::FromLiteral;
using quorelix::TForm1;
using quorelix::testing::BoxRecorder;
using quorelix::testing::ConversionBoxText;
using quorelix::testing::kDivisionByZeroBox;
using quorelix::testing::kOverflowBox;

namespace {

// A reading that the grammar accepts but no single-precision quantity (nor,
// for a temperature, a double) can hold: its store overflows.
const Extended kHuge = FromLiteral(1e310L);

struct HostileText {
    const char* name;
    QString text;
    std::optional<Extended> withPoint;  // its reading with a point; nothing: not a number
    std::optional<Extended> withComma;  // with a comma
};

QString Repeat(QChar c, int count)
{
    return QString(count, c);
}

std::vector<HostileText> HostileTexts()
{
    const auto none = std::nullopt;
    return {
        {"empty", "", none, none},
        {"blanks", "   ", none, none},
        {"lone minus", "-", none, none},
        {"lone plus", "+", none, none},
        {"lone point", ".", FromLiteral(0.0L), none},
        {"lone comma", ",", none, FromLiteral(0.0L)},
        {"exponent without digits", "1e", FromLiteral(1.0L), FromLiteral(1.0L)},
        {"signed exponent without digits", "1e+", FromLiteral(1.0L), FromLiteral(1.0L)},
        {"exponent without mantissa", "e5", none, none},
        {"two commas", "1,,5", none, none},
        {"two points", "1..5", none, none},
        {"point as separator", "1.234", FromLiteral(1.234L), none},
        {"trailing letter", "1,5x", none, none},
        {"nan", "nan", none, none},
        {"inf", "inf", none, none},
        {"minus inf", "-inf", none, none},
        {"beyond single and double", "1e310", kHuge, kHuge},
        {"beyond extended", "1e5000", none, none},
        {"below extended", "1e-5000", FromLiteral(0.0L), FromLiteral(0.0L)},
        {"hexadecimal", "0x1p3", none, none},
        {"10000 digits beyond extended", "1" + Repeat('0', 9999), none, none},
        {"10000 digits after a point", "1." + Repeat('0', 9999), FromLiteral(1.0L), none},
        {"10000 digits after a comma", "1," + Repeat('0', 9999), none, FromLiteral(1.0L)},
        {"embedded zero byte", QString("1") + QChar(0) + "5", none, none},
        {"leading no-break space", QString(QChar(0x00A0)) + "1", none, none},
        {"unicode minus", QString(QChar(0x2212)) + "1", none, none},
        {"arabic-indic digits", QString("\u0663\u0662\u0663"), none, none},
    };
}

// An entry field with the unit selector beside it and its row of the echo.
struct Field {
    const char* entry;
    const char* selector;  // nullptr: no unit
    const char* unit;      // the item picked in the selector
    bool gas;              // enabled only for a gas
    const char* echoPrefix;
    const char* echoSuffix;
};

const Field kFields[] = {
    {"ed_h1", "cb_P1", "atm", false, "Inlet Pressure                 P1= ", " mmH2O"},
    {"ed_h2", "cb_P2", "atm", false, "Pressure at Throat             P2= ", " mmH2O"},
    {"ed_D1", "cb_D1", "m", false, "Inlet Diameter                 D1= ", " m"},
    {"ed_D2", "cb_D2", "m", false, "Throat Diameter                D2= ", " m"},
    {"ed_Sg", "cb_Sg", "Nt/m3", false, "Specific Weight of Fluid    Gamma= ", " kgf/m3"},
    {"ed_cd", nullptr, nullptr, false, "Coefficient for Venturimeter    C= ", " "},
    {"ed_T", "cb_T", "'F", true, "Local Temperature               T= ", " K"},
    {"ed_Patm", "cb_Pa", "atm", true, "Atmospheric Pressure           Pa= ", " mmH2O"},
    {"ed_R", nullptr, nullptr, true, "Gas Constant                    R= ", " "},
    {"ed_k", nullptr, nullptr, true, "Ratio for Specific Heats        k= ", " "},
};

// The unit index of a field with a selector, and its value when the window opens.
const std::int32_t& UnitIndex(const Field& field)
{
    const QByteArray selector(field.selector);
    if (selector == "cb_P1") return quorelix::idx_P1;
    if (selector == "cb_P2") return quorelix::idx_P2;
    if (selector == "cb_D1") return quorelix::idx_D1;
    if (selector == "cb_D2") return quorelix::idx_D2;
    if (selector == "cb_Sg") return quorelix::idx_Sg;
    if (selector == "cb_Pa") return quorelix::idx_Pa;
    return quorelix::idx_T;
}

int InitialUnitIndex(const Field& field)
{
    const QByteArray selector(field.selector);
    if (selector.startsWith("cb_P")) return 9;  // mmH2O
    if (selector.startsWith("cb_D")) return 4;  // mm
    return 1;                                   // kgf/m3, 'C
}

const Field& FieldNamed(const QString& entry)
{
    for (const Field& field : kFields)
        if (entry == field.entry) return field;
    qFatal("no field %s", qPrintable(entry));
}

// The reading in the working unit, from the field's initial unit (mm for the
// diameters, degrees Celsius for T, the working unit for the rest), stored in
// single precision, as the echo prints it.
QString EchoNumber(const Field& field, Extended value)
{
    Extended working = value;
    if (QByteArray(field.entry).startsWith("ed_D")) working = value * 1 / 1000;
    if (QByteArray(field.entry) == "ed_T") working = static_cast<Extended>(static_cast<double>(value)) + 273.15;
    return QString::asprintf("%8.3f", static_cast<double>(static_cast<float>(working)));
}

// The field's text after its selector changed to `field.unit`, for each of
// the readings the table holds; nothing when the change overflows.
std::optional<QString> ConvertedText(const Field& field, Extended value, QChar separator)
{
    const int column = value == 0 ? 0 : value == 1 ? 1 : value == FromLiteral(1.234L) ? 2 : 3;
    struct Row {
        const char* unit;
        std::array<const char*, 4> texts;  // for 0, 1, 1.234, 1e310
    };
    const Row rows[] = {
        {"atm", {"0", "9.68054E-5", "0.000119458", "9.68054E305"}},
        {"m", {"0", "0.001", "0.001234", "1E307"}},
        {"Nt/m3", {"0", "9.81", "12.1055", "9.81E310"}},
        {"'F", {"32", "33.8", "34.2212", nullptr}},
    };
    for (const Row& row : rows) {
        if (QByteArray(field.unit) != row.unit) continue;
        if (!row.texts[static_cast<size_t>(column)]) return std::nullopt;
        return QString(row.texts[static_cast<size_t>(column)]).replace('.', separator);
    }
    qFatal("no unit %s", field.unit);
}

// The boxes the density estimate shows for the new text of a gas field.
QStringList EstimateBoxes(const Field& field, const QString& text, std::optional<Extended> value)
{
    const QByteArray entry(field.entry);
    if (value == kHuge && entry != "ed_k") return {kOverflowBox};
    if (entry == "ed_T" && !value) return {QString::fromStdString(ConversionBoxText(text.toStdString()))};
    if (entry == "ed_R" && (!value || *value == 0)) return {kDivisionByZeroBox};
    return {};
}

QStringList Texts(const BoxRecorder& boxes)
{
    QStringList texts;
    for (const auto& box : boxes.Boxes()) texts << QString::fromStdString(box.text);
    return texts;
}

// Picks a selector's item as a click in its drop-down list does.
void Pick(QComboBox* box, const QString& item)
{
    const int index = box->findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(index >= 0, qPrintable(item));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

void TypeCharacter(QLineEdit* field, QChar c)
{
    if (c.unicode() == 0)
        field->insert(QString(c));
    else if (c.unicode() < 0x100)
        QTest::keyClick(field, static_cast<char>(c.unicode()));
    else
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Clears the field and types `text`; `beforeLastChange` runs before the
// change that leaves the field holding `text`.
void Retype(QLineEdit* field, const QString& text, const std::function<void()>& beforeLastChange)
{
    field->setFocus();
    field->selectAll();
    if (text.isEmpty()) beforeLastChange();
    QTest::keyClick(field, Qt::Key_Delete);
    QString typed = text;
    if (typed.size() > 64) {  // pasted, all but the last character
        field->insert(typed.left(typed.size() - 1));
        typed = typed.right(1);
    }
    for (qsizetype i = 0; i < typed.size(); ++i) {
        if (i == typed.size() - 1) beforeLastChange();
        TypeCharacter(field, typed[i]);
    }
}

}  // namespace

class HostileInputTest : public QObject {
    Q_OBJECT

public:
    explicit HostileInputTest(QChar separator) : separator_(separator) {}

private:
    QChar separator_;
    std::unique_ptr<quorelix::testing::LocaleGuard> locale_;
    std::unique_ptr<BoxRecorder> boxes_;
    std::unique_ptr<TForm1> form_;
    quorelix::testing::HeldTexts held_;

    QLineEdit* Entry(const char* name) { return form_->findChild<QLineEdit*>(name); }
    QComboBox* Selector(const char* name) { return form_->findChild<QComboBox*>(name); }

    QStringList strangers_;  // boxes that are not the program's messages

    // The boxes shown since the last look; any that is not one of the
    // program's messages is kept for the end of the test.
    QStringList TakeBoxes()
    {
        const auto held = [this](const std::string& text) { return held_.Contains(text); };
        for (const auto& box : boxes_->Boxes())
            if (!quorelix::testing::IsProgramMessage(box.text, held)) strangers_ << QString::fromStdString(box.text);
        const QStringList texts = Texts(*boxes_);
        boxes_->Clear();
        return texts;
    }

private slots:
    void initTestCase()
    {
        if (separator_ == ',') {
            locale_ = std::make_unique<quorelix::testing::LocaleGuard>(quorelix::testing::kCommaLocale);
            QVERIFY2(locale_->Active(), "the de_DE.UTF-8 locale is missing: run scripts/setup.sh");
        }
    }

    void cleanupTestCase() { locale_.reset(); }

    void init()
    {
        quorelix::ResetCalculationState();
        boxes_ = std::make_unique<BoxRecorder>();
        form_ = std::make_unique<TForm1>();
        QCOMPARE(form_->DecimalSeparator(), separator_.toLatin1());
        strangers_.clear();
        held_.Watch(form_.get());
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }

    void cleanup()
    {
        form_.reset();
        boxes_.reset();
    }

    void hostileTextThenCalculateThenEveryUnit_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("hostile");  // the row of HostileTexts()
        const std::vector<HostileText> texts = HostileTexts();
        for (const Field& field : kFields)
            for (size_t i = 0; i < texts.size(); ++i)
                QTest::addRow("%s: %s", field.entry, texts[i].name) << QString(field.entry) << static_cast<int>(i);
    }

    void hostileTextThenCalculateThenEveryUnit()
    {
        QFETCH(QString, entry);
        QFETCH(int, hostile);
        const Field& field = FieldNamed(entry);
        const HostileText row = HostileTexts()[static_cast<size_t>(hostile)];
        const QString text = row.text;
        const std::optional<Extended> value = separator_ == ',' ? row.withComma : row.withPoint;
        const QString conversionBox = QString::fromStdString(ConversionBoxText(text.toStdString()));

        if (field.gas) {
            Pick(Selector("cb_fluid"), "Gas");
            QCOMPARE(TakeBoxes(), QStringList());
        }

        // Typing: in a gas field each change runs the density estimate.
        QLineEdit* edit = Entry(field.entry);
        Retype(edit, text, [this] { TakeBoxes(); });
        QCOMPARE(edit->text(), text);
        const QStringList afterTyping = TakeBoxes();
        if (QByteArray(field.entry) == "ed_T" || QByteArray(field.entry) == "ed_Patm" ||
            QByteArray(field.entry) == "ed_R")
            QCOMPARE(afterTyping, EstimateBoxes(field, text, value));
        else
            QCOMPARE(afterTyping, QStringList());

        // Calculate.
        QTest::mouseClick(form_->hesapla, Qt::LeftButton);
        const QStringList panel = form_->Sonuc->toPlainText().split('\n');
        if (!value) {
            QCOMPARE(TakeBoxes(), QStringList{conversionBox});
            QCOMPARE(form_->Sonuc->toPlainText(), QString());
        } else if (*value == kHuge) {
            QCOMPARE(TakeBoxes(), QStringList{kOverflowBox});
            QCOMPARE(form_->Sonuc->toPlainText(), QString());
        } else {
            TakeBoxes();  // what the computation makes of the value is checked by the flow tests
            const QStringList echo = panel.mid(0, panel.indexOf("Goals:"));
            QStringList rows;
            for (const QString& line : echo)
                if (line.startsWith(field.echoPrefix)) rows << line;
            QCOMPARE(rows.size(), 1);
            QCOMPARE(rows[0], field.echoPrefix + EchoNumber(field, *value) + field.echoSuffix);
        }
        QCOMPARE(edit->text(), text);

        // Every unit selector the user can reach.
        QString expectedText = text;
        for (const Field& other : kFields) {
            if (!other.selector || !Selector(other.selector)->isEnabled()) continue;
            Pick(Selector(other.selector), other.unit);
            const QStringList shown = TakeBoxes();
            if (&other != &field) {  // another field's unit: this field's text stays
                QCOMPARE(edit->text(), expectedText);
                continue;
            }
            // The selector shows the picked unit whatever happens to the field.
            QCOMPARE(Selector(field.selector)->currentText(), QString(field.unit));
            const std::int32_t& index = UnitIndex(field);
            const int picked = Selector(field.selector)->currentIndex() + 1;
            const bool temperature = QByteArray(field.entry) == "ed_T";
            if (!value && !temperature) {
                // The conversion error; the text and the unit index stay.
                QCOMPARE(shown, QStringList{conversionBox});
                QCOMPARE(edit->text(), text);
                QCOMPARE(index, InitialUnitIndex(field));
                continue;
            }
            // A temperature that is not a number converts as 0.
            const Extended reading = value ? *value : FromLiteral(0.0L);
            const std::optional<QString> converted = ConvertedText(field, reading, separator_);
            if (!converted) {
                QCOMPARE(shown, QStringList{kOverflowBox});
                QCOMPARE(edit->text(), text);
                QCOMPARE(index, InitialUnitIndex(field));
                continue;
            }
            expectedText = *converted;
            QCOMPARE(edit->text(), expectedText);
            QCOMPARE(index, picked);
            // A rewritten Patm holding a huge value overflows in the estimate it raises.
            const bool hugePatm = QByteArray(field.entry) == "ed_Patm" && reading == kHuge;
            QCOMPARE(shown, hugePatm ? QStringList{kOverflowBox} : QStringList());
        }
        QCOMPARE(edit->text(), expectedText);
        QCOMPARE(strangers_, QStringList());
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int status = 0;
    {
        HostileInputTest test('.');
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        HostileInputTest test(',');
        status |= QTest::qExec(&test, argc, argv);
    }
    return status;
}

#include "hostile_input_test.moc"
