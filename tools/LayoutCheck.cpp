/*
 * Walks a window's item tree once, from the content item down, and hands each child a copy of the
 * clip rectangles, scroll areas and popup layer above it. Each text, image or control is checked
 * as it is met, against the window, what clips it and the innermost scroll area, and is kept if
 * part of it shows. The kept ones are then compared in pairs, so the overlap check must come after
 * the walk. Rectangles are in scene coordinates, except in the scroll check, which uses those of
 * the area's content.
 */
#include "tools/LayoutCheck.h"

#include "tools/ItemTree.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

namespace norvi {

namespace {

// Edges that are drawn anti-aliased, and positions rounded to whole pixels, are no fault.
constexpr qreal kSlack = 1;
// An offset of exactly 2 px still passes, in either direction.
constexpr qreal kCentringSlack = 2;
// The ellipsis counts: a name of 50 characters becomes its first 39 and "…".
constexpr int kNameLength = 40;
// The clip before anything clips: intersecting it with a first box gives just that box.
const QRectF kEverywhere(-1e6, -1e6, 2e6, 2e6);

// A role that is not listed here makes its item no control, so neither its clipping nor its
// overlaps are checked.
constexpr std::array kPressableRoles{
    QAccessible::Button,       QAccessible::CheckBox, QAccessible::RadioButton, QAccessible::ComboBox,
    QAccessible::EditableText, QAccessible::Slider,   QAccessible::SpinBox,     QAccessible::Link,
    QAccessible::MenuItem,     QAccessible::PageTab,  QAccessible::ButtonMenu,  QAccessible::ButtonDropDown,
};

// Matched as text against the class names an item inherits, so a class that is renamed must be
// renamed here too, or its items silently drop out of the checks.
constexpr std::array kImageTypes{"QQuickImage", "norvi::SymbolImage", "norvi::VectorImage",
                                 "norvi::AppIconView"};

// An item of kind none is not checked itself, but its children still are.
enum class Kind { none, text, image, control };

struct Control {
    QQuickItem* item;
    Kind kind;
    /// Where it is drawn, and the part of that which no item clips away.
    QRectF drawn;
    // Overlaps are judged by this part, so what is scrolled out of view collides with nothing.
    QRectF shown;
    /// The popup that it lies in, which is stacked over the window's content; null in that content.
    QQuickItem* layer;
};

/// What the items above one clip.
struct Clip {
    /// Of every one that clips, scroll areas included.
    QRectF shown;
    /// Of every one that clips and does not scroll, and the innermost of them.
    QRectF fixed;
    // Null as long as `fixed` is still unlimited.
    QQuickItem* cutter = nullptr;
    // From the outermost to the innermost, so last() is the one that scrolls the item directly.
    QList<QQuickItem*> scrollAreas;
};

// Rounded to whole pixels, so a fault may print two edges alike that differ by a fraction.
QString describe(const QRectF& rect)
{
    return QString("(%1,%2 %3x%4)")
        .arg(rect.x(), 0, 'f', 0)
        .arg(rect.y(), 0, 'f', 0)
        .arg(rect.width(), 0, 'f', 0)
        .arg(rect.height(), 0, 'f', 0);
}

// Allows the slack on each side: an outer rectangle from 0 to 100 holds one that ends at 101, but
// not one that ends at 101.5.
bool holds(const QRectF& outer, const QRectF& inner)
{
    return outer.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(inner);
}

// Sharing an edge is not enough. Spans of 0 to 100 and 99 to 150 share 1 px and do not meet; from
// 98 they share 2 px and do, if the other direction shares more than 1 px as well.
bool meets(const QRectF& one, const QRectF& other)
{
    const QRectF common = one.intersected(other);
    return common.width() > kSlack && common.height() > kSlack;
}

// The object behind QML's attached `Accessible` is a child of its item. Null for an item that has
// none.
QObject* accessibleOf(const QQuickItem& item)
{
    for (QObject* child : item.children()) {
        if (child->inherits("QQuickAccessibleAttached"))
            return child;
    }
    return nullptr;
}

// The first of object name, accessible name and text that is not empty.
[[clang::no_sanitize("vptr")]] QString nameOf(const QQuickItem& item)
{
    QString name = item.objectName();
    if (const QObject* accessible = accessibleOf(item); name.isEmpty() && accessible)
        name = accessible->property("name").toString();
    if (name.isEmpty())
        name = item.property("text").toString();
    // Line breaks in a text would otherwise split a fault over several lines.
    name = name.simplified();
    return name.size() > kNameLength ? name.left(kNameLength - 1) + "…" : name;
}

// "Button_QMLTYPE_12" becomes "Button", and "QQuickText" becomes "Text".
[[clang::no_sanitize("vptr")]] QString typeOf(const QObject& object)
{
    static const QRegularExpression decoration("_QML(TYPE)?_\\d+$|^QQuick|^norvi::");
    return QString(object.metaObject()->className()).remove(decoration);
}

/// Decoration, such as confetti, is hidden from screen readers, and is no control.
[[clang::no_sanitize("vptr")]] Kind kindOf(const QQuickItem& item)
{
    // Comes first, so that being ignored outweighs the type and the role.
    const QObject* accessible = accessibleOf(item);
    if (accessible && accessible->property("ignored").toBool())
        return Kind::none;
    // A blank text draws nothing that could be cut or covered.
    if (item.inherits("QQuickText"))
        return item.property("text").toString().trimmed().isEmpty() ? Kind::none : Kind::text;
    // Text fields count as controls even without an accessible role.
    if (item.inherits("QQuickTextInput") || item.inherits("QQuickTextEdit"))
        return Kind::control;
    // Tested before the role, so an image with the role of a button is still an image.
    if (std::ranges::any_of(kImageTypes, [&](const char* type) { return item.inherits(type); }))
        return Kind::image;
    // Without an accessible object the role is NoRole, which the list lacks, so the item is of no
    // kind.
    const auto role =
        accessible ? QAccessible::Role(accessible->property("role").toInt()) : QAccessible::NoRole;
    return std::ranges::find(kPressableRoles, role) != kPressableRoles.end() ? Kind::control : Kind::none;
}

/// Where a text's letters are, rather than its box, which may be far wider.
[[clang::no_sanitize("vptr")]] QRectF lettersOf(const QQuickItem& text)
{
    const auto number = [&](const char* name) { return text.property(name).toReal(); };
    const QSizeF size(number("contentWidth"), number("contentHeight"));
    // For a text 200 px wide with a padding of 10 on both sides, the room runs from 10 to 190.
    const QRectF room = QRectF(0, 0, text.width(), text.height())
                            .adjusted(number("leftPadding"), number("topPadding"), -number("rightPadding"),
                                      -number("bottomPadding"));
    // The effective alignment is the one after any mirroring for right-to-left layouts, so it
    // tells where the letters really are.
    const int horizontal = text.property("effectiveHorizontalAlignment").toInt();
    const int vertical = text.property("verticalAlignment").toInt();
    // Letters 60 px wide in a room from 10 to 190 start at 130 when aligned right, at 70 when
    // centred and at 10 otherwise. Letters wider than the room stick out of it, which is what the
    // checks must see.
    const qreal x = horizontal & Qt::AlignRight     ? room.right() - size.width()
                    : horizontal & Qt::AlignHCenter ? room.center().x() - size.width() / 2
                                                    : room.left();
    const qreal y = vertical & Qt::AlignBottom    ? room.bottom() - size.height()
                    : vertical & Qt::AlignVCenter ? room.center().y() - size.height() / 2
                                                  : room.top();
    return {QPointF(x, y), size};
}

// The scene rectangle is the bounding one, so a rotated item counts with all the space around it.
[[clang::no_sanitize("vptr")]] QRectF drawnRect(const QQuickItem& item, Kind kind)
{
    const QRectF box(0, 0, item.width(), item.height());
    if (kind != Kind::text)
        return item.mapRectToScene(box);
    const QRectF letters = lettersOf(item);
    // The item's own clip has to be applied here, because visit() adds it to the clips only for
    // the children.
    return item.mapRectToScene(item.clip() ? letters.intersected(box) : letters);
}

// Strictly above: an item is not above itself. A null ancestor gives false.
[[clang::no_sanitize("vptr")]] bool isAbove(const QQuickItem& item, const QQuickItem* ancestor)
{
    for (const QQuickItem* parent = item.parentItem(); parent; parent = parent->parentItem()) {
        if (parent == ancestor)
            return true;
    }
    return false;
}

// Children without width are left out, so that they do not count when checkCentring() looks for a
// sole child.
[[clang::no_sanitize("vptr")]] QList<QQuickItem*> shownChildren(const QQuickItem& item)
{
    QList<QQuickItem*> shown;
    for (QQuickItem* child : item.childItems()) {
        if (items::isShown(*child) && child->width() > 0)
            shown.append(child);
    }
    return shown;
}

// One check of one window, complete once the constructor returns; only `faults` is read
// afterwards. It keeps plain pointers to the items, so it must not outlive them.
class Walk {
public:
    explicit Walk(QQuickWindow& window)
        : m_window(window)
        , m_bounds(0, 0, window.contentItem()->width(), window.contentItem()->height())
    {
        checkGeometry();
        visit(*window.contentItem(), {kEverywhere, kEverywhere}, nullptr);
        checkOverlaps();
    }

