/*
 * Shrinks an existing closing while keeping its guarantee. run reads the file, checks that its
 * numbers fit the bet, seeds the optimizer, and writes the result only when the outcome is
 * Improved. optimizeClosing, which the generate command also uses, polls a CheckedOptimization
 * through its searching and checking phases. It ends the search when the time budget runs out or a
 * stop is asked, and turns the best tickets back into formatted lines.
 */
#include "cli/optimize_command.h"

#include "cli/command_bet.h"
#include "cli/command_files.h"
#include "cli/console.h"
#include "cli/stop_signal.h"
#include "engine/base/random_source.h"
#include "engine/generate/line_format.h"

#include <QElapsedTimer>
#include <QJsonObject>

namespace {

// Each poll of the optimization waits at most this many milliseconds, so the console and stop
// requests are looked at about 20 times a second.
constexpr int kPollMs = 50;
// Used when --tempo is not given: the optimizer runs for 60 seconds.
constexpr double kDefaultSeconds = 60;

int run(const CommandLine& line, Console& console)
{
    CommandBet bet;
    if (!bet.readOptions(line)) return refuse(console, bet.error());
    const std::optional<double> seconds
        = parseSeconds(line.value(QStringLiteral("tempo"), QString::number(kDefaultSeconds)));
    if (!seconds) return refuse(console, QStringLiteral("Tempo inválido em --tempo."));
    const std::optional<int> threads = parseThreads(line.value(QStringLiteral("threads"), "0"));
    if (!threads) return refuse(console, QStringLiteral("Número inválido em --threads."));

    const QString path = line.positional().front();
    // Without --saida the optimized closing overwrites the file it was read from.
    const QString output = line.value(QStringLiteral("saida"), path);
    LineStore closing;
    TicketMask numbers;
    if (!bet.readClosing(path, closing, numbers)) return refuse(console, bet.error());
    if (closing.empty()) return refuse(console, CheckedOptimization::emptyClosingText());
    if (!bet.settle(&numbers, console)) return refuse(console, bet.error());
    TicketMask betNumbers;
    for (int n : bet.selected())
        betNumbers.add(n);
    for (int n : bet.fixed())
        betNumbers.add(n);
    // Every number used in the file must be in the bet. For example, tickets using 1 to 12 against
    // --dezenas 1 to 10 are refused.
    if (!((numbers | betNumbers) == betNumbers))
        return refuse(console, CheckedOptimization::boardMismatchText());

    ClosingOptimizer::Setup setup = bet.optimizerSetup();
    if (const QString refusal = CheckedOptimization::refusal(setup); !refusal.isEmpty())
        return refuse(console, refusal);
    RandomSource::instance().reseedFromClock();
    setup.seed = RandomSource::instance().engine()();

    // The size before optimizing is kept for the summary, which reports it again as the ticket
    // count when nothing improved.
    const qsizetype before = closing.size();
    const OptimizeOutcome outcome = optimizeClosing(setup, CheckedOptimization::ticketsOf(closing),
        *seconds, *threads, bet.separator(), console);
    const bool improved = outcome.outcome == CheckedOptimization::Outcome::Improved;
    bool written = false;
    if (improved) {
        console.result(outcome.resultText);
        // Only a closing whose outcome is Improved is ever written; any other outcome leaves the
        // output file untouched.
        written = CommandFiles::write(output, outcome.best, console);
    } else {
        console.message(outcome.resultText);
    }
    console.summary({ { "comando", "otimizar" }, { "arquivo", path }, { "saida", output },
        { "antes", before }, { "bilhetes", improved ? qint64(outcome.best.size()) : before },
        { "conferido", improved }, { "gravado", written },
        { "interrompido", StopSignal::requests() > 0 } });
    // An improved closing that could not be written gives kBadInput. No improvement, including a
    // stop, gives kIncomplete.
    if (improved && !written) return kBadInput;
    return improved ? kDone : kIncomplete;
}

} // namespace

