/*
 * Carries out the "catalogo" command. run() takes the action from the first positional argument
 * and opens a ClosingCatalogue from --dados, or from the built-in folder when --dados is not
 * given. It sends the reading actions (listar, escrever, conferir, rodas, tabela) straight to
 * their functions. The other actions first need four integers forming a valid ClosingProblem, and
 * all of them except refazer also need a --dados folder. Those actions share a Making, and build,
 * rebuild and improve run recipes through RecipeRunner or CatalogueSearch, then hand the tickets
 * to CatalogueUpdate::offer, which decides whether the folder's entry changes. StopSignal requests
 * end the long runs, and improve offers its best closing at intervals so a run that is cut short
 * keeps what it found.
 */
#include "cli/catalogue_command.h"

#include "cli/command_bet.h"
#include "cli/command_files.h"
#include "cli/console.h"
#include "cli/stop_signal.h"
#include "engine/catalogue/catalogue_bounds.h"
#include "engine/catalogue/catalogue_check.h"
#include "engine/catalogue/catalogue_search.h"
#include "engine/catalogue/catalogue_update.h"
#include "engine/catalogue/closing_catalogue.h"
#include "engine/catalogue/ready_closing.h"
#include "engine/catalogue/recipe_runner.h"
#include "engine/generate/line_format.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTextStream>
#include <ctime>
#include <optional>

namespace {

// Processor time used by the process, in seconds, from std::clock. Budgets such as --segundos and
// --marca, and every time written to the log, are measured in this clock, not in wall time.
double cpuNow()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

bool stopAsked()
{
    // Passed as a stop callback, so long runs poll for a pending stop request and wind down
    // themselves instead of being killed mid-write.
    return StopSignal::requests() > 0;
}

// What the makers' subcommands share: the wheel, the folder and the run's log.
struct Making {
    const CommandLine& line;
    Console& console;
    QString action, data, log;
    ClosingProblem problem;
    // Set when run() builds the Making, just before the action starts. Elapsed times in logLine,
    // improve's deadline and its progress messages all count from here.
    double began = cpuNow();

    void logLine(const QString& outcome) const
    {
        // With no --registro path, or a file that cannot be opened, nothing is logged and the
        // action goes on. A log problem never changes the exit code.
        if (log.isEmpty()) return;
        QFile file(log);
        if (!file.open(QIODevice::Append | QIODevice::Text)) return;
        // One tab-separated line per call: timestamp, problem key, action, CPU seconds since began
        // (one decimal), and the caller's outcome text.
        QTextStream(&file) << QDateTime::currentDateTime().toString(Qt::ISODate) << '\t'
                           << problem.key() << '\t' << action << '\t'
                           << QString::number(cpuNow() - began, 'f', 1) << '\t' << outcome
                           << '\n';
    }

