/*
 * Implements the download command. It reads the bet's modality and separator, works out the
 * contest range from --de and --a, and picks the results source from the options or the saved
 * settings. It then sets up the proxy and drives a ResultsDownload, which collects each contest's
 * draw lines into a LineStore that is written to a draws file. With --a ultimo, an earlier
 * download asks for the latest contest number, and that number becomes the end of the range. The
 * exit status tells apart a complete download, a stopped, failed or empty one, and bad input or a
 * failed write.
 */
#include "cli/download_command.h"

#include "cli/command_bet.h"
#include "cli/command_files.h"
#include "cli/console.h"
#include "cli/stop_signal.h"
#include "engine/base/conversion.h"
#include "engine/generate/line_store.h"
#include "engine/net/official_results.h"
#include "engine/net/result_files.h"
#include "engine/net/results_download.h"
#include "engine/net/settings_store.h"

#include <QObject>
#include <algorithm>
#include <QJsonObject>

namespace {

// A setting that is not stored reads as an empty string, so a check such as != "s" treats a
// missing key as switched off.
QString setting(const char* name)
{
    return SettingsStore::read(QString::fromLatin1(name)).value_or(QString());
}

// Counts every stop request since the program started, so one Ctrl+C stays in effect for the rest
// of the run.
bool stopAsked()
{
    return StopSignal::requests() > 0;
}

// The proxy as the window's settings have it; the credentials the window asks for in its dialog
// come from the environment here. Empty when all is well, else why not.
QString setUpProxy(HttpClient& client)
{
    // The proxy is used only when the setting is exactly "s"; any other value leaves the client
    // without a proxy and is not an error.
    if (setting("proxy") != u"s") return {};
    client.proxyServer = setting("proxy_name");
    // The port is refused here, before any request, when it does not parse as an integer; the
    // message names the settings file and the bad value.
    if (!tryStrToInt(setting("proxy_port"), client.proxyPort))
        return QStringLiteral("Porta do Proxy inválida nas configurações (%1): '%2'.")
            .arg(SettingsStore::location(), setting("proxy_port"));
    // The credentials are needed only when the proxy-user setting is "s", so a proxy without login
    // returns here with no problem.
    if (setting("proxy_usu") != u"s") return {};
    client.proxyUser = qEnvironmentVariable("QUIRVA_PROXY_USUARIO");
    client.proxyPassword = qEnvironmentVariable("QUIRVA_PROXY_SENHA");
    // Without a password in the environment the proxy login cannot be made, so the command is
    // refused rather than left to fail later.
    if (client.proxyPassword.isEmpty())
        return QStringLiteral("As configurações pedem CHAVE e SENHA para acessar a internet: "
                              "defina QUIRVA_PROXY_USUARIO e QUIRVA_PROXY_SENHA.");
    return {};
}

// Accepts only whole numbers from 1 upward. For example, "12" gives 12, while "0", "-3" and "abc"
// give nullopt.
std::optional<int> contestNumber(const QString& text)
{
    int contest = 0;
    if (!tryStrToInt(text, contest) || contest < 1) return std::nullopt;
    return contest;
}

// Refuses every bad option before any request is sent. It only goes on the network once the
// source, the proxy and the contest numbers have all been accepted.
int run(const CommandLine& line, Console& console)
{
    CommandBet bet;
    if (!bet.readOptions(line)) return refuse(console, bet.error());
    if (bet.modality() == Modality::Outros)
        return refuse(console, QStringLiteral("A modalidade Outros não tem resultados oficiais."));
    // With no --de the range starts at contest 1.
    const std::optional<int> first = contestNumber(line.value(QStringLiteral("de"), "1"));
    // --a defaults to the value of --de, which itself defaults to "1". So giving no options
    // downloads contest 1 only, and giving --de 7 alone downloads contest 7 only.
    const QString lastText = line.value(QStringLiteral("a"), line.value(QStringLiteral("de"), "1"));
    // Both the plain and the accented spelling of the word are accepted.
    const bool toLatest = lastText == u"ultimo" || lastText == u"último";
    // With --a ultimo, last is set to first only so that the validity check below passes. The real
    // end of the range replaces it once the latest contest is known.
    const std::optional<int> last = toLatest ? first : contestNumber(lastText);
    if (!first || !last)
        return refuse(console,
            QStringLiteral("Concurso inválido em --de ou --a: use um número a "
                           "partir de 1, ou --a ultimo."));

    // Without --fonte, the source follows the saved site_proprio setting: "s" chooses the own
    // site, and anything else chooses the official service.
    const QString chosen = line.value(QStringLiteral("fonte"),
        setting("site_proprio") == u"s" ? QStringLiteral("site") : QStringLiteral("oficial"));
    if (chosen != u"oficial" && chosen != u"site")
        return refuse(
            console, QStringLiteral("Fonte desconhecida: '%1'. Use oficial ou site.").arg(chosen));
    const bool official = chosen == u"oficial";
    QString site = line.value(QStringLiteral("site"), setting("site"));
    // A site that is empty or only spaces falls back to the built-in default address.
    if (site.trimmed().isEmpty()) site = QString::fromLatin1(defaultResultsSite);
    QString service = QString::fromLatin1(OfficialResults::defaultService);
    // A service address in the settings overrides the built-in one. The warning is printed only
    // when the official source is actually in use.
    if (const QString changed = setting("site_oficial").trimmed(); !changed.isEmpty()) {
        service = changed;
        if (official)
            console.message(
                QStringLiteral("Aviso: Serviço oficial ALTERADO no arquivo de configurações: ")
                + service);
    }
    // Finding the latest contest needs the official service, so --a ultimo together with the site
    // source is refused before any network work.
    if (toLatest && !official)
        return refuse(console,
            QStringLiteral(
                "\"Até o último\" consulta os resultados oficiais: use --fonte oficial."));
    HttpClient client;
    // Proxy problems are refused with kBadInput before the client is used.
    if (const QString problem = setUpProxy(client); !problem.isEmpty())
        return refuse(console, problem);

    ResultsDownload download(client);
    download.official = official;
    download.address = official ? service : site;
    download.separator = bet.separator();
    // The download is given stopAsked to check, so a Ctrl+C stops it between contests.
    download.stopRequested = stopAsked;
    const QString lottery = QString::fromUtf8(modalityDefaults(bet.modality()).name);
    // Every failure is printed as a status line followed by a plain reason. The same pair is used
    // for the latest-contest query and for the main download.
    auto failed = [&](const DownloadFailure& failure) {
        console.message(failure.statusLine());
        console.message(failure.plainReason());
    };
    int lastContest = *last;
    // This is a separate, blocking download whose only result is the latest contest number. A stop
    // or failure here ends the command with kIncomplete before any draws are fetched.
    if (toLatest) {
        download.startLatest(bet.modality());
        download.waitForFinished();
        if (download.wasStopped()) {
            console.message(QStringLiteral("Consulta do último concurso interrompida."));
            return kIncomplete;
        }
        if (download.failure()) {
            failed(*download.failure());
            return kIncomplete;
        }
        lastContest = download.latest();
        console.message(
            QStringLiteral("Último concurso da %1: %2.").arg(lottery).arg(lastContest));
    }
    // The order of the range is checked only after the latest contest is known. For example, --de
    // 3000 --a ultimo is refused when the latest contest is 2900.
    if (lastContest < *first)
        return refuse(console,
            QStringLiteral("O DE tem que ser menor ou igual a A para poder baixar os resultados."));
    // The default file name carries the modality code, the first contest and the resolved last
    // contest, so --de 1 --a 10 gives a name ending in _1_10.txt.
    const QString output = line.value(QStringLiteral("saida"),
        QStringLiteral("Quirva_Resultados_%1_%2_%3.txt")
            .arg(modalityCode(bet.modality()))
            .arg(*first)
            .arg(lastContest));

    LineStore draws;
    // The handler is connected before start so that no contest is missed. Each contest's lines are
    // appended in the order they arrive, and the progress fraction divides by at least 1 so that a
    // zero total cannot divide by zero.
    QObject::connect(&download, &ResultsDownload::contestAdded,
        [&](int contest, const QStringList& lines) {
            for (const QString& draw : lines)
                draws.append(draw);
            const ResultsDownload::Progress progress = download.progress();
            console.progress(QStringLiteral("baixando"),
                double(progress.done) / double(std::max<qint64>(progress.total, 1)),
                QStringLiteral("concurso %1").arg(contest));
        });
    download.start(bet.modality(), *first, lastContest);
    download.waitForFinished();
    console.endProgress();
    // Complete means not stopped, not failed, and at least one draw received. An empty result is
    // never complete, even when nothing went wrong.
    const bool complete = !download.wasStopped() && !download.failure() && !draws.empty();
    QString situation = QStringLiteral("Tarefa Concluída.");
    if (download.wasStopped())
        situation = QStringLiteral("Download interrompido no resultado %1.").arg(download.endedAt());
    else if (download.failure())
        situation = download.failure()->statusLine();
    // The note is appended in every case, so the summary's situation text always carries it.
    situation += download.notKeptNote();
    // A complete run reports a result. A failure prints its two lines, and a stop or an empty
    // download only prints a message.
    if (complete)
        console.result(situation);
    else if (download.failure())
        failed(*download.failure());
    else
        console.message(situation);
    // The contests are taken in order from first, so the last one obtained is first plus the count
    // added, minus one. For example, --de 5 with 3 contests added gives 7, and with none added
    // gives 4.
    const qint64 lastTaken = *first + download.contestsAdded() - 1;
    // Nothing is written when no draws arrived, so no empty file is created. Draws from before a
    // stop or failure are still written.
    const bool written = !draws.empty() && CommandFiles::write(output, draws, console);
    console.summary({ { "comando", "baixar" }, { "modalidade", modalityCode(bet.modality()) },
        { "de", *first }, { "a", lastContest }, { "sorteios", qint64(draws.size()) },
        { "ultimo_obtido", lastTaken }, { "situacao", situation }, { "completo", complete },
        { "saida", output }, { "gravado", written } });
    // A write failure outranks everything else and gives kBadInput. Otherwise the status is kDone
    // only for a complete download and kIncomplete for a partial one.
    if (!draws.empty() && !written) return kBadInput;
    return complete ? kDone : kIncomplete;
}

} // namespace

