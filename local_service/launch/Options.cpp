/*
 * Parses the launcher's arguments into Options, and can turn the port and data folder back into a
 * command line. parse reports bad usage as an error, while launcher quotes what it writes so that
 * splitting the line restores it.
 */
#include "local_service/launch/Options.h"

#include "util/Files.h"

#include <QCommandLineParser>
#include <QDir>
#include <QRegularExpression>

namespace norvi::local {

namespace {

tl::unexpected<Error> badUsage(const QString& problem)
{
    return failure({"UsageErrorDomain", 1, problem + " See --help."});
}

QString quoted(QString argument)
{
    static const QRegularExpression blank(R"(\s)", QRegularExpression::UseUnicodePropertiesOption);
    // QProcess::splitCommand reads three quotes in a row as a literal one, so a"b becomes a"""b.
    argument.replace('"', R"(""")");
    return argument.contains(blank) ? '"' + argument + '"' : argument;
}

} // namespace

Result<Options> Options::parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Everything from the first positional argument on belongs to the command: in "--port 80 ls
    // --help", the help is that of ls.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    parser.addOptions({{"port", {}, "N"}, {"data", {}, "DIR"}, QCommandLineOption(QStringList{"h", "help"})});
    if (!parser.parse(arguments))
        return badUsage(parser.errorText());

    Options options{.command = parser.positionalArguments(), .wantsHelp = parser.isSet("help")};
    if (parser.isSet("port")) {
        bool isPort = false;
        // Fails on an empty value, on -1 and on 65536, as none fits 16 bits.
        options.port = parser.value("port").toUShort(&isPort);
        if (!isPort)
            return badUsage("The port must be a number from 0 to 65535.");
    }
    if (parser.isSet("data")) {
        if (parser.value("data").isEmpty())
            return badUsage("The data folder needs a name.");
        // Made absolute so that the launcher line names the same folder from any working
        // directory.
        options.data = QDir(parser.value("data")).absolutePath();
    }
    return options;
}

QString Options::dataFolder() const
{
    return data.value_or(dataDirectory() + "/local-service");
}

QString Options::launcher(const QString& program) const
{
    QString line = quoted(program);
    if (port)
        line += " --port " + QString::number(*port);
    if (data)
        line += " --data " + quoted(*data);
    return line;
}

} // namespace norvi::local
