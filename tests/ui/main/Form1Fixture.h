#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <optional>

#include "Bases.h"
#include "RecordingAppControl.h"
#include "platform/fake/FakePlatform.h"
#include "storage/AppState.h"
#include "storage/BaseFormat.h"
#include "storage/DefaultSettings.h"
#include "storage/GetSettings.h"
#include "storage/NewBase.h"
#include "ui/common/PictureButton.h"
#include "ui/main/Form1.h"

namespace vaultrix::test {

// What the note viewer was opened with.
struct NoteSeen {
    QString caption;
    QString text;
};

// While it lives, closes every modal note viewer that opens, after noting what it showed and
// typing `edit` over its text when given (a read-only viewer takes no typing).
class NoteWatcher {
public:
    explicit NoteWatcher(std::optional<QString> edit = std::nullopt);
    NoteWatcher(const NoteWatcher&) = delete;
    NoteWatcher& operator=(const NoteWatcher&) = delete;

    const QList<NoteSeen>& seen() const { return m_seen; }

private:
    QTimer m_timer;
    std::optional<QString> m_edit;
    QList<NoteSeen> m_seen;
};

// A main window over a state of the test's own: default settings, a fake platform and a
// recording process control. Tests fill the records and slots, then load the window.
class Form1Fixture : public ::testing::Test {
protected:
    Form1Fixture() {
        m_state.AppFolder = m_root.path() + u'/';
        m_state.ProgramKey = QString::fromUtf16(storage::kProgramKey);
        storage::SetDefaultSettings(m_state.SettingsSlots, {}, m_state.AppFolder,
                                    m_state.ScreenTwips);
        m_state.SettingsSlots.setValue(storage::Slot::ShowTooltips, QStringLiteral("1"));
    }

    void setRecords(const QStringList& records) {
        m_state.RecordList = storage::RecordList(records);
    }

    // Gives the state a real base file, so that saving and copying have something to work on.
    QString saveRealBase(const QString& name = QStringLiteral("current.dat")) {
        m_state.BasePath = m_root.filePath(name);
        m_state.SettingsSlots.setValue(storage::Slot::FormatMarker,
                                       storage::kNewBaseMarker.toString());
        storage::renewVerifier(m_state);
        m_state.BaseChanged = true;
        EXPECT_EQ(storage::SaveBase(m_state).status, storage::SaveStatus::Saved);
        return m_state.BasePath;
    }

    ui::Form1& create() {
        m_window = std::make_unique<ui::Form1>(m_state, m_run, m_fake.platform(), m_control);
        return *m_window;
    }

    ui::Form1& load() {
        create().Form_Load();
        return *m_window;
    }

    // Shown and active, for what needs a real window: keys through the shortcut map, mouse
    // positions on the lists.
    ui::Form1& loadShown();

    template <typename T>
    T* child(const QString& name) const {
        T* found = m_window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    QComboBox* combo() const { return child<QComboBox>(QStringLiteral("Combo1")); }
    QListWidget* list() const { return child<QListWidget>(QStringLiteral("List1")); }
    QLabel* value(int k) const { return child<QLabel>(QStringLiteral("Text1(%1)").arg(k)); }
    QLineEdit* title(int k) const { return child<QLineEdit>(QStringLiteral("Text4(%1)").arg(k)); }
    QPlainTextEdit* comment() const { return child<QPlainTextEdit>(QStringLiteral("Text2")); }
    ui::PictureButton* picture(const QString& name) const { return child<ui::PictureButton>(name); }
    QAction* action(const QString& name) const { return child<QAction>(name); }

    // What went to the shell, the input and the clipboard; the dialogs are checked apart.
    QStringList callsBesideDialogs();

    QStringList comboItems() const;
    QStringList listItems() const;

    QTemporaryDir m_root;
    platform::FakePlatform m_fake{m_root.path()};
    storage::AppState m_state;
    ui::RunState m_run;
    RecordingAppControl m_control;
    std::unique_ptr<ui::Form1> m_window;
};

}  // namespace vaultrix::test
