/*
 * Keeps a picker's options and value, and turns a pick into a request: `choose` only emits
 * `chosen`, and the value changes when `setValue` is called. The index is looked up from the value
 * at each read, never stored.
 */
#include "ui/settings/Choice.h"

#include <algorithm>

namespace norvi {

Choice::Choice(Options options)
    : m_options(std::move(options))
{
}

QStringList Choice::labels() const
{
    QStringList labels;
    for (const Option& option : m_options)
        labels.append(option.label);
    return labels;
}

QVariantList Choice::marks() const
{
    QVariantList marks;
    for (const Option& option : m_options)
        marks.append(QVariant(option.marks));
    return marks;
}

void Choice::setOptions(const Options& options)
{
    if (std::exchange(m_options, options) == options)
        return;
    emit optionsChanged();
    // The value itself stays, but its index and label come from the options, so their readers must
    // look again.
    emit valueChanged();
}

void Choice::setValue(const QString& value)
{
    if (std::exchange(m_value, value) != value)
        emit valueChanged();
}

QString Choice::displayText() const
{
    return currentIndex() < 0 ? labelOfUnlistedValue() : labelOf(m_value);
}

void Choice::choose(int index)
{
    if (index >= 0 && index < m_options.size() && index != currentIndex())
        emit chosen(QString(m_options[index].value)); // a copy: the owner may replace the options
}

int Choice::indexOf(const QString& value) const
{
    // Of options with equal values, the first one wins.
    const auto option = std::ranges::find(m_options, value, &Option::value);
    return option == m_options.end() ? -1 : int(option - m_options.begin());
}

} // namespace norvi
