// Thousands of random user actions on the real window, each checked against
// a model of the window kept by this test: what every control must show
// after the action, given the order in which the window's handlers run and
// nest (chart rebuild re-selecting the level, up-down asking before it
// moves, its write into the edit raising the edit's change handler...).

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <sstream>

#include "data/integer_text.h"
#include "rules/character_points.h"
#include "rules/derived_stats.h"
#include "rules/experience.h"
#include "support/form_harness.h"

namespace expcalc::test {
namespace {

// Fixed seed so the same action sequence runs every time; failure messages print it with the
// action number.
constexpr std::uint32_t kSeed = 20261216;
constexpr int kActions = 3000;

// Reduces a 64-bit sum to 32-bit two's complement, as int32 overflow wraps: 2147483648 becomes
// -2147483648.
std::int32_t Wrap(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

// Keeps the low 16 bits as a signed value, as the up-down range does: 70000 becomes 70000 - 65536
// = 4464.
std::int16_t Low16Of(std::int32_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu));
}

QString Num(std::int64_t value) {
    return QString::number(value);
}

// Formats with the locale's group separator, as the up-down writes its position into the buddy.
QString Grouped(std::int64_t value) {
    return QString::fromStdString(FormatExp(value, QLocale().groupSeparator().toStdString()));
}

// The window as the handlers leave it, computed without any widget. A race
// choice moves every value still at the previous race's base to the new
// base, brings every other value into the new ranges and costs every row
// from the new bases.
class TWindowModel {
public:
    // Holds references to the race and class vectors, so they must outlive the model; RunModel
    // keeps local copies for this. The item counts are the combo box counts, and zero means
    // nothing is chosen.
    TWindowModel(const std::vector<TRaceData>& races, const std::vector<TClassData>& classes, int raceItems,
                 int classItems)
        : races_(races), classes_(classes), raceItems_(raceItems), classItems_(classItems) {
        // Every edit starts as "0". Index 0 is never compared, because Differences checks Edit1 to
        // Edit38.
        edit.fill(QStringLiteral("0"));
    }

    // Mirrors one attribute row. Min and Max are the up-down range, the low 16 bits of base and
    // max, and start at 0..255 before any race. Entered can differ from Position when a typed
    // value is refused by the up-down but still costed.
    struct TRow {
        std::int16_t Min = 0;
        std::int16_t Max = 255;
        std::int16_t Position = 0;
        std::int32_t Entered = 0;  // the value last costed
        std::int32_t Used = 0;
    };

    // edit[n] is EditN: per row r, 1+4r is the base, 2+4r the max, 3+4r the current value and 4+4r
    // the used CP; 25 to 29 are the CP totals and 30 to 38 the derived figures.
    std::array<QString, 39> edit;
    QString label3 = QStringLiteral("0 %"), label4 = QStringLiteral("0 %"), label18 = QStringLiteral("0 %");
    std::array<TRow, 6> rows;
    std::int32_t total = 0, cpAvailable = 0, level = 0;
    // -1 means no item is selected.
    int race = -1, cls = -1;
    bool chartBuilt = false;
    bool raceShown = false;

    // Follows the window's opening order: race handler, class handler, chart build, derived
    // figures, then the first-show move of each up-down.
    void StartUp() {
        race = raceItems_ > 0 ? 0 : -1;
        cls = classItems_ > 0 ? 0 : -1;
        RaceChosen();
        ClassChosen();
        if (Ready()) {
            Build();
        }
        UpdateInfo();
        // First show: 0 moves to the nearest end of each range.
        for (std::size_t r = 0; r < 6; ++r) {
            TRow& row = rows[r];
            // min/max swap the ends, so a range with base above max still has bounds; for 90..50 a
            // 0 moves to 50. No question is asked, and only the buddy is written; its edit handler
            // then costs the value.
            const std::int16_t inRange =
                std::clamp<std::int16_t>(row.Position, std::min(row.Min, row.Max), std::max(row.Min, row.Max));
            if (inRange != row.Position) {
                row.Position = inRange;
                WriteBuddy(r);
            }
        }
    }

    void ChooseRace(int index) {
        race = index;
        RaceChosen();
    }

    void ChooseClass(int index) {
        cls = index;
        ClassChosen();
    }

