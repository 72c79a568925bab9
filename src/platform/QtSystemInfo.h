#pragma once

#include "platform/SystemInfo.h"

namespace vaultrix::platform {

// What Qt and the C library tell on any system. The keyboard state is not among it.
class QtSystemInfo : public SystemInfo {
public:
    qint64 tickCount() const final;
    QPoint pointerPosition() const final;
    bool canReadKeyboardState() const override;
    std::optional<KeyboardLayout> keyboardLayout() const override;
    std::optional<LockKeys> lockKeys() const override;
    bool reportsMinimising() const final;
    QString computerName() const final;
    QString userName() const final;
    QString defaultPrinter() const final;
    void beep() final;
};

}  // namespace vaultrix::platform
