#include "platform/SyntheticInput.h"

#include <QEventLoop>
#include <QTimer>

namespace vaultrix::platform {

void SyntheticInput::pause(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace vaultrix::platform
