// A message of any size gives a box that fits the screen, with the whole
// text behind "Show Details...".

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

#include "error_report.h"

namespace expcalc {
namespace {

// U+2026, the horizontal ellipsis, marks the end of details that were cut short.
const QString kEllipsis(QChar(0x2026));

QString Lines(int count) {
    QStringList lines;
    for (int k = 1; k <= count; ++k) {
        lines.append(QStringLiteral("line %1").arg(k));
    }
    return lines.join(QLatin1Char('\n'));
}

TEST(ErrorBoxText, ShortMessageIsShownWhole) {
    const QString text = QStringLiteral("Node \"cp\" not found\nIn tarnrace.xml, race 2.");
    const TErrorBoxText box = BoundedErrorBoxText(text);
    EXPECT_EQ(box.Text, text);
    EXPECT_TRUE(box.Details.isEmpty());
}

TEST(ErrorBoxText, ManyLinesAreCutWithTheWholeInTheDetails) {
    const QString text = Lines(20);
    const TErrorBoxText box = BoundedErrorBoxText(text);
    // The cut text keeps kErrorBoxLines - 1 lines and then kMoreInDetailsLine, so it is
    // kErrorBoxLines lines long in all.
    EXPECT_EQ(box.Text, Lines(kErrorBoxLines - 1) + QLatin1Char('\n') + kMoreInDetailsLine);
    EXPECT_EQ(box.Details, text);
}

// The box wraps a sentence itself, once: the text keeps it on one line, so
// that no hand-made break lands inside it. Only a path too long for a line
// breaks, after a folder. Nothing is cut away, so nothing goes to the details.
TEST(ErrorBoxText, SentencesStayWholeAndOnlyOverlongWordsBreak) {
    const QString path = QStringLiteral("/home/") + QString(200, QLatin1Char('d')) + QStringLiteral("/tarnrace.xml");
    const QString sentence = QStringLiteral(
        "The file is not a plan: unterminated object at character 59, and this sentence runs on well past the width "
        "of any line a box would show, which the box wraps for itself.");
    const TErrorBoxText box =
        BoundedErrorBoxText(QStringLiteral("Error\n") + path + QStringLiteral(": Is a directory.\n") + sentence);
    const QStringList lines = box.Text.split(QLatin1Char('\n'));
    EXPECT_TRUE(box.Details.isEmpty());
    // The overlong path breaks so that its first piece is exactly kErrorBoxLineLength * 2 / 3
    // characters long: "/home/" and then d's.
    EXPECT_EQ(lines[1], QStringLiteral("/home/") + QString(kErrorBoxLineLength * 2 / 3 - 6, QLatin1Char('d')));
    // The rest of the path stays on one line together with the text that follows it.
    EXPECT_TRUE(box.Text.contains(QStringLiteral("dd/tarnrace.xml: Is a directory.\n")));
    EXPECT_EQ(lines.back(), sentence);

    // Shown, the box breaks the sentence to a width that fits the screen.
    const std::unique_ptr<QMessageBox> shown = CreateErrorBox(box.Text);
    shown->show();
    EXPECT_LE(shown->width(), QApplication::primaryScreen()->availableGeometry().width());
    shown->hide();
}

TEST(ErrorBoxText, SurrogatePairsAreNotSplit) {
    QString line;
    // U+10348 lies outside the Basic Multilingual Plane, so each one takes two QChars. 2 *
    // kErrorBoxLineLength of them are far too long for one line, which forces breaks.
    for (int k = 0; k < 2 * kErrorBoxLineLength; ++k) {
        line += QString::fromUcs4(U"\U00010348");
    }
    const QString shown = BoundedErrorBoxText(line).Text;
    for (qsizetype k = 0; k < shown.size(); ++k) {
        // Every high surrogate must be directly followed by a low one, and every low surrogate
        // after position 0 must follow a high one.
        EXPECT_EQ(shown[k].isHighSurrogate(), k + 1 < shown.size() && shown[k + 1].isLowSurrogate()) << k;
    }
}

TEST(ErrorBoxText, DetailsAreBoundedToo) {
    // 1 << 20 is 1,048,576 characters. The details keep kErrorDetailsLength of them and then the
    // ellipsis.
    const TErrorBoxText box = BoundedErrorBoxText(QString(1 << 20, QLatin1Char('x')));
    EXPECT_EQ(box.Details, QString(kErrorDetailsLength, QLatin1Char('x')) + kEllipsis);
    EXPECT_EQ(box.Text.split(QLatin1Char('\n')).size(), kErrorBoxLines);
    EXPECT_TRUE(box.Text.endsWith(kMoreInDetailsLine));
}

enum class THugeText { TenThousandLines, MegabyteWord, MegabyteOfWords };

class ErrorBoxSizeTest : public testing::TestWithParam<THugeText> {};

QString HugeText(THugeText kind) {
    switch (kind) {
        case THugeText::TenThousandLines: return Lines(10000);
        case THugeText::MegabyteWord: return QString(1 << 20, QLatin1Char('W'));
        // This case breaks out to the return after the switch, so every enumerator reaches a
        // return without a default label.
        case THugeText::MegabyteOfWords: break;
    }
    // 200000 repeats of a 5-character word make 1,000,000 characters.
    return QStringLiteral("word ").repeated(200000);
}

std::string HugeTextName(const testing::TestParamInfo<THugeText>& info) {
    switch (info.param) {
        case THugeText::TenThousandLines: return "tenThousandLines";
        case THugeText::MegabyteWord: return "megabyteWord";
        case THugeText::MegabyteOfWords: break;
    }
    return "megabyteOfWords";
}

TEST_P(ErrorBoxSizeTest, BoxFitsTheScreen) {
    const std::unique_ptr<QMessageBox> box = CreateErrorBox(HugeText(GetParam()));
    box->show();
    // Processing events lets the shown box settle its size before it is measured.
    QApplication::processEvents();
    const QRect screen = box->screen()->availableGeometry();
    // frameGeometry includes the window frame, so the box is measured at its full outer size.
    EXPECT_LE(box->frameGeometry().width(), screen.width());
    EXPECT_LE(box->frameGeometry().height(), screen.height());
    EXPECT_FALSE(box->detailedText().isEmpty());
    box->close();
}

INSTANTIATE_TEST_SUITE_P(Texts, ErrorBoxSizeTest,
                         testing::Values(THugeText::TenThousandLines, THugeText::MegabyteWord,
                                         THugeText::MegabyteOfWords),
                         HugeTextName);

TEST(ErrorBox, ShowsMarkupAsText) {
    const std::unique_ptr<QMessageBox> box = CreateErrorBox(QStringLiteral("In tarnrace.xml, race 1 (<b>Elf</b>)."));
    // In PlainText format the tags appear literally instead of being rendered.
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text(), QStringLiteral("In tarnrace.xml, race 1 (<b>Elf</b>)."));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Experience Calculator"));
}

}  // namespace
}  // namespace expcalc
