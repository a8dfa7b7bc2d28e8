/*
 * Runs closing recipes stage by stage to produce a wheel's tickets. run holds the current tickets
 * and the current problem, which a complement stage swaps for its complement. Each stage goes to
 * one of four paths: generate (the covering generator over the numbers 1..T), optimize
 * (ClosingOptimizer with a move budget plus stop and improvement callbacks), a partition closed
 * group by group, or a Steiner triple system. Each finished stage is added to the result's recipe
 * with the moves actually run, so that recipe makes the same tickets again. Group closings made by
 * the optimizer are cached for the whole process behind a mutex.
 */
#include "engine/catalogue/recipe_runner.h"

#include "engine/base/random_source.h"
#include "engine/catalogue/catalogue_bounds.h"
#include "engine/catalogue/closing_constructions.h"
#include "engine/generate/covering_generator.h"
#include "engine/generate/line_format.h"
#include "engine/generate/line_store.h"
#include "engine/generate/optimizer_search.h"

#include <ctime>
#include <map>
#include <mutex>
#include <numeric>
#include <tuple>

namespace {

// Returns the numbers 1..T, the whole wheel as the bet the generator and optimizer work on.
std::vector<int> positions(int T)
{
    std::vector<int> all(static_cast<std::size_t>(T));
    std::iota(all.begin(), all.end(), 1);
    return all;
}

// std::clock gives the processor time used by the program, not the time elapsed.
double cpuNow()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// An empty text fails, so a stage without the key is refused wherever no fallback is given.
bool toNumber(const QString& text, quint64& value)
{
    bool ok = false;
    value = text.toULongLong(&ok);
    return ok;
}

// For example, "3,4" gives {3, 4} with ok true. An empty text, or one like "4,,5", sets ok to
// false, even though a 0 is still pushed for the empty word.
std::vector<int> toNumbers(const QString& text, bool& ok)
{
    std::vector<int> numbers;
    ok = !text.isEmpty();
    for (const QString& word : text.split(u',')) {
        bool wordOk = false;
        numbers.push_back(word.toInt(&wordOk));
        ok = ok && wordOk;
    }
    return numbers;
}

// None maps to an empty text, so callers read an empty refusal as meaning the setup was accepted.
QString refusalText(ClosingOptimizer::Refusal refusal)
{
    switch (refusal) {
    case ClosingOptimizer::Refusal::None:
        return {};
    case ClosingOptimizer::Refusal::TooManyDraws:
        return QStringLiteral("too many draws for the optimizer");
    case ClosingOptimizer::Refusal::TicketTooSmall:
        return QStringLiteral("tickets too small for the guarantee");
    case ClosingOptimizer::Refusal::BetTooSmall:
        return QStringLiteral("bet too small for the draws");
    case ClosingOptimizer::Refusal::NotEnoughMemory:
        return QStringLiteral("not enough memory for the optimizer");
    case ClosingOptimizer::Refusal::OnlyFullEnumeration:
        return QStringLiteral("only the full enumeration closes it");
    }
    return {};
}

// Every K-subset of positions 1..T: the one closing when K = C = G.
std::vector<TicketMask> everyTicket(int T, int K)
{
    std::vector<TicketMask> all;
    std::vector<int> pick(static_cast<std::size_t>(K));
    std::iota(pick.begin(), pick.end(), 1);
    for (;;) {
        TicketMask t;
        for (int p : pick)
            t.add(p);
        all.push_back(t);
        int j = K - 1;
        // Position j (counting from 0) can be at most T - K + j + 1, and the loop finds the
        // rightmost position still below that. With T = 4 and K = 2, position 1 tops out at 4 and
        // position 0 at 3.
        while (j >= 0 && pick[static_cast<std::size_t>(j)] == T - K + j + 1)
            --j;
        if (j < 0) break;
        ++pick[static_cast<std::size_t>(j)];
        // The positions after j restart just above it, which gives the smallest next combination.
        for (int l = j + 1; l < K; ++l)
            pick[static_cast<std::size_t>(l)] = pick[static_cast<std::size_t>(l - 1)] + 1;
    }
    return all;
}

// One group's own closing for the partition stage.
std::vector<TicketMask> partClosing(
    const ClosingProblem& part, quint64 seed, quint64 moves, QString& error)
{
    // A group no larger than a ticket is covered by the one ticket that holds all its numbers.
    if (part.T <= part.K) {
        TicketMask whole;
        for (int p = 1; p <= part.T; ++p)
            whole.add(p);
        return { whole };
    }
    // A Steiner triple system is used only when one exists for T. An empty result falls through to
    // the next cases.
    if (part.K == 3 && part.G == 2 && part.C == 2) {
        std::vector<TicketMask> steiner = ClosingConstructions::steinerTripleSystem(part.T);
        if (!steiner.empty()) return steiner;
    }
    // When K = C = G, every K-subset is the closing.
    if (part.K == part.C && part.C == part.G) return everyTicket(part.T, part.K);
    // The same group closing comes up in many partitions a search tries; a run is a function of
    // its wheel, seed and moves, so it is made once.
    using Key = std::tuple<int, int, int, int, quint64, quint64>;
    // The cache is shared by all calls and threads, and its entries are never removed.
    static std::map<Key, std::vector<TicketMask>> made;
    static std::mutex guard;
    const Key key { part.T, part.K, part.C, part.G, seed, moves };
    {
        // The lock is released before the optimizer runs, so two threads may make the same key.
        // emplace keeps the first entry that lands.
        const std::lock_guard lock(guard);
        if (const auto at = made.find(key); at != made.end()) return at->second;
    }
    RecipeRunner::Optimized run = RecipeRunner::optimize(part, {}, seed, moves);
    // Refusals are reported through error and are not cached.
    if (!run.refusal.isEmpty()) {
        error = QStringLiteral("group %1: %2").arg(part.key(), run.refusal);
        return {};
    }
    const std::lock_guard lock(guard);
    made.emplace(key, run.tickets);
    return run.tickets;
}

// The union over a partition stage's groups; the groups' own runs are short and never
// stopped, so the stage always ends with the same tickets.
std::vector<TicketMask> partitionStage(
    const ClosingProblem& problem, const ClosingRecipe::Stage& stage, QString& error)
{
    bool sizesOk = false, hitsOk = true;
    const std::vector<int> sizes = toNumbers(stage.value(QStringLiteral("sizes")), sizesOk);
    // Each group needs G hits unless the stage gives "hits".
    std::vector<int> hits(sizes.size(), problem.G);
    if (!stage.value(QStringLiteral("hits")).isEmpty())
        hits = toNumbers(stage.value(QStringLiteral("hits")), hitsOk);
    std::vector<ClosingConstructions::Part> parts;
    // This loop stops at the shorter of the two lists, and a length mismatch is refused just
    // below.
    for (std::size_t i = 0; i < sizes.size() && i < hits.size(); ++i)
        parts.push_back({ sizes[i], hits[i] });
    quint64 seed = 1, moves = 200000;
    // A bad number, lists of different lengths, or parts that miss some draw all turn down the
    // whole stage with one message.
    if (!sizesOk || !hitsOk || hits.size() != sizes.size()
        || !toNumber(stage.value(QStringLiteral("seed"), QStringLiteral("1")), seed)
        || !toNumber(stage.value(QStringLiteral("moves"), QStringLiteral("200000")), moves)
        || !ClosingConstructions::partsCatchEveryDraw(problem, parts)) {
        error = QStringLiteral("partition %1 does not close %2")
                    .arg(stage.value(QStringLiteral("sizes")), problem.key());
        return {};
    }
    std::vector<std::vector<TicketMask>> closings;
    for (const ClosingConstructions::Part& part : parts)
        closings.push_back(part.hits > part.size
                ? std::vector<TicketMask> {}
                : partClosing(
                    ClosingConstructions::partProblem(problem, part), seed, moves, error));
    if (!error.isEmpty()) return {};
    return ClosingConstructions::partitionUnion(problem, parts, closings);
}

} // namespace

