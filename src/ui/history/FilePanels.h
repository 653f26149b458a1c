#pragma once

#include <QFileDialog>

#include <functional>
#include <memory>

namespace norvi {

/// Asks for a file, over the active window and without blocking. Asking again drops the earlier question.
class FilePanels {
public:
    /// The path is empty when the user cancels.
    using Answer = std::function<void(const QString& path)>;

    void askForAudioFile(Answer answer);
    /// `name` has no extension, and may come from anywhere: it cannot lead to another folder.
    void askWhereToSaveText(const QString& name, Answer answer);

private:
    QFileDialog& prepare(const QString& title, const QString& filter);
    void show(Answer answer);

    std::unique_ptr<QFileDialog> m_panel;
};

} // namespace norvi
