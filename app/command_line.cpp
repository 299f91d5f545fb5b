/*
 * Builds the help text with a Qt parser, lets the platform helper answer help or version first,
 * and only then checks the arguments strictly, so a wrong command line ends before main() creates
 * the application object.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QStringList>
#include <cstdio>
#include <string>

#include "platform/help_and_version.h"

namespace brisquel {

namespace {

constexpr const char* kProgram = "brisquel";

const char* const kDescription =
    "Watches a card-matching game in a browser window or the practice game, remembers every\n"
    "card it has seen, and points at the best next card or plays it for you.";

const char* const kFiles =
    "\nFiles:\n"
    "  Zentorra.ini   the settings, beside the program when it is there or that folder is\n"
    "                 writable, otherwise in $XDG_CONFIG_HOME/brisquel/ (~/.config/brisquel/)\n"
    "  templates/     ID.bmp pictures beside the program replace the built-in pictures\n";

}  // namespace

std::optional<int> answerCommandLine(int argc, char** argv) {
    QStringList arguments;
    // argv[0] stays in the list because parse() takes the first entry as the program name and
    // skips it.
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(kDescription));
    const QCommandLineOption help({"h", "help"}, "Show this help and exit.");
    const QCommandLineOption version("version", "Show the version and exit.");
    parser.addOptions({help, version});

    // The parser names the program from the application object, which does not exist yet.
    const QString usage = parser.helpText().replace("<executable_name>", kProgram);
    if (const auto answered =
            platform::answerHelpOrVersion(argc, argv, kProgram, usage.toStdString() + kFiles))
        return answered;
    // parse() only reports failure, whereas process() would print and exit by itself.
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty()) {
        // An empty error text means parsing succeeded, so a positional argument brought us here
        // and front() has an element: "brisquel foo" gives "Unexpected argument 'foo'."
        const QString error =
            parser.errorText().isEmpty()
                ? "Unexpected argument '" + parser.positionalArguments().front() + "'."
                : parser.errorText();
        // Section 0 of the help text is its first line, the usage summary.
        std::fprintf(stderr, "%s: %s\n%s\nTry '%s --help' for more information.\n", kProgram,
                     qPrintable(error), qPrintable(usage.section('\n', 0, 0)), kProgram);
        return 2;
    }
    return std::nullopt;
}

}  // namespace brisquel
