/*
 * Reads and writes the text form of closing recipes and builds their stages. parse splits the text
 * on "|" and matches each stage name against a fixed table of stage kinds. It checks each
 * key=value word against that kind's keys and against a value pattern. toString writes the same
 * form back with " | " between stages. Because stage values keep the order they were added in, a
 * parsed text written again keeps its key order. then joins two recipes, and the static helpers
 * build stages with their keys in a fixed order.
 */
#include "engine/catalogue/closing_recipe.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// The stages and the keys each takes; a value is digits, or digits joined by commas.
struct StageKind {
    const char* name;
    QStringList keys;
};
// This is a function-local static, built once on first use and shared by every parse.
const std::vector<StageKind>& stageKinds()
{
    static const std::vector<StageKind> kinds {
        { "generator", { "seed", "draws" } },
        { "optimize", { "seed", "moves", "accept" } },
        { "complement", {} },
        { "partition", { "sizes", "hits", "seed", "moves" } },
        { "steiner", {} },
    };
    return kinds;
}

// For example, {4, 5, 6} gives "4,5,6", and an empty list gives an empty string.
QString joined(const std::vector<int>& numbers)
{
    QStringList parts;
    for (int n : numbers)
        parts << QString::number(n);
    return parts.join(u',');
}

} // namespace

QString ClosingRecipe::Stage::value(const QString& key, const QString& fallback) const
{
    // The first pair with the key wins, and a key that is absent gives the fallback.
    for (const auto& [k, v] : values)
        if (k == key) return v;
    return fallback;
}

// An existing key keeps its place in the order, and a new key is added at the end.
void ClosingRecipe::Stage::setValue(const QString& key, const QString& value)
{
    for (auto& [k, v] : values)
        if (k == key) {
            v = value;
            return;
        }
    values.emplace_back(key, value);
}

std::optional<ClosingRecipe> ClosingRecipe::parse(const QString& text, QString* error)
{
    auto fail = [&](const QString& why) -> std::optional<ClosingRecipe> {
        if (error) *error = why;
        return std::nullopt;
    };
    // A value is digits, digits with one decimal fraction, or comma-joined digit groups. So "5",
    // "0.25" and "4,5,6" pass, while "-1", "1.2.3" and "4," fail.
    static const QRegularExpression valueForm(QStringLiteral("^[0-9]+(\\.[0-9]+|(,[0-9]+)*)$"));
    std::vector<Stage> stages;
    // A text without "|" is one stage. An empty text, or "a || b", has an empty part and is
    // refused.
    for (const QString& part : text.split(u'|')) {
        const QStringList words = part.simplified().split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty()) return fail(QStringLiteral("empty stage in \"%1\"").arg(text));
        const auto kind = std::find_if(stageKinds().begin(), stageKinds().end(),
            [&](const StageKind& k) { return words.front() == QLatin1String(k.name); });
        if (kind == stageKinds().end())
            return fail(QStringLiteral("unknown stage \"%1\"").arg(words.front()));
        Stage stage { words.front(), {} };
        for (qsizetype i = 1; i < words.size(); ++i) {
            // A word without "=" gives -1, and "=5" gives 0; both are refused below by equals <=
            // 0.
            const qsizetype equals = words[i].indexOf(u'=');
            const QString key = words[i].left(equals), value = words[i].mid(equals + 1);
            // Every accepted value has at least one digit, so a non-empty value already stored
            // means the key is repeated. For example, "seed=1 seed=2" is refused.
            if (equals <= 0 || !kind->keys.contains(key) || !valueForm.match(value).hasMatch()
                || !stage.value(key).isEmpty())
                return fail(QStringLiteral("stage %1: bad value \"%2\"").arg(stage.name, words[i]));
            stage.values.emplace_back(key, value);
        }
        stages.push_back(std::move(stage));
    }
    // Only names, keys and value forms are checked here. A stage without a needed key, such as a
    // bare "generator", still parses, and RecipeRunner::run reports it as an error.
    return ClosingRecipe(std::move(stages));
}

QString ClosingRecipe::toString() const
{
    QStringList parts;
    for (const Stage& stage : stages_) {
        QString part = stage.name;
        for (const auto& [k, v] : stage.values)
            part += u' ' + k + u'=' + v;
        parts << part;
    }
    return parts.join(QStringLiteral(" | "));
}

// Both recipes stay unchanged, and the result holds copies of their stages.
ClosingRecipe ClosingRecipe::then(const ClosingRecipe& more) const
{
    std::vector<Stage> stages = stages_;
    stages.insert(stages.end(), more.stages_.begin(), more.stages_.end());
    return ClosingRecipe(std::move(stages));
}

ClosingRecipe::Stage ClosingRecipe::generator(quint64 seed, quint64 draws)
{
    return { QStringLiteral("generator"),
        { { QStringLiteral("seed"), QString::number(seed) },
            { QStringLiteral("draws"), QString::number(draws) } } };
}

ClosingRecipe::Stage ClosingRecipe::optimize(quint64 seed, quint64 moves, double accept)
{
    Stage stage { QStringLiteral("optimize"),
        { { QStringLiteral("seed"), QString::number(seed) },
            { QStringLiteral("moves"), QString::number(moves) } } };
    // An accept of 0 or less is left out of the stage, so the stage reads as using the optimizer's
    // own share.
    if (accept > 0) stage.values.push_back({ QStringLiteral("accept"), QString::number(accept) });
    return stage;
}

ClosingRecipe::Stage ClosingRecipe::complement()
{
    return { QStringLiteral("complement"), {} };
}

ClosingRecipe::Stage ClosingRecipe::partition(
    const std::vector<int>& sizes, const std::vector<int>& hits)
{
    Stage stage { QStringLiteral("partition"), { { QStringLiteral("sizes"), joined(sizes) } } };
    // An empty hits list is left out, which leaves each group at the default hit count when the
    // stage runs.
    if (!hits.empty()) stage.values.emplace_back(QStringLiteral("hits"), joined(hits));
    return stage;
}
