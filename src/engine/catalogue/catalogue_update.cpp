/*
 * Builds catalogue entries for closings and writes them into a catalogue folder only after they
 * pass a series of checks. offer compares the new closing with the wheel's current file and with
 * the ticket limit, then checks the recipe and the tickets' form. Last it runs OptimizerCheck's
 * count of uncovered draws, and it writes through QSaveFile. entryOf puts the tickets in canonical
 * order and records the counting bound, plus a stronger bound when there is one. checkedBet turns
 * a wheel into the bet the check reads. leaveOut keeps one line per wheel key in the folder's
 * left-out.txt.
 */
#include "engine/catalogue/catalogue_update.h"

#include "engine/catalogue/catalogue_bounds.h"
#include "engine/catalogue/catalogue_format.h"
#include "engine/catalogue/closing_catalogue.h"
#include "engine/catalogue/closing_constructions.h"
#include "engine/generate/optimizer_check.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <numeric>

namespace CatalogueUpdate {

OptimizerCheck::Bet checkedBet(const ClosingProblem& problem)
{
    OptimizerCheck::Bet bet;
    // selected becomes the numbers 1..T, so T = 5 gives {1, 2, 3, 4, 5}.
    bet.selected.resize(static_cast<std::size_t>(problem.T));
    std::iota(bet.selected.begin(), bet.selected.end(), 1);
    bet.K = problem.K;
    bet.G = problem.G;
    bet.C = problem.C;
    return bet;
}

CatalogueEntry entryOf(const ClosingProblem& problem, std::vector<TicketMask> tickets,
    const ClosingRecipe& recipe, double cpuSeconds)
{
    // Tickets are made canonical first, so both the size and the stored tickets come from the
    // canonical list.
    ClosingConstructions::canonicalise(tickets);
    CatalogueEntry e;
    e.problem = problem;
    e.size = static_cast<std::int64_t>(tickets.size());
    e.tickets = std::move(tickets);
    e.recipe = recipe.toString();
    e.countingBound = CatalogueBounds::counting(problem);
    const CatalogueBounds::Bound strongest = CatalogueBounds::strongest(problem);
    // The stronger bound is recorded only when it beats the counting bound. Otherwise
    // strongerBound and strongerBoundName keep the values CatalogueEntry gives them.
    if (strongest.value > e.countingBound) {
        e.strongerBound = strongest.value;
        e.strongerBoundName = strongest.name;
    }
    e.cpuSeconds = cpuSeconds;
    return e;
}

Outcome offer(const QString& folder, const CatalogueEntry& entry, QString* detail)
{
    auto say = [&](Outcome outcome, const QString& what) {
        if (detail) *detail = what;
        return outcome;
    };
    const ClosingProblem& p = entry.problem;
    const QString path = QDir(folder).filePath(ClosingCatalogue::fileName(p));
    QFile current(path);
    // If the file cannot be opened, or does not parse, the size comparison is skipped and the
    // closing goes on to the remaining checks.
    if (current.open(QIODevice::ReadOnly)) {
        const std::optional<CatalogueEntry> old = CatalogueFormat::parse(current.readAll(), false);
        // An equal size counts as not smaller: an old entry of 12 tickets against a new closing of
        // 12 gives NotSmaller. The message gives the new count first, then the old one.
        if (old && old->size <= static_cast<std::int64_t>(entry.tickets.size()))
            return say(Outcome::NotSmaller,
                QStringLiteral("%1 tickets, the entry has %2")
                    .arg(entry.tickets.size())
                    .arg(old->size));
    }
    // The cheap tests come first. The count of uncovered draws, which walks every draw, runs only
    // after these tests pass.
    if (entry.tickets.size() > static_cast<std::size_t>(ClosingCatalogue::kMostTickets))
        return say(Outcome::TooLarge,
            QStringLiteral("%1 tickets, above %2")
                .arg(entry.tickets.size())
                .arg(ClosingCatalogue::kMostTickets));
    const OptimizerCheck::Bet bet = checkedBet(p);
    if (entry.recipe.trimmed().isEmpty())
        return say(Outcome::Malformed, QStringLiteral("no recipe says how it was made"));
    // An empty list is refused before wellFormed is asked about it.
    if (entry.tickets.empty() || !OptimizerCheck::wellFormed(bet, entry.tickets))
        return say(Outcome::Malformed, QStringLiteral("a ticket is not K numbers of 1..T"));
    const std::int64_t uncovered = OptimizerCheck::uncoveredDraws(bet, entry.tickets);
    if (uncovered != 0)
        return say(Outcome::Incomplete, QStringLiteral("%1 draws uncovered").arg(uncovered));
    // QSaveFile writes to a temporary file and replaces the entry only on commit(), so a failed
    // write leaves the old entry as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(CatalogueFormat::write(entry)) < 0
        || !file.commit())
        return say(Outcome::WriteFailed, file.errorString());
    return say(Outcome::Written, QStringLiteral("%1 tickets").arg(entry.tickets.size()));
}

QString outcomeText(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Written:
        return QStringLiteral("written");
    case Outcome::NotSmaller:
        return QStringLiteral("not smaller");
    case Outcome::TooLarge:
        return QStringLiteral("too large");
    case Outcome::Incomplete:
        return QStringLiteral("incomplete");
    case Outcome::Malformed:
        return QStringLiteral("malformed");
    case Outcome::WriteFailed:
        return QStringLiteral("write failed");
    }
    return {};
}

bool leaveOut(const QString& folder, const ClosingProblem& problem, const QString& reason)
{
    const QDir dir(folder);
    // A wheel that already has an entry is not recorded as left out. The call returns true and
    // does not touch left-out.txt.
    if (QFile::exists(dir.filePath(ClosingCatalogue::fileName(problem)))) return true;
    const QString path = dir.filePath(QStringLiteral("left-out.txt"));
    QStringList lines;
    QFile current(path);
    // A missing or unreadable file leaves the list empty, and a new file is then written with only
    // the header and this line.
    if (current.open(QIODevice::ReadOnly | QIODevice::Text))
        lines = QString::fromUtf8(current.readAll()).split(u'\n', Qt::SkipEmptyParts);
    current.close();
    // The trailing space makes the match cover whole keys only, so a key that is the start of a
    // longer key does not remove that key's line.
    const QString prefix = problem.key() + u' ';
    lines.removeIf([&](const QString& line) { return line.startsWith(prefix); });
    // The header comment is put back whenever the first line is not a comment.
    if (lines.isEmpty() || !lines.front().startsWith(u'#'))
        lines.prepend(QStringLiteral("# Wheels the catalogue leaves out: T K C G, then why."));
    // simplified() folds newlines and runs of spaces in the reason into single spaces, which keeps
    // each wheel on one line.
    lines << prefix + reason.simplified();
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write((lines.join(u'\n') + u'\n').toUtf8()) >= 0
        && file.commit();
}

} // namespace CatalogueUpdate
