/*
 * Looks up a ready-made closing in a ClosingCatalogue for a bet. When there is none, it builds a
 * Portuguese refusal that also lists what the catalogue holds for the bet's ticket size. lookUp
 * turns down bets with fixed numbers, and bets where K or C differ from D, before it asks the
 * catalogue at all. After a failed find, it uses the catalogue's header to tell a missing wheel
 * from one whose entry could not be read.
 */
#include "engine/catalogue/ready_closing.h"

#include "engine/catalogue/closing_catalogue.h"

#include <QStringList>
#include <map>

namespace ReadyClosing {

QString wheelsText(const ClosingCatalogue& catalogue, int K)
{
    // The key is the guarantee G, and the value is the least and greatest T among the wheels with
    // that G; the map lists the Gs in ascending order.
    std::map<int, std::pair<int, int>> ranges;
    for (const ClosingProblem& wheel : catalogue.wheelsFor(K)) {
        // A new G starts with both ends set to its first T, so min and max change nothing for that
        // first wheel. For example, wheels with T of 16, 25 and 20 at G = 11 give "de 16 a 25".
        auto [it, fresh] = ranges.try_emplace(wheel.G, wheel.T, wheel.T);
        it->second.first = std::min(it->second.first, wheel.T);
        it->second.second = std::max(it->second.second, wheel.T);
    }
    QStringList parts;
    for (const auto& [g, range] : ranges)
        parts << QStringLiteral("de %1 a %2 dezenas com garantia de %3")
                     .arg(range.first)
                     .arg(range.second)
                     .arg(g);
    return parts.join(QStringLiteral("; "));
}

Found lookUp(const ClosingCatalogue& catalogue, const Bet& bet)
{
    auto refuse = [&](const QString& why) {
        // Every refusal gets the wheels text added, or, when the text is empty, a note that there
        // are no ready closings for tickets of K numbers.
        const QString held = wheelsText(catalogue, bet.K);
        return Found { std::nullopt,
            why
                + (held.isEmpty()
                        ? QStringLiteral(" Não há fechamentos prontos para bilhetes de %1 dezenas.")
                              .arg(bet.K)
                        : QStringLiteral(" Para bilhetes de %1 dezenas há: %2.").arg(bet.K).arg(held)) };
    };
    if (bet.F > 0)
        return refuse(QStringLiteral(
            "Os fechamentos prontos não têm dezenas fixas: zere as Dezenas Fixas para usá-los."));
    if (bet.K != bet.D || bet.C != bet.D)
        return refuse(QStringLiteral(
            "Os fechamentos prontos são de bilhetes com todas as dezenas sorteadas e garantem o "
            "acerto quando todas elas estão entre as apostadas: as Dezenas marcadas por bilhete "
            "e a Condição para Acerto têm que ser iguais ao Total de Dezenas Sorteadas."));
    QString error;
    std::optional<CatalogueEntry> entry
        = catalogue.find({ bet.T, bet.K, bet.C, bet.G }, &error);
    if (entry) return { std::move(entry), {} };
    // A header that can be found after find has failed means the wheel is held but its entry did
    // not read; find's error is passed on in the message.
    if (catalogue.header({ bet.T, bet.K, bet.C, bet.G }))
        return refuse(QStringLiteral("O fechamento pronto para %1 dezenas com garantia de %2 "
                                     "não pôde ser lido (%3).")
                          .arg(bet.T)
                          .arg(bet.G)
                          .arg(error));
    return refuse(QStringLiteral("Não há fechamento pronto para %1 dezenas com garantia de %2.")
                      .arg(bet.T)
                      .arg(bet.G));
}

} // namespace ReadyClosing