    QStringList faults;

private:
    // Ancestors without a name are skipped, while the item itself is given at least by its type,
    // as in: Rectangle "sidebar" / Text "Mail".
    [[clang::no_sanitize("vptr")]] QString pathOf(const QQuickItem& item) const
    {
        QStringList parts;
        for (const QQuickItem* part = &item; part && part != m_window.contentItem();
             part = part->parentItem()) {
            const QString name = nameOf(*part);
            if (part == &item || !name.isEmpty())
                parts.prepend(name.isEmpty() ? typeOf(*part) : QString("%1 \"%2\"").arg(typeOf(*part), name));
        }
        return parts.join(" / ");
    }

    void report(const QQuickItem& item, const QString& fault) { faults.append(pathOf(item) + ": " + fault); }

    void checkGeometry()
    {
        const QRect area = m_window.screen()->availableGeometry();
        const QRect frame = m_window.frameGeometry();
        const QString where = QString("(%1,%2 %3x%4), the work area (%5,%6 %7x%8)")
                                  .arg(frame.x())
                                  .arg(frame.y())
                                  .arg(frame.width())
                                  .arg(frame.height())
                                  .arg(area.x())
                                  .arg(area.y())
                                  .arg(area.width())
                                  .arg(area.height());
        // A window larger than the area can never lie inside it, so only the first of the two
        // faults is given. No slack here: these are whole pixels of the screen.
        if (frame.width() > area.width() || frame.height() > area.height())
            faults.append("the window " + where + ": larger than its work area");
        else if (!area.contains(frame))
            faults.append("the window " + where + ": not inside its work area");
    }

