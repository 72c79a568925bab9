#pragma once

#include <QString>
#include <QStringList>

namespace vaultrix::platform {

// The calls a test's fake platform received, in order, one text each ("shell.open https://…").
// One log is shared by all fakes of a platform, so a test sees the order across services.
class CallLog {
public:
    void add(const QString& call) { m_calls << call; }
    const QStringList& calls() const { return m_calls; }
    void clear() { m_calls.clear(); }

private:
    QStringList m_calls;
};

}  // namespace vaultrix::platform
