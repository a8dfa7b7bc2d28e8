/*
 * Implements the generate command. It checks the bet and every option before any work starts, then
 * builds a closing in one of two ways. When the bet's fields call for every combination, enumerate
 * writes them all in chunks. Otherwise the random covering generator runs for the --tempo budget,
 * optionally followed by checkMargin to complete it to full coverage and by optimizeClosing to
 * shrink it. All the steps fill one LineStore, which is written even after a stop, and whether it
 * is known to cover every draw decides both the summary and the exit status.
 */
#include "cli/generate_command.h"

#include "cli/command_bet.h"
#include "cli/command_files.h"
#include "cli/console.h"
#include "cli/margin_command.h"
#include "cli/optimize_command.h"
#include "cli/stop_signal.h"
#include "engine/base/random_source.h"
#include "engine/generate/combination_count.h"
#include "engine/generate/covering_generator.h"
#include "engine/generate/full_enumeration.h"
#include "engine/generate/line_format.h"
#include "engine/verify/ticket_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonObject>

namespace {

// Used when --tempo is not given: the random generator runs for 10 seconds.
constexpr double kDefaultSeconds = 10;
// Combinations written between two progress updates and stop checks.
constexpr qsizetype kEnumerationChunk = 4096;
// Test draws between two looks at the console.
constexpr int kStepsPerLook = 64;

// Any stop request since the program started counts, so after one Ctrl+C every later step of the
// command is skipped.
bool stopAsked()
{
    return StopSignal::requests() > 0;
}

// Every combination; true when all were written.
bool enumerate(const CommandBet& bet, LineStore& closing, Console& console)
{
    // The fixed numbers take F places in every ticket, so only K - F numbers are chosen from the
    // selected ones. For example, K = 6 and F = 2 enumerates every 4-number subset of the selected
    // numbers.
    FullEnumeration::Setup setup;
    setup.selected = bet.selected();
    setup.fixed = bet.fixed();
    setup.k = bet.K() - bet.F();
    setup.lineBound = Combinations::lineBound(bet.K());
    // The expected number of lines is C(selected, k). It is kept as a long double so that large
    // counts do not overflow, and it is used only for the progress fraction.
    const long double lines = Combinations::count(static_cast<int>(setup.selected.size()), setup.k);
    FullEnumeration enumeration(setup, closing);
    while (enumeration.state() == FullEnumeration::State::Running && !stopAsked()) {
        enumeration.advance(kEnumerationChunk, bet.separator());
        // When the count is zero, a negative fraction is passed instead of dividing by zero.
        console.progress(QStringLiteral("gerando todas as combinações"),
            lines > 0 ? double(enumeration.linesWritten() / lines) : -1.0,
            QStringLiteral("%1 bilhetes").arg(enumeration.linesWritten()));
    }
    console.endProgress();
    // When the enumeration stopped because the ticket limit was reached, that limit is reported
    // before the count.
    if (enumeration.state() == FullEnumeration::State::LineBound)
        console.message(Combinations::lineBoundText(setup.lineBound, QStringLiteral("a geração")));
    console.result(QStringLiteral("%1 bilhetes: todas as combinações%2.")
                       .arg(enumeration.linesWritten())
                       .arg(enumeration.state() == FullEnumeration::State::Finished
                               ? QString()
                               : QStringLiteral(" até a interrupção")));
    // Only a finished enumeration counts as closing every draw. A stop or the line bound leaves
    // the output partial.
    return enumeration.state() == FullEnumeration::State::Finished;
}

// The random covering generator for `seconds`, or until a stop.
void generate(const CoveringGenerator::Setup& setup, double seconds, QChar separator,
    LineStore& closing, Console& console)
{
    // The shared random source is reseeded from the clock before each generation, so repeated runs
    // build different closings.
    RandomSource::instance().reseedFromClock();
    CoveringGenerator generator(setup, closing, RandomSource::instance());
    QElapsedTimer clock;
    clock.start();
    // The budget is in milliseconds, so "90s" becomes 90000. With a zero budget the loop never
    // runs, so the progress division below never sees a zero divisor.
    const qint64 budgetMs = static_cast<qint64>(seconds * 1000);
    for (int steps = 0; clock.elapsed() < budgetMs && !stopAsked(); ++steps) {
        generator.step(separator);
        // Progress is shown on steps 0, 64, 128 and so on, so the console is not updated on every
        // test draw.
        if (steps % kStepsPerLook == 0)
            console.progress(QStringLiteral("gerando"), double(clock.elapsed()) / double(budgetMs),
                QStringLiteral("%1 bilhetes").arg(closing.size()));
    }
    console.endProgress();
    console.result(generator.progressText());
}

// Runs the whole generate command. Every refusal is returned with kBadInput before any ticket is
// generated, so a bad option never costs generation time.
int run(const CommandLine& line, Console& console)
{
    CommandBet bet;
    if (!bet.readOptions(line)) return refuse(console, bet.error());
    const std::optional<double> seconds
        = parseSeconds(line.value(QStringLiteral("tempo"), QString::number(kDefaultSeconds)));
    if (!seconds) return refuse(console, QStringLiteral("Tempo inválido em --tempo."));
    // The --otimizar option is switched on by its presence. Its value defaults to "0" only so that
    // the time check below also passes when the option is absent.
    const bool optimize = line.has(QStringLiteral("otimizar"));
    const std::optional<double> optimizeSeconds
        = parseSeconds(line.value(QStringLiteral("otimizar"), QStringLiteral("0")));
    if (!optimizeSeconds) return refuse(console, QStringLiteral("Tempo inválido em --otimizar."));
    const std::optional<int> threads = parseThreads(line.value(QStringLiteral("threads"), "0"));
    if (!threads) return refuse(console, QStringLiteral("Número inválido em --threads."));
    const bool complete = line.has(QStringLiteral("completar"));
    const bool balancedPick = line.has(QStringLiteral("triangulo"));
    // settle is given no file numbers, so the bet comes only from the options or is drawn at
    // random as the options describe.
    if (!bet.settle(nullptr, console)) return refuse(console, bet.error());
    if (balancedPick && bet.F() > 0)
        return refuse(console, QStringLiteral("O Triângulo de Pascal só vale sem dezenas fixas."));

    // Everything that can be refused is refused before any work is done.
    const bool enumeration = enumeratesEveryCombination(bet.fields());
    const CoveringGenerator::Setup generatorSetup = bet.generatorSetup(balancedPick);
    // The covering generator, the completion and the optimization are checked only when the
    // generator will run, because enumeration uses none of them.
    if (!enumeration) {
        const QString refusal
            = CoveringGenerator::refusal(generatorSetup, bet.modality() == Modality::Outros);
        if (!refusal.isEmpty()) return refuse(console, refusal);
        if (complete && !MarginCheck::completionPossible(bet.K(), bet.G()))
            return refuse(console, MarginCheck::completionImpossibleText());
    }
    ClosingOptimizer::Setup optimizerSetup = bet.optimizerSetup();
    if (optimize) {
        if (const QString refusal = CheckedOptimization::refusal(optimizerSetup);
            !refusal.isEmpty())
            return refuse(console, refusal);
    }
    // The output folder is checked now so that a long generation is not lost to a folder that does
    // not exist.
    const QString output = line.value(
        QStringLiteral("saida"), TicketFile::defaultName(bet.modality(), bet.fields()));
    if (!QFileInfo(output).absoluteDir().exists())
        return refuse(console, QStringLiteral("A pasta de %1 não existe.").arg(output));

    console.message(
        QStringLiteral("Aposta de %1 dezenas:%2%3")
            .arg(bet.T())
            .arg(bet.board().selectedText(u' '))
            .arg(bet.F() > 0 ? QStringLiteral(" (fixas:") + bet.fixedLine() + u')' : QString()));
    LineStore closing;
    // Whether the closing is known to keep its guarantee for every draw (unknown after the
    // random generator alone), and whether a step asked for was left unfinished.
    bool closes = false, unfinished = false, optimized = false;
    // Enumeration alone decides coverage. The random generator leaves it unknown until --completar
    // or an improved --otimizar shows that the closing covers every draw.
    if (enumeration) {
        closes = enumerate(bet, closing, console);
        unfinished = !closes;
    } else {
        generate(generatorSetup, *seconds, bet.separator(), closing, console);
        // Each later step is skipped once a stop was asked, and the closing is kept as the earlier
        // steps left it.
        if (complete && !stopAsked()) {
            const MarginOutcome margin = checkMargin(bet, closing, true, console);
            console.result(margin.report);
            closes = margin.closes();
        }
        if (optimize && !stopAsked()) {
            RandomSource::instance().reseedFromClock();
            // The optimizer gets a fresh seed drawn from the newly reseeded shared source.
            optimizerSetup.seed = RandomSource::instance().engine()();
            OptimizeOutcome outcome
                = optimizeClosing(optimizerSetup, CheckedOptimization::ticketsOf(closing),
                    *optimizeSeconds, *threads, bet.separator(), console);
            if (outcome.outcome == CheckedOptimization::Outcome::Improved) {
                // An Improved outcome replaces the generated lines with the optimizer's best
                // tickets and is taken as covering every draw. Any other outcome keeps the
                // generated closing and only prints why.
                closing.swapLines(outcome.best);
                console.result(outcome.resultText);
                closes = optimized = true;
            } else {
                console.message(outcome.resultText);
            }
        }
        // A plain random run without --completar or --otimizar is never unfinished, even though
        // its coverage is unknown. It is unfinished only when one of those steps was asked for and
        // did not reach full coverage.
        unfinished = (complete || optimize) && !closes;
    }
    if (stopAsked())
        console.message(QStringLiteral("Interrompido: o fechamento foi gravado como estava."));
    // The closing is written even after a stop, as the message above says.
    const bool written = CommandFiles::write(output, closing, console);
    console.summary({ { "comando", "gerar" }, { "saida", output },
        { "modalidade", modalityCode(bet.modality()) }, { "T", bet.T() }, { "K", bet.K() },
        { "F", bet.F() }, { "D", bet.D() }, { "G", bet.G() }, { "C", bet.C() },
        { "dezenas", LineFormat::trimmed(bet.board().selectedText(u' ')).toString() },
        { "fixas", bet.fixedLine().trimmed() }, { "bilhetes", qint64(closing.size()) },
        { "todas_as_combinacoes", enumeration }, { "fecha_100", closes },
        { "otimizado", optimized }, { "interrompido", stopAsked() }, { "gravado", written } });
    // A failed write gives kBadInput even when the closing is complete. Otherwise the status is
    // kIncomplete only when an asked-for step left the closing short.
    if (!written) return kBadInput;
    return unfinished ? kIncomplete : kDone;
}

} // namespace

