/*
 * Checks that while a long job runs, every other command is refused with its message or ignored,
 * and leaves the window's data unchanged. A zero-interval single-shot timer is started just before
 * the click that starts the job, so it fires inside the job's event pumping. There it records the
 * running job, presses each control listed in presses(), compares a Snapshot and the new dialog
 * messages before and after each press, then clicks Button5 to stop. The start click returns only
 * after the job ends, and then the window must be idle and unlocked. The second test does the same
 * for the Loteca and Lotogol windows, where closing the window must also be refused during the
 * run.
 */
#include "net/loopback_http_server.h"
#include "net/net_test_support.h"
#include "support/app_fixture.h"
#include "support/ui_driver.h"
#include "support/ui_find.h"

#include "bet/tile_label.h"
#include "net/net_panel.h"
#include "pools/tform_gol.h"
#include "pools/tform_loteca.h"
#include "ui/run_rules.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Everything a job may rely on: closing, draws, report, board, parameters, modality and mode.
struct Snapshot {
    // Memo1's closing, Memo2 and Memo3 as text, then the nine parameter fields in the fixed order
    // used by of().
    QStringList closing, draws, report, fields;
    // The state of each board number from 1 to 100, kept as int so the whole struct compares with
    // the defaulted ==.
    QList<int> board;
    // The checked state of RadioButton1 to RadioButton10, which covers both the modality and the
    // mode.
    QList<bool> choices;

    static Snapshot of(TForm1& w)
    {
        Snapshot s { Ui::closing(&w).lines(), Ui::find<LineView>(&w, "Memo2")->store().lines(),
            Ui::find<LineView>(&w, "Memo3")->store().lines(), {}, {}, {} };
        for (QLineEdit* e : { Ui::find<QLineEdit>(&w, "Edit1"), Ui::find<QLineEdit>(&w, "Edit2"),
                 Ui::find<QLineEdit>(&w, "Edit10"), Ui::find<QLineEdit>(&w, "Edit4"),
                 Ui::find<QLineEdit>(&w, "Edit5"), Ui::find<QLineEdit>(&w, "Edit6"),
                 Ui::find<QLineEdit>(&w, "Edit8"), Ui::find<QLineEdit>(&w, "Edit7"),
                 Ui::find<QLineEdit>(&w, "Edit13") })
            s.fields << e->text();
        for (int n = 1; n <= 100; ++n)
            s.board << static_cast<int>(w.board.state(n));
        for (QRadioButton* r : { Ui::find<QRadioButton>(&w, "RadioButton1"),
                 Ui::find<QRadioButton>(&w, "RadioButton2"),
                 Ui::find<QRadioButton>(&w, "RadioButton3"),
                 Ui::find<QRadioButton>(&w, "RadioButton4"),
                 Ui::find<QRadioButton>(&w, "RadioButton5"),
                 Ui::find<QRadioButton>(&w, "RadioButton6"),
                 Ui::find<QRadioButton>(&w, "RadioButton7"),
                 Ui::find<QRadioButton>(&w, "RadioButton8"),
                 Ui::find<QRadioButton>(&w, "RadioButton9"),
                 Ui::find<QRadioButton>(&w, "RadioButton10") })
            s.choices << r->isChecked();
        return s;
    }
    bool operator==(const Snapshot&) const = default;
};

// A command as the player gives it, by control name; a plain click unless `act` says more.
struct Press {
    const char* name;
    const char* refusal; // empty: the control is disabled or ignores the press
    // When set, this replaces the click, for fields that must be typed into and for the tile,
    // which takes a mouse press.
    std::function<void(TForm1&)> act = {};
};

std::function<void(TForm1&)> typeInto(const char* name, const char* text)
{
    // The name and text are captured by value because the lambda runs later, inside the probe.
    return [=](TForm1& w) {
        auto* e = Ui::find<QLineEdit>(&w, QString::fromLatin1(name));
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QString::fromLatin1(text)); // a read-only field takes nothing
        // Leaving the field is part of the press, so a change made on exit is caught along with
        // one made while typing.
        Ui::leave(&w, QString::fromLatin1(name));
    };
}

// The only control a press may work on during a run, and only during generation or enumeration.
const char* const tile = "StaticText60";

