/*
 * Checks the closing catalogue. Every built-in entry must be a complete, well-formed closing with
 * the right bounds and a readable recipe. The fixed wheel list must split exactly into held and
 * left-out wheels. Entries must map onto bets, and the text format must round-trip byte for byte
 * while refusing damaged entries. A folder must report damaged and left-out files. An offer must
 * be written only when it is smaller and complete. The Fano plane on seven positions serves as the
 * shared small wheel.
 */
#include "engine/catalogue/catalogue_bounds.h"
#include "engine/catalogue/catalogue_check.h"
#include "engine/catalogue/catalogue_format.h"
#include "engine/catalogue/catalogue_update.h"
#include "engine/catalogue/closing_catalogue.h"
#include "engine/catalogue/closing_recipe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <set>

// Lets ClosingProblem serve as a QTest data column, as the data functions below use it.
Q_DECLARE_METATYPE(ClosingProblem)

namespace {

ClosingProblem wheel(int T, int K, int C, int G)
{
    // Arguments go in the order T, K, C, G, the same order the braces of fanoWheel use.
    return { T, K, C, G };
}

TicketMask ticketOf(std::initializer_list<int> positions)
{
    TicketMask t;
    for (int p : positions)
        t.add(p);
    return t;
}

// A small wheel and a closing of it: 7 numbers, tickets of 3, every pair in a ticket (the
// Fano plane) closes draws of 2 with 2 hits.
const ClosingProblem fanoWheel { 7, 3, 2, 2 };
// Seven triples hold 7 × 3 = 21 pairs, which is exactly C(7,2). Every pair of 1..7 therefore sits
// in exactly one line.
std::vector<TicketMask> fanoPlane()
{
    return { ticketOf({ 1, 2, 4 }), ticketOf({ 2, 3, 5 }), ticketOf({ 3, 4, 6 }),
        ticketOf({ 4, 5, 7 }), ticketOf({ 1, 5, 6 }), ticketOf({ 2, 6, 7 }),
        ticketOf({ 1, 3, 7 }) };
}

QByteArray entryText(const QByteArray& header, const QByteArray& tickets)
{
    return header + "\n" + tickets;
}

// The header ends in a newline, and entryText adds another. That blank line separates the header
// from the ticket lines, as the "no blank line" case relies on.
const QByteArray fanoHeader = "closing 7 3 2 2\ntickets 7\nlower-bound counting 7\n"
                              "made steiner\ncpu-seconds 0.0\n";
const QByteArray fanoTickets = "01 02 04\n02 03 05\n03 04 06\n04 05 07\n01 05 06\n02 06 07\n"
                               "01 03 07\n";

} // namespace

class CatalogueTest : public QObject
{
    Q_OBJECT
private slots:
    void everyEntryIsAVerifiedClosing_data();
    void everyEntryIsAVerifiedClosing();
    void everyWheelIsHeldOrLeftOut();
    void entryMapsPositionsOntoTheBetInAscendingOrder();
    void writtenEntryReadsBackTheSame();
    void parseRefusesDamagedEntries_data();
    void parseRefusesDamagedEntries();
    void folderReportsDamagedFiles();
    void offerWritesOnlySmallerCompleteClosings_data();
    void offerWritesOnlySmallerCompleteClosings();
};

void CatalogueTest::everyEntryIsAVerifiedClosing_data()
{
    QTest::addColumn<ClosingProblem>("problem");
    const ClosingCatalogue& catalogue = ClosingCatalogue::builtIn();
    // The built-in catalogue must load with no damaged file; the message lists any that were.
    QVERIFY2(catalogue.damaged().isEmpty(), qPrintable(catalogue.damaged().join(u'\n')));
    QVERIFY(!catalogue.entries().empty());
    for (const CatalogueEntry& e : catalogue.entries())
        QTest::newRow(qPrintable(e.problem.key())) << e.problem;
}

