#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDeadlineTimer>
#include <QHash>
#include <QRect>

#include <optional>

namespace norvi {

/// A property of an AT-SPI interface or, when its name begins with "Get", a method that reads something.
struct AtspiAttribute {
    const char* interface;
    const char* name;
};

namespace atspi {

inline constexpr AtspiAttribute kChildren{"Accessible", "GetChildren"};
inline constexpr AtspiAttribute kInterfaces{"Accessible", "GetInterfaces"};
inline constexpr AtspiAttribute kStates{"Accessible", "GetState"};
inline constexpr AtspiAttribute kParent{"Accessible", "Parent"};
inline constexpr AtspiAttribute kRole{"Accessible", "GetRoleName"};
inline constexpr AtspiAttribute kTitle{"Accessible", "Name"};
inline constexpr AtspiAttribute kToolkit{"Application", "ToolkitName"};
inline constexpr AtspiAttribute kFrame{"Component", "GetExtents"};
inline constexpr AtspiAttribute kText{"Text", "GetText"};
inline constexpr AtspiAttribute kLength{"Text", "CharacterCount"};
inline constexpr AtspiAttribute kCaret{"Text", "CaretOffset"};
inline constexpr AtspiAttribute kSelection{"Text", "GetSelection"};
inline constexpr AtspiAttribute kCharacterBounds{"Text", "GetCharacterExtents"};
inline constexpr AtspiAttribute kRangeBounds{"Text", "GetRangeExtents"};

inline constexpr auto kRootPath = "/org/a11y/atspi/accessible/root";
inline constexpr uint kScreenCoordinates = 0;

enum class State {
    checked = 4,
    editable = 7,
    enabled = 8,
    focused = 12,
    sensitive = 24,
    showing = 25,
    managesDescendants = 31,
    readOnly = 43,
};

} // namespace atspi

/// The calls of one job on the accessibility bus. Each blocks; none lasts or is made beyond the deadline.
/// A method whose name begins with "Get" only reads.
struct AtspiCalls {
    /// The arguments of the reply; none after an error.
    std::optional<QVariantList> call(const QString& service, const QString& path, const QString& interface,
                                     const QString& method, const QVariantList& arguments = {});
    /// Sends a read without waiting for it, so that its round trip overlaps those of others. Its reply
    /// answers each `call` of the same until a call that changes something.
    void callAhead(const QString& service, const QString& path, const QString& interface,
                   const QString& method, const QVariantList& arguments = {});

    QDBusConnection bus;
    QDeadlineTimer deadline;
    /// A call got no answer, and may yet be carried out.
    bool hasTimedOut = false;

    struct SentAhead {
        QStringList address; // the service, path, interface and method
        QVariantList arguments;
        QDBusPendingCall reply;
    };
    /// By `callAhead`, until a call that changes something.
    QList<SentAhead> sentAhead{};
};

/// Where an element is: the name of its application on the bus, and its path there.
struct AtspiReference {
    QString service;
    QString path;

    friend bool operator==(const AtspiReference&, const AtspiReference&) = default;
};

struct TextRange {
    int location = 0;
    int length = 0;

    int end() const { return location + length; }
};

/// An object of another program's user interface. Any error reads as an absent result.
/// Not for the GUI thread, which has to answer when that program is Norvi.
///
/// Each round trip holds up the edit, so an element remembers its interfaces, its states and its numbers
/// once read: within one job only the job's own calls change them, and each such call forgets them.
class AtspiElement {
public:
    AtspiElement(AtspiCalls& calls, QString service, QString path);
    AtspiElement(AtspiCalls& calls, const AtspiReference& reference);

    /// The element that a value such as an event's names; none for the null element.
    static std::optional<AtspiReference> referenceOf(const QVariant& value);

    QString service() const { return m_service; }
    QString path() const { return m_path; }
    AtspiReference reference() const { return {m_service, m_path}; }
    AtspiElement application() const { return {*m_calls, m_service, atspi::kRootPath}; }

    /// The interfaces, such as "Text", by which its attributes are grouped.
    std::optional<QStringList> attributeNames() const;
    std::optional<QVariant> attributeValue(AtspiAttribute attribute) const;
    std::optional<QVariantList> parameterizedAttributeValue(AtspiAttribute attribute,
                                                            const QVariantList& parameters) const;
    std::optional<int> numberAttribute(AtspiAttribute attribute) const;
    QString textAttribute(AtspiAttribute attribute) const;
    std::optional<QRect> rectAttribute(AtspiAttribute attribute) const;
    std::optional<QRect> parameterizedRectAttribute(AtspiAttribute attribute, QVariantList parameters) const;
    std::optional<TextRange> rangeAttribute(AtspiAttribute attribute) const;
    bool isAttributeSettable(AtspiAttribute attribute) const;
    QList<atspi::State> states() const;

    std::optional<AtspiElement> elementAttribute(AtspiAttribute attribute) const;
    std::optional<QList<AtspiElement>> elementsAttribute(AtspiAttribute attribute) const;
    std::optional<QList<AtspiElement>> attributeValues(AtspiAttribute attribute, qsizetype first,
                                                       qsizetype count) const;
    qsizetype attributeValueCount(AtspiAttribute attribute) const;
    std::optional<AtspiElement> elementAtPosition(QPoint position) const;

    std::optional<QStringList> actionNames() const;
    std::optional<QString> actionDescription(const QString& action) const;
    bool performAction(const QString& action) const;

    std::optional<QVariantList> call(const QString& interface, const QString& method,
                                     const QVariantList& arguments = {}) const;

    /// Asks for these attributes without waiting, so that the round trips of the reads that follow overlap.
    void readAhead(std::initializer_list<std::pair<AtspiAttribute, QVariantList>> attributes) const;

private:
    struct Readings {
        std::optional<QStringList> interfaces;
        std::optional<QList<atspi::State>> states;
        QHash<QString, int> numbers;
    };

    std::optional<QVariant> callForAction(const QString& method, const QString& action) const;
    std::optional<AtspiElement> elementOf(const QVariant& reference) const;

    AtspiCalls* m_calls;
    QString m_service;
    QString m_path;
    mutable Readings m_readings;
};

} // namespace norvi
