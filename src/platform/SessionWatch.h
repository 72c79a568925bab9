#pragma once

#include <functional>

namespace vaultrix::platform {

// Tells the program when the desktop session locks, its screen saver starts or the machine is
// about to sleep: moments when the person has left the desk.
class SessionWatch {
public:
    virtual ~SessionWatch() = default;

    // Whether any of those moments can be seen on this system.
    virtual bool canWatch() const = 0;
    virtual void setLeavingHandler(std::function<void()> handler) = 0;
};

}  // namespace vaultrix::platform
