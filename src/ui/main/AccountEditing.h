#pragma once

#include <QObject>
#include <functional>

#include "platform/Platform.h"
#include "storage/AppState.h"
#include "ui/common/RunState.h"
#include "ui/main/WindowMessage.h"

class QTimer;
class QWidget;

namespace vaultrix::ui {

class EditedView;

// Adding, renaming and deleting sections; adding, editing, moving and deleting accounts, with
// their confirmations. Each change is saved at once.
class AccountEditing final : public QObject {
public:
    // The editors and questions go over `window`; `view` is what the window's lists show and
    // `saveBase` saves the base and shows what came of it.
    AccountEditing(storage::AppState& state, RunState& run, platform::Platform& platform,
                   QWidget* window, EditedView& view, std::function<void()> saveBase);

    void addraz_Click();
    void Editraz_Click();
    void Delraz_Click();
    void addakk_Click();
    void Editak_Click();
    void muvakk_Click();
    void Delakk_Click();

private:
    void editCurrentAccount();
    void accountAdded(const QString& name);
    void accountEdited(const QString& name);
    bool confirmed(storage::Confirmation step, const QString& question, const QString& title);

    storage::AppState& m_state;
    RunState& m_run;
    platform::Platform& m_platform;
    QWidget* m_window;
    EditedView& m_view;
    std::function<void()> m_saveBase;
    WindowMessage m_message;

    // Opens the account editor once the key or click that asked for it has been handled.
    QTimer* m_ModalTmr = nullptr;
    bool m_editorOpen = false;
};

}  // namespace vaultrix::ui