std::vector<TicketMask> RecipeRunner::generate(const ClosingProblem& problem,
    const std::vector<TicketMask>& start, quint64 seed, quint64 draws)
{
    CoveringGenerator::Setup setup;
    setup.K = problem.K;
    setup.G = problem.G;
    setup.C = problem.C;
    setup.selected = positions(problem.T);
    LineStore closing;
    for (const TicketMask& t : start)
        closing.appendBuilt(LineFormat::maskLine(t, u' '), t);
    RandomSource random;
    // A fixed seed makes the same seed and draw count give the same tickets.
    random.fixSeed(seed);
    CoveringGenerator generator(setup, closing, random);
    // Each of the draws is one generator step, so draws = 500 means 500 calls to step.
    for (quint64 i = 0; i < draws; ++i)
        generator.step(u' ');
    std::vector<TicketMask> tickets;
    tickets.reserve(static_cast<std::size_t>(closing.size()));
    for (qsizetype i = 0; i < closing.size(); ++i)
        tickets.push_back(closing.mask(i));
    ClosingConstructions::canonicalise(tickets);
    return tickets;
}

RecipeRunner::Optimized RecipeRunner::optimize(const ClosingProblem& problem,
    const std::vector<TicketMask>& start, quint64 seed, quint64 moves,
    const std::function<bool()>& stop,
    const std::function<void(const std::vector<TicketMask>&, quint64)>& improved, double accept)
{
    ClosingOptimizer::Setup setup;
    // An accept of 0 leaves the setup's own acceptance target in place.
    if (accept > 0) setup.acceptanceTarget = accept;
    setup.K = problem.K;
    setup.G = problem.G;
    setup.C = problem.C;
    setup.selected = positions(problem.T);
    setup.seed = seed;
    Optimized out;
    // The setup is checked before an optimizer is built. A refused setup returns with no tickets
    // and 0 moves.
    out.refusal = refusalText(ClosingOptimizer::check(setup));
    if (!out.refusal.isEmpty()) return out;
    // The run ends as soon as a complete closing reaches this lower bound.
    const std::int64_t bound = CatalogueBounds::strongest(problem).value;
    ClosingOptimizer optimizer(setup, start);
    // A record is made in a step after the move that completed it, and more steps may follow
    // at the same move count (a dropped ticket that leaves the closing complete, a way back to
    // the record): the budget ends at the first step of move `moves + 1`, which changes no
    // record, so a run cut at m moves and one given m moves end with the same closing.
    quint64 budget = moves;
    quint64 lastMoves = 0;
    int reported = 0;
    for (std::uint64_t steps = 0;
         optimizer.phase() != ClosingOptimizer::Phase::Finished && optimizer.moves() <= budget;
         ++steps) {
        optimizer.step();
        if (optimizer.hasComplete() && optimizer.bestSize() <= bound) break;
        // Improvements are reported once per new move count, and only when a complete closing is
        // strictly smaller than the last one reported. The record is credited to lastMoves - 1, so
        // one first seen when moves() reads 101 is reported at 100 moves.
        if (optimizer.moves() != lastMoves) {
            lastMoves = optimizer.moves();
            if (improved && optimizer.hasComplete()
                && (reported == 0 || optimizer.bestSize() < reported)) {
                reported = optimizer.bestSize();
                std::vector<TicketMask> best = optimizer.bestPositions();
                ClosingConstructions::canonicalise(best);
                improved(best, lastMoves - 1);
            }
        }
        // The stop callback is polled every 256 steps. It sets the budget to the current move
        // count, so the loop runs out the steps of that move and ends when the next move starts.
        if (stop && steps % 256 == 0 && budget > optimizer.moves() && stop()) {
            budget = optimizer.moves();
            out.stopped = true;
        }
    }
    // The loop can end with moves() one past the budget, and the reported count is cut back to the
    // budget.
    out.moves = std::min<quint64>(optimizer.moves(), budget);
    out.tickets = optimizer.bestPositions();
    ClosingConstructions::canonicalise(out.tickets);
    return out;
}

