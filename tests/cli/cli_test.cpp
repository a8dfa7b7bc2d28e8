/*
 * Runs the quirva-cli executable as a child process in a temporary directory and checks its output
 * against the main window, driven through a fixture, on the same files. A helper starts the
 * program with settings and data paths redirected into that directory, waits for it and returns
 * its exit status with the captured output. Other helpers write input files, open a closing in the
 * window and read its margin label. The tests cover closings passed both ways between program and
 * window, conferral reports, refusal of bad input, a closing left after SIGINT, the catalogue's
 * ready closing and the download cache. Each test makes its own temporary directory, so no test
 * sees another's files.
 */
#include "engine/generate/line_format.h"
#include "engine/generate/optimizer_check.h"
#include "engine/net/result_files.h"
#include "engine/verify/ticket_file.h"
#include "support/app_fixture.h"
#include "support/ui_driver.h"
#include "support/ui_find.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#ifdef Q_OS_UNIX
#include <signal.h>
#endif

namespace {

// Outcome of one program run. json() parses stdout as one JSON object and yields an empty object
// when stdout is not one, so a later value() lookup returns an undefined value rather than
// throwing.
struct Ran {
    // Holds the exit code only after a normal exit. A crash or a signal leaves -1, which matches
    // none of the 0, 1 or 2 the tests expect, so such a run fails its comparison.
    int status = -1;
    QString out, err;
    QJsonObject json() const { return QJsonDocument::fromJson(out.toUtf8()).object(); }
};

// Relative paths such as "out.txt" or "window.txt" resolve inside the temporary directory because
// it is the working directory.
Ran cli(const QTemporaryDir& dir, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(dir.path());
    // The program reads the window's settings and cache: the user's own are kept out of the test.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", dir.path());
    environment.insert("XDG_DATA_HOME", dir.filePath("data"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUIRVA_CLI), arguments);
    // qFatal stops the whole test binary, not only the current test, when the program is still
    // running after 300000 ms (five minutes).
    if (!process.waitForFinished(300000)) qFatal("quirva-cli did not finish");
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromUtf8(process.readAllStandardOutput()),
        QString::fromUtf8(process.readAllStandardError()) };
}

// Writes the bytes as given, with no line-ending translation because the file is not opened in
// text mode, and returns the full path. The file closes when QFile goes out of scope, before the
// program reads it. A name with a folder in it needs that folder to exist already.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write test file");
    file.write(bytes);
    return file.fileName();
}

// The window with a modality chosen and a closing file opened as "Abrir Fechamento" does.
void openInWindow(MainWindowFixture& f, const QString& modalityButton, const QString& K,
    const QString& G, const QString& path)
{
    f.start();
    Ui::click(f.form.get(), modalityButton);
    Ui::type(f.form.get(), "Edit2", K);
    Ui::type(f.form.get(), "Edit5", G);
    // The path is queued before the click, so the fixture's dialog stub answers the open dialog
    // with it.
    f.dialogs->openNames.push_back(path);
    Ui::click(f.form.get(), "Button10");
}

// Clicks Button11 and returns Label2's text, which the tests compare whole with the program's
// stdout.
QString marginInWindow(MainWindowFixture& f)
{
    Ui::click(f.form.get(), "Button11");
    return Ui::find<QLabel>(f.form.get(), "Label2")->text();
}

std::vector<int> numbersOf(const QString& text)
{
    std::vector<int> numbers;
    // A leading space is added, as the window's own calls do elsewhere in this file, and the
    // numbers are collected in the order forEach gives them.
    LineFormat::analyse(u' ' + text).mask.forEach([&](int n) { numbers.push_back(n); });
    return numbers;
}

} // namespace

// quirva-cli as a user runs it, against the window on the same files.
class CliTest : public QObject
{
    Q_OBJECT
private slots:
    void closingsCrossBetweenTheProgramAndTheWindow_data();
    void closingsCrossBetweenTheProgramAndTheWindow();
    void verificationReportIsTheWindows_data();
    void verificationReportIsTheWindows();
    void badInputIsRefusedAndWritesNothing_data();
    void badInputIsRefusedAndWritesNothing();
    void interruptedOptimizationLeavesACompleteClosing();
    void readyClosingIsTheWindows();
    void downloadTakesTheCacheAndEndsAtTheFirstFailure_data();
    void downloadTakesTheCacheAndEndsAtTheFirstFailure();
};

