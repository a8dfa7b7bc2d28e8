/*
 * Puts the "Fechamento Pronto" button on the closing tab. A click looks up the catalogue's closing
 * for the bet's six parameters and maps it onto the board's selected numbers. It then replaces
 * every line of the closing with the result. The click goes through the window's run rules and its
 * guarded call before any work is done.
 */
#include "generate/ready_closing_panel.h"

#include "engine/catalogue/closing_catalogue.h"
#include "engine/catalogue/ready_closing.h"
#include "engine/generate/line_format.h"
#include "ui/bet_board.h"
#include "ui/bet_parameters.h"
#include "ui/closing_area.h"
#include "ui/dialogs.h"
#include "ui/line_view.h"
#include "ui/run_host.h"
#include "ui/run_status.h"
#include "ui/settings_page.h"
#include "ui/window_seams.h"

#include <QPushButton>

void attachReadyClosing(WindowSeams& window, RunHost& runs, RunStatus& status,
    const BetParameters& parameters, BetBoard& board, ClosingArea& closing,
    const SettingsPage& settings)
{
    // No pointer is kept. The constructor gives the panel the window's host as its QObject parent,
    // and Qt deletes children with their parent.
    new ReadyClosingPanel(window, runs, status, parameters, board, closing, settings);
}

ReadyClosingPanel::ReadyClosingPanel(WindowSeams& window, RunHost& runs, RunStatus& status,
    const BetParameters& parameters, BetBoard& board, ClosingArea& closing,
    const SettingsPage& settings)
    : QObject(&window.host())
    , window_(window)
    , runs_(runs)
    , status_(status)
    , parameters_(parameters)
    , board_(board)
    , closing_(closing)
    , settings_(settings)
{
    setObjectName(QStringLiteral("ReadyClosingPanel"));
    ButtonReadyClosing = new QPushButton(QStringLiteral("Fechamento Pronto"));
    ButtonReadyClosing->setObjectName(QStringLiteral("ButtonReadyClosing"));
    ButtonReadyClosing->setToolTip(QStringLiteral(
        "Coloca no fechamento o menor fechamento conhecido para as dezenas selecionadas, já "
        "conferido (bilhetes com todas as dezenas sorteadas, sem dezenas fixas)."));
    closing.addCommand(ButtonReadyClosing);
    // The run rules allow Command::ReadyClosing during no job, so a click made while a job runs
    // stops here and changes nothing.
    connect(ButtonReadyClosing, &QPushButton::clicked, this, [this] {
        if (runs_.mayRun(Command::ReadyClosing))
            window_.guarded([this] { ButtonReadyClosingClick(); });
    });
}

void ReadyClosingPanel::ButtonReadyClosingClick()
{
    const int T = parameters_.T(), K = parameters_.K(), F = parameters_.F(),
              D = parameters_.D(), G = parameters_.G(), C = parameters_.C();
    const ReadyClosing::Found found
        = ReadyClosing::lookUp(ClosingCatalogue::builtIn(), { T, K, F, D, G, C });
    // With no entry for these parameters, the refusal text from lookUp is shown and the closing is
    // left as it was.
    if (!found.entry) return Dialogs::information(&window_.host(), found.refusal);
    // The bet is the board's, as for "&Gerar": a random one when the board does not hold it.
    if (board_.countSelected() != T || board_.countFixed() != 0) board_.drawRandomBet();
    // onNumbers maps the entry's positions 1..T onto the selected numbers taken in ascending
    // order. It gives nothing unless the bet holds exactly T distinct numbers in range.
    const std::vector<TicketMask> tickets = found.entry->onNumbers(board_.selectedNumbers());
    if (tickets.empty()) return; // the random bet could not be drawn (and said so)

    const QChar separator = settings_.separator();
    // The lines are built into a separate store and swapped in whole. The closing therefore never
    // holds a mix of old and new tickets.
    LineStore built;
    for (const TicketMask& ticket : tickets)
        built.appendBuilt(LineFormat::maskLine(ticket, separator), ticket);
    closing_.closing().store().swapLines(built);
    closing_.closing().sync();
    closing_.setResultLabel(QString::number(tickets.size()));
    window_.showPage(WindowSeams::Page::Fechamento);
    status_.setStatus(QStringLiteral("Fechamento pronto: %1 bilhetes, garantia verificada.")
                          .arg(tickets.size()));
}
