#include "platform/linux/AtspiFocusFinder.h"

#include "util/Logger.h"

#include <QDBusVariant>

namespace norvi {

namespace {

using atspi::State;

constexpr auto kRegistry = "org.a11y.atspi.Registry";
constexpr auto kObjectEvents = "org.a11y.atspi.Event.Object";
constexpr int kSearchDepth = 48;
constexpr auto kSearchTime = 1s;

const QStringList kTextInputRoles{"text", "entry", "password text", "combo box", "document web"};

bool hasText(const AtspiElement& element)
{
    return element.attributeNames().value_or(QStringList()).contains("Text");
}

bool isTextInputElement(const AtspiElement& element)
{
    const QString role = element.textAttribute(atspi::kRole);
    if (kTextInputRoles.contains(role)) {
        Logger::info("找到文本输入元素，角色: " + role);
        return true;
    }
    if (role.isEmpty() || !hasText(element))
        return false;
    Logger::info("找到支持文本编辑的元素");
    return true;
}

bool isElementFocused(const QList<State>& states)
{
    if (!states.contains(State::focused))
        return false;
    Logger::info("元素处于焦点状态");
    return true;
}

/// Leaves out what is not on screen, and lists and tables, whose cells can be countless.
std::optional<AtspiElement> findFocusedTextFieldRecursively(const AtspiElement& parent, int depth,
                                                            QDeadlineTimer deadline)
{
    for (const AtspiElement& element :
         parent.elementsAttribute(atspi::kChildren).value_or(QList<AtspiElement>())) {
        if (deadline.hasExpired())
            break;
        const QList<State> states = element.states();
        if (isElementFocused(states) && isTextInputElement(element)) {
            Logger::info("找到焦点输入框");
            return element;
        }
        if (depth == 0 || !states.contains(State::showing) || states.contains(State::managesDescendants))
            continue;
        if (std::optional<AtspiElement> found = findFocusedTextFieldRecursively(element, depth - 1, deadline))
            return found;
    }
    return std::nullopt;
}

/// The value may be a password, so only its length is told.
void logElement(const AtspiElement& element)
{
    Logger::info("焦点元素角色: " + element.textAttribute(atspi::kRole));
    Logger::info("焦点元素标题: " + element.textAttribute(atspi::kTitle));
    const QStringList names = element.attributeNames().value_or(QStringList());
    if (names.contains("Text"))
        Logger::info(
            QString("焦点元素当前值: %1 个字符").arg(element.numberAttribute(atspi::kLength).value_or(0)));
    Logger::info("焦点元素支持的属性列表: " + names.join(", "));
}

QString busAddress(QDeadlineTimer deadline)
{
    if (!qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS"))
        return qEnvironmentVariable("AT_SPI_BUS_ADDRESS");
    AtspiCalls session{QDBusConnection::sessionBus(), deadline};
    const auto reply = session.call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
    return reply ? reply->value(0).toString() : QString();
}

} // namespace

// The bus's own thread closes a connection later, and would then look at a receiver of its signals that is
// gone; so the receiver leaves first.
AtspiFocusFinder::~AtspiFocusFinder()
{
    follow(&QDBusConnection::disconnect, QDBusConnection(busName()));
    QDBusConnection::disconnectFromBus(busName());
}

void AtspiFocusFinder::follow(Subscription subscribe, QDBusConnection bus)
{
    (bus.*subscribe)({}, {}, kObjectEvents, "StateChanged", {"focused"}, {}, this,
                     SLOT(onFocusChanged(QDBusMessage)));
    (bus.*subscribe)(kRegistry, atspi::kRootPath, kObjectEvents, "ChildrenChanged", {}, {}, this,
                     SLOT(onApplicationsChanged(QDBusMessage)));
}

QString AtspiFocusFinder::busName() const
{
    return QString("norvi-accessibility-%1").arg(reinterpret_cast<quintptr>(this));
}

AtspiCalls AtspiFocusFinder::beginCalls(QDeadlineTimer deadline)
{
    if (!QDBusConnection(busName()).isConnected())
        connectToBus(deadline);
    return {QDBusConnection(busName()), deadline};
}

void AtspiFocusFinder::connectToBus(QDeadlineTimer deadline)
{
    QDBusConnection::disconnectFromBus(busName());
    m_applications.reset();
    m_processes.clear();
    m_toolkits.clear();
    const QString address = busAddress(deadline);
    if (address.isEmpty())
        return;
    AtspiCalls calls{QDBusConnection::connectToBus(address, busName()), deadline};
    follow(&QDBusConnection::connect, calls.bus);
    calls.call(kRegistry, "/org/a11y/atspi/registry", kRegistry, "RegisterEvent",
               {"object:state-changed:focused"});
}

void AtspiFocusFinder::onFocusChanged(const QDBusMessage& message)
{
    if (message.arguments().value(1).toInt() == 0)
        return;
    m_focusedService = message.service();
    m_focusedPath = message.path();
}

/// An application that registers or quits after the list was read is added or removed by its event.
void AtspiFocusFinder::onApplicationsChanged(const QDBusMessage& message)
{
    const QString change = message.arguments().value(0).toString();
    const std::optional<AtspiReference> application =
        AtspiElement::referenceOf(message.arguments().value(3).value<QDBusVariant>().variant());
    if (!m_applications || !application || (change != "add" && change != "remove"))
        return;
    m_applications->removeAll(*application);
    if (change == "add") {
        m_applications->append(*application);
    } else {
        m_processes.remove(application->service);
        m_toolkits.remove(application->service);
    }
}

void AtspiFocusFinder::readAhead(AtspiCalls& calls) const
{
    if (!m_applications)
        AtspiElement(calls, kRegistry, atspi::kRootPath).readAhead({{atspi::kChildren, {}}});
    if (m_focusedService.isEmpty())
        return;
    AtspiElement(calls, m_focusedService, m_focusedPath)
        .readAhead({{atspi::kStates, {}},
                    {atspi::kRole, {}},
                    {atspi::kTitle, {}},
                    {atspi::kInterfaces, {}},
                    {atspi::kLength, {}},
                    {atspi::kSelection, {0}},
                    {atspi::kCaret, {}}});
}

std::optional<AtspiElement> AtspiFocusFinder::getAppRootElement(AtspiCalls& calls, qint64 processId)
{
    // The bus is asked, not the applications: one that is frozen must not hold up typing into another.
    if (!m_applications) {
        const std::optional<QList<AtspiElement>> listed =
            AtspiElement(calls, kRegistry, atspi::kRootPath).elementsAttribute(atspi::kChildren);
        if (!listed)
            return std::nullopt;
        m_applications.emplace();
        for (const AtspiElement& application : *listed)
            m_applications->append(application.reference());
    }
    for (const AtspiReference& application : QList(*m_applications)) {
        if (processOf(calls, application.service) == processId)
            return AtspiElement(calls, application);
    }
    return std::nullopt;
}

std::optional<qint64> AtspiFocusFinder::processOf(AtspiCalls& calls, const QString& service)
{
    if (const auto known = m_processes.constFind(service); known != m_processes.cend())
        return *known;
    const auto process = calls.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                    "GetConnectionUnixProcessID", {service});
    if (!process)
        return std::nullopt;
    return *m_processes.insert(service, process->value(0).toLongLong());
}

QString AtspiFocusFinder::toolkitOf(const AtspiElement& application)
{
    if (const auto known = m_toolkits.constFind(application.service()); known != m_toolkits.cend())
        return *known;
    const QString toolkit = application.textAttribute(atspi::kToolkit);
    if (!toolkit.isEmpty())
        m_toolkits.insert(application.service(), toolkit);
    return toolkit;
}

std::optional<AtspiElement> AtspiFocusFinder::announcedFocus(AtspiCalls& calls,
                                                             const AtspiElement& application) const
{
    const AtspiElement element(calls, m_focusedService, m_focusedPath);
    if (m_focusedService != application.service() || !element.states().contains(State::focused))
        return std::nullopt;
    return element;
}

std::optional<AtspiElement> AtspiFocusFinder::getFocusedTextField(AtspiCalls& calls,
                                                                  const AtspiElement& application) const
{
    std::optional<AtspiElement> element = announcedFocus(calls, application);
    Logger::info(QString("获取焦点元素结果: ") + (element ? element->path() : "nil"));
    if (!element) {
        if (calls.hasTimedOut)
            Logger::info("错误：操作无法完成，可能是因为目标应用程序没有响应");
        Logger::info("尝试递归查找焦点输入框...");
        return findFocusedTextFieldRecursively(application, kSearchDepth, QDeadlineTimer(kSearchTime));
    }

    logElement(*element);
    if (hasText(*element))
        return element;
    Logger::info("焦点元素不支持文本编辑");
    return std::nullopt;
}

} // namespace norvi