const QList<Press>& presses()
{
    // Built once and shared by every row. An empty refusal means the press must produce no dialog
    // at all.
    static const QList<Press> all {
        { "Button1", "Aperte PARAR para poder gerar um fechamento." },
        { "Button11", "Aperte PARAR para poder verificar a margem do fechamento." },
        { "ButtonOptimize", "Aplicativo processando, aperte Parar antes de otimizar." },
        { "ButtonReadyClosing", "Aperte PARAR para poder usar um fechamento pronto." },
        { "Button3", "Aperte PARAR para poder simular ou conferir." },
        { "Button6", "Aperte em PARAR para poder salvar um fechamento." },
        { "Button10", "Aperte em PARAR para poder abrir um fechamento." },
        { "Button9", "" },
        { "Button13", "Aperte em PARAR para poder abrir." },
        { "Button21", "Aperte PARAR para poder baixar resultados." },
        { "Button12", "Aperte PARAR para poder imprimir." },
        { "Button17", "Aperte em PARAR para poder reduzir um fechamento." },
        { "Button7", "" },
        { "Button8", "" },
        { "Button23", "Aperte PARAR para poder marcar as dezenas no bilhete." },
        { "RadioButton6", "" },
        { "RadioButton8", "" },
        { "Edit1", "", typeInto("Edit1", "30") },
        { "Edit8", "", typeInto("Edit8", "20") },
        { "Edit7", "", typeInto("Edit7", "3") },
        { tile, "",
            [](TForm1& w) { QTest::mouseClick(Ui::find<TileLabel>(&w, tile), Qt::LeftButton); } },
    };
    return all;
}

void typeParameters(TForm1& w, const QStringList& tkfdgc)
{
    // The order T, K, F, D, G, C follows the parameter name: Edit1, Edit2, Edit10, Edit4, Edit5,
    // Edit6.
    QLineEdit* fields[] = { Ui::find<QLineEdit>(&w, "Edit1"), Ui::find<QLineEdit>(&w, "Edit2"),
        Ui::find<QLineEdit>(&w, "Edit10"), Ui::find<QLineEdit>(&w, "Edit4"),
        Ui::find<QLineEdit>(&w, "Edit5"), Ui::find<QLineEdit>(&w, "Edit6") };
    for (int i = 0; i < 6; ++i)
        fields[i]->setText(tkfdgc[i]);
    // setText fills the fields without key events, so testecampos is called afterwards.
    w.testecampos();
}

// A short random Mega-Sena closing over the board's bet.
void generateBriefly(TForm1& w)
{
    // Button5 is scheduled before Button1 is clicked because that click runs the job and does not
    // return until the job stops. This ends the run after about 60 ms.
    Ui::later(60, [&w] { Ui::click(&w, "Button5"); });
    Ui::click(&w, "Button1");
}

} // namespace

class RunRulesTest : public QObject
{
    Q_OBJECT
private slots:
    void commandsDuringEveryJob_data();
    void commandsDuringEveryJob();
    void poolCommandsDuringTheirRun_data();
    void poolCommandsDuringTheirRun();
};

void RunRulesTest::commandsDuringEveryJob_data()
{
    QTest::addColumn<int>("job");
    QTest::newRow("generation") << int(Job::Generation);
    QTest::newRow("enumeration") << int(Job::Enumeration);
    QTest::newRow("margin check with completion") << int(Job::MarginCheck);
    QTest::newRow("simulation") << int(Job::Verification);
    QTest::newRow("reduction") << int(Job::Reduction);
    QTest::newRow("download") << int(Job::Download);
    QTest::newRow("optimizer") << int(Job::Optimizer);
}

