/*
 * Helpers for the main-window tests: loadShown makes the window active for input that needs a real
 * window, the list readers copy item texts out of the combo and list widgets, and
 * callsBesideDialogs filters the fake platform's call log. NoteWatcher polls for modal viewers and
 * closes each one it finds.
 */
#include "Form1Fixture.h"

#include <QTest>

namespace vaultrix::test {

ui::Form1& Form1Fixture::loadShown() {
    load();
    m_window->show();
    m_window->activateWindow();
    // Fails the test, but still returns the window, if it does not become active within the
    // default wait.
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    return *m_window;
}

QStringList Form1Fixture::callsBesideDialogs() {
    QStringList calls = m_fake.log().calls();
    // Dialog calls are asserted through the dialog fake's own request lists.
    calls.removeIf([](const QString& call) { return call.startsWith("dialogs."); });
    return calls;
}

QStringList Form1Fixture::comboItems() const {
    QStringList items;
    for (int i = 0; i < combo()->count(); ++i) items << combo()->itemText(i);
    return items;
}

QStringList Form1Fixture::listItems() const {
    QStringList items;
    for (int i = 0; i < list()->count(); ++i) items << list()->item(i)->text();
    return items;
}

NoteWatcher::NoteWatcher(std::optional<QString> edit) : m_edit(std::move(edit)) {
    // Every 5 ms; a viewer opened by exec() blocks the test, but its nested event loop still fires
    // this timer.
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        QWidget* viewer = QApplication::activeModalWidget();
        if (!viewer) return;
        auto* text = viewer->findChild<QPlainTextEdit*>();
        m_seen << NoteSeen{viewer->windowTitle(), text ? text->toPlainText() : QString()};
        // A viewer without a QPlainTextEdit is still noted, with empty text, and closed.
        if (m_edit && text) {
            // As typed: the viewer gives back only text that was edited.
            text->selectAll();
            text->insertPlainText(*m_edit);
        }
        viewer->close();
    });
    m_timer.start();
}

}  // namespace vaultrix::test
