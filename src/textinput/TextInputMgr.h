#pragma once

#include "config/PermissionManager.h"
#include "platform/Accessibility.h"
#include "textinput/ClipboardTool.h"

#include <QMap>
#include <QQueue>

namespace norvi {

struct InsertionResult {
    static constexpr auto kNotTyped = "unknown";

    /// "appName", "bundleId" and "processId"; empty when no application was in front.
    QMap<QString, QString> appInfo;
    /// "accessibility", "clipboard", or `kNotTyped`.
    QString method;

    bool wasTyped() const { return method != kNotTyped; }
};

/// Types into the focused field of the frontmost application, and reads what is selected there.
/// No call waits. Each completion is called once, perhaps before the call returns; one whose receiver can be
/// destroyed before this object must guard against that.
class TextInputMgr : public QObject {
    Q_OBJECT

public:
    using InsertionDone = std::function<void(InsertionResult)>;
    using SelectionDone = std::function<void(std::optional<QString>)>;

    TextInputMgr(Workspace& workspace, Accessibility& accessibility, Clipboard& clipboard, KeySender& keys,
                 PermissionManager& permissions, const Settings& settings, Clock& clock);

    /// Texts are typed one after the other, in the order given.
    void inputTextToFocusedField(const QString& text, InsertionDone done);
    /// A text is on its way: the focused field is looked at now, and the answer dropped.
    void expectText();

    /// Through accessibility; none when nothing is selected.
    void getSelectedText(SelectionDone done);
    /// Through the primary selection. No key is sent: Ctrl+C would interrupt a program in a terminal.
    void getSelectedTextBySimulatingCopy(SelectionDone done);

signals:
    /// To be shown as an alert.
    void accessibilityPermissionNeeded(const QString& message, const QString& informativeText);

private:
    struct Insertion {
        QString text;
        InsertionDone done;
        QMap<QString, QString> appInfo;
        std::optional<RunningApplication> frontmost;
        Instant askedAt;
    };

    void insertNext();
    void inputByAccessibility(const QString& text, const std::optional<RunningApplication>& frontmost);
    void handleInsertOutcome(InsertOutcome outcome);
    void inputByClipboard(const QString& reason);
    void finishInsertion(const QString& method, const QString& logLine);
    bool checkAccessibilityPermissions();
    std::optional<RunningApplication> getFrontmostApp();
    static std::optional<RunningApplication> logFrontmostApp(std::optional<RunningApplication> application);

    Workspace& m_workspace;
    Accessibility& m_accessibility;
    Clipboard& m_clipboard;
    PermissionManager& m_permissions;
    Clock& m_clock;
    ClipboardTool m_clipboardTool;
    /// The first is under way.
    QQueue<Insertion> m_insertions;
};

} // namespace norvi