    // `clip` and `layer` are copies, so what one item adds reaches its descendants but not its
    // siblings. A hidden item ends the walk for everything below it.
    [[clang::no_sanitize("vptr")]] void visit(QQuickItem& item, Clip clip, QQuickItem* layer)
    {
        if (!items::isShown(item))
            return;
        // Each direct child of the overlay opens a layer of its own, which its descendants
        // inherit.
        if (item.parentItem() && item.parentItem()->inherits("QQuickOverlay")) {
            layer = &item;
            checkCentring(item);
        }
        if (const Kind kind = kindOf(item); kind != Kind::none && item.width() > 0 && item.height() > 0)
            checkControl(item, kind, clip, layer);
        if (item.inherits("QQuickWebEngineView"))
            return; // the page lays out what it shows
        // Only after checkControl(), as an item's clip does not cut the item itself. A Flickable
        // that does not clip is not taken for a scroll area.
        if (item.clip()) {
            const QRectF box = item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
            clip.shown &= box;
            if (item.inherits("QQuickFlickable")) {
                // One within another scrolls what it holds itself: the outer one has to reach only its box.
                if (!clip.scrollAreas.isEmpty())
                    checkReach(item, *clip.scrollAreas.last());
                // Added only after the reach check, which needs the area around this one. Its box
                // narrows `shown` but not `fixed`: what is scrolled out of view is not cut.
                clip.scrollAreas.append(&item);
            } else {
                clip.fixed &= box;
                clip.cutter = &item;
            }
        }
        // From the bottom up, so of two overlapping siblings the lower one is named first.
        for (QQuickItem* child : items::stackedChildren(item))
            visit(*child, clip, layer);
    }