// Each row pairs the program's gerar options with the window settings for the same bet: the
// modality button, the values typed into Edit2 and Edit5, and an optional fixed number.
void CliTest::closingsCrossBetweenTheProgramAndTheWindow_data()
{
    QTest::addColumn<QStringList>("generate");
    QTest::addColumn<QString>("modalityButton");
    QTest::addColumn<QString>("K");
    QTest::addColumn<QString>("G");
    QTest::addColumn<QString>("fixed");
    QTest::newRow("every combination")
        << QStringList { "-m", "MS", "--dezenas", "01,02,03,04,05,06,07,08", "-g", "6" }
        << "RadioButton3"
        << "6"
        << "6" << QString();
    QTest::newRow("completed, separator ;") << QStringList { "-m", "MS", "-t", "12", "-g", "3",
        "--tempo", "0.2", "--completar", "--separador", ";" }
                                            << "RadioButton3"
                                            << "6"
                                            << "3" << QString();
    QTest::newRow("optimized with a fixed number") << QStringList { "-m", "QI", "-t", "12",
        "--fixas", "07", "-g", "3", "--tempo", "0.2", "--completar", "--otimizar", "1" }
                                                   << "RadioButton5"
                                                   << "5"
                                                   << "3"
                                                   << "07";
}

void CliTest::closingsCrossBetweenTheProgramAndTheWindow()
{
    QFETCH(QStringList, generate);
    QFETCH(QString, modalityButton);
    QFETCH(QString, K);
    QFETCH(QString, G);
    QFETCH(QString, fixed);
    QTemporaryDir dir;
    // --json makes stdout a single object, whose fecha_100 and bilhetes fields are read below.
    const Ran generated = cli(dir, QStringList { "gerar", "-o", "cli.txt", "--json" } + generate);
    QCOMPARE(generated.status, 0);
    QVERIFY2(generated.json().value("fecha_100").toBool(), qPrintable(generated.out));

    MainWindowFixture f;
    openInWindow(f, modalityButton, K, G, dir.filePath("cli.txt"));
    QVERIFY2(f.dialogs->messages.isEmpty(), qPrintable(f.dialogs->lastMessage()));
    // The number of lines the window loads from the program's file must equal the program's
    // reported ticket count.
    QCOMPARE(
        qint64(Ui::closing(f.form.get()).size()), generated.json().value("bilhetes").toInteger());
    // generate[1] is the modality code, because every row begins with "-m".
    QStringList margin { "margem", "-m", generate[1], "-g", G };
    // With a fixed number, both sides get it: the window marks it on the board with 1 typed into
    // Edit10, and the program gets --fixas. This keeps the two margins comparable.
    if (!fixed.isEmpty()) {
        f.form->MarkFixed(u' ' + fixed, false);
        f.form->refreshBoard();
        Ui::type(f.form.get(), "Edit10", "1");
        margin << "--fixas" << fixed;
    }
    const QString windowMargin = marginInWindow(f);
    // The window must find zero uncovered draws, which confirms the program's fecha_100 claim
    // independently.
    QVERIFY(windowMargin.contains(" Sendo 0 não fechados em "));

    // The window's file, read back by the program, gives the window's figures.
    f.dialogs->saveNames.push_back(dir.filePath("window.txt"));
    // Button6 saves the window's closing to the name queued just before.
    Ui::click(f.form.get(), "Button6");
    const Ran checked = cli(dir, margin << "window.txt");
    QCOMPARE(checked.status, 0);
    QCOMPARE(checked.out, windowMargin + u'\n');
}