Command generateCommand()
{
    CommandSpec info;
    info.name = QStringLiteral("gerar");
    info.usage = QStringLiteral("[opções]");
    info.summary = QStringLiteral(
        "Gera o fechamento de uma aposta como \"&Gerar\" e o grava no formato de \"Salvar "
        "Fechamento\"; opcionalmente o completa até fechar 100 % e o otimiza.");
    // This command takes the full set of bet options, unlike download and margin, which take
    // reduced sets.
    info.options = CommandBet::options(true, true);
    info.options.push_back({ QStringLiteral("tempo"), QChar(), QStringLiteral("TEMPO"),
        QStringLiteral("tempo do gerador aleatório, como 10, 90s, 10m ou 8h (padrão: 10 s)") });
    info.options.push_back({ QStringLiteral("triangulo"), QChar(), {},
        QStringLiteral("sorteios de teste equilibrados, como \"Triângulo de Pascal\"") });
    info.options.push_back({ QStringLiteral("completar"), QChar(), {},
        QStringLiteral("completa o fechamento até fechar 100 %, como \"Completar para Fechar "
                       "100%\"") });
    info.options.push_back({ QStringLiteral("otimizar"), QChar(), QStringLiteral("TEMPO"),
        QStringLiteral("otimiza o fechamento por esse tempo, como \"Otimizar Fechamento\"") });
    info.options.push_back(threadsOption());
    info.options.push_back({ QStringLiteral("saida"), u'o', QStringLiteral("ARQUIVO"),
        QStringLiteral("onde gravar o fechamento (padrão: o nome que \"Salvar Fechamento\" "
                       "propõe, como Quirva_MS_12dz_6m_6s_3gr_se6.txt)") });
    info.options.push_back(CommandBet::separatorOption());
    info.options.push_back(CommandBet::seedOption());
    info.options.push_back(jsonOption());
    info.details = QStringLiteral(
        "Os parâmetros partem dos da modalidade e passam pelas mesmas regras da janela; um valor "
        "ajustado é avisado. Sem --dezenas a aposta é sorteada (--total dezenas, com as de "
        "--fixas). Com Dezenas marcadas por bilhete, Sorteadas e Garantia iguais são geradas "
        "todas as combinações, como na janela. Ctrl+C para o passo em curso como \"Parar\", "
        "pula os seguintes e grava o fechamento como está; termina com 1 quando --completar, "
        "--otimizar ou a lista de todas as combinações não chegaram a um fechamento completo.");
    return { info, run };
}
