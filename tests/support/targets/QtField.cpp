/*
 * Shows one line edit with the given text and selection, and publishes its current text as hex in
 * the window title, where another process can read it.
 */
#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

/// qt-field TEXT SELECTION_START SELECTION_END editable|read-only
int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const int start = arguments.value(2).toInt();

    QWidget window;
    QVBoxLayout layout(&window);
    QLineEdit field(arguments.value(1));
    field.setReadOnly(arguments.value(4) == "read-only");
    // setSelection takes a start and a length, so the end is turned into one: 2 and 5 select three
    // characters.
    field.setSelection(start, arguments.value(3).toInt() - start);
    layout.addWidget(&field);

    const auto publish = [&] { window.setWindowTitle("field:" + field.text().toUtf8().toHex() + ':'); };
    QObject::connect(&field, &QLineEdit::textChanged, &window, publish);
    QObject::connect(&application, &QApplication::focusChanged, &window, publish, Qt::QueuedConnection);
    window.show();
    return QApplication::exec();
}