RecipeRunner::Result RecipeRunner::run(const ClosingProblem& original, const ClosingRecipe& recipe,
    std::vector<TicketMask> start, const Control& control)
{
    Result result;
    ClosingProblem problem = original;
    bool complemented = false;
    std::vector<TicketMask> tickets = std::move(start);
    ClosingConstructions::canonicalise(tickets);
    // With no stop callback this is always false.
    auto stopAsked = [&] { return control.stop && control.stop(); };
    for (const ClosingRecipe::Stage& stage : recipe.stages()) {
        const double began = cpuNow();
        // ran is the stage as written. Only optimize changes it, replacing moves with the count
        // actually run.
        ClosingRecipe::Stage ran = stage;
        quint64 seed = 1, amount = 0;
        const bool seedOk
            = toNumber(stage.value(QStringLiteral("seed"), QStringLiteral("1")), seed);
        if (stage.name == u"generator") {
            if (!seedOk || !toNumber(stage.value(QStringLiteral("draws")), amount)) {
                result.error = QStringLiteral("generator needs seed and draws");
                break;
            }
            tickets = generate(problem, tickets, seed, amount);
        } else if (stage.name == u"optimize") {
            if (!seedOk || !toNumber(stage.value(QStringLiteral("moves")), amount)) {
                result.error = QStringLiteral("optimize needs seed and moves");
                break;
            }
            // The recipe is the stages done so far plus this stage cut at the reported move count.
            // A closing complement is added when the wheel is complemented, and the tickets are
            // complemented back to match. So the caller always receives tickets of the original
            // wheel together with a recipe that makes them.
            auto improved = [&](const std::vector<TicketMask>& best, quint64 moves) {
                if (!control.improved) return;
                ClosingRecipe soFar = result.recipe;
                ClosingRecipe::Stage cut = stage;
                cut.setValue(QStringLiteral("moves"), QString::number(moves));
                soFar.stages().push_back(cut);
                if (complemented) soFar.stages().push_back(ClosingRecipe::complement());
                std::vector<TicketMask> own = best;
                if (complemented) {
                    own = ClosingConstructions::complement(best, problem.T);
                    ClosingConstructions::canonicalise(own);
                }
                control.improved(own, soFar);
            };
            double accept = 0;
            if (!stage.value(QStringLiteral("accept")).isEmpty()) {
                bool ok = false;
                accept = stage.value(QStringLiteral("accept")).toDouble(&ok);
                // accept has to lie strictly between 0 and 1: 0.3 is taken, while 0 and 1 are
                // refused.
                if (!ok || accept <= 0 || accept >= 1) {
                    result.error = QStringLiteral("accept is a share between 0 and 1");
                    break;
                }
            }
            Optimized made
                = optimize(problem, tickets, seed, amount, stopAsked, improved, accept);
            if (!made.refusal.isEmpty()) {
                result.error = made.refusal;
                break;
            }
            tickets = std::move(made.tickets);
            ran.setValue(QStringLiteral("moves"), QString::number(made.moves));
            // A stopped optimize is still recorded, with the moves it ran, and the loop then ends
            // after this stage.
            result.stopped = made.stopped;
        } else if (stage.name == u"complement") {
            problem = problem.complement();
            complemented = !complemented;
            // Some complements leave no ticket size or a negative condition, and the recipe then
            // ends with an error.
            if (problem.K < 1 || problem.C < 0) {
                result.error
                    = QStringLiteral("the complement of %1 has no tickets").arg(original.key());
                break;
            }
            tickets = ClosingConstructions::complement(tickets, problem.T);
            ClosingConstructions::canonicalise(tickets);
        } else if (stage.name == u"partition") {
            std::vector<TicketMask> joined = partitionStage(problem, stage, result.error);
            if (!result.error.isEmpty()) break;
            // Partition tickets are added to the ones already there, not put in their place.
            tickets.insert(tickets.end(), joined.begin(), joined.end());
            ClosingConstructions::canonicalise(tickets);
        } else if (stage.name == u"steiner") {
            // Only K = 3 and G = 2 are tried, and C is not compared here.
            std::vector<TicketMask> steiner = problem.K == 3 && problem.G == 2
                ? ClosingConstructions::steinerTripleSystem(problem.T)
                : std::vector<TicketMask> {};
            if (steiner.empty()) {
                result.error = QStringLiteral("no Steiner triple system for %1").arg(problem.key());
                break;
            }
            tickets.insert(tickets.end(), steiner.begin(), steiner.end());
            ClosingConstructions::canonicalise(tickets);
        } else {
            result.error = QStringLiteral("unknown stage %1").arg(stage.name);
            break;
        }
        // A stage that breaks with an error is neither timed nor added to the result's recipe.
        result.cpuSeconds += cpuNow() - began;
        result.recipe.stages().push_back(ran);
        if (result.stopped) break;
    }
    // A recipe that ends on the complemented wheel is reported as an error, and the tickets handed
    // back are still those of the complemented wheel.
    if (result.error.isEmpty() && complemented)
        result.error = QStringLiteral("the recipe ends on the complemented wheel");
    result.tickets = std::move(tickets);
    return result;
}
