/*
 * Converts ticks to whole seconds and restarts the idle count whenever the pointer's x changes.
 */
#include "shell/IdleWatch.h"

namespace vaultrix::shell {

qint64 IdleWatch::check(int pointerX, qint64 tickMs) {
    const qint64 now = tickMs / 1000;
    if (pointerX != m_lastX || m_idleStart == 0) m_idleStart = now;
    m_lastX = pointerX;
    return now - m_idleStart;
}

}  // namespace vaultrix::shell