void CatalogueTest::everyEntryIsAVerifiedClosing()
{
    QFETCH(ClosingProblem, problem);
    QString error;
    // Looks the entry up again by its wheel. On failure the error is filled and shown.
    const std::optional<CatalogueEntry> e = ClosingCatalogue::builtIn().find(problem, &error);
    QVERIFY2(e, qPrintable(error));
    QCOMPARE(e->problem, problem);
    // The size stated in the header must match the number of ticket lines read.
    QCOMPARE(e->size, static_cast<std::int64_t>(e->tickets.size()));
    QVERIFY(CatalogueCheck::wellFormed(problem, e->tickets));
    QVERIFY(CatalogueCheck::distinct(e->tickets));
    // Zero uncovered draws means every draw of C positions shares at least G numbers with some
    // ticket.
    QCOMPARE(CatalogueCheck::uncoveredDraws(problem, e->tickets), std::int64_t { 0 });
    // The stored bounds are the wheel's, and no closing beats a true lower bound.
    QCOMPARE(e->countingBound, CatalogueBounds::counting(problem));
    // The strongest bound of the wheel is the larger of the two stored bounds.
    QCOMPARE(
        std::max(e->countingBound, e->strongerBound), CatalogueBounds::strongest(problem).value);
    QVERIFY(e->size >= e->lowerBound());
    // Entries are capped at 20000 tickets. The folder test below uses "bound above 20000" as a
    // left-out reason.
    QVERIFY(e->size <= 20000);
    QString why;
    QVERIFY2(ClosingRecipe::parse(e->recipe, &why), qPrintable(why));
}

void CatalogueTest::everyWheelIsHeldOrLeftOut()
{
    const ClosingCatalogue& catalogue = ClosingCatalogue::builtIn();
    std::set<ClosingProblem> held, leftOut;
    for (const CatalogueEntry& e : catalogue.entries())
        held.insert(e.problem);
    for (const ClosingCatalogue::LeftOut& l : catalogue.leftOut()) {
        QVERIFY2(!l.reason.isEmpty(), qPrintable(l.problem.key()));
        leftOut.insert(l.problem);
    }
    const std::vector<ClosingProblem> wheels = ClosingCatalogue::wheels();
    // There are 187 wheels in all. They are sorted by K, then T, then G, and every one has draws
    // as long as its tickets.
    QCOMPARE(wheels.size(), std::size_t { 40 + 72 + 75 });
    QCOMPARE(wheels.front(), wheel(6, 5, 5, 2));
    QCOMPARE(wheels.back(), wheel(25, 15, 15, 14));
    QVERIFY(std::is_sorted(wheels.begin(), wheels.end(), [](const auto& a, const auto& b) {
        return std::tie(a.K, a.T, a.G) < std::tie(b.K, b.T, b.G);
    }));
    QVERIFY(std::all_of(wheels.begin(), wheels.end(), [](const auto& w) { return w.K == w.C; }));
    for (const ClosingProblem& w : wheels)
        QVERIFY2(held.count(w) + leftOut.count(w) == 1, qPrintable(w.key()));
    // Neither set holds anything beyond the wheel list.
    QCOMPARE(held.size() + leftOut.size(), wheels.size());
}

void CatalogueTest::entryMapsPositionsOntoTheBetInAscendingOrder()
{
    CatalogueEntry e;
    e.problem = fanoWheel;
    e.tickets = fanoPlane();
    const std::vector<TicketMask> mapped = e.onNumbers({ 60, 4, 33, 17, 8, 100, 25 });
    // Ascending: 4 8 17 25 33 60 100 are positions 1..7.
    QCOMPARE(mapped.size(), e.tickets.size());
    // Ticket 1 2 4 becomes 4 8 25, and ticket 4 5 7 becomes 25 33 100.
    QCOMPARE(mapped[0], ticketOf({ 4, 8, 25 }));
    QCOMPARE(mapped[3], ticketOf({ 25, 33, 100 }));
    // Mapping leaves the entry's own tickets as positions, and they still close the wheel.
    QCOMPARE(CatalogueCheck::uncoveredDraws(fanoWheel, e.tickets), std::int64_t { 0 });
    // A bet of another size, with a number twice or outside 1..100 gives nothing.
    for (const std::vector<int>& bad : { std::vector<int> { 1, 2, 3, 4, 5, 6 },
             { 1, 2, 3, 4, 5, 6, 7, 8 }, { 1, 2, 3, 4, 5, 6, 6 }, { 1, 2, 3, 4, 5, 6, 101 },
             { 0, 2, 3, 4, 5, 6, 7 } })
        QVERIFY(e.onNumbers(bad).empty());
}