// The same three-line closing is checked against each sample. Status 0 is expected when every draw
// is guaranteed, and also for an empty sample, while 1 is expected when a draw is not.
void CliTest::verificationReportIsTheWindows_data()
{
    QTest::addColumn<QByteArray>("draws");
    QTest::addColumn<bool>("detail");
    QTest::addColumn<int>("status");
    // One guaranteed draw uses dashes as separators, so both sides must read that form the same
    // way.
    const QByteArray guaranteed = "01 02 03 11 12\r\n03-04-05-06-80\r\n";
    QTest::newRow("every draw guaranteed") << guaranteed << false << 0;
    QTest::newRow("one draw without") << guaranteed + "70 71 72 73 74\r\n" << false << 1;
    QTest::newRow("in detail") << guaranteed + "70 71 72 73 74\r\n" << true << 1;
    QTest::newRow("no draws") << QByteArray() << false << 0;
}

void CliTest::verificationReportIsTheWindows()
{
    QFETCH(QByteArray, draws);
    QFETCH(bool, detail);
    QFETCH(int, status);
    QTemporaryDir dir;
    const QString closing
        = writeFile(dir, "closing.txt", "01 02 03 04 05\r\n03 04 05 06 07\r\n10 20 30 40 50\r\n");
    const QString sample = writeFile(dir, "draws.txt", draws);
    QStringList arguments { "conferir", closing, sample, "-m", "QI" };
    if (detail) arguments << "--detalhar";
    const Ran verified = cli(dir, arguments);
    QCOMPARE(verified.status, status);

    MainWindowFixture f;
    openInWindow(f, "RadioButton5", "5", "3", closing);
    Ui::click(f.form.get(), "RadioButton9");
    if (detail) Ui::click(f.form.get(), "CheckBox4");
    // The sample path is queued before Button13, so the stubbed open dialog returns it.
    f.dialogs->openNames.push_back(sample);
    Ui::click(f.form.get(), "Button13");
    Ui::click(f.form.get(), "Button3");
    // The program's report must equal Memo3 line for line, joined by newlines and ending in one.
    QCOMPARE(verified.out,
        Ui::find<LineView>(f.form.get(), "Memo3")->store().lines().join(u'\n') + u'\n');
}

// Each row's message only has to appear somewhere in stderr, so a fragment like "não existe" is
// enough.
void CliTest::badInputIsRefusedAndWritesNothing_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // The file-format message is compared with its carriage returns turned into newlines.
    const QString invalid = TicketFile::invalidFileMessage(5).replace(u'\r', u'\n');
    QTest::newRow("unknown option") << QStringList { "gerar", "-m", "MS", "--rapido", "-o",
        "out.txt" } << "Opção desconhecida: --rapido";
    QTest::newRow("unknown modality")
        << QStringList { "gerar", "-m", "XY", "-o", "out.txt" } << "Modalidade desconhecida: 'XY'";
    QTest::newRow("guarantee not a number") << QStringList { "gerar", "-m", "MS", "-g", "três",
        "-o", "out.txt" } << "'três' não é um número inteiro";
    QTest::newRow("number out of range")
        << QStringList { "gerar", "-m", "QI", "--dezenas", "01,02,03,04,05,81", "-o", "out.txt" }
        << "Dezenas fora da Quina (01 a 80): 81";
    QTest::newRow("too many fixed") << QStringList { "gerar", "-m", "MS", "-t", "10", "--fixas",
        "1,2,3,4,5,6", "-o", "out.txt" }
                                    << "no máximo 5 dezenas fixas";
    QTest::newRow("missing folder")
        << QStringList { "gerar", "-m", "MS", "-o", "nenhuma/pasta/out.txt" } << "não existe";
    QTest::newRow("closing line too short") << QStringList { "margem", "short.txt", "-m", "QI",
        "--completar", "-o", "out.txt" } << invalid;
    QTest::newRow("absent closing") << QStringList { "otimizar", "nenhum.txt", "-m", "MS", "-o",
        "out.txt" } << "Não foi possível abrir o arquivo nenhum.txt.";
    QTest::newRow("draws of the wrong length")
        << QStringList { "conferir", "quina.txt", "six.txt", "-m", "QI" } << invalid;
    QTest::newRow("too many draws to optimize") << QStringList { "otimizar", "lotomania.txt", "-m",
        "LM", "-o", "out.txt" } << "limite de 20000000";
    QTest::newRow("ready closing with fixed numbers") << QStringList { "catalogo", "escrever",
        "-m", "MS", "-t", "12", "--fixas", "07", "-g", "3", "-o", "out.txt" }
                                                      << "zere as Dezenas Fixas";
    QTest::newRow("catalogue written without its folder") << QStringList { "catalogo",
        "melhorar", "22", "15", "15", "11", "--segundos", "1" } << "falta --dados PASTA";
}