Command downloadCommand()
{
    CommandSpec info;
    info.name = QStringLiteral("baixar");
    info.usage = QStringLiteral("[opções]");
    info.summary = QStringLiteral(
        "Baixa os resultados dos concursos --de a --a, como \"Baixar\", e os grava num arquivo "
        "de sorteios para \"conferir\".");
    // Only the first of the shared bet options is offered here, followed by the command's own
    // range, source and output options.
    info.options = { CommandBet::options(false, false).front() };
    info.options.push_back({ QStringLiteral("de"), QChar(), QStringLiteral("N"),
        QStringLiteral("o primeiro concurso (padrão: 1)") });
    info.options.push_back({ QStringLiteral("a"), QChar(), QStringLiteral("N"),
        QStringLiteral("o último concurso, ou \"ultimo\" para ir até o último (\"Até o "
                       "último\"; padrão: o de --de)") });
    info.options.push_back({ QStringLiteral("fonte"), QChar(), QStringLiteral("FONTE"),
        QStringLiteral("oficial (\"Resultados oficiais (Caixa)\") ou site (\"Site próprio\"); "
                       "padrão: a das configurações") });
    info.options.push_back({ QStringLiteral("site"), QChar(), QStringLiteral("ENDEREÇO"),
        QStringLiteral("o endereço do site próprio (padrão: o das configurações)") });
    info.options.push_back({ QStringLiteral("saida"), u'o', QStringLiteral("ARQUIVO"),
        QStringLiteral("o arquivo de sorteios (padrão: Quirva_Resultados_MS_1_10.txt e assim por "
                       "diante)") });
    info.options.push_back(CommandBet::separatorOption());
    info.options.push_back(jsonOption());
    info.details = QStringLiteral(
        "Usa as configurações da janela (fonte, site, proxy) e o mesmo cache, Quirva_Results na "
        "pasta de dados do usuário: um concurso no cache não é baixado de novo. Com \"Usar CHAVE e SENHA "
        "para acessar a internet\" a chave e a senha vêm de QUIRVA_PROXY_USUARIO e "
        "QUIRVA_PROXY_SENHA. O download para no primeiro concurso que falha; os anteriores são "
        "gravados e a saída é 1. Ctrl+C para como \"Parar\".");
    return { info, run };
}
