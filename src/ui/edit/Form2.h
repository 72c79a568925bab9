#pragma once

#include <optional>

#include "ui/edit/EditorDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vaultrix::ui {

// The section editor: a small modal window that asks for a new section name (adding,
// renaming) or for the section an account moves to. It checks what was typed and hands it back;
// the main window makes the change, so the lists it shows and the base move together.
class Form2 : public EditorDialog {
    Q_OBJECT
public:
    enum class Mode { Move = 0, Add = 1, Rename = 2 };

    Form2(storage::AppState& state, platform::Platform& platform, QWidget* owner);

    // Each shows the window modally and returns the accepted text, exactly as typed or chosen,
    // or nothing when the window was left without a change. `listed`: the sections the main
    // window lists, which a new name may not repeat in any letter case.
    std::optional<QString> addrazd(const QStringList& listed);
    std::optional<QString> editrazd(const QString& sectionName, const QStringList& listed);
    // `targets`: the sections the account may move to, in the main window's order.
    std::optional<QString> muvakk(const QString& accountName, const QStringList& targets);

private:
    std::optional<QString> run(Mode mode, const QString& caption);
    void CmdOK_Click();

    Mode m_mode = Mode::Add;
    QStringList m_listed;

    QLineEdit* m_Text1 = nullptr;
    QComboBox* m_Combo1 = nullptr;
    QPushButton* m_CmdOK = nullptr;
    QPushButton* m_CmdCancel = nullptr;
};

}  // namespace vaultrix::ui
