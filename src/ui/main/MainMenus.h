#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

#include "exchange/ExportProcedure.h"
#include "platform/Platform.h"
#include "storage/SettingsSlots.h"

class QAction;
class QKeyEvent;
class QMenu;
class QMenuBar;
class QWidget;

namespace vaultrix::ui {

// What the main window's menus and keys ask of it, one command each.
struct MainCommands {
    std::function<void()> basaop, createnew, basainfo, Sav, Savebak, imp, importCsv;
    std::function<void(exchange::ExportFormat)> exportBase;
    std::function<void()> mSynCurOunt, Poisk, gen;
    // What minimising the window runs, offered as an entry where minimising is never told.
    std::function<void()> minimiseToTray;
    std::function<void()> mexit;
    std::function<void()> addraz, Editraz, Delraz, addakk, Editak, muvakk, Delakk, passwordCheck;
    std::function<void()> SettFrm, Instr, sovet, about;
    // F8: empties the clipboard whatever it holds.
    std::function<void()> clearClipboard;
};

// The main window's menu bar, the account list's pop-up menu and the window's own keys.
class MainMenus : public QObject {
    Q_OBJECT
public:
    // The menus go onto `bar`; the pop-up menu belongs to `window`. The settings and the platform
    // tell whether the way to the notification area is offered.
    MainMenus(QMenuBar* bar, QWidget* window, const storage::SettingsSlots& storedSettings,
              const platform::Platform& platform, MainCommands commands);

    // A key the window sees before the control that has the focus; true when it was the
    // window's own.
    bool handleWindowKey(const QKeyEvent* key);
    // Names the keys that are the window's own, not the menus', beside their entries.
    void appendShortcutTexts();
    // The account list's pop-up menu at `globalPosition`.
    void popupAccountMenu(QPoint globalPosition);
    // Editing the account as its menu entry does, and only while that one may.
    void editAccount();
    // Del deletes an account only while the accounts list has the keyboard; elsewhere it is
    // typing, and the entry waits until an account is chosen again.
    void allowDeletingAccount(bool allowed);

private:
    void createFileMenu(QMenuBar* bar, const storage::SettingsSlots& settings,
                        const platform::Platform& platform);
    void createEditMenu(QMenuBar* bar);
    void createPopup(QWidget* window);

    // The entries run their commands in the window's name: they go with it.
    QWidget* m_window;
    MainCommands m_commands;
    QAction* m_basaop = nullptr;
    QAction* m_createnew = nullptr;
    QAction* m_basainfo = nullptr;
    QAction* m_Sav = nullptr;
    QAction* m_Savebak = nullptr;
    QAction* m_imp = nullptr;
    QAction* m_importCsv = nullptr;
    QAction* m_export = nullptr;
    QAction* m_exportxml = nullptr;
    QAction* m_exporthtml = nullptr;
    QAction* m_exportcsv = nullptr;
    QAction* m_mSynCurOunt = nullptr;
    QAction* m_Poisk = nullptr;
    QAction* m_gen = nullptr;
    QAction* m_mexit = nullptr;
    QAction* m_addraz = nullptr;
    QAction* m_Editraz = nullptr;
    QAction* m_Delraz = nullptr;
    QAction* m_addakk = nullptr;
    QAction* m_Editak = nullptr;
    QAction* m_muvakk = nullptr;
    QAction* m_Delakk = nullptr;
    QAction* m_passwordCheck = nullptr;
    QAction* m_SettFrm = nullptr;
    QAction* m_Instr = nullptr;
    QAction* m_sovet = nullptr;
    QAction* m_about = nullptr;
    QMenu* m_pop = nullptr;
};

}  // namespace vaultrix::ui