    // Offers a closing to the folder and says what came of it.
    CatalogueUpdate::Outcome offer(
        const std::vector<TicketMask>& tickets, const ClosingRecipe& recipe, double cpuSeconds)
    {
        QString detail;
        // CatalogueUpdate gets the whole decision, including whether the entry is replaced. This
        // method only reports the outcome and its detail on the message stream and hands the
        // outcome back for the caller's exit code.
        const CatalogueUpdate::Outcome outcome = CatalogueUpdate::offer(
            data, CatalogueUpdate::entryOf(problem, tickets, recipe, cpuSeconds), &detail);
        console.message(QStringLiteral("%1: %2 (%3)")
                            .arg(problem.key(), CatalogueUpdate::outcomeText(outcome), detail));
        return outcome;
    }
};

QString lowerBoundText(const CatalogueEntry& e)
{
    // The named stronger bound is shown only when it beats the counting bound. For example,
    // counting 10 and a stronger bound of 12 named N prints "12 (N)"; an equal or lower stronger
    // bound prints just "10".
    return e.strongerBound > e.countingBound
        ? QStringLiteral("%1 (%2)").arg(e.strongerBound).arg(e.strongerBoundName)
        : QString::number(e.countingBound);
}

// Each entry and each left-out problem goes out twice: as a tab-separated result row and as an
// object in the JSON summary. Damaged files appear only as messages, but any of them turns the
// exit code into kIncomplete.
int list(const ClosingCatalogue& catalogue, Console& console)
{
    console.result(QStringLiteral("T\tK\tC\tG\tbilhetes\tlimite inferior\tsegundos\tcomo"));
    QJsonArray entries, leftOut;
    for (const CatalogueEntry& e : catalogue.entries()) {
        console.result(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8")
                           .arg(e.problem.T)
                           .arg(e.problem.K)
                           .arg(e.problem.C)
                           .arg(e.problem.G)
                           .arg(e.size)
                           .arg(lowerBoundText(e))
                           .arg(QString::number(e.cpuSeconds, 'f', 1))
                           .arg(e.recipe));
        entries.append(QJsonObject { { "T", e.problem.T }, { "K", e.problem.K },
            { "C", e.problem.C }, { "G", e.problem.G }, { "bilhetes", qint64(e.size) },
            { "limite_inferior", qint64(e.lowerBound()) }, { "segundos", e.cpuSeconds },
            { "como", e.recipe } });
    }
    for (const ClosingCatalogue::LeftOut& l : catalogue.leftOut()) {
        // The key's spaces become tabs so that its parts fall into the same columns as the
        // entries' T, K, C and G.
        console.result(QStringLiteral("%1\tfora do catálogo: %2")
                           .arg(l.problem.key().replace(u' ', u'\t'), l.reason));
        leftOut.append(QJsonObject { { "T", l.problem.T }, { "K", l.problem.K },
            { "C", l.problem.C }, { "G", l.problem.G }, { "motivo", l.reason } });
    }
    for (const QString& d : catalogue.damaged())
        console.message(QStringLiteral("Danificado: ") + d);
    console.summary({ { "comando", "catalogo listar" }, { "fechamentos", entries },
        { "fora", leftOut } });
    return catalogue.damaged().isEmpty() ? kDone : kIncomplete;
}

// "escrever": the entry on a bet's numbers, as "Fechamento Pronto" puts it in the closing.
int write(const CommandLine& line, Console& console)
{
    CommandBet bet;
    // Bet options are read and settled with the same rules as other bet commands. Any failure is
    // refused with the bet's own error text.
    if (!bet.readOptions(line) || !bet.settle(nullptr, console))
        return refuse(console, bet.error());
    // The lookup always uses the built-in catalogue, so --dados has no effect on escrever.
    const ReadyClosing::Found found = ReadyClosing::lookUp(ClosingCatalogue::builtIn(),
        { bet.T(), bet.K(), bet.F(), bet.D(), bet.G(), bet.C() });
    if (!found.entry) return refuse(console, found.refusal);
    // The entry's tickets are placed onto the numbers the bet selected.
    const std::vector<TicketMask> tickets = found.entry->onNumbers(bet.selected());
    LineStore closing;
    // Each ticket becomes a line in the bet's separator, kept together with its mask in the
    // LineStore.
    for (const TicketMask& ticket : tickets)
        closing.appendBuilt(LineFormat::maskLine(ticket, bet.separator()), ticket);
    console.message(QStringLiteral("Fechamento pronto: %1 bilhetes, garantia verificada.")
                        .arg(tickets.size()));
    bool written = true;
    // With --saida the closing goes to that file, and a failed write ends in kBadInput. Without
    // it, each trimmed line is printed as a result.
    if (line.has(QStringLiteral("saida")))
        written = CommandFiles::write(line.value(QStringLiteral("saida")), closing, console);
    else
        for (qsizetype i = 0; i < closing.size(); ++i)
            console.result(LineFormat::trimmed(closing.line(i)).toString());
    console.summary({ { "comando", "catalogo escrever" },
        { "dezenas", LineFormat::trimmed(bet.board().selectedText(u' ')).toString() },
        { "bilhetes", qint64(tickets.size()) }, { "gravado", written } });
    return written ? kDone : kBadInput;
}

int wheels(const ClosingCatalogue& catalogue, Console& console)
{
    // One space-separated line per expected wheel: key, binomial(T, C), strongest bound value, and
    // size. Size is -1 when the wheel is left out (this wins over an entry), 0 when there is no
    // header, otherwise the entry's size.
    for (const ClosingProblem& w : ClosingCatalogue::wheels()) {
        const CatalogueEntry* e = catalogue.header(w);
        const bool leftOut = std::any_of(catalogue.leftOut().begin(), catalogue.leftOut().end(),
            [&](const ClosingCatalogue::LeftOut& l) { return l.problem == w; });
        console.result(QStringLiteral("%1 %2 %3 %4")
                           .arg(w.key())
                           .arg(CatalogueBounds::binomial(w.T, w.C))
                           .arg(CatalogueBounds::strongest(w).value)
                           .arg(leftOut ? -1 : e ? e->size : 0));
    }
    return kDone;
}

// The catalogue as Markdown tables for the README, T by G for each ticket size.
int table(const ClosingCatalogue& catalogue, Console& console)
{
    const std::vector<ClosingProblem> all = ClosingCatalogue::wheels();
    // One table per K, in the order 15, 6, 5.
    for (int K : { 15, 6, 5 }) {
        std::vector<int> Ts, Gs;
        // Rows and columns keep the first-seen order of T and G among the wheels with this K, so
        // the table follows the order of wheels() rather than numeric order.
        for (const ClosingProblem& w : all)
            if (w.K == K) {
                if (std::find(Ts.begin(), Ts.end(), w.T) == Ts.end()) Ts.push_back(w.T);
                if (std::find(Gs.begin(), Gs.end(), w.G) == Gs.end()) Gs.push_back(w.G);
            }
        QString header = QStringLiteral("| T |"), rule = QStringLiteral("|---|");
        for (int G : Gs) {
            header += QStringLiteral(" G = %1 |").arg(G);
            rule += QStringLiteral("---|");
        }
        console.result(QStringLiteral("\nTickets of %1 (tickets / lower bound; c: by "
                                      "construction, -: left out)\n")
                           .arg(K));
        console.result(header);
        console.result(rule);
        for (int T : Ts) {
            QString row = QStringLiteral("| %1 |").arg(T);
            for (int G : Gs) {
                // Only problems whose C equals K are looked up. A cell with no header for that T
                // and G shows "-".
                const CatalogueEntry* e = catalogue.header({ T, K, K, G });
                if (!e) {
                    row += QStringLiteral(" - |");
                    continue;
                }
                // A size gets the " c" mark when the recipe neither contains "generator" nor
                // starts with "optimize".
                const bool constructed = !e->recipe.contains(QStringLiteral("generator"))
                    && !e->recipe.startsWith(QStringLiteral("optimize"));
                row += QStringLiteral(" %1 / %2%3 |")
                           .arg(e->size)
                           .arg(e->lowerBound())
                           .arg(constructed ? QStringLiteral(" c") : QString());
            }
            console.result(row);
        }
    }
    return kDone;
}

// Every entry by the independent count of its uncovered draws.
int check(const ClosingCatalogue& catalogue, Console& console)
{
    int failures = 0;
    // The full entry is loaded with find() because the listed header is not assumed to carry
    // tickets. A load failure gives uncovered = -1, and the error text is shown in place of the
    // count.
    for (const CatalogueEntry& header : catalogue.entries()) {
        QString error;
        const std::optional<CatalogueEntry> e = catalogue.find(header.problem, &error);
        const std::int64_t uncovered
            = e ? CatalogueCheck::uncoveredDraws(e->problem, e->tickets) : -1;
        // An entry is sound only if it loaded, no draw is left uncovered, the tickets are well
        // formed and distinct, and its size is not below the lower bound. Every entry is checked
        // even after a failure.
        const bool sound = e && uncovered == 0 && CatalogueCheck::wellFormed(e->problem, e->tickets)
            && CatalogueCheck::distinct(e->tickets) && e->size >= e->lowerBound();
        // The false-or-true result counts as 0 or 1, so failures holds the number of unsound
        // entries.
        failures += !sound;
        console.result(QStringLiteral("%1\t%2\t%3")
                           .arg(header.problem.key(), sound ? "ok" : "FALHOU",
                               e ? QStringLiteral("%1 sorteios sem garantia").arg(uncovered)
                                 : error));
    }
    return failures ? kIncomplete : kDone;
}

int build(Making& m)
{
    QString why;
    // The --receita text is parsed first, and a parse failure is refused with the parser's reason
    // before any work starts.
    const std::optional<ClosingRecipe> recipe
        = ClosingRecipe::parse(m.line.value(QStringLiteral("receita")), &why);
    if (!recipe) return refuse(m.console, why);
    RecipeRunner::Control control;
    control.stop = stopAsked;
    // The run starts from no tickets and is bounded only by stop requests.
    const RecipeRunner::Result r = RecipeRunner::run(m.problem, *recipe, {}, control);
    // A run error is both logged and shown, and nothing is offered.
    if (!r.error.isEmpty()) {
        m.logLine(r.error);
        m.console.message(r.error);
        return kIncomplete;
    }
    const auto outcome = m.offer(r.tickets, r.recipe, r.cpuSeconds);
    m.logLine(
        QStringLiteral("%1 %2").arg(r.tickets.size()).arg(CatalogueUpdate::outcomeText(outcome)));
    // Written and NotSmaller both end in kDone; any other outcome gives kIncomplete.
    return outcome == CatalogueUpdate::Outcome::Written
            || outcome == CatalogueUpdate::Outcome::NotSmaller
        ? kDone
        : kIncomplete;
}

int rebuild(Making& m, const ClosingCatalogue& catalogue)
{
    QString error;
    // Both a missing entry and an unparsable stored recipe are refused with the error text that
    // find or parse left.
    const std::optional<CatalogueEntry> e = catalogue.find(m.problem, &error);
    const std::optional<ClosingRecipe> recipe
        = e ? ClosingRecipe::parse(e->recipe, &error) : std::nullopt;
    if (!recipe) return refuse(m.console, error);
    // The stored recipe is rerun with no stop control and no starting tickets.
    const RecipeRunner::Result r = RecipeRunner::run(m.problem, *recipe);
    // e is present here, because recipe is empty whenever e is. Tickets must match in content and
    // order to count as the same.
    const bool same = r.error.isEmpty() && r.tickets == e->tickets;
    m.console.result(QStringLiteral("%1\t%2\t%3 de %4\t%5 s")
                         .arg(m.problem.key(), same ? "os mesmos bilhetes" : "DIFERENTE")
                         .arg(r.tickets.size())
                         .arg(e->size)
                         .arg(QString::number(r.cpuSeconds, 'f', 1)));
    m.logLine(same ? QStringLiteral("same") : QStringLiteral("different"));
    return same ? kDone : kIncomplete;
}

// "melhorar" (the optimizer from the entry) and "procurar" (partitions, the optimizer from the
// generator, the best partition optimized). Smaller closings found on the way are offered now
// and then, so that a run cut short or killed keeps what it found.
int improve(Making& m, const ClosingCatalogue& catalogue, bool search)
{
    // An absent entry is allowed only for procurar, which starts from nothing.
    std::optional<CatalogueEntry> current = catalogue.find(m.problem);
    if (!search && !current)
        return refuse(m.console,
            QStringLiteral("Não há fechamento para %1 a melhorar.").arg(m.problem.key()));
    bool ok = true;
    // Reads an option as a number, or its fallback text when the option is absent. Text that is
    // not a number, or a negative value, clears ok; for example "--segundos -5" is refused below.
    auto number = [&](const char* option, const char* fallback) {
        bool valid = false;
        const double value = m.line.value(QString::fromLatin1(option), QString::fromLatin1(fallback))
                                 .toDouble(&valid);
        ok = ok && valid && value >= 0;
        return value;
    };
    const double cpuSeconds = number("segundos", "0");
    // The value is read as a double and then cast, so "1e6" is taken as one million moves.
    const auto moves = static_cast<quint64>(number("movimentos", "0"));
    const auto seed = static_cast<quint64>(number("semente", "1"));
    const double checkpoint = number("marca", "600");
    const double accept = number("aceitacao", "0");
    // melhorar needs positive seconds or a nonzero move count, and procurar always needs positive
    // seconds.
    if (!ok || (cpuSeconds <= 0 && (search || moves == 0)))
        return refuse(m.console,
            search ? QStringLiteral("\"procurar\" precisa de --segundos.")
                   : QStringLiteral("\"melhorar\" precisa de --segundos ou --movimentos."));

    double lastOffer = cpuNow();
    // offered is the size already in the folder, or 0 when there is no entry, which lets any first
    // closing be offered.
    std::int64_t offered = current ? current->size : 0;
    std::vector<TicketMask> pending;
    ClosingRecipe pendingRecipe;
    double pendingCpu = 0;
    auto offerPending = [&] {
        // Only a strictly smaller closing is offered. For example, with an entry of 120 tickets, a
        // pending 120 is skipped and a pending 119 is offered.
        if (pending.empty() || (offered && static_cast<std::int64_t>(pending.size()) >= offered))
            return;
        const auto outcome = m.offer(pending, pendingRecipe, pendingCpu);
        // offered moves only on Written, so a refused closing can be offered again at the next
        // checkpoint.
        if (outcome == CatalogueUpdate::Outcome::Written)
            offered = static_cast<std::int64_t>(pending.size());
        // With no entry at all, a closing judged TooLarge records the problem as left out,
        // together with the size found.
        if (outcome == CatalogueUpdate::Outcome::TooLarge && !current)
            CatalogueUpdate::leaveOut(m.data, m.problem,
                QStringLiteral("the smallest closing found has %1 tickets").arg(pending.size()));
        // The checkpoint clock restarts only after a real offer, not when the offer is skipped.
        lastOffer = cpuNow();
    };
    auto note = [&](const std::vector<TicketMask>& tickets, const ClosingRecipe& recipe,
                    double cpu) {
        // Each report replaces the pending closing, so pending always holds the latest one
        // reported.
        pending = tickets;
        pendingRecipe = recipe;
        pendingCpu = cpu;
        m.console.message(QStringLiteral("%1: %2 bilhetes após %3 s")
                              .arg(m.problem.key())
                              .arg(tickets.size())
                              .arg(QString::number(cpuNow() - m.began, 'f', 0)));
        // With the default --marca 600, pending closings reach the folder at most about once every
        // 600 CPU seconds during the run, plus once at the end.
        if (cpuNow() - lastOffer > checkpoint) offerPending();
    };
    if (!search) {
        std::optional<ClosingRecipe> before = ClosingRecipe::parse(current->recipe);
        if (!before) before = ClosingRecipe();
        // The deadline is an absolute CPU time counted from began. 0 means there is no time limit
        // and only the move count or a stop ends the run.
        const double deadline = cpuSeconds > 0 ? m.began + cpuSeconds : 0;
        RecipeRunner::Control control;
        control.stop = [&] { return stopAsked() || (deadline > 0 && cpuNow() > deadline); };
        // The recorded recipe is the entry's recipe followed by this run's steps, and its CPU time
        // adds this run's time to the entry's, so the entry describes the whole history.
        control.improved = [&](const std::vector<TicketMask>& tickets, const ClosingRecipe& soFar) {
            note(tickets, before->then(soFar), current->cpuSeconds + cpuNow() - m.began);
        };
        const ClosingRecipe step(
            { ClosingRecipe::optimize(seed, moves ? moves : ~quint64 { 0 } >> 1, accept) });
        // The optimizer starts from the current entry's tickets.
        const RecipeRunner::Result r = RecipeRunner::run(m.problem, step, current->tickets, control);
        if (!r.error.isEmpty()) {
            m.console.message(r.error);
            return kIncomplete;
        }
        note(r.tickets, before->then(r.recipe), current->cpuSeconds + r.cpuSeconds);
    } else {
        const CatalogueSearch::Found found = CatalogueSearch::best(
            m.problem, cpuSeconds,
            [&](const CatalogueSearch::Found& f) { note(f.tickets, f.recipe, f.cpuSeconds); },
            stopAsked);
        // The final best is reported once more so it becomes pending even if no callback reported
        // it.
        if (!found.tickets.empty()) note(found.tickets, found.recipe, found.cpuSeconds);
    }
    // The last offer ignores the checkpoint, so what was found is offered before returning. The
    // result is kDone even when nothing was smaller.
    offerPending();
    m.logLine(QStringLiteral("%1 tickets (entry %2)").arg(pending.size()).arg(offered));
    return kDone;
}

std::optional<ClosingProblem> wheelOf(const QStringList& positional)
{
    // Expects the action followed by exactly four integers, taken in order as T, K, C and G. Any
    // text that is not an integer, or a problem that fails valid(), gives nullopt.
    if (positional.size() != 5) return std::nullopt;
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = positional[i + 1].toInt(&ok);
        if (!ok) return std::nullopt;
    }
    const ClosingProblem problem { v[0], v[1], v[2], v[3] };
    return problem.valid() ? std::optional(problem) : std::nullopt;
}

