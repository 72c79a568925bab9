#pragma once

#include <QtGlobal>

namespace vaultrix::shell {

// How long the person has been away, as the once-a-second check sees it: only a change of the
// pointer's horizontal position counts as activity, so keys and purely vertical movement do
// not.
class IdleWatch {
public:
    // Takes the pointer's horizontal position and the system's millisecond tick count; returns
    // the whole seconds since the last activity.
    qint64 check(int pointerX, qint64 tickMs);

private:
    int m_lastX = 0;
    qint64 m_idleStart = 0;  // seconds of the tick count; 0 until first set
};

}  // namespace vaultrix::shell
