#pragma once

#include <functional>

#include "ui/edit/EditorDialog.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace vaultrix::ui {

// The health report of the base's passwords, read only: the weak ones (at the default level or
// below), the reused ones in groups and the empty ones, as the terminal's analyze prints them.
// Double-clicking a line, or Enter on it, shows its account in the main window.
class PasswordCheckWindow final : public EditorDialog {
    Q_OBJECT
public:
    // Shows record number `record` in the main window: its section, then its account.
    using ShowRecord = std::function<void(qsizetype record)>;

    PasswordCheckWindow(storage::AppState& state, platform::Platform& platform,
                        ShowRecord showRecord, QWidget* owner);

private:
    void List1_Activated(const QListWidgetItem* item);

    ShowRecord m_showRecord;
    QListWidget* m_List1 = nullptr;
    QPushButton* m_CmdClose = nullptr;
};

}  // namespace vaultrix::ui
