#include <QApplication>
#include <QLineEdit>
#include <cstdio>

// Another program's input field for the drag-typing test: a window titled "Target" with one line
// edit, which prints its text on a line of its own each time the text changes.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QLineEdit edit;
    edit.setWindowTitle(QStringLiteral("Target"));
    edit.setGeometry(500, 420, 200, 30);
    QObject::connect(&edit, &QLineEdit::textChanged, [](const QString& text) {
        std::printf("%s\n", text.toUtf8().constData());
        std::fflush(stdout);
    });
    edit.show();
    return application.exec();
}