    // Before the chart exists clicks do nothing; clicking the row already selected changes
    // nothing.
    void ClickLevel(int clicked) {
        if (chartBuilt && clicked != level) {
            SelectRow(clicked);
        }
    }

    // Whole text selected, then each key typed.
    void Type(std::size_t r, const QString& keys) {
        // Models a 3-character edit whose whole text is selected first, so the first accepted key
        // replaces everything: typing "12" over "40" gives "1", then "12". Keys other than digits
        // and backspace are refused.
        bool allSelected = !Text(r).isEmpty();
        for (const QChar key : keys) {
            QString next;
            // QChar(8) is backspace; on a selection it clears the text, otherwise it removes the
            // last character.
            if (key == QChar(8)) {
                if (Text(r).isEmpty()) {
                    continue;
                }
                next = allSelected ? QString() : Text(r).chopped(1);
            } else if (key >= QLatin1Char('0') && key <= QLatin1Char('9')) {
                const QString kept = allSelected ? QString() : Text(r);
                // A digit that would make the text longer than 3 characters is dropped.
                if (kept.size() + 1 > 3) {
                    continue;
                }
                next = kept + key;
            } else {
                continue;
            }
            allSelected = false;
            UserEdit(r, next);
        }
    }

    // Whole text selected, then the clipboard pasted.
    void Paste(std::size_t r, const QString& clip) {
        // Pasting nothing over an empty edit changes no text, so no handler runs. Otherwise the
        // paste replaces the selection with at most 3 characters, unfiltered, and the parser
        // decides later.
        if (Text(r).isEmpty() && clip.isEmpty()) {
            return;
        }
        UserEdit(r, clip.left(3));
    }

    // A step goes through ChangeTo, so it is refused at the range ends and beyond 16 bits exactly
    // as a typed value would be.
    void Step(std::size_t r, bool up) { ChangeTo(r, std::int32_t{rows[r].Position} + (up ? 1 : -1)); }

    // Race percentage plus class percentage minus 100, wrapped; the chart check passes it to
    // CalcLevelExp. For 100 and 100 it gives 100.
    std::int32_t ChartAdjust() const {
        return Wrap(std::int64_t{races_[static_cast<std::size_t>(race)].Chart} +
                    classes_[static_cast<std::size_t>(cls)].Chart - 100);
    }

    bool Ready() const { return race >= 0 && cls >= 0; }

private:
    const TRaceData& Race() const { return races_[static_cast<std::size_t>(race)]; }
    const TClassData& Class() const { return classes_[static_cast<std::size_t>(cls)]; }
    QString& Text(std::size_t r) { return edit[3 + 4 * r]; }

    // Order matters. The old bases are saved before the ranges are overwritten, and the chart is
    // rebuilt before the values are brought into range. Costing runs last, against the new bases.
    void RaceChosen() {
        if (race < 0) {
            return;
        }
        label3 = Num(Race().Chart) + " %";
        if (cls >= 0) {
            label18 = Num(Wrap(std::int64_t{Race().Chart} + Class().Chart)) + " %";
        }
        const std::array<std::pair<std::int32_t, std::int32_t>, 6> limits{{
            {Race().BaseStr, Race().MaxStr},
            {Race().BaseInt, Race().MaxInt},
            {Race().BaseWil, Race().MaxWil},
            {Race().BaseAgl, Race().MaxAgl},
            {Race().BaseHea, Race().MaxHea},
            {Race().BaseCha, Race().MaxCha},
        }};
        std::array<std::int16_t, 6> previousBase{};
        for (std::size_t r = 0; r < 6; ++r) {
            previousBase[r] = rows[r].Min;
        }
        std::int64_t baseTotal = 0;
        for (std::size_t r = 0; r < 6; ++r) {
            edit[1 + 4 * r] = Num(limits[r].first);
            edit[2 + 4 * r] = Num(limits[r].second);
            // The ranges keep only the low 16 bits, while the base and max edits show the full
            // numbers.
            rows[r].Min = Low16Of(limits[r].first);
            rows[r].Max = Low16Of(limits[r].second);
            baseTotal += limits[r].first;
        }
        edit[25] = Num(Wrap(baseTotal));
        if (cls >= 0) {
            Build();
        }
        // Before the first race the ranges are the design's, no race's base.
        BringIntoRange(raceShown ? std::optional(previousBase) : std::nullopt);
        // From the second race on, values still at the old base count as untouched.
        raceShown = true;
        ShowCP();
    }

