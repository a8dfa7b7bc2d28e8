/*
 * Parses a command's arguments against its CommandSpec in one pass. Options are stored by long
 * name, everything else is collected as positional arguments, and then the positional count is
 * checked. The file also lays out help text, wrapping paragraphs at blanks to 79 columns.
 */
#include "cli/command_line.h"

namespace {

const OptionSpec* findOption(const CommandSpec& info, const QString& name, bool shortForm)
{
    // The spec's own options are searched first, so one named "ajuda" or with short name 'h' would
    // be found before the built-in help.
    for (const OptionSpec& option : info.options)
        if (shortForm ? (!option.shortName.isNull() && name == option.shortName)
                      : name == option.name)
            return &option;
    // Help is understood in English as well, as every program on the system understands it.
    static const OptionSpec help { QStringLiteral("ajuda"), u'h', {}, {} };
    if (shortForm ? name == u"h" : (name == u"ajuda" || name == u"help")) return &help;
    return nullptr;
}

} // namespace

CommandLine CommandLine::parse(const CommandSpec& info, const QStringList& arguments)
{
    CommandLine line;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // An argument counts as an option only if it starts with '-', has more characters, and its
        // second character is not a digit. So "-5" and "-1.5" pass as positional arguments or
        // values, and so does a lone "-".
        const bool isOption = !optionsEnded && argument.size() > 1 && argument.startsWith(u'-')
            && !argument.at(1).isDigit();
        // "--" would otherwise qualify as an option, so it is caught here first. Every later
        // argument becomes positional.
        if (!optionsEnded && argument == u"--") {
            optionsEnded = true;
            continue;
        }
        if (!isOption) {
            line.positional_ << argument;
            continue;
        }
        const bool shortForm = !argument.startsWith(QStringLiteral("--"));
        QString name = argument.mid(shortForm ? 1 : 2);
        QString value;
        bool inlineValue = false;
        // Only long forms split at '='. A short "-o=x" looks up the name "o=x" and is refused as
        // unknown.
        if (const qsizetype equals = name.indexOf(u'='); !shortForm && equals >= 0) {
            value = name.mid(equals + 1);
            name.truncate(equals);
            inlineValue = true;
        }
        const OptionSpec* option = findOption(info, name, shortForm);
        // The first error stops parsing, and later arguments are not examined.
        if (!option) {
            line.error_ = QStringLiteral("Opção desconhecida: %1").arg(argument);
            return line;
        }
        if (option->valueName.isEmpty()) {
            if (inlineValue) {
                line.error_ = QStringLiteral("A opção --%1 não leva valor.").arg(option->name);
                return line;
            }
        } else if (!inlineValue) {
            if (i + 1 >= arguments.size()) {
                line.error_ = QStringLiteral("Falta o valor da opção --%1 (%2).")
                                  .arg(option->name, option->valueName);
                return line;
            }
            // The next argument is taken as the value whatever it looks like, even when it starts
            // with a dash.
            value = arguments[++i];
        }
        // Values are keyed by long name, so short and long forms share one key and a repeated
        // option keeps its last value. Switches store an empty string.
        line.values_[option->name] = value;
    }
    // A help request skips the positional count check, so help works even when required arguments
    // are missing.
    if (line.helpAsked()) return line;
    if (line.positional_.size() < info.minPositional) {
        line.error_ = QStringLiteral("Faltam argumentos: %1 %2").arg(info.name, info.usage);
    } else if (line.positional_.size() > info.maxPositional) {
        line.error_ = QStringLiteral("Argumento a mais: %1").arg(line.positional_.last());
    }
    return line;
}

QString CommandLine::value(const QString& name, const QString& fallback) const
{
    const auto found = values_.find(name);
    return found == values_.end() ? fallback : found->second;
}

QString wrapped(const QString& text, qsizetype indent)
{
    // Lines break so that indent plus content stays within 79 columns.
    constexpr qsizetype width = 79;
    QString out, line;
    qsizetype lineStart = indent;
    // SkipEmptyParts collapses runs of blanks; line breaks inside the text are not treated as
    // breaks.
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        // A word is moved to a new line only when the line is not empty. For indent 13, a
        // 60-character line and a 6-character word, 13+60+1+6 = 80 > 79, so the word starts a new
        // line. A single word wider than the width is kept whole on its own line.
        if (!line.isEmpty() && lineStart + line.size() + 1 + word.size() > width) {
            out += line + u'\n' + QString(indent, u' ');
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    return out + line;
}

QString helpText(const CommandSpec& info, const QString& program)
{
    QString text = QStringLiteral("Uso: %1 %2 %3\n\n%4\n\nOpções:\n")
                       .arg(program, info.name, info.usage, wrapped(info.summary));
    std::vector<std::pair<QString, QString>> rows;
    for (const OptionSpec& option : info.options) {
        // Options without a short name get four blanks, the width of "-x, ", so all long names
        // line up.
        QString left = option.shortName.isNull() ? QStringLiteral("    ")
                                                 : QStringLiteral("-%1, ").arg(option.shortName);
        left += QStringLiteral("--") + option.name;
        if (!option.valueName.isEmpty()) left += u' ' + option.valueName;
        rows.emplace_back(left, option.help);
    }
    // The help row is always listed, matching the help that findOption accepts for every command.
    rows.emplace_back(QStringLiteral("-h, --ajuda"), QStringLiteral("mostra esta ajuda"));
    qsizetype width = 0;
    for (const auto& row : rows)
        width = std::max(width, row.first.size());
    for (const auto& [left, help] : rows)
        text += QStringLiteral("  ") + left.leftJustified(width + 2) + wrapped(help, width + 4)
            + u'\n';
    if (!info.details.isEmpty()) text += u'\n' + wrapped(info.details) + u'\n';
    return text;
}
