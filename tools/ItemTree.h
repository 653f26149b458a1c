#pragma once

#include <QQuickItem>

/// Finding the items of a window, as a person sees them.
namespace norvi::items {

/// Shown, and not faded out entirely.
bool isShown(const QQuickItem& item);
/// Its accessible name, its text or its object name.
bool isNamed(QQuickItem& item, const QString& name);
/// The topmost visible item of that name under `root`, a control before a label; null when there is none.
QQuickItem* find(QQuickItem& root, const QString& name);
/// Scrolls each scroll area that holds the item, so that the item is in view.
void scrollTo(const QQuickItem& item);
/// The items under `item` from the bottom to the top, as they are stacked.
QList<QQuickItem*> stackedChildren(const QQuickItem& item);

} // namespace norvi::items