OptimizeOutcome optimizeClosing(const ClosingOptimizer::Setup& setup,
    const std::vector<TicketMask>& closing, double seconds, int threads, QChar separator,
    Console& console)
{
    CheckedOptimization optimization(setup, closing, threads);
    QElapsedTimer clock;
    clock.start();
    const qint64 budgetMs = static_cast<qint64>(seconds * 1000);
    // stopsSeen is updated on every pass, so each stop request is acted on once. The first ends
    // the search, and a later one made during checking abandons the check.
    int stopsSeen = StopSignal::requests();
    const auto checked
        = [&] { return QStringLiteral("%1 bilhetes").arg(optimization.best().size()); };
    bool searchEnded = false;
    while (!optimization.finished()) {
        optimization.poll(kPollMs);
        const bool stopAsked = StopSignal::requests() > stopsSeen;
        stopsSeen = StopSignal::requests();
        if (optimization.phase() == CheckedOptimization::Phase::Searching) {
            const ParallelOptimizer& search = optimization.search();
            if (!search.hasComplete())
                console.progress(QStringLiteral("completando"), search.completionProgress());
            else
                console.progress(QStringLiteral("otimizando"),
                    budgetMs > 0 ? double(clock.elapsed()) / double(budgetMs) : 1.0,
                    QStringLiteral("melhor: %1 bilhetes").arg(search.bestSize()));
            // searchEnded makes sure the search is stopped only once, whether the time budget or a
            // stop request ends it. With a zero budget, the first searching pass already stops it.
            if (!searchEnded && (stopAsked || clock.elapsed() >= budgetMs)) {
                searchEnded = true;
                optimization.stop();
            }
        } else if (optimization.phase() == CheckedOptimization::Phase::Checking) {
            console.progress(QStringLiteral("conferindo"), optimization.checkProgress(), checked());
            if (stopAsked) optimization.stop();
        }
    }
    // After an improvement the checking bar is set to full before it is closed.
    if (optimization.outcome() == CheckedOptimization::Outcome::Improved)
        console.progress(QStringLiteral("conferindo"), 1.0, checked());
    console.endProgress();
    OptimizeOutcome outcome;
    outcome.outcome = optimization.outcome();
    if (outcome.outcome == CheckedOptimization::Outcome::Improved) {
        // The best tickets are rebuilt as lines with the caller's separator, together with their
        // masks.
        for (const TicketMask& ticket : optimization.best())
            outcome.best.appendBuilt(LineFormat::maskLine(ticket, separator), ticket);
        // The result text compares the new size with the size of the closing that was passed in.
        outcome.resultText = optimization.resultText(static_cast<qsizetype>(closing.size()));
    } else {
        outcome.resultText = optimization.outcomeMessage();
    }
    return outcome;
}

Command optimizeCommand()
{
    CommandSpec info;
    info.name = QStringLiteral("otimizar");
    info.usage = QStringLiteral("ARQUIVO [opções]");
    info.summary = QStringLiteral(
        "Diminui um fechamento mantendo a garantia, como \"Otimizar Fechamento\", por um tempo e "
        "em todos os núcleos; grava só um fechamento completo confirmado pela conferência.");
    info.minPositional = info.maxPositional = 1;
    info.options = CommandBet::options(true, false);
    info.options.push_back({ QStringLiteral("tempo"), QChar(), QStringLiteral("TEMPO"),
        QStringLiteral("tempo de otimização, como 60, 90s, 10m ou 8h (padrão: 60 s)") });
    info.options.push_back(threadsOption());
    info.options.push_back({ QStringLiteral("saida"), u'o', QStringLiteral("ARQUIVO"),
        QStringLiteral("onde gravar o fechamento otimizado (padrão: o próprio ARQUIVO)") });
    info.options.push_back(CommandBet::separatorOption());
    info.options.push_back(CommandBet::seedOption());
    info.options.push_back(jsonOption());
    info.details = QStringLiteral(
        "A aposta são as dezenas do fechamento, como ao abri-lo na janela, ou as de --dezenas; "
        "as dezenas por bilhete vêm da primeira linha do arquivo. Ctrl+C para a busca como "
        "\"Parar\": o melhor fechamento completo achado é conferido e gravado; um segundo "
        "Ctrl+C abandona a conferência, e nada é gravado.");
    return { info, run };
}
