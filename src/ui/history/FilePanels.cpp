/*
 * Asks for a file to open or a place to save, through one dialog at a time. Each question calls
 * prepare(), which replaces the previous dialog, sets its own options, and ends in show(), which
 * passes the chosen path or an empty one to the answer.
 */
#include "ui/history/FilePanels.h"

#include "util/Files.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QWindow>

namespace norvi {

void FilePanels::askForAudioFile(Answer answer)
{
    prepare("上传音频", "音频文件 (*.m4a *.mp3 *.wav *.aac *.flac *.ogg *.opus);;所有文件 (*)")
        .setFileMode(QFileDialog::ExistingFile);
    show(std::move(answer));
}

void FilePanels::askWhereToSaveText(const QString& name, Answer answer)
{
    // The panel reads quotes as a list of names.
    static const QRegularExpression kNotInAName(R"([/\\"\p{Cc}])");
    QFileDialog& panel = prepare("导出文本", "纯文本 (*.txt)");
    panel.setAcceptMode(QFileDialog::AcceptSave);
    panel.setDefaultSuffix("txt");
    // Separators, quotes and control characters become dashes, so "a/b" is offered as "a-b.txt".
    panel.selectFile(QString(name).replace(kNotInAName, "-") + ".txt");
    show(std::move(answer));
}

QFileDialog& FilePanels::prepare(const QString& title, const QString& filter)
{
    m_panel = std::make_unique<QFileDialog>(nullptr, title, documentsDirectory(), filter);
    return *m_panel;
}

void FilePanels::show(Answer answer)
{
    QFileDialog* panel = m_panel.get();
    QObject::connect(panel, &QDialog::finished, panel, [panel, answer = std::move(answer)](int result) {
        answer(result == QDialog::Accepted ? panel->selectedFiles().value(0) : QString());
    });
    panel->setModal(true);
    panel->winId(); // makes its window
    // windowHandle() is null until winId() has made the native window, so the order of these two
    // lines matters.
    panel->windowHandle()->setTransientParent(QGuiApplication::focusWindow());
    panel->show();
}

} // namespace norvi
