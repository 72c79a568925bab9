#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <map>
#include <memory>

#include "Bases.h"
#include "RecordingAppControl.h"
#include "platform/fake/FakePlatform.h"
#include "shell/Dialog.h"
#include "storage/BaseFormat.h"
#include "storage/GetSettings.h"
#include "storage/NewBase.h"

namespace vaultrix::test {

inline const QString kEndProgram = QStringLiteral("endProgram");

// A program folder with real bases in it, a scripted platform, and the master password window
// over them. The program is called "vaultrix", so its own base is "vaultrix.dat".
class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("app")));
        m_state.AppFolder = folder(QStringLiteral("app"));
        m_state.ProgramKey = QString::fromUtf16(storage::kProgramKey);
    }

    QString folder(const QString& name) const {
        QDir(m_root.path()).mkpath(name);
        return m_root.path() + u'/' + name + u'/';
    }
    QString appPath(const QString& name) const { return m_state.AppFolder + name; }

    // A base of this build at `path`, opened by `password`, its settings changed by `settings`.
    void makeBase(const QString& path, const QString& password, const SlotValues& settings = {}) {
        ASSERT_TRUE(writeBase(
            path, {.password = password, .settings = settings, .appFolder = m_state.AppFolder}));
    }

    // As start-up leaves the state before it shows the window: the base's settings are read.
    void openSettingsOf(const QString& path) {
        m_state.BasePath = path;
        ASSERT_TRUE(storage::CheckBaseFormat(m_state).ok());
        ASSERT_TRUE(storage::LoadSettings(m_state).ok());
    }

    shell::Dialog& dialog() {
        if (!m_dialog) {
            m_dialog =
                std::make_unique<shell::Dialog>(m_state, m_run, m_fake.platform(), m_control);
            m_dialog->setProgramName(QStringLiteral("vaultrix"));
        }
        return *m_dialog;
    }

    template <typename T>
    T* control(const QString& name) {
        T* found = dialog().findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QComboBox* combo() { return control<QComboBox>(QStringLiteral("Combo1")); }
    QLineEdit* passwordBox() { return control<QLineEdit>(QStringLiteral("Text1")); }
    QLabel* hint() { return control<QLabel>(QStringLiteral("lblPodskazka")); }

    QStringList entries() {
        QStringList items;
        for (int i = 0; i < combo()->count(); ++i) items << combo()->itemText(i);
        return items;
    }

    void select(const QString& entry) {
        const int index = combo()->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        combo()->setCurrentIndex(index);
    }

    // Types the password as the user would and presses OK.
    void tryPassword(const QString& password) {
        passwordBox()->clear();
        QTest::keyClicks(passwordBox(), password);
        control<QPushButton>(QStringLiteral("Command2"))->click();
    }

    bool programEnded() const { return m_control.calls.contains(kEndProgram); }

    QTemporaryDir m_root;
    platform::FakePlatform m_fake{m_root.path()};
    storage::AppState m_state;
    ui::RunState m_run;
    RecordingAppControl m_control;
    std::unique_ptr<shell::Dialog> m_dialog;
};

}  // namespace vaultrix::test
