#pragma once

#include <QString>
#include <QStringList>

#include "ui/common/AppControl.h"

namespace vaultrix::test {

// The owner of the windows, keeping what it was asked to do instead of doing it.
class RecordingAppControl final : public ui::AppControl {
public:
    void openBaseInNewProcess(const QString& basePath) override {
        calls << QStringLiteral("openBaseInNewProcess ") + basePath;
    }
    bool orderlyExit() override {
        calls << QStringLiteral("orderlyExit");
        return true;
    }
    void gotomin() override { calls << QStringLiteral("gotomin"); }
    void lockBase() override { calls << QStringLiteral("lockBase"); }
    void endProgram() override { calls << QStringLiteral("endProgram"); }
    bool registerHotkey(const QString& combination) override {
        calls << QStringLiteral("registerHotkey ") + combination;
        return hotkeyAccepted;
    }
    void unregisterHotkey() override { calls << QStringLiteral("unregisterHotkey"); }

    // What registerHotkey answers.
    bool hotkeyAccepted = true;

    QStringList calls;
};

}  // namespace vaultrix::test