int run(const CommandLine& line, Console& console)
{
    // at(0) is always present, because the spec demands at least one positional argument.
    const QString action = line.positional().at(0);
    const QString data = line.value(QStringLiteral("dados"));
    // The catalogue is loaded before dispatch for every action, including those that do not read
    // it.
    const ClosingCatalogue catalogue(data.isEmpty() ? ClosingCatalogue::builtInFolder() : data);
    const bool takesNothing = action == u"listar" || action == u"escrever"
        || action == u"conferir" || action == u"rodas" || action == u"tabela";
    // Actions that take no problem refuse any positional argument after the action.
    if (takesNothing && line.positional().size() > 1)
        return refuse(console, QStringLiteral("\"%1\" não leva T K C G.").arg(action));
    if (action == u"listar") return list(catalogue, console);
    if (action == u"escrever") return write(line, console);
    if (action == u"conferir") return check(catalogue, console);
    if (action == u"rodas") return wheels(catalogue, console);
    if (action == u"tabela") return table(catalogue, console);

    const bool writes = action == u"construir" || action == u"melhorar"
        || action == u"procurar" || action == u"deixar-de-fora";
    // refazer writes nothing, so it needs no --dados and reads the built-in catalogue when none is
    // given.
    if (!writes && action != u"refazer")
        return refuse(console, QStringLiteral("Ação desconhecida do catálogo: %1").arg(action));
    const std::optional<ClosingProblem> problem = wheelOf(line.positional());
    if (!problem)
        return refuse(console,
            QStringLiteral("\"%1\" precisa de T K C G, quatro inteiros de um fechamento válido.")
                .arg(action));
    if (writes && data.isEmpty())
        return refuse(console,
            QStringLiteral("\"%1\" grava no catálogo: falta --dados PASTA.").arg(action));
    // began is captured here, so CPU time spent loading the catalogue is not counted against the
    // action's budget.
    Making m { line, console, action, data, line.value(QStringLiteral("registro")), *problem };
    if (action == u"deixar-de-fora") {
        if (!line.has(QStringLiteral("motivo")))
            return refuse(console, QStringLiteral("\"deixar-de-fora\" precisa de --motivo."));
        // A successful leaveOut gives kDone; a failed one gives kBadInput.
        return CatalogueUpdate::leaveOut(data, *problem, line.value(QStringLiteral("motivo")))
            ? kDone
            : kBadInput;
    }
    if (action == u"construir") {
        if (!line.has(QStringLiteral("receita")))
            return refuse(console, QStringLiteral("\"construir\" precisa de --receita."));
        return build(m);
    }
    if (action == u"refazer") return rebuild(m, catalogue);
    // Only melhorar and procurar reach this point.
    return improve(m, catalogue, action == u"procurar");
}

} // namespace