    void checkControl(QQuickItem& item, Kind kind, const Clip& clip, QQuickItem* layer)
    {
        const QRectF drawn = drawnRect(item, kind);
        // The innermost area is enough, because visit() has checked that area's box against the
        // next one out.
        if (!clip.scrollAreas.isEmpty())
            checkReach(item, *clip.scrollAreas.last());
        // With a clip from 0 to 100, a control from 90 to 130 is cut, and one from 120 to 160 is
        // hidden. The strings go into one arg() call, so that a "%1" within a name is not taken
        // for a placeholder.
        if (clip.cutter && !holds(clip.fixed, drawn)) {
            report(item, QString("%1 by %2 %3")
                                 .arg(meets(clip.fixed, drawn) ? "cut" : "hidden", pathOf(*clip.cutter),
                                      describe(clip.fixed))
                             + ' ' + describe(drawn));
        }
        const QRectF shown = drawn & clip.shown;
        if (shown.isEmpty())
            return; // scrolled away
        // Tests only the visible part, so a control that is scrolled past the window's edge is no
        // fault.
        if (!holds(m_bounds, shown))
            report(item, "outside its window " + describe(m_bounds) + ' ' + describe(drawn));
        if (kind == Kind::text)
            checkWords(item);
        m_controls.append({&item, kind, drawn, shown, layer});
    }

    /// A scroll area brings into view only what lies within its content.
    [[clang::no_sanitize("vptr")]] void checkReach(const QQuickItem& item, QQuickItem& area)
    {
        const auto* content = area.property("contentItem").value<QQuickItem*>();
        // Items of the area outside its content, such as a scroll bar, do not move with it and
        // need no reach.
        if (!content || !isAbove(item, content))
            return;
        // Where the content is smaller than the view, the view's own size is in reach.
        const auto extent = [&](const char* origin, const char* size, qreal view) {
            // Content 300 px high in a view of 500 px gives an extent of 500.
            return std::pair(area.property(origin).toReal(), std::max(area.property(size).toReal(), view));
        };
        // The origin is not always 0: a ListView may move it as its delegates change.
        const auto [left, width] = extent("originX", "contentWidth", area.width());
        const auto [top, height] = extent("originY", "contentHeight", area.height());
        const QRectF reach(left, top, width, height);
        // Measured within the content, so the current scroll position makes no difference.
        const QRectF place = item.mapRectToItem(content, QRectF(0, 0, item.width(), item.height()));
        if (!holds(reach, place))
            report(item,
                   "beyond what " + pathOf(area) + " scrolls to " + describe(reach) + ' ' + describe(place));
    }

    [[clang::no_sanitize("vptr")]] void checkWords(const QQuickItem& item)
    {
        constexpr int kWrapAnywhere = 3;
        const int wrapping = item.property("wrapMode").toInt();
        if (wrapping == 0)
            return;
        // On a single line, nothing has been broken yet.
        if (wrapping == kWrapAnywhere && item.property("lineCount").toInt() > 1) {
            report(item, "breaks its words anywhere");
            return;
        }
        // Text in Chinese or Japanese breaks between any two characters.
        static const QRegularExpression word("[^\\s\\p{Han}\\p{Hiragana}\\p{Katakana}\\p{Hangul}]+");
        const QFontMetricsF metrics(item.property("font").value<QFont>());
        // Words end at spaces and at East Asian characters, so "Qt语音" yields only "Qt". In an item
        // 120 px wide, a word of 121 px passes and one of 121.5 px does not.
        for (const QRegularExpressionMatch& match : word.globalMatch(item.property("text").toString())) {
            if (metrics.horizontalAdvance(match.captured()) > item.width() + kSlack) {
                report(item, QString("breaks the word \"%1\", which is wider than its %2 px")
                                 .arg(match.captured())
                                 .arg(item.width()));
                // One fault for each text is enough.
                return;
            }
        }
    }