void CatalogueTest::writtenEntryReadsBackTheSame()
{
    const ClosingRecipe recipe(
        { ClosingRecipe::generator(3, 500), ClosingRecipe::optimize(2, 90) });
    // Builds the entry as an update would, with the bounds of the wheel and 1.5 CPU seconds.
    const CatalogueEntry e = CatalogueUpdate::entryOf(fanoWheel, fanoPlane(), recipe, 1.5);
    const QByteArray text = CatalogueFormat::write(e);
    QString error;
    const std::optional<CatalogueEntry> back = CatalogueFormat::parse(text, true, &error);
    QVERIFY2(back, qPrintable(error));
    QCOMPARE(back->problem, e.problem);
    QCOMPARE(back->tickets, e.tickets);
    QCOMPARE(back->recipe, recipe.toString());
    QCOMPARE(back->countingBound, e.countingBound);
    QCOMPARE(back->cpuSeconds, 1.5);
    // Written again, byte for byte the same: a file changes only where its closing does.
    QCOMPARE(CatalogueFormat::write(*back), text);
    // Parsing with false reads only the header. The tickets stay empty, but the size still comes
    // from the "tickets" line.
    const std::optional<CatalogueEntry> header = CatalogueFormat::parse(text, false);
    QVERIFY(header && header->tickets.empty());
    QCOMPARE(header->size, std::int64_t { 7 });
}

void CatalogueTest::parseRefusesDamagedEntries_data()
{
    QTest::addColumn<QByteArray>("text");
    // Rows whose tag starts with "sound" must parse; every other row must fail with a message. The
    // test function decides which by the tag alone.
    QTest::newRow("sound, for comparison") << entryText(fanoHeader, fanoTickets);
    QTest::newRow("sound with CR LF line ends")
        << entryText(fanoHeader, fanoTickets).replace("\n", "\r\n");
    // The header claims 8 tickets while 7 lines follow.
    QTest::newRow("count too high")
        << entryText(QByteArray(fanoHeader).replace("tickets 7", "tickets 8"), fanoTickets);
    // The added ticket holds 08 on a wheel of 7, and it also makes 8 lines against a count of 7.
    QTest::newRow("number beyond T") << entryText(fanoHeader, fanoTickets + "01 02 08\n");
    QTest::newRow("number twice") << entryText(
        fanoHeader, QByteArray(fanoTickets).replace("01 02 04", "01 02 02"));
    QTest::newRow("short ticket") << entryText(
        fanoHeader, QByteArray(fanoTickets).replace("01 02 04", "01 02"));
    QTest::newRow("not a number") << entryText(
        fanoHeader, QByteArray(fanoTickets).replace("01 02 04", "01 x2 04"));
    QTest::newRow("no made line") << entryText(
        QByteArray(fanoHeader).replace("made steiner\n", ""), fanoTickets);
    QTest::newRow("unknown key") << entryText(fanoHeader + "colour blue\n", fanoTickets);
    QTest::newRow("closing twice") << entryText(fanoHeader + "closing 7 3 2 2\n", fanoTickets);
    // A header alone, with no blank line and no tickets, is refused even though the tickets are
    // not asked for.
    QTest::newRow("no blank line") << QByteArray(fanoHeader);
}

void CatalogueTest::parseRefusesDamagedEntries()
{
    QFETCH(QByteArray, text);
    const bool sound = QByteArray(QTest::currentDataTag()).startsWith("sound");
    QString error;
    const std::optional<CatalogueEntry> e = CatalogueFormat::parse(text, true, &error);
    QCOMPARE(e.has_value(), sound);
    // The error is empty exactly when the parse succeeds.
    QCOMPARE(error.isEmpty(), sound);
}

