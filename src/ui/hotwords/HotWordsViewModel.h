#pragma once

#include "hotwords/HotWordManager.h"
#include "ui/kit/PendingRequests.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace norvi {

class HotWordsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    /// Cut to the longest word that the field takes.
    Q_PROPERTY(QString newHotWord READ newHotWord WRITE setNewHotWord NOTIFY inputChanged)
    Q_PROPERTY(QStringList weightNames READ weightNames CONSTANT)
    Q_PROPERTY(int weightIndex MEMBER m_weightIndex NOTIFY inputChanged)
    /// Not while an addition is pending.
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY inputChanged)
    Q_PROPERTY(bool isAdding READ isAdding NOTIFY inputChanged)
    /// Each with `isDeleting` while its deletion is pending.
    Q_PROPERTY(QVariantList hotWords READ hotWords NOTIFY hotWordsChanged)
    Q_PROPERTY(QString countLine READ countLine NOTIFY hotWordsChanged)
    /// The list could not be fetched and there is none to show: an empty list would say that the user has
    /// none.
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY hotWordsChanged)

public:
    explicit HotWordsViewModel(HotWordManager& manager);

    QString newHotWord() const { return m_newHotWord; }
    void setNewHotWord(const QString& text);
    static QStringList weightNames();
    bool canAdd() const;
    bool isAdding() const;
    QVariantList hotWords() const;
    QString countLine() const;
    bool loadFailed() const { return m_loadFailed && m_hotWords.empty(); }

    Q_INVOKABLE void loadHotWords();
    void forgetHotWords() { showHotWords({}); }
    Q_INVOKABLE void addHotWord();
    /// Sets the word's weight.
    void updateHotWord(const HotWord& word);
    Q_INVOKABLE void deleteHotWords(const QList<int>& positions);
    /// For a deletion that another component asks for.
    void handleDeleteNotification(const QUuid& id);

signals:
    void inputChanged();
    void hotWordsChanged();
    void alertRequested(const QString& message);

private:
    void showHotWords(HotWords words);
    /// Shows the new list, or the failure after `prefix`; then calls `also`.
    Completion<HotWords> showOutcome(const QString& prefix, Completion<HotWords> also = nullptr);
    /// Asks the manager to delete it, unless that is pending already.
    void deleteHotWord(const QString& text, Completion<HotWords> done);

    HotWordManager& m_manager;
    QString m_newHotWord;
    int m_weightIndex;
    HotWords m_hotWords;
    bool m_loadFailed = false;
    PendingRequests m_pending;
};

} // namespace norvi