    [[clang::no_sanitize("vptr")]] void checkCentring(const QQuickItem& item)
    {
        const QObject* popup = item.parent();
        if (!popup || !popup->inherits("QQuickPopup") || !popup->property("modal").toBool())
            return;
        // A sheet that covers the window shows its panel within it.
        const QQuickItem* panel = &item;
        // Goes down while the item covers the window and has exactly one shown child. With a sheet
        // of 800x600 that holds only a panel of 400x300, the panel is measured. An item with
        // several children, or none, is measured itself.
        for (QList<QQuickItem*> inner = shownChildren(*panel); fills(*panel) && inner.size() == 1;
             inner = shownChildren(*panel))
            panel = inner.first();
        const QRectF sheet = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
        // In a window 800 px wide, a panel of 400 px at x 203 has its centre at 403, 3 px off, and
        // is a fault; at x 202 it passes.
        const QPointF offset = sheet.center() - m_bounds.center();
        if (std::abs(offset.x()) > kCentringSlack || std::abs(offset.y()) > kCentringSlack)
            report(item, "a modal sheet off the centre of its window " + describe(m_bounds) + ' '
                             + describe(sheet));
    }

    // True as well for an item larger than the window, or up to the slack smaller.
    bool fills(const QQuickItem& item) const
    {
        return holds(item.mapRectToScene(QRectF(0, 0, item.width(), item.height())), m_bounds);
    }

    /// Controls over each other in one layer, beyond one that lies within another that is no text.
    void checkOverlaps()
    {
        // `other` starts after `one`, so each pair is compared once.
        for (qsizetype one = 0; one < m_controls.size(); ++one) {
            for (qsizetype other = one + 1; other < m_controls.size(); ++other) {
                const Control& a = m_controls[one];
                const Control& b = m_controls[other];
                // A popup is meant to cover the content, and a child to lie in its parent.
                if (a.layer != b.layer || !meets(a.shown, b.shown) || isAbove(*a.item, b.item)
                    || isAbove(*b.item, a.item))
                    continue;
                // Also excuses nesting by place alone, such as a label laid over a button that is
                // not its parent. A text excuses nothing that lies within it, so two texts on one
                // spot are reported.
                if ((a.kind != Kind::text && holds(a.shown, b.shown))
                    || (b.kind != Kind::text && holds(b.shown, a.shown)))
                    continue;
                faults.append(
                    QString("%1 %2 overlaps %3 %4")
                        .arg(pathOf(*a.item), describe(a.shown), pathOf(*b.item), describe(b.shown)));
            }
        }
    }

    QQuickWindow& m_window;
    const QRectF m_bounds;
    // Filled by checkControl() during the walk, and read by checkOverlaps().
    QList<Control> m_controls;
};

} // namespace

QStringList layoutFaults(QQuickWindow& window)
{
    return Walk(window).faults;
}

QStringList layoutFaultsOfShownWindows()
{
    QStringList faults;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        auto* quickWindow = qobject_cast<QQuickWindow*>(window);
        // The cast gives null for a window that is not a Qt Quick one.
        if (!quickWindow || !quickWindow->isVisible())
            continue;
        // Both strings go into one arg() call, so a "%2" in a title stays as it is.
        for (const QString& fault : layoutFaults(*quickWindow))
            faults.append(QString("%1: %2").arg(quickWindow->title(), fault));
    }
    return faults;
}

} // namespace norvi