    // A range with its base above its max is left as it is.
    void BringIntoRange(const std::optional<std::array<std::int16_t, 6>>& previousBase) {
        for (std::size_t r = 0; r < 6; ++r) {
            const TRow& row = rows[r];
            if (row.Min > row.Max) {
                continue;
            }
            // Unparseable text falls back to the position. A value equal to the old base follows
            // to the new base even if it lies inside the new range: STR at old base 40 with new
            // base 50 becomes 50.
            const std::int32_t value = ParseIntegerText(Text(r).toStdString()).value_or(row.Position);
            const bool untouched = previousBase && value == (*previousBase)[r];
            const std::int32_t target = untouched ? row.Min : std::clamp<std::int32_t>(value, row.Min, row.Max);
            // If the position must move, ChangeTo moves it and writes the buddy. If the position
            // is already right but the text says otherwise (an out-of-range typed value), only the
            // text is rewritten and the edit handler runs again.
            if (row.Position != target) {
                ChangeTo(r, target);
            } else if (value != target) {
                Text(r) = Grouped(target);
                EditChanged(r);
            }
        }
    }

    // Costs each row from its Min using the value last costed, not the position, and wraps the
    // sum.
    std::int32_t Total() const {
        std::int64_t sum = 0;
        for (const TRow& row : rows) {
            sum += CPCost(row.Min, row.Entered);
        }
        return Wrap(sum);
    }

    // Level required depends only on the total and the race CP. Remaining uses cpAvailable from
    // the last selected level.
    void ShowCP() {
        for (std::size_t r = 0; r < 6; ++r) {
            rows[r].Used = CPCost(rows[r].Min, rows[r].Entered);
            edit[4 + 4 * r] = Num(rows[r].Used);
        }
        total = Total();
        edit[26] = Num(total);
        edit[27] = Num(LevelForCP(total, Race().CP));
        edit[29] = Num(Wrap(std::int64_t{cpAvailable} - total));
    }

    // A class chosen before any race sets only its own label.
    void ClassChosen() {
        if (cls < 0) {
            return;
        }
        label4 = Num(Class().Chart) + " %";
        if (race < 0) {
            return;
        }
        label18 = Num(Wrap(std::int64_t{Race().Chart} + Class().Chart)) + " %";
        Build();
        UpdateInfo();
    }

    void Build() {
        chartBuilt = true;
        // level starts at 0, so the first build selects 1; later rebuilds keep a selected level
        // from 2 to 200.
        SelectRow(level >= 2 && level <= 200 ? level : 1);
    }

    // cpAvailable is the race CP plus CPForLevel(selected), wrapped. Only Edit28, Edit29 and the
    // derived figures change; the used CP and the level required stay as they are.
    void SelectRow(std::int32_t selected) {
        level = selected;
        cpAvailable = Wrap(std::int64_t{Race().CP} + CPForLevel(selected));
        edit[28] = Num(cpAvailable);
        edit[29] = Num(Wrap(std::int64_t{cpAvailable} - Total()));
        UpdateInfo();
    }

    // The derived figures read up-down positions, not typed values: HP from row 4, mana regen from
    // rows 1, 2 and 5, and encumbrance from row 0.
    void UpdateInfo() {
        if (!Ready()) {
            return;
        }
        const std::int32_t low = CalcMinHP(level, Class().MinHP, Class().MaxHP, rows[4].Position);
        const std::int32_t high = CalcMaxHP(level, Class().MinHP, Class().MaxHP, rows[4].Position);
        edit[30] = Num(low);
        edit[31] = Num(high);
        edit[32] = Num(CalcHPAverage(low, high));
        edit[33] = Num(CalcManaKai(level, Class(), Race()));
        edit[34] = Num(CalcManaRegen(level, Class(), rows[1].Position, rows[2].Position, rows[5].Position));
        const TEncumbrance encumbrance = CalcEncumbrance(rows[0].Position, Race());
        edit[35] = Num(encumbrance.Total);
        edit[36] = Num(encumbrance.Light);
        edit[37] = Num(encumbrance.Medium);
        edit[38] = Num(encumbrance.Heavy);
    }

