/*
 * Entry point of the terminal program. run() picks a Command by its first argument from a fixed
 * list, parses the rest of the arguments against that command's CommandSpec, and calls its run
 * function with a shared Console. Program-wide help and version flags are recognised only in the
 * first position, before any command is chosen.
 */
#include "cli/cli_program.h"

#include "cli/catalogue_command.h"
#include "cli/command_support.h"
#include "cli/console.h"
#include "cli/download_command.h"
#include "cli/generate_command.h"
#include "cli/margin_command.h"
#include "cli/optimize_command.h"
#include "cli/verify_command.h"

#include <QCoreApplication>
#include <vector>

namespace {

const QString kProgram = QStringLiteral("quirva-cli");

const std::vector<Command>& commands()
{
    // Built on the first call and kept, so every command's spec is made once and reused for both
    // help and dispatch.
    static const std::vector<Command> all { generateCommand(), optimizeCommand(), marginCommand(),
        verifyCommand(), downloadCommand(), catalogueCommand() };
    return all;
}

QString programHelp()
{
    QString text = QStringLiteral("Uso: %1 COMANDO [opções]\n\n"
                                  "Fechamentos do QUIRVA pelo terminal.\n\nComandos:\n")
                       .arg(kProgram);
    for (const Command& command : commands())
        text += QStringLiteral("  %1  %2\n")
                    .arg(command.info.name.leftJustified(9), wrapped(command.info.summary, 13));
    text += QStringLiteral("\n\"%1 COMANDO --ajuda\" explica cada comando.\n\n").arg(kProgram)
        + wrapped(QStringLiteral("Saída: 0 feito; 1 conferência falhou, trabalho interrompido ou "
                                 "incompleto; 2 uso ou arquivo inválido, ou arquivo que não pôde "
                                 "ser gravado."))
        + u'\n';
    return text;
}

} // namespace

namespace CliProgram {

int run(const QStringList& arguments)
{
    // --json is looked for anywhere in the raw arguments before any parsing, so the console's mode
    // also covers help and refusals.
    Console console(arguments.contains(QStringLiteral("--json")));
    // With no arguments, help goes to the message stream and the exit is kBadInput, not kDone.
    if (arguments.isEmpty()) {
        console.message(programHelp());
        return kBadInput;
    }
    const QString& name = arguments.front();
    if (name == u"--ajuda" || name == u"-h" || name == u"--help" || name == u"ajuda") {
        console.result(programHelp());
        return kDone;
    }
    if (name == u"--versao" || name == u"--version") {
        console.result(kProgram + u' ' + QCoreApplication::applicationVersion());
        return kDone;
    }
    for (const Command& command : commands()) {
        if (command.info.name != name) continue;
        // The command name is dropped, and the rest is parsed only against that command's options.
        const CommandLine line = CommandLine::parse(command.info, arguments.mid(1));
        // Help is checked before ok(), because a line asking for help skips the check on the
        // positional count.
        if (line.helpAsked()) {
            console.result(helpText(command.info, kProgram));
            return kDone;
        }
        if (!line.ok())
            return refuse(console,
                line.error() + QStringLiteral("\nVeja \"%1 %2 --ajuda\".").arg(kProgram, name));
        return command.run(line, console);
    }
    return refuse(console,
        QStringLiteral("Comando desconhecido: %1\nVeja \"%2 --ajuda\".").arg(name, kProgram));
}

} // namespace CliProgram
