/*
 * Runs the "conferir" command, which checks a closing file against a file of draws with
 * VerificationEngine and prints the report and a summary. run reads the options, then the closing,
 * and settles the bet with the closing's numbers; only after that does it read the draws with
 * bet.D(). The engine is then stepped in slices until no draw is left or a stop request ends the
 * run. Totals follow, then the summary, and each report line is printed and also gathered into the
 * summary. The exit code is kDone only when every draw had the guarantee and no stop came.
 */
#include "cli/verify_command.h"

#include "cli/command_bet.h"
#include "cli/command_files.h"
#include "cli/console.h"
#include "cli/stop_signal.h"
#include "engine/verify/verification_engine.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

int run(const CommandLine& line, Console& console)
{
    CommandBet bet;
    if (!bet.readOptions(line)) return refuse(console, bet.error());
    // The spec below sets both the least and the most positionals to 2: the closing path comes
    // first, then the draws path.
    const QString closingPath = line.positional().at(0);
    const QString drawsPath = line.positional().at(1);
    LineStore closing, draws, report;
    TicketMask numbers, drawn;
    if (!bet.readClosing(closingPath, closing, numbers)) return refuse(console, bet.error());
    // Settling comes after the closing is read, because it takes the closing's numbers, and before
    // bet.D() is used below to read the draws.
    if (!bet.settle(&numbers, console)) return refuse(console, bet.error());
    QString error;
    if (!CommandFiles::read(drawsPath, bet.D(), draws, drawn, error)) return refuse(console, error);

    VerificationEngine::Setup setup;
    setup.D = bet.D();
    setup.G = bet.G();
    setup.detail = line.has(QStringLiteral("detalhar"));
    setup.selectedLine = bet.board().selectedText(bet.separator());
    setup.selectedCount = QString::number(bet.board().countSelected());
    VerificationEngine engine(closing, draws, report, setup);
    engine.begin();
    // As in the window: a stop comes between draws, and with the detail on it drops the draw
    // under way; the totals are then left out and the summary says how far the run got.
    const int stopsBefore = StopSignal::requests();
    const auto stopAsked = [&] { return StopSignal::requests() > stopsBefore; };
    // With detail on, the steps are smaller, so progress and the stop test come around more often.
    const qsizetype slice = setup.detail ? 128 : 8192;
    while (engine.drawsLeft() || engine.midDraw()) {
        // Between draws a stop breaks at once. In the middle of a draw it breaks only when
        // abandonDraw() succeeds; otherwise step() goes on with that draw.
        if (stopAsked() && (!engine.midDraw() || engine.abandonDraw())) break;
        engine.step(slice);
        // The share is drawsChecked over drawCount, so 30 of 120 draws shows 0.25. A file with no
        // draws shows 1.0 and avoids dividing by zero.
        console.progress(QStringLiteral("conferindo"),
            engine.drawCount() > 0 ? double(engine.drawsChecked()) / double(engine.drawCount())
                                   : 1.0,
            QStringLiteral("%1 sem garantia").arg(engine.failures()));
    }
    console.endProgress();
    engine.beginTotals();
    // No total is written once a stop has come, but the summary is still written so the report
    // says how far the run got.
    while (engine.totalsLeft() && !stopAsked())
        engine.writeNextTotal();
    engine.writeSummary();

    QJsonArray lines;
    for (qsizetype i = 0; i < report.size(); ++i) {
        console.result(report.line(i));
        lines.append(report.line(i));
    }
    QJsonArray tally;
    // The tally holds D + 1 counts, one for each hit count from 0 to D.
    for (int h = 0; h <= setup.D; ++h)
        tally.append(qint64(engine.hitTally()[static_cast<std::size_t>(h)]));
    console.summary(
        { { "comando", "conferir" }, { "fechamento", closingPath }, { "sorteios", drawsPath },
            { "bilhetes", qint64(closing.size()) }, { "resultados", qint64(engine.drawCount()) },
            { "conferidos", qint64(engine.drawsChecked()) },
            { "sem_garantia", qint64(engine.failures()) }, { "acertos", tally },
            { "interrompido", stopAsked() }, { "relatorio", lines } });
    // A run is incomplete if even one draw lacked the guarantee or a stop came. For example, 0
    // failures with a stop still gives kIncomplete.
    return engine.failures() == 0 && !stopAsked() ? kDone : kIncomplete;
}

} // namespace

Command verifyCommand()
{
    CommandSpec info;
    info.name = QStringLiteral("conferir");
    info.usage = QStringLiteral("FECHAMENTO SORTEIOS [opções]");
    info.summary = QStringLiteral(
        "Confere um fechamento contra um arquivo de sorteios e escreve o relatório de "
        "\"Simulação e Conferência\" (modo \"Usar Arquivo para Conferir\").");
    info.minPositional = info.maxPositional = 2;
    info.options = CommandBet::options(true, false);
    info.options.push_back({ QStringLiteral("detalhar"), QChar(), {},
        QStringLiteral("o detalhe bilhete a bilhete, como \"Detalhar Conferência\"") });
    info.options.push_back(jsonOption());
    info.details = QStringLiteral(
        "O arquivo de sorteios tem uma linha por sorteio, com as Dezenas Sorteadas da "
        "modalidade (por exemplo o que \"baixar\" grava). Termina com 1 quando algum sorteio "
        "não teve bilhete com a Garantia Pretendida.");
    return { info, run };
}