// Every refusal must exit with status 2 and leave no out.txt, even when the error is found only
// after the input files are read.
void CliTest::badInputIsRefusedAndWritesNothing()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // The second line of short.txt has four numbers where the first has five, and six.txt has six
    // numbers. quina.txt is well formed and serves as the closing for the wrong-length draws row.
    writeFile(dir, "short.txt", "01 02 03 04 05\r\n01 02 03 04\r\n");
    writeFile(dir, "quina.txt", "01 02 03 04 05\r\n06 07 08 09 10\r\n");
    writeFile(dir, "six.txt", "01 02 03 04 05 06\r\n");
    QByteArray lotomania;
    // Builds two lines of fifty numbers each, 01 to 50 and 02 to 51.
    for (int start : { 1, 2 }) {
        for (int n = start; n < start + 50; ++n)
            lotomania += LineFormat::numberText(n).toLatin1() + ' ';
        lotomania += "\r\n";
    }
    writeFile(dir, "lotomania.txt", lotomania);
    const Ran refused = cli(dir, arguments);
    QCOMPARE(refused.status, 2);
    QVERIFY2(refused.err.contains(message), qPrintable(refused.err));
    QVERIFY(!QFile::exists(dir.filePath("out.txt")));
}

// Generates a closing, starts optimizing it with a one-hour limit, waits until the progress output
// reports a best closing, then sends SIGINT. The program must exit with 0 and leave a well-formed
// out.txt that leaves no draw uncovered.
void CliTest::interruptedOptimizationLeavesACompleteClosing()
{
#ifndef Q_OS_UNIX
    QSKIP("Ctrl+C is sent as SIGINT");
#else
    QTemporaryDir dir;
    const Ran generated = cli(dir,
        { "gerar", "-m", "MS", "-t", "20", "-g", "4", "--tempo", "0.2", "-o", "in.txt", "--json" });
    QCOMPARE(generated.status, 0);
    // The bet's numbers from the JSON are passed to otimizar and reused to rebuild the bet for the
    // check.
    const QString bet = generated.json().value("dezenas").toString();

    QProcess optimize;
    optimize.setWorkingDirectory(dir.path());
    optimize.start(QStringLiteral(QUIRVA_CLI),
        { "otimizar", "in.txt", "-m", "MS", "-g", "4", "--dezenas", bet, "--tempo", "1h", "-o",
            "out.txt" });
    QVERIFY(optimize.waitForStarted());
    optimize.setReadChannel(QProcess::StandardError);
    // The plain progress line names the best complete closing once there is one.
    QByteArray said;
    // Reads stderr in chunks until the marker appears. Each wait is limited to five minutes, and
    // the text gathered so far becomes the failure message.
    while (!said.contains("melhor:")) {
        QVERIFY2(optimize.waitForReadyRead(300000), said.constData());
        said += optimize.readAllStandardError();
    }
    ::kill(static_cast<pid_t>(optimize.processId()), SIGINT);
    QVERIFY(optimize.waitForFinished(300000));
    QCOMPARE(optimize.exitCode(), 0);

    // The reader is bounded to six-number lines and ReadTicketFile is told 6, so a truncated or
    // malformed last line fails the read.
    TicketFileReader reader(dir.filePath("out.txt"), TicketFileReader::lineBound(6));
    QVERIFY(reader.open());
    std::vector<TicketMask> tickets;
    QVERIFY(ReadTicketFile(reader, 6,
        [&](QStringView, const TicketLineCheck& check) { tickets.push_back(check.numbers); }));
    const OptimizerCheck::Bet counted { numbersOf(bet), {}, 6, 4, 6 };
    // The non-empty check comes first, because an empty closing would otherwise pass the coverage
    // count trivially.
    QVERIFY(!tickets.empty() && OptimizerCheck::wellFormed(counted, tickets));
    QCOMPARE(OptimizerCheck::uncoveredDraws(counted, tickets), 0);
#endif
}

