#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace vaultrix::test {

// Runs `act` on the next modal dialog once it is shown, from inside its own event loop, then
// closes it if `act` left it open, so that a test never hangs on a window it did not expect.
inline void onNextModal(std::function<void(QDialog*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        act(dialog);
        if (dialog->isVisible()) dialog->reject();
    });
    timer->start();
}

}  // namespace vaultrix::test