void RunRulesTest::commandsDuringEveryJob()
{
    QFETCH(int, job);
    const Job expectedJob = Job(job);
    // The workspace is declared before the fixture, so it outlives the window and is destroyed
    // after it.
    TempWorkspace workspace;
    MainWindowFixture f;
    f.start();
    TForm1& w = *f.form;
    // Kept alive until the end of the test, so the pending request still has a server to wait on
    // when Parar arrives.
    std::unique_ptr<LoopbackHttpServer> silentSite;

    QString start;
    switch (expectedJob) {
    case Job::Generation:
        Ui::click(&w, "RadioButton3");
        start = "Button1";
        break;
    case Job::Enumeration:
        Ui::click(&w, "RadioButton3");
        typeParameters(w, { "40", "6", "0", "6", "6", "6" });
        start = "Button1";
        break;
    case Job::MarginCheck:
        Ui::click(&w, "RadioButton2");
        // Memo1 is filled after Button8 is clicked, so the one fifteen-number line is what the
        // margin check runs on.
        typeParameters(w, { "25", "15", "0", "15", "13", "15" });
        Ui::click(&w, "Button8");
        Ui::find<LineView>(&w, "Memo1")
            ->store()
            .setLines({ " 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15" });
        Ui::find<QCheckBox>(&w, "CheckBoxCompletar")->setChecked(true);
        start = "Button11";
        break;
    case Job::Verification:
        Ui::click(&w, "RadioButton3");
        generateBriefly(w);
        // The verification row needs a closing, so one is generated first, and only then is Edit7
        // raised.
        Ui::find<QLineEdit>(&w, "Edit7")->setText("100000000");
        start = "Button3";
        break;
    case Job::Reduction:
        Ui::click(&w, "RadioButton2");
        Ui::find<LineView>(&w, "Memo1")
            ->store()
            .setLines({ " 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15",
                " 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25" });
        start = "Button17";
        break;
    case Job::Download: {
        Ui::click(&w, "RadioButton3");
        silentSite = std::make_unique<LoopbackHttpServer>([](const LoopbackHttpServer::Request&) {
            // A response with answer set to false is never sent, so the download stays pending
            // until it is stopped.
            LoopbackHttpServer::Response hang;
            hang.answer = false;
            return hang;
        });
        auto* net = w.findChild<NetPanel*>("NetPanel");
        net->Edit44->setText(silentSite->address());
        net->client().timeoutMs = kGenerousTimeoutMs; // "Parar" ends the request
        start = "Button21";
        break;
    }
    case Job::Optimizer:
        Ui::click(&w, "RadioButton3");
        // The optimizer needs a closing to work on, so a short generation runs before it.
        generateBriefly(w);
        start = "ButtonOptimize";
        break;
    default:
        // QFAIL returns from the test, so no job is started for an unknown value.
        QFAIL("not a main-window job");
    }
    // Something to lose on every area: draws and a report from a typed check, a closing.
    if (Ui::find<LineView>(&w, "Memo2")->store().empty())
        Ui::find<LineView>(&w, "Memo2")->store().setLines({ " 01 02 03 04 05 06" });
    if (Ui::find<LineView>(&w, "Memo3")->store().empty())
        Ui::find<LineView>(&w, "Memo3")->store().setLines({ "relatório anterior" });
    // Setup dialogs are dropped. Each press is later judged only by the messages it adds after
    // `shown`.
    f.dialogs->messages.clear();

    std::optional<Job> seen;
    QStringList faults;
    // A timer of the test's own: it cannot outlive the test if the job never pumps.
    QTimer probe;
    probe.setSingleShot(true);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        // Recorded before any press, so the check after the run tells whether the timer fired
        // inside the expected job.
        seen = w.jobs.current();
        for (const Press& press : presses()) {
            // Only tiles stay open, and only to "&Gerar", which loaded its bet at its start.
            const bool allowed = press.name == tile
                && (expectedJob == Job::Generation || expectedJob == Job::Enumeration);
            const QString expected = QString::fromUtf8(press.refusal);
            auto* control = Ui::find(&w, QString::fromLatin1(press.name));
            const bool enabled = control->isEnabled();
            // Taken for every press, so a change is blamed on the press that made it and not on an
            // earlier one.
            const Snapshot before = Snapshot::of(w);
            const qsizetype shown = f.dialogs->messages.size();
            if (press.act)
                press.act(w);
            else
                Ui::click(&w, QString::fromLatin1(press.name));
            const QStringList told = f.dialogs->messages.mid(shown);
            // An allowed tile press skips both checks, because it may both change the board and
            // show nothing.
            if (allowed) continue;
            if (!(Snapshot::of(w) == before))
                faults << QString("%1 changed the data").arg(press.name);
            // Example: Button1 passes if it adds exactly its own message, or if it was disabled
            // and added nothing. Button9, with an empty refusal, passes only if it added nothing,
            // whether enabled or not.
            const bool refusedAsExpected = expected.isEmpty()
                ? told.isEmpty()
                : (told == QStringList { expected } || (!enabled && told.isEmpty()));
            if (!refusedAsExpected)
                faults
                    << QString("%1 (%2) told %3").arg(press.name).arg(enabled).arg(told.join('|'));
        }
        // Stopping here is what lets the start click below return. Without it, the probe would be
        // followed by the whole job.
        Ui::click(&w, "Button5");
    });
    // A zero interval fires at the first event loop pass. Since the start click comes next, that
    // pass is inside the job.
    probe.start(0);
    Ui::click(&w, start);

    QVERIFY2(seen == expectedJob, "the probe ran outside the job");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    // Parar leaves the window idle and unlocked.
    QVERIFY(w.stopFlag);
    QVERIFY(!w.jobs.current());
    // Button1 enabled and Button5 disabled show that the run controls went back to their idle
    // state.
    QVERIFY(Ui::find<QPushButton>(&w, "Button1")->isEnabled()
        && !Ui::find<QPushButton>(&w, "Button5")->isEnabled());
    // Parameter fields writable again and the mode radio enabled show that the lock taken for the
    // run was released.
    QVERIFY(!Ui::find<QLineEdit>(&w, "Edit1")->isReadOnly()
        && !Ui::find<QLineEdit>(&w, "Edit8")->isReadOnly()
        && Ui::find<QRadioButton>(&w, "RadioButton8")->isEnabled());
    QVERIFY(Ui::find<QPushButton>(&w, "Button7")->isEnabled()
        && Ui::find<QPushButton>(&w, "Button3")->isEnabled());
    // Every closing line must still hold exactly w.K() numbers, so no press or stop left a short
    // or overlong ticket.
    for (qsizetype i = 0; i < Ui::closing(&w).size(); ++i)
        QVERIFY2(Ui::closing(&w).mask(i).count() == w.K(), qPrintable(Ui::closing(&w).line(i)));
}

