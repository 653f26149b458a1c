#pragma once

#include <QQuickWindow>

namespace norvi {

/// What is wrong with how a window lays out what a person can see or press, one line for each fault, which
/// names the item by its path and gives the rectangles in the window's own coordinates. Empty when nothing
/// is.
///
/// A fault is a control outside its window, or cut by an item that clips it; a control that a scroll area
/// cannot scroll to; two controls over each other, beyond one that lies within another, like a label in its
/// button; a word broken inside itself; a modal sheet off the centre of its window; and a window that is
/// larger than the work area of its screen, or not inside it.
QStringList layoutFaults(QQuickWindow& window);

/// Those of every window of this process that is shown, each line led by the window's title.
QStringList layoutFaultsOfShownWindows();

} // namespace norvi