void CatalogueTest::folderReportsDamagedFiles()
{
    QTemporaryDir dir;
    // A failed QVERIFY inside the lambda returns only from the lambda. The failure is still
    // recorded for the test.
    auto put = [&](const QString& name, const QByteArray& text) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    put(QStringLiteral("7-3-2-2.txt"), entryText(fanoHeader, fanoTickets));
    // The name says 8-3-2-2 but the content is 7 3 2 2, so the file counts as damaged. The next
    // file has a header and no tickets, which makes the second damaged file.
    put(QStringLiteral("8-3-2-2.txt"), entryText(fanoHeader, fanoTickets)); // holds 7 3 2 2
    put(QStringLiteral("9-3-2-2.txt"), "closing 9 3 2 2\n");
    // A wheel is left out once, with the last reason given, and never while it is held.
    for (const auto& [left, reason] : { std::pair { wheel(25, 15, 15, 14), "first" },
             { wheel(24, 15, 15, 14), "other" }, { wheel(25, 15, 15, 14), "bound above 20000" },
             { fanoWheel, "held" } })
        QVERIFY(CatalogueUpdate::leaveOut(dir.path(), left, QString::fromUtf8(reason)));
    const ClosingCatalogue catalogue(dir.path());
    // This gives one entry, two damaged files and two left-out wheels.
    QCOMPARE(catalogue.entries().size(), std::size_t { 1 });
    QCOMPARE(catalogue.damaged().size(), 2);
    QCOMPARE(catalogue.leftOut().size(), std::size_t { 2 });
    // Left-out wheels come back in wheel order, so 24 comes before 25.
    QCOMPARE(catalogue.leftOut()[0].problem, wheel(24, 15, 15, 14));
    QCOMPARE(catalogue.leftOut()[1].problem, wheel(25, 15, 15, 14));
    QCOMPARE(catalogue.leftOut()[1].reason, QStringLiteral("bound above 20000"));
    const std::optional<CatalogueEntry> e = catalogue.find(fanoWheel);
    QVERIFY(e);
    QCOMPARE(e->tickets.size(), std::size_t { 7 });
    // The damaged file gives no entry for its wheel.
    QVERIFY(!catalogue.find(wheel(9, 3, 2, 2)));
    // Only the Fano wheel is held with tickets of 3, and no held wheel has tickets of 6.
    QCOMPARE(catalogue.wheelsFor(3), std::vector<ClosingProblem> { fanoWheel });
    QVERIFY(catalogue.wheelsFor(6).empty());
}

void CatalogueTest::offerWritesOnlySmallerCompleteClosings_data()
{
    QTest::addColumn<int>("stored"); // tickets of the entry already there, 0 for none
    QTest::addColumn<int>("dropped"); // Fano lines left out of the offer
    QTest::addColumn<bool>("addLongTicket");
    QTest::addColumn<int>("outcome");
    using O = CatalogueUpdate::Outcome;
    // With 9 stored against 7 offered, the offer is written. With 7 against 7 it is not smaller.
    // Dropping one line leaves some pair in no triple, so the offer is incomplete. A ticket of
    // four on a wheel of tickets of 3 is malformed.
    QTest::newRow("new wheel") << 0 << 0 << false << int(O::Written);
    QTest::newRow("smaller than the entry") << 9 << 0 << false << int(O::Written);
    QTest::newRow("as large as the entry") << 7 << 0 << false << int(O::NotSmaller);
    QTest::newRow("a line short: incomplete") << 0 << 1 << false << int(O::Incomplete);
    QTest::newRow("a ticket of four") << 0 << 0 << true << int(O::Malformed);
}

void CatalogueTest::offerWritesOnlySmallerCompleteClosings()
{
    QFETCH(int, stored);
    QFETCH(int, dropped);
    QFETCH(bool, addLongTicket);
    QFETCH(int, outcome);
    QTemporaryDir dir;
    const QString path = dir.filePath(ClosingCatalogue::fileName(fanoWheel));
    const ClosingRecipe steiner = *ClosingRecipe::parse(QStringLiteral("steiner"));
    std::vector<TicketMask> old = fanoPlane();
    // Pads the stored closing with consecutive triples 1 2 3, 2 3 4, and so on, up to the stored
    // size. For 9, two triples are added to the seven Fano lines.
    for (int p = 1; static_cast<int>(old.size()) < stored; ++p)
        old.push_back(ticketOf({ p, p + 1, p + 2 }));
    // With stored 0, no file is written, so the offer meets a new wheel.
    if (stored) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(CatalogueFormat::write(CatalogueUpdate::entryOf(fanoWheel, old, steiner, 0)));
    }
    std::vector<TicketMask> offered = fanoPlane();
    offered.resize(offered.size() - static_cast<std::size_t>(dropped));
    if (addLongTicket) offered.push_back(ticketOf({ 1, 2, 3, 4 }));
    const auto got = CatalogueUpdate::offer(
        dir.path(), CatalogueUpdate::entryOf(fanoWheel, offered, steiner, 0));
    QCOMPARE(int(got), outcome);
    QFile f(path);
    const bool written = outcome == int(CatalogueUpdate::Outcome::Written);
    // The file exists only if the offer was written or an entry was already there.
    QCOMPARE(f.open(QIODevice::ReadOnly), written || stored > 0);
    if (f.isOpen())
        QCOMPARE(CatalogueFormat::parse(f.readAll())->size, written ? std::int64_t(7) : stored);
}

QTEST_GUILESS_MAIN(CatalogueTest)
#include "catalogue_test.moc"