    // Before any race nothing is costed, so Entered stays 0.
    void UpdateCPUsed(std::size_t r, std::int32_t value) {
        if (race < 0) {
            return;
        }
        rows[r].Entered = value;
        ShowCP();
        UpdateInfo();
    }

    // The up-down asks before it moves; the change handler costs the value.
    void ChangeTo(std::size_t r, std::int32_t value) {
        TRow& row = rows[r];
        // An unchanged value asks nothing. A value beyond 16 bits is refused without asking, like
        // the up-down.
        if (value == row.Position || value < -32768 || value > 32767) {
            return;
        }
        if (value < row.Min || value > row.Max) {
            return;
        }
        // The window's handler costs the value before the up-down moves, so this UpdateInfo still
        // sees the old position. The edit handler raised by WriteBuddy then updates the figures
        // with the new one.
        UpdateCPUsed(r, value);
        row.Position = static_cast<std::int16_t>(value);
        WriteBuddy(r);
    }

    void WriteBuddy(std::size_t r) {
        const QString text = Grouped(rows[r].Position);
        // Writing identical text raises no change signal, so the edit handler runs only when the
        // grouped text differs.
        if (Text(r) != text) {
            Text(r) = text;
            EditChanged(r);
        }
    }

    // A user's edit raises the change handler even when the text comes out
    // the same (a digit typed over itself).
    void UserEdit(std::size_t r, const QString& text) {
        Text(r) = text;
        EditChanged(r);
    }

    // Tries to move the up-down, then costs the typed value whether or not the move was allowed.
    // Typing 999 into a 0..255 row leaves the position alone but sets Used to the cost of 999.
    // ChangeTo may re-enter this through WriteBuddy.
    void EditChanged(std::size_t r) {
        const std::optional<std::int32_t> typed = ParseIntegerText(Text(r).toStdString());
        const std::int32_t value = typed.value_or(rows[r].Position);
        ChangeTo(r, value);
        UpdateCPUsed(r, value);
    }

    const std::vector<TRaceData>& races_;
    const std::vector<TClassData>& classes_;
    int raceItems_;
    int classItems_;
};

// Every difference between the window and the model, one per line.
std::string Differences(TFormHarness& h, const TWindowModel& m, bool checkChart) {
    // Collects every mismatch as text, so a single failure reports all of them.
    std::ostringstream out;
    TFormControls& form = h.Form();
    const auto expect = [&out](const QString& what, const QString& shown, const QString& expected) {
        if (shown != expected) {
            out << what.toStdString() << ": shows \"" << shown.toStdString() << "\", expected \""
                << expected.toStdString() << "\"\n";
        }
    };
    for (int n = 1; n <= 38; ++n) {
        expect(QStringLiteral("Edit%1").arg(n), h.Text(n), m.edit[static_cast<std::size_t>(n)]);
    }
    expect("Label3", form.Label3->text(), m.label3);
    expect("Label4", form.Label4->text(), m.label4);
    expect("Label18", form.Label18->text(), m.label18);
    // Before the chart exists the model expects the harness to report level 0.
    expect("selected row", Num(h.SelectedLevel()), Num(m.chartBuilt ? m.level : 0));
    // The plan view tells the same figures by name.
    const TPlanSnapshot snapshot = h.Snapshot();
    const TPlanFigures& figures = snapshot.Figures;
    // Per-field snapshot checks run only when both a race and a class are chosen. Remaining and
    // level required are compared with the model's edit text.
    expect("snapshot has a plan", Num(snapshot.HasPlan), Num(m.Ready()));
    if (m.Ready()) {
        expect("snapshot level", Num(figures.Level), Num(m.level));
        expect("snapshot CP available", Num(figures.CP.Available), Num(m.cpAvailable));
        expect("snapshot CP used", Num(figures.CP.UsedTotal), Num(m.total));
        expect("snapshot CP remaining", Num(figures.CP.Remaining), m.edit[29]);
        expect("snapshot level required", Num(figures.CP.LevelRequired), m.edit[27]);
        expect("snapshot HP", Num(figures.Info.HPLow) + "-" + Num(figures.Info.HPHigh), m.edit[30] + "-" + m.edit[31]);
        expect("snapshot encumbrance", Num(figures.Info.Encumbrance.Heavy), m.edit[38]);
    }
    for (std::size_t r = 0; r < 6; ++r) {
        const TUpDown* upDown = form.UpDown[r];
        const auto& row = m.rows[r];
        const QString name = QStringLiteral("UpDown%1 ").arg(r + 1);
        expect(name + "position", Num(upDown->Position()), Num(row.Position));
        expect(name + "range", Num(upDown->Min()) + ".." + Num(upDown->Max()), Num(row.Min) + ".." + Num(row.Max));
        if (m.Ready()) {
            const TAttributeFigures& attribute = figures.Attributes[r];
            expect(name + "snapshot",
                   Num(attribute.Value.Value) + "@" + Num(attribute.Value.Position) + "=" + Num(attribute.Used),
                   Num(row.Entered) + "@" + Num(row.Position) + "=" + Num(row.Used));
        }
    }
    // The chart is checked at start-up and after a race or class choice only, the actions that
    // rebuild it.
    if (checkChart && m.Ready()) {
        const QTreeWidget* list = form.ListView1;
        expect("chart rows", Num(list->topLevelItemCount()), "200");
        const std::string separator = QLocale().groupSeparator().toStdString();
        std::int64_t before = 0;
        for (int level = 1; level <= 200 && level <= list->topLevelItemCount(); ++level) {
            // Row 1 shows 0. Row L shows the experience for level L-1, and the difference column
            // shows the increase over the row above.
            const std::int64_t amount = level == 1 ? 0 : ExpAmount(CalcLevelExp(level - 1, m.ChartAdjust()));
            const QTreeWidgetItem* item = list->topLevelItem(level - 1);
            const QString row = QStringLiteral("chart row %1 ").arg(level);
            expect(row + "level", item->text(0) + "/" + item->data(0, Qt::UserRole).toString(),
                   Num(level) + "/" + Num(level));
            expect(row + "experience", item->text(1), QString::fromStdString(FormatExp(amount, separator)));
            expect(row + "difference", item->text(2), QString::fromStdString(FormatExp(amount - before, separator)));
            before = amount;
        }
    }
    return out.str();
}

// Random user actions with both ends of every range well visited.
class TActionRunner {
public:
    // Seeded once, so the whole action sequence repeats from run to run.
    TActionRunner(TFormHarness& h, TWindowModel& m) : h_(h), m_(m), random_(kSeed) {}

