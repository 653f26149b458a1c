#include "ui/web/WebScripts.h"

#include "util/Files.h"

namespace norvi {

namespace {

QString resourceText(const QString& path)
{
    return QString::fromUtf8(readFile(path).value_or(QByteArray()));
}

/// The origin as a document's `location` spells it.
QString originOf(const QUrl& address)
{
    QUrl origin = address.adjusted(QUrl::RemoveUserInfo);
    if (origin.port() == (origin.scheme() == "https" ? 443 : 80))
        origin.setPort(-1);
    return origin.scheme() + "://" + origin.authority(QUrl::FullyEncoded);
}

/// A page can redefine neither `location` nor `top`, and cannot read those of another origin.
QString inOwnDocuments(const QUrl& address, const QString& body)
{
    return QString(R"((() => {
        try {
            if (location.protocol + "//" + location.host !== %1 || top.location.host !== location.host)
                return
        } catch {
            return
        }
        %2
    })())")
        .arg(QString::fromUtf8(encodeJson(originOf(address))), body);
}

} // namespace

QString webResource(const QString& name)
{
    return resourceText(":/norvi/web/" + name);
}

QString scriptLiteral(const Json& value)
{
    return "JSON.parse(" + QString::fromUtf8(encodeJson(encodeJson(value).toStdString())) + ')';
}

QString bridgeScript(const WebPageOptions& options)
{
    const ConsolePrefixes& prefixes = options.consolePrefixes;
    const Json setup{
        {"handlers", options.messageHandlers + QStringList(kConsoleHandler)},
        {"prefixes", {{"log", prefixes.log}, {"warn", prefixes.warn}, {"error", prefixes.error}}},
    };
    return inOwnDocuments(options.address, QString("const setup = %1, data = %2;\n%3;\n{\n%4\n}")
                                               .arg(scriptLiteral(setup), scriptLiteral(options.startData),
                                                    webResource("bridge.js"), options.startScript));
}

QString relayScript(const QUrl& address)
{
    return inOwnDocuments(address,
                          resourceText(":/qtwebchannel/qwebchannel.js") + ";\n" + webResource("relay.js"));
}

QString evaluationScript(const QUrl& address, const QString& expression)
{
    QString bare = expression.trimmed();
    if (bare.endsWith(';'))
        bare.chop(1);
    return inOwnDocuments(address, QString(R"(try {
            return JSON.stringify({ value: (
                %1
            ) ?? null })
        } catch (error) {
            return JSON.stringify({ error: String(error) })
        })")
                                       .arg(bare));
}

} // namespace norvi
