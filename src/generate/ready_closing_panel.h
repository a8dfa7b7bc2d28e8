#pragma once

#include <QObject>
#include <QString>

class BetBoard;
class BetParameters;
class ClosingArea;
class QPushButton;
class RunHost;
class RunStatus;
class SettingsPage;
class WindowSeams;

// "Fechamento Pronto" on the closing tab: fills the closing with the catalogue's closing for the
// bet's parameters, mapped onto the bet's numbers; or says why there is none and which wheels
// the catalogue holds for that ticket size.
class ReadyClosingPanel : public QObject
{
    Q_OBJECT
public:
    ReadyClosingPanel(WindowSeams& window, RunHost& runs, RunStatus& status,
        const BetParameters& parameters, BetBoard& board, ClosingArea& closing,
        const SettingsPage& settings);

    QPushButton* ButtonReadyClosing;
    void ButtonReadyClosingClick();

private:
    WindowSeams& window_;
    RunHost& runs_;
    RunStatus& status_;
    const BetParameters& parameters_;
    BetBoard& board_;
    ClosingArea& closing_;
    const SettingsPage& settings_;
};

void attachReadyClosing(WindowSeams& window, RunHost& runs, RunStatus& status,
    const BetParameters& parameters, BetBoard& board, ClosingArea& closing,
    const SettingsPage& settings);