    // Runs one action on the window and the model; returns what it did.
    std::string RunOne(bool& chartChanged) {
        chartChanged = false;
        TFormControls& form = h_.Form();
        // Kinds 0-3 choose a race, 4-7 a class, 8-19 click a level, 20-44 type, 45-54 paste, and
        // the rest step. A branch whose control is empty falls through to the next branch whose
        // condition holds.
        const int kind = Pick(0, 99);
        const auto row = static_cast<std::size_t>(Pick(0, 5));
        std::ostringstream what;
        if (kind < 4 && form.ComboBox1->count() > 0) {
            const int index = Pick(0, form.ComboBox1->count() - 1);
            what << "choose race " << index;
            h_.ChooseRace(index);
            m_.ChooseRace(index);
            chartChanged = true;
        } else if (kind < 8 && form.ComboBox2->count() > 0) {
            const int index = Pick(0, form.ComboBox2->count() - 1);
            what << "choose class " << index;
            h_.ChooseClass(index);
            m_.ChooseClass(index);
            chartChanged = true;
        } else if (kind < 20 && form.ListView1->topLevelItemCount() == 200) {
            // A quarter of the clicks land on levels 1 to 3, so the rows next to the default level
            // are often chosen.
            const int level = Pick(0, 3) == 0 ? Pick(1, 3) : Pick(1, 200);
            what << "click level " << level;
            h_.ClickLevel(level);
            m_.ClickLevel(level);
        } else if (kind < 45) {
            const QString keys = RandomKeys(row);
            what << "type \"" << QString(keys).replace(QChar(8), QStringLiteral("<BS>")).toStdString() << "\" into row "
                 << row;
            h_.TypeInto(static_cast<int>(row), keys);
            m_.Type(row, keys);
        } else if (kind < 55) {
            const QString clip = RandomClip(row);
            what << "paste \"" << clip.toStdString() << "\" into row " << row;
            // selectAll, then Shift+Insert pastes over the whole text, matching the model's Paste.
            QApplication::clipboard()->setText(clip);
            TCurrentEdit* edit = h_.Current(static_cast<int>(row));
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
            m_.Paste(row, clip);
        } else {
            // A run of steps, long enough to reach the ends of most ranges.
            const bool up = Pick(0, 1) == 1;
            const bool byKey = Pick(0, 1) == 1;
            // A third of the runs take 30 to 80 steps, enough to reach the ends of most ranges;
            // the others take 1 to 3.
            const int steps = Pick(0, 2) == 0 ? Pick(30, 80) : Pick(1, 3);
            what << steps << (up ? " steps up" : " steps down") << (byKey ? " by key" : " by click") << " in row "
                 << row;
            for (int i = 0; i < steps; ++i) {
                if (byKey) {
                    TCurrentEdit* edit = h_.Current(static_cast<int>(row));
                    edit->setFocus();
                    QTest::keyClick(edit, up ? Qt::Key_Up : Qt::Key_Down);
                } else {
                    h_.ClickArrow(static_cast<int>(row), up);
                }
                m_.Step(row, up);
            }
        }
        return what.str();
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // A number near the row's range, or stray keys.
    QString RandomKeys(std::size_t row) {
        const auto& r = m_.rows[row];
        switch (Pick(0, 4)) {
            // Numbers up to 5 beyond either end of the range, so both ends and values just outside
            // them are typed.
            case 0: return QString::number(Pick(std::min<int>(r.Min, r.Max) - 5, std::max<int>(r.Min, r.Max) + 5));
            case 1: return QString::number(Pick(0, 999));
            case 2: return QString(QChar(8));
            case 3: {
                // Besides digits, the alphabet has letters, space, signs and backspace, keys that
                // the model's Type refuses or treats specially.
                static const QString alphabet = QStringLiteral("0123456789a -+\b");
                QString keys;
                for (int i = Pick(1, 5); i > 0; --i) {
                    keys += alphabet[Pick(0, static_cast<int>(alphabet.size()) - 1)];
                }
                return keys;
            }
            default: return QString::number(Pick(0, 9));
        }
    }

    QString RandomClip(std::size_t row) {
        // Texts with signs, spaces, letters, separators or more than 3 characters; the model keeps
        // the first 3 characters and leaves the rest to ParseIntegerText.
        static const QStringList odd{"+55", " 42", "$1F", "0x3", "-7", "abc", "99999", "1,2", "-1", "$FF", "x10"};
        if (Pick(0, 1) == 0) {
            return odd[Pick(0, static_cast<int>(odd.size()) - 1)];
        }
        const auto& r = m_.rows[row];
        return QString::number(Pick(std::min<int>(r.Min, r.Max) - 3, std::max<int>(r.Min, r.Max) + 3));
    }

    TFormHarness& h_;
    TWindowModel& m_;
    std::mt19937 random_;
};

// Checks the window after start-up with the chart, then after each action. It stops at the first
// difference and reports the seed, the action number and what the action did.
void RunModel(const QString& fixture) {
    TFormHarness h(fixture);
    ASSERT_TRUE(h.Errors().isEmpty()) << h.Errors().join('\n').toStdString();
    TFormControls& form = h.Form();
    const std::vector<TRaceData> races = h.Races();
    const std::vector<TClassData> classes = h.Classes();
    // races and classes are locals that outlive model, which keeps references to them.
    TWindowModel model(races, classes, form.ComboBox1->count(), form.ComboBox2->count());
    model.StartUp();
    std::string differences = Differences(h, model, true);
    ASSERT_TRUE(differences.empty()) << "after start-up (seed " << kSeed << ")\n" << differences;

    TActionRunner runner(h, model);
    for (int i = 1; i <= kActions; ++i) {
        bool chartChanged = false;
        const std::string action = runner.RunOne(chartChanged);
        differences = Differences(h, model, chartChanged);
        ASSERT_TRUE(differences.empty()) << "seed " << kSeed << ", action " << i << ": " << action << "\n"
                                         << differences;
    }
}

TEST(WindowModel, RandomActionsOnTheSampleData) {
    RunModel(QStringLiteral(EXPCALC_EXAMPLES_DIR));
}

TEST(WindowModel, RandomActionsOnAwkwardRanges) {
    RunModel(QStringLiteral("awkward"));
}

}  // namespace
}  // namespace expcalc::test
