#pragma once

#include <QDeadlineTimer>
#include <QThread>
#include <functional>

namespace vaultrix::test {

// Whether `done` comes true within `timeoutMs`, asked again every 50 ms: for a state another
// process brings about, which this one cannot be told of.
inline bool eventually(const std::function<bool()>& done, int timeoutMs = 20000) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(50);
    }
    return true;
}

}  // namespace vaultrix::test
