#include "platform/linux/AtspiElement.h"

#include <QDBusArgument>
#include <QDBusError>

#include <algorithm>

namespace norvi {

namespace {

constexpr auto kInterfacePrefix = "org.a11y.atspi.";
constexpr auto kNullPath = "/org/a11y/atspi/null";

/// A compound value, provided that it has the expected form: reading another one would abort.
std::optional<QDBusArgument> compound(const QVariant& value, const char* signature)
{
    if (value.metaType() != QMetaType::fromType<QDBusArgument>())
        return std::nullopt;
    const auto argument = value.value<QDBusArgument>();
    return argument.currentSignature() == signature ? std::optional(argument) : std::nullopt;
}

AtspiReference readReference(const QDBusArgument& argument)
{
    QString service;
    QDBusObjectPath path;
    argument.beginStructure();
    argument >> service >> path;
    argument.endStructure();
    return {service, path.path()};
}

bool areNumbers(const QVariantList& values, qsizetype count)
{
    return values.size() == count && std::ranges::all_of(values, [](const QVariant& value) {
               return value.typeId() == QMetaType::Int;
           });
}

/// The D-Bus call that reads an attribute: a method of its own, or a property.
struct Reading {
    QString interface;
    QString method;
    QVariantList arguments;
};

Reading readingOf(AtspiAttribute attribute, const QVariantList& parameters)
{
    const QString name = attribute.name;
    const QString interface = kInterfacePrefix + QString(attribute.interface);
    if (name.startsWith("Get"))
        return {interface, name, parameters};
    return {"org.freedesktop.DBus.Properties", "Get", {interface, name}};
}

} // namespace

std::optional<QVariantList> AtspiCalls::call(const QString& service, const QString& path,
                                             const QString& interface, const QString& method,
                                             const QVariantList& arguments)
{
    const qint64 remaining = deadline.remainingTime();
    if (remaining <= 0 || hasTimedOut)
        return std::nullopt;
    const QStringList address{service, path, interface, method};
    const auto sent = std::ranges::find_if(sentAhead, [&](const SentAhead& read) {
        return read.address == address && read.arguments == arguments;
    });
    QDBusMessage reply;
    if (sent != sentAhead.end()) {
        sent->reply.waitForFinished();
        reply = sent->reply.reply();
    } else {
        if (!method.startsWith("Get"))
            sentAhead.clear(); // their answers may tell of the state before this call
        QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
        message.setArguments(arguments);
        reply = bus.call(message, QDBus::Block, static_cast<int>(remaining));
    }
    if (reply.type() == QDBusMessage::ReplyMessage)
        return reply.arguments();
    hasTimedOut = QDBusError(reply).type() == QDBusError::NoReply;
    return std::nullopt;
}

void AtspiCalls::callAhead(const QString& service, const QString& path, const QString& interface,
                           const QString& method, const QVariantList& arguments)
{
    const qint64 remaining = deadline.remainingTime();
    if (remaining <= 0 || hasTimedOut)
        return;
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    sentAhead.append(
        {{service, path, interface, method}, arguments, bus.asyncCall(message, static_cast<int>(remaining))});
}

AtspiElement::AtspiElement(AtspiCalls& calls, QString service, QString path)
    : m_calls(&calls)
    , m_service(std::move(service))
    , m_path(std::move(path))
{
}

AtspiElement::AtspiElement(AtspiCalls& calls, const AtspiReference& reference)
    : AtspiElement(calls, reference.service, reference.path)
{
}

std::optional<AtspiReference> AtspiElement::referenceOf(const QVariant& value)
{
    const std::optional<QDBusArgument> argument = compound(value, "(so)");
    if (!argument)
        return std::nullopt;
    AtspiReference reference = readReference(*argument);
    return reference.path == kNullPath ? std::nullopt : std::optional(std::move(reference));
}

std::optional<QVariantList> AtspiElement::call(const QString& interface, const QString& method,
                                               const QVariantList& arguments) const
{
    if (!method.startsWith("Get")) {
        const std::optional<QStringList> interfaces = std::move(m_readings.interfaces);
        m_readings = {.interfaces = interfaces};
    }
    return m_calls->call(m_service, m_path, kInterfacePrefix + interface, method, arguments);
}

void AtspiElement::readAhead(std::initializer_list<std::pair<AtspiAttribute, QVariantList>> attributes) const
{
    for (const auto& [attribute, parameters] : attributes) {
        const Reading reading = readingOf(attribute, parameters);
        m_calls->callAhead(m_service, m_path, reading.interface, reading.method, reading.arguments);
    }
}

std::optional<QStringList> AtspiElement::attributeNames() const
{
    if (!m_readings.interfaces) {
        const std::optional<QVariant> names = attributeValue(atspi::kInterfaces);
        if (names)
            m_readings.interfaces = names->toStringList().replaceInStrings(kInterfacePrefix, "");
    }
    return m_readings.interfaces;
}

std::optional<QVariant> AtspiElement::attributeValue(AtspiAttribute attribute) const
{
    const std::optional<QVariantList> values = parameterizedAttributeValue(attribute, {});
    return values ? std::optional(values->first()) : std::nullopt;
}

std::optional<QVariantList> AtspiElement::parameterizedAttributeValue(AtspiAttribute attribute,
                                                                      const QVariantList& parameters) const
{
    const Reading reading = readingOf(attribute, parameters);
    std::optional<QVariantList> values =
        m_calls->call(m_service, m_path, reading.interface, reading.method, reading.arguments);
    if (!values || values->isEmpty())
        return std::nullopt;
    if (values->first().metaType() == QMetaType::fromType<QDBusVariant>())
        values->first() = values->first().value<QDBusVariant>().variant();
    return values;
}

std::optional<int> AtspiElement::numberAttribute(AtspiAttribute attribute) const
{
    const QString key = QString(attribute.interface) + '.' + attribute.name;
    if (const auto known = m_readings.numbers.constFind(key); known != m_readings.numbers.cend())
        return *known;
    const std::optional<QVariant> value = attributeValue(attribute);
    if (!value || !areNumbers({*value}, 1))
        return std::nullopt;
    return m_readings.numbers[key] = value->toInt();
}

QString AtspiElement::textAttribute(AtspiAttribute attribute) const
{
    return attributeValue(attribute).value_or(QVariant()).toString();
}

std::optional<QRect> AtspiElement::rectAttribute(AtspiAttribute attribute) const
{
    return parameterizedRectAttribute(attribute, {});
}

std::optional<QRect> AtspiElement::parameterizedRectAttribute(AtspiAttribute attribute,
                                                              QVariantList parameters) const
{
    parameters << atspi::kScreenCoordinates;
    const QVariantList values = parameterizedAttributeValue(attribute, parameters).value_or(QVariantList());
    if (areNumbers(values, 4))
        return QRect(values[0].toInt(), values[1].toInt(), values[2].toInt(), values[3].toInt());
    const std::optional<QDBusArgument> rect = compound(values.value(0), "(iiii)");
    return rect ? std::optional(qdbus_cast<QRect>(*rect)) : std::nullopt;
}

std::optional<TextRange> AtspiElement::rangeAttribute(AtspiAttribute attribute) const
{
    const QVariantList ends = parameterizedAttributeValue(attribute, {0}).value_or(QVariantList());
    if (!areNumbers(ends, 2))
        return std::nullopt;
    const auto [start, end] = std::minmax({ends[0].toInt(), ends[1].toInt()});
    return start < 0 ? std::nullopt : std::optional(TextRange{start, end - start});
}

bool AtspiElement::isAttributeSettable(AtspiAttribute attribute) const
{
    if (qstrcmp(attribute.interface, "Text") != 0
        || !attributeNames().value_or(QStringList()).contains("EditableText"))
        return false;
    const QList<atspi::State> current = states();
    return current.contains(atspi::State::editable) && !current.contains(atspi::State::readOnly);
}

QList<atspi::State> AtspiElement::states() const
{
    if (m_readings.states)
        return *m_readings.states;
    const auto words = compound(attributeValue(atspi::kStates).value_or(QVariant()), "au");
    if (!words)
        return {};
    const auto bits = qdbus_cast<QList<uint>>(*words);
    QList<atspi::State> states;
    for (int bit = 0; bit < 64; ++bit) {
        if ((bits.value(bit / 32) >> (bit % 32)) & 1)
            states << static_cast<atspi::State>(bit);
    }
    m_readings.states = states;
    return states;
}

std::optional<AtspiElement> AtspiElement::elementAttribute(AtspiAttribute attribute) const
{
    return elementOf(attributeValue(attribute).value_or(QVariant()));
}

std::optional<QList<AtspiElement>> AtspiElement::elementsAttribute(AtspiAttribute attribute) const
{
    const std::optional<QDBusArgument> references =
        compound(attributeValue(attribute).value_or(QVariant()), "a(so)");
    if (!references)
        return std::nullopt;
    QList<AtspiElement> elements;
    references->beginArray();
    while (!references->atEnd())
        elements.emplace_back(*m_calls, readReference(*references));
    references->endArray();
    return elements;
}

std::optional<QList<AtspiElement>> AtspiElement::attributeValues(AtspiAttribute attribute, qsizetype first,
                                                                 qsizetype count) const
{
    const std::optional<QList<AtspiElement>> elements = elementsAttribute(attribute);
    return elements ? std::optional(elements->mid(first, count)) : std::nullopt;
}

qsizetype AtspiElement::attributeValueCount(AtspiAttribute attribute) const
{
    return elementsAttribute(attribute).value_or(QList<AtspiElement>()).size();
}

std::optional<AtspiElement> AtspiElement::elementAtPosition(QPoint position) const
{
    const auto reply =
        call("Component", "GetAccessibleAtPoint", {position.x(), position.y(), atspi::kScreenCoordinates});
    return reply ? elementOf(reply->value(0)) : std::nullopt;
}

std::optional<QStringList> AtspiElement::actionNames() const
{
    const std::optional<int> count = numberAttribute({"Action", "NActions"});
    if (!count)
        return std::nullopt;
    QStringList names;
    for (int index = 0; index < *count; ++index) {
        const std::optional<QVariantList> name = call("Action", "GetName", {index});
        if (!name)
            return std::nullopt;
        names << name->value(0).toString();
    }
    return names;
}

std::optional<QString> AtspiElement::actionDescription(const QString& action) const
{
    const std::optional<QVariant> description = callForAction("GetDescription", action);
    return description ? std::optional(description->toString()) : std::nullopt;
}

bool AtspiElement::performAction(const QString& action) const
{
    return callForAction("DoAction", action).value_or(false).toBool();
}

std::optional<QVariant> AtspiElement::callForAction(const QString& method, const QString& action) const
{
    const auto index = static_cast<int>(actionNames().value_or(QStringList()).indexOf(action));
    const std::optional<QVariantList> reply = index < 0 ? std::nullopt : call("Action", method, {index});
    return reply ? std::optional(reply->value(0)) : std::nullopt;
}

std::optional<AtspiElement> AtspiElement::elementOf(const QVariant& reference) const
{
    const std::optional<AtspiReference> found = referenceOf(reference);
    return found ? std::optional(AtspiElement(*m_calls, *found)) : std::nullopt;
}

} // namespace norvi
