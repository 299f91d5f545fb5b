// brisquel-practice: the practice game in a window of its own.
//   --seed N --pairs N --flip-ms N --memorize-ms N --games N   the game's options
//   --shot DIR   plays one seeded game and writes a PNG of every screen and board state into DIR
//   --serve PORT serves the game as a web page on 127.0.0.1 (PORT 0: a free one), no window

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <cstdio>
#include <optional>
#include <string_view>

#include "platform/help_and_version.h"
#include "practice/shot_tour.h"
#include "practice/web/game_server.h"
#include "practice/window/practice_window.h"

namespace {

using brisquel::practice::Options;

struct Command {
    Options options;
    QString shotFolder;
    std::optional<quint16> servePort;
};

constexpr const char* kProgram = "brisquel-practice";

// The command line, or the exit status when the program ends at once: 0 after --help or
// --version, 2 for a wrong command line (with a usage message on standard error).
std::optional<Command> parse(int argc, char** argv, int& status) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "The Brisquel practice game: a card-matching game whose screens Brisquel reads. It\n"
        "writes one JSON line per game event on its standard output.");
    const QCommandLineOption seed("seed", "Seed of the deal.", "N", "1");
    const QCommandLineOption pairs("pairs", "Ordinary pairs on the main board (0 to 27).", "N",
                                   "27");
    const QCommandLineOption flip("flip-ms", "How long a mismatched pair shows.", "N", "1000");
    const QCommandLineOption memorize("memorize-ms", "How long the letter cards show.", "N",
                                      "8000");
    const QCommandLineOption games("games", "Quit after this many finished games.", "N", "0");
    const QCommandLineOption shot("shot", "Write a PNG of every state of one game into DIR.",
                                  "DIR");
    const QCommandLineOption help({"h", "help"}, "Show this help and exit.");
    const QCommandLineOption version("version", "Show the version and exit.");
    const QCommandLineOption serve("serve",
                                   "Serve the game as a web page on 127.0.0.1 at PORT "
                                   "(0: a free port) instead of showing a window.",
                                   "PORT");
    parser.addOptions({seed, pairs, flip, memorize, games, shot, serve, help, version});
    // The parser names the program from the application object, which does not exist yet.
    const QString usage = parser.helpText().replace("<executable_name>", kProgram);
    if (const auto answered =
            brisquel::platform::answerHelpOrVersion(argc, argv, kProgram, usage.toStdString())) {
        status = *answered;
        return std::nullopt;
    }
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    status = 2;
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty()) {
        const QString error =
            parser.errorText().isEmpty()
                ? "Unexpected argument '" + parser.positionalArguments().front() + "'."
                : parser.errorText();
        std::fprintf(stderr, "%s: %s\n%s\nTry '%s --help' for more information.\n", kProgram,
                     qPrintable(error), qPrintable(usage.section('\n', 0, 0)), kProgram);
        return std::nullopt;
    }
    Command command;
    bool ok = true;
    const auto number = [&](const QCommandLineOption& o) {
        bool good = false;
        const uint value = parser.value(o).toUInt(&good);
        if (!good) {
            std::fprintf(stderr, "--%s needs a whole number\n", qPrintable(o.names().front()));
        }
        ok = ok && good;
        return value;
    };
    command.options.seed = number(seed);
    command.options.pairs = static_cast<int>(std::min(number(pairs), 27u));
    command.options.flipMs = number(flip);
    command.options.memorizeMs = number(memorize);
    command.options.games = static_cast<int>(std::min(number(games), 1000000u));
    command.shotFolder = parser.value(shot);
    if (parser.isSet(serve)) {
        const uint port = number(serve);
        if (port > 65535) {
            std::fprintf(stderr, "--serve needs a port number up to 65535\n");
            ok = false;
        }
        command.servePort = static_cast<quint16>(port);
    }
    if (!ok) return std::nullopt;
    return command;
}

// Writes a PNG of every frame of one game's tour into `folder`.
int writeShots(const Options& options, const QString& folder) {
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(folder));
        return 1;
    }
    const int saved = brisquel::practice::playShotTour(
        options, [&](const brisquel::platform::Bitmap& frame, int number, std::string_view scene) {
            const QString name =
                QString("%1/%2-%3.png")
                    .arg(folder)
                    .arg(number, 3, 10, QChar('0'))
                    .arg(QString::fromUtf8(scene.data(), static_cast<int>(scene.size())));
            return brisquel::practice::toImage(frame).save(name);
        });
    if (saved < 0) return 1;
    std::printf("%d pictures written to %s\n", saved, qPrintable(folder));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int status = 0;
    const std::optional<Command> command = parse(argc, argv, status);
    if (!command) return status;
    if (!command->shotFolder.isEmpty()) return writeShots(command->options, command->shotFolder);
    if (command->servePort) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName("BrisquelPractice");
        brisquel::practice::GameServer server(command->options);
        if (server.listen(*command->servePort) == 0) {
            std::fprintf(stderr, "cannot serve on 127.0.0.1 port %u\n", *command->servePort);
            return 1;
        }
        return QCoreApplication::exec();
    }

    // Frames are shown pixel for pixel: no scaling for high-resolution screens.
    if (!qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING")) {
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("BrisquelPractice");
    brisquel::practice::PracticeWindow window(command->options);
    window.show();
    return QApplication::exec();
}