// The catalogue's entry, listed and written by the program, is the closing "Fechamento Pronto"
// puts in the window for the same numbers, byte for byte once saved.
void CliTest::readyClosingIsTheWindows()
{
    QTemporaryDir dir;
    const Ran listed = cli(dir, { "catalogo", "listar" });
    QCOMPARE(listed.status, 0);
    // The listing must hold a tab-separated row starting 18, matching the eighteen numbers written
    // next, and containing 24, the line count the window gets below.
    QVERIFY2(listed.out.contains("\n18\t15\t15\t14\t24\t24 ("), qPrintable(listed.out));
    const Ran written = cli(dir, { "catalogo", "escrever", "-m", "LF", "--dezenas",
        "02,03,05,07,08,10,11,13,14,16,17,19,20,21,22,23,24,25", "-g", "14", "-o", "cli.txt" });
    QCOMPARE(written.status, 0);

    MainWindowFixture f;
    openInWindow(f, "RadioButton2", "15", "14", dir.filePath("cli.txt"));
    // The opened closing is replaced by a one-line placeholder, so the 24 lines counted afterwards
    // come from ButtonReadyClosing and not from the opened file.
    Ui::closing(f.form.get()).setLines({ " 01 02 03" });
    Ui::click(f.form.get(), "ButtonReadyClosing");
    QCOMPARE(Ui::closing(f.form.get()).size(), qsizetype(24));
    f.dialogs->saveNames.push_back(dir.filePath("window.txt"));
    Ui::click(f.form.get(), "Button6");
    QFile cliFile(dir.filePath("cli.txt")), windowFile(dir.filePath("window.txt"));
    QVERIFY(cliFile.open(QIODevice::ReadOnly) && windowFile.open(QIODevice::ReadOnly));
    // The saved files are compared byte for byte, line endings included.
    QCOMPARE(cliFile.readAll(), windowFile.readAll());
}

// With "5" the whole range 5 to 5 comes from the cache and the run succeeds. With "6", draw 6 must
// be fetched from an unreachable site, so the run ends with status 1.
void CliTest::downloadTakesTheCacheAndEndsAtTheFirstFailure_data()
{
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said");
    QTest::newRow("cached") << "5" << 0 << "Tarefa Concluída.";
    QTest::newRow("next one unreachable")
        << "6" << 1 << "Resultado 6 não existe ou erro de conexão.";
}

void CliTest::downloadTakesTheCacheAndEndsAtTheFirstFailure()
{
    QFETCH(QString, last);
    QFETCH(int, status);
    QFETCH(QString, said);
    QTemporaryDir dir;
    // writeFile needs the subfolder to exist, so it is created first.
    QDir(dir.path()).mkdir(ResultFiles::cacheFolder);
    // A cache in the working directory, as earlier versions kept it: taken in and read.
    writeFile(dir, "Quirva_Results/MS_5.txt", " 04 08 15 16 23 42\r\n");
    // Nothing listens on port 1, so a request fails at once.
    const Ran downloaded = cli(dir,
        { "baixar", "-m", "MS", "--de", "5", "--a", last, "--fonte", "site", "--site",
            "http://127.0.0.1:1", "-o", "draws.txt" });
    QCOMPARE(downloaded.status, status);
    QVERIFY2((downloaded.out + downloaded.err).contains(said), qPrintable(downloaded.err));
    QFile draws(dir.filePath("draws.txt"));
    QVERIFY(draws.open(QIODevice::ReadOnly));
    // In both rows draws.txt holds the cached draw without its leading space, so a failure at draw
    // 6 still keeps the draws taken before it.
    QCOMPARE(draws.readAll(), QByteArray("04 08 15 16 23 42\r\n"));
}

QTEST_MAIN(CliTest)
#include "cli_test.moc"
