#pragma once

#include <QList>
#include <QObject>

#include <functional>

namespace norvi {

enum class Selection {
    /// What was copied.
    clipboard,
    /// What was last highlighted; terminals paste it.
    primary,
};

struct ClipboardText {
    QString text;
    /// A password manager asks that it be neither kept nor passed on.
    bool isSecret = false;
};

/// The content in one of its types.
struct ClipboardItem {
    QByteArray type;
    QByteArray data;
    /// How the owner labelled the data, which only the clipboard itself reads.
    QByteArray encoding;
    quint8 bitsPerUnit = 8;

    bool operator==(const ClipboardItem&) const = default;
};

using ClipboardSnapshot = QList<ClipboardItem>;

/// The content belongs to another program, which may be slow or frozen. So every answer comes later, within
/// a bounded time and in the order asked, unless `context` is destroyed first. No answer reads as empty.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    virtual void readText(QObject* context, std::function<void(ClipboardText)> done) = 0;
    /// The primary selection, provided that it belongs to the frontmost application.
    virtual void readHighlightedText(QObject* context, std::function<void(QString)> done) = 0;

    virtual void snapshot(Selection selection, QObject* context,
                          std::function<void(ClipboardSnapshot)> done) = 0;
    /// `onRead` fires whenever the frontmost application has fetched the text; restoring sooner pastes the
    /// old content.
    virtual void offer(Selection selection, const QString& text, QObject* context,
                       std::function<void(bool)> done, std::function<void()> onRead) = 0;
    /// Ends the offer. What the user has copied since it began stays.
    virtual void restore(Selection selection, const ClipboardSnapshot& earlier) = 0;
};

} // namespace norvi