void RunRulesTest::poolCommandsDuringTheirRun_data()
{
    QTest::addColumn<bool>("loteca");
    // Button and expected message alternate, so the list is read two items at a time.
    QTest::addColumn<QStringList>("refused"); // button, message
    QTest::addColumn<QStringList>("open"); // buttons that still work during the run
    QTest::newRow("Loteca") << true
                            << QStringList { "Button7",
                                   "Aperte em PARAR para poder abrir um fechamento.", "Button6",
                                   "Aperte PARAR para poder imprimir." }
                            << QStringList { "Button4", "Button2" };
    QTest::newRow("Lotogol") << false
                             << QStringList { "Button7",
                                    "Aperte em PARAR para poder salvar um fechamento.", "Button10",
                                    "Aperte em PARAR para poder abrir um fechamento.", "Button6",
                                    "Aperte PARAR para poder imprimir." }
                             << QStringList { "Button4", "Button2" };
}

void RunRulesTest::poolCommandsDuringTheirRun()
{
    QFETCH(bool, loteca);
    QFETCH(QStringList, refused);
    QFETCH(QStringList, open);
    // Installed before the window is built, so every dialog the window shows is recorded and none
    // blocks.
    ScriptedDialogs& dialogs = ScriptedDialogs::install();
    // A fixed seed makes the pool run, and so its list, the same on each run of the test.
    RandomSource::instance().fixSeed(99);
    std::unique_ptr<PoolWindow> window;
    if (loteca)
        window = std::make_unique<TFormLoteca>();
    else
        window = std::make_unique<TFormGOL>();
    auto* list = window->findChild<LineView*>("Memo1");
    QVERIFY(list);
    // This comment holds only for the Loteca window, because the same flag also gates this loop.
    if (loteca) // the first match triple, for the one double the window asks by default
        for (const char* box : { "CheckBox1", "CheckBox2", "CheckBox3" })
            Ui::find<QCheckBox>(window.get(), box)->setChecked(true);

    QStringList faults;
    bool closeRefused = false, ran = false;
    QTimer probe;
    probe.setSingleShot(true);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        // Set inside the timer, so a false value means the probe fired before or after the run.
        ran = window->running();
        for (qsizetype i = 0; i < refused.size(); i += 2) {
            // Each refused button must give exactly its one message and leave Memo1's lines as
            // they were.
            const QStringList before = list->store().lines();
            dialogs.messages.clear();
            Ui::click(window.get(), refused[i]);
            if (dialogs.messages != QStringList { refused[i + 1] })
                faults << refused[i] + " told " + dialogs.messages.join('|');
            if (list->store().lines() != before) faults << refused[i] + " changed the list";
        }
        dialogs.messages.clear();
        // Passes only if close() returns false and shows exactly the closing refusal, so a window
        // that closes silently fails.
        closeRefused = !window->close()
            && dialogs.messages
                == QStringList { "Aplicativo processando, aperte Parar antes de fechar." };
        // Clicked last and not checked. After the start click returns, the run must have ended and
        // Button1 must be enabled again.
        for (const QString& name : open)
            Ui::click(window.get(), name);
    });
    probe.start(0);
    // Button1 starts the pool run and returns only when it ends. The probe above does all its work
    // in between.
    Ui::click(window.get(), "Button1");
    QVERIFY(ran);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    QVERIFY(closeRefused);
    QVERIFY(!window->running());
    QVERIFY(Ui::find<QPushButton>(window.get(), "Button1")->isEnabled());
}

QTEST_MAIN(RunRulesTest)
#include "run_rules_test.moc"
