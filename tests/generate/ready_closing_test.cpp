/*
 * Drives the main window through a ready-closing request and checks that it either fills the
 * closing list or refuses with a message. Each row picks a modality, types three parameters, seeds
 * a one-line closing and presses ButtonReadyClosing. A refused row must leave that seed in place.
 * An accepted row must report its ticket count in Label15 and pass OptimizerCheck's shape and
 * coverage checks on the board's selected numbers.
 */
#include "engine/generate/optimizer_check.h"
#include "support/app_fixture.h"
#include "support/ui_driver.h"
#include "support/ui_find.h"

#include <QLabel>
#include <QTest>

class ReadyClosingTest : public QObject
{
    Q_OBJECT
private slots:
    void fillsTheClosingOrSaysWhy_data();
    void fillsTheClosingOrSaysWhy();
};

void ReadyClosingTest::fillsTheClosingOrSaysWhy_data()
{
    QTest::addColumn<QString>("modality");
    QTest::addColumn<QStringList>("typed"); // T, F, G
    QTest::addColumn<int>("tickets"); // 0: refused with the message
    QTest::addColumn<QString>("message");
    // A count of -1 accepts any number of tickets, so only the label and the coverage checks judge
    // the result.
    QTest::newRow("Mega-Sena 12 numbers, terno")
        << "RadioButton3" << QStringList { "12", "0", "3" } << -1 << QString();
    QTest::newRow("fixed numbers")
        << "RadioButton3" << QStringList { "12", "1", "3" } << 0 << "zere as Dezenas Fixas";
    QTest::newRow("no such wheel: the ones held are named")
        << "RadioButton5" << QStringList { "40", "0", "3" } << 0
        << "Para bilhetes de 5 dezenas há: de 6 a";
}

void ReadyClosingTest::fillsTheClosingOrSaysWhy()
{
    QFETCH(QString, modality);
    QFETCH(QStringList, typed);
    QFETCH(int, tickets);
    QFETCH(QString, message);
    MainWindowFixture f;
    f.start();
    TForm1& w = *f.form;
    Ui::click(&w, modality);
    Ui::type(&w, "Edit1", typed[0]);
    Ui::type(&w, "Edit10", typed[1]);
    Ui::type(&w, "Edit5", typed[2]);
    // This seeded line is what a refusal must leave untouched, which is why the size of 1 is
    // checked below.
    Ui::closing(&w).setLines({ " 01 02 03" });
    Ui::click(&w, "ButtonReadyClosing");
    if (tickets == 0) {
        // A substring match lets a row give only the telling part of the message, and a failure
        // prints the message actually shown.
        QVERIFY2(f.dialogs->lastMessage().contains(message), qPrintable(f.dialogs->lastMessage()));
        QCOMPARE(Ui::closing(&w).size(), qsizetype(1)); // nothing lost
        return;
    }
    const LineStore& closing = Ui::closing(&w);
    if (tickets > 0) QCOMPARE(closing.size(), qsizetype(tickets));
    QCOMPARE(Ui::find<QLabel>(&w, "Label15")->text(),
        QString("Fechamento pronto: %1 bilhetes, garantia verificada.").arg(closing.size()));
    // Complete on the bet's own numbers, by the count that shares nothing with the catalogue.
    OptimizerCheck::Bet bet { w.board.selectedNumbers(), {}, w.K(), w.G(), w.C() };
    std::vector<TicketMask> masks;
    // Each stored line is parsed back into its mask, so the checks see what the list really holds.
    for (qsizetype i = 0; i < closing.size(); ++i)
        masks.push_back(LineFormat::analyse(closing.line(i)).mask);
    QVERIFY(OptimizerCheck::wellFormed(bet, masks));
    QCOMPARE(OptimizerCheck::uncoveredDraws(bet, masks), std::int64_t(0));
}

QTEST_MAIN(ReadyClosingTest)
#include "ready_closing_test.moc"
