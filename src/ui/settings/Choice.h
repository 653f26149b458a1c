#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace norvi {

/// What a picker shows. Its owner hears `chosen`, and answers with `setValue`.
class Choice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed to the view")
    Q_PROPERTY(QStringList labels READ labels NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList marks READ marks NOTIFY optionsChanged)
    Q_PROPERTY(QString value READ value NOTIFY valueChanged)
    /// -1 while the value is none of the options.
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY valueChanged)
    Q_PROPERTY(QString displayText READ displayText NOTIFY valueChanged)

public:
    struct Option {
        QString value;
        QString label;
        /// As a MenuItem takes them.
        QVariantList marks;

        bool operator==(const Option&) const = default;
    };
    using Options = QList<Option>;

    explicit Choice(Options options = {});

    QStringList labels() const;
    QVariantList marks() const;
    void setOptions(const Options& options);

    QString value() const { return m_value; }
    void setValue(const QString& value);
    int currentIndex() const { return indexOf(m_value); }
    QString displayText() const;

    /// Choosing what is already chosen does nothing.
    Q_INVOKABLE void choose(int index);

signals:
    void optionsChanged();
    void valueChanged();
    void chosen(const QString& value);

protected:
    /// Empty for a value that is none of the options.
    QString labelOf(const QString& value) const { return m_options.value(indexOf(value)).label; }
    virtual QString labelOfUnlistedValue() const { return {}; }

private:
    int indexOf(const QString& value) const;

    Options m_options;
    QString m_value;
};

} // namespace norvi
