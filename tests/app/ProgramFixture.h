#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "storage/GetSettings.h"
#include "storage/NewBase.h"
#include "storage/OpenBase.h"

// Last: it brings in Xlib, whose macros (Status, Bool) clash with names in the headers above
// and in those the tests include after this one.
#include "XWindows.h"

namespace vaultrix::test {

// The real program, started by a test on its X server with everything it keeps per user below
// the test's own folder.
class ProgramStart : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
        // The program's windows come and go while the test walks them; a window gone in the
        // meantime is simply not there, not a reason to end the test program.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        ASSERT_TRUE(m_home.isValid());
        m_program.setProcessEnvironment(ownUserEnvironment(m_home.path()));
        m_program.setProgram(QStringLiteral(VAULTRIX_GUI_BINARY));
    }
    void TearDown() override {
        if (m_program.state() != QProcess::NotRunning) {
            m_program.kill();
            m_program.waitForFinished(5000);
        }
    }

    QString makeBase(const QString& name, const QString& password) {
        const QString path = m_home.path() + QLatin1Char('/') + name;
        storage::AppState current;
        current.AppFolder = m_home.path() + QLatin1Char('/');
        storage::createBase(path, password, QStringLiteral("rc"), current);
        return path;
    }

    QTemporaryDir m_home;
    QProcess m_program;
};

}  // namespace vaultrix::test
