/*
 * A real base file is built under a temporary directory and opened into m_state through openBase,
 * as the program opens it, and the settings window Settform is then built over that state with a
 * fake platform and a control that records calls. Tests change controls found by object name,
 * click OK or Cancel, and read the file back through onDisk with a chosen password to see what was
 * stored. m_root is declared before m_fake, so the directory exists when the fake is built over
 * its path.
 */
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>

#include "RecordingAppControl.h"
#include "TempFiles.h"
#include "platform/fake/FakePlatform.h"
#include "storage/BaseFormat.h"
#include "storage/GetSettings.h"
#include "storage/NewBase.h"
#include "storage/OpenBase.h"
#include "ui/settings/Settform.h"

namespace vaultrix::test {

// Every base made by makeBase gets this password, which is not plain ASCII.
inline const QString kOldPassword = QStringLiteral("старый пароль");

// A real base on disk, opened as the program opens it, and the settings window over it.
class SettformFixture : public ::testing::Test {
public:
    // The fatal asserts stop a test whose temporary directory or bases folder could not be made.
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("bases")));
        m_path = m_root.path() + QStringLiteral("/bases/base.dat");
        makeBase();
    }

    // A new base with its default settings, opened.
    void makeBase() {
        storage::AppState folder;
        folder.AppFolder = m_root.path() + QStringLiteral("/bases/");
        // The base is made with cipher code "rc"; it must save before reopen can read it back.
        storage::AppState made =
            storage::newBaseState(m_path, kOldPassword, QStringLiteral("rc"), folder);
        ASSERT_EQ(storage::SaveBase(made).status, storage::SaveStatus::Saved);
        reopen(kOldPassword);
    }

    // The state as the program holds it after opening the base with `password`.
    void reopen(const QString& password) {
        // State is reset first, so nothing from an earlier open survives; AppFolder must be set
        // before openBase.
        m_state = storage::AppState();
        m_state.AppFolder = m_root.path() + QStringLiteral("/bases/");
        ASSERT_TRUE(storage::openBase(m_state, m_path, password).ok());
    }

    // What the base on disk holds when opened afresh with `password`.
    storage::AppState onDisk(const QString& password,
                             storage::OpenStatus expected = storage::OpenStatus::Ok) const {
        // A separate AppState keeps m_state untouched; `expected` lets a test also check that a
        // password is refused.
        storage::AppState read;
        read.AppFolder = m_state.AppFolder;
        EXPECT_EQ(storage::openBase(read, m_path, password).status, expected);
        return read;
    }

    // Each call replaces the previous window, destroying it; Form_Load must return true.
    ui::Settform& open() {
        m_window =
            std::make_unique<ui::Settform>(m_state, m_run, m_fake.platform(), m_control, nullptr);
        EXPECT_TRUE(m_window->Form_Load());
        return *m_window;
    }

    template <typename T>
    T* child(const QString& name) const {
        T* found = m_window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // Controls are named as indexed arrays, so check(3) finds "Check1(3)".
    QCheckBox* check(int k) const { return child<QCheckBox>(QStringLiteral("Check1(%1)").arg(k)); }
    QComboBox* list(int k) const { return child<QComboBox>(QStringLiteral("list1(%1)").arg(k)); }
    QLineEdit* edit(const QString& name) const { return child<QLineEdit>(name); }

    void clickOk() { child<QPushButton>(QStringLiteral("Command1(0)"))->click(); }
    void clickCancel() { child<QPushButton>(QStringLiteral("Command1(1)"))->click(); }

    // The texts of all message boxes the fake recorded, in the order shown.
    QStringList messages() const {
        QStringList texts;
        for (const platform::MessageRequest& shown : m_fake.dialogs().messages())
            texts << shown.text;
        return texts;
    }

    QTemporaryDir m_root;
    QString m_path;
    // Mutable so that const helpers such as messages() can reach the fake's dialogs.
    mutable platform::FakePlatform m_fake{m_root.path()};
    storage::AppState m_state;
    ui::RunState m_run;
    RecordingAppControl m_control;
    std::unique_ptr<ui::Settform> m_window;
};

}  // namespace vaultrix::test