Command catalogueCommand()
{
    CommandSpec info;
    info.name = QStringLiteral("catalogo");
    info.usage = QStringLiteral("AÇÃO [T K C G] [opções]");
    info.summary = QStringLiteral(
        "O catálogo de fechamentos prontos: lista o que ele tem e escreve um deles nas dezenas "
        "de uma aposta, como \"Fechamento Pronto\"; para quem o faz, constrói, melhora e "
        "confere os fechamentos de uma pasta.");
    info.minPositional = 1;
    // Five positional arguments: the action plus T, K, C and G.
    info.maxPositional = 5;
    // The bet options are included because escrever reads them; the remaining options serve the
    // makers' actions.
    info.options = CommandBet::options(true, true);
    info.options.push_back({ QStringLiteral("saida"), u'o', QStringLiteral("ARQUIVO"),
        QStringLiteral("escrever: onde gravar o fechamento (padrão: a saída padrão)") });
    info.options.push_back(CommandBet::separatorOption());
    info.options.push_back(CommandBet::seedOption());
    info.options.push_back({ QStringLiteral("dados"), QChar(), QStringLiteral("PASTA"),
        QStringLiteral("a pasta do catálogo a ler ou gravar, como src/engine/catalogue/data "
                       "(padrão: o catálogo do programa, só para ler)") });
    info.options.push_back({ QStringLiteral("receita"), QChar(), QStringLiteral("TEXTO"),
        QStringLiteral("construir: como fazer o fechamento, na forma da linha \"made\"") });
    info.options.push_back({ QStringLiteral("segundos"), QChar(), QStringLiteral("X"),
        QStringLiteral("melhorar, procurar: segundos de processador") });
    info.options.push_back({ QStringLiteral("movimentos"), QChar(), QStringLiteral("M"),
        QStringLiteral("melhorar: movimentos do otimizador, em vez de --segundos") });
    info.options.push_back({ QStringLiteral("aceitacao"), QChar(), QStringLiteral("A"),
        QStringLiteral("melhorar: a parte dos movimentos que a busca mantém aceita, como 0.015 "
                       "(padrão: a do otimizador)") });
    info.options.push_back({ QStringLiteral("marca"), QChar(), QStringLiteral("X"),
        QStringLiteral("melhorar, procurar: a cada X segundos o melhor até ali vai para o "
                       "catálogo (padrão: 600)") });
    info.options.push_back({ QStringLiteral("motivo"), QChar(), QStringLiteral("TEXTO"),
        QStringLiteral("deixar-de-fora: por que o fechamento fica fora") });
    info.options.push_back({ QStringLiteral("registro"), QChar(), QStringLiteral("ARQUIVO"),
        QStringLiteral("uma linha por ação neste arquivo: fechamento, ação, segundos, "
                       "resultado") });
    info.options.push_back(jsonOption());
    info.details = QStringLiteral(
        "Ações: listar (T, K, C, G, bilhetes, limite inferior, segundos e como foi feito); "
        "escrever (o fechamento pronto da aposta dada por --modalidade, --dezenas ou --total e "
        "--garantia, nas linhas de \"Salvar Fechamento\"); conferir (cada fechamento pela "
        "contagem independente dos sorteios sem garantia); tabela (o catálogo em tabelas "
        "Markdown); rodas (T K C G, sorteios, limite inferior e bilhetes de cada fechamento "
        "previsto: 0 se falta, -1 se fora). Com T K C G e --dados: construir --receita, "
        "melhorar (o otimizador a partir do fechamento do catálogo), procurar (partições, o "
        "otimizador a partir do gerador e a melhor partição otimizada), refazer (roda a "
        "receita e diz se dá os mesmos bilhetes) e deixar-de-fora --motivo. Um fechamento só "
        "é trocado por outro menor que a conferência independente do otimizador ache "
        "completo. Ctrl+C encerra melhorar e procurar guardando o melhor achado.");
    return { info, run };
}
