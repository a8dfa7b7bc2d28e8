#pragma once

#include "engine/catalogue/catalogue_entry.h"

#include <QString>
#include <optional>

class ClosingCatalogue;

// A ready-made closing for a bet's parameters, as "Fechamento Pronto" and quirva-cli look it
// up: the catalogue holds closings without fixed numbers, of tickets with all the drawn
// numbers, that hit when every drawn number is among the bet (K = C = D, F = 0).
namespace ReadyClosing {

struct Bet {
    int T = 0, K = 0, F = 0, D = 0, G = 0, C = 0;
};

struct Found {
    std::optional<CatalogueEntry> entry;
    // Without an entry: why, and what the catalogue holds for the bet's ticket size.
    QString refusal;
};

Found lookUp(const ClosingCatalogue& catalogue, const Bet& bet);

// The wheels held for tickets of K numbers, as T ranges by guarantee: "de 16 a 25 dezenas com
// garantia de 11; ..."; empty when there are none.
QString wheelsText(const ClosingCatalogue& catalogue, int K);

} // namespace ReadyClosing
