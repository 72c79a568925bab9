#pragma once

#include <QMainWindow>
#include <array>

#include "platform/Platform.h"
#include "storage/AppState.h"
#include "ui/main/AppControl.h"
#include "ui/main/RunState.h"

class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMouseEvent;
class QPlainTextEdit;

namespace vaultrix::ui {

class PictureButton;
class TypingLimitedEdit;

// The main window: the sections of the open base, the accounts of the selected section and the
// six fields of the selected account, with the menu bar and the window's own keys. The owner
// constructs it (which places it and sets its caption), runs Form_Load and shows it.
class Form1 : public QMainWindow {
    Q_OBJECT
public:
    Form1(storage::AppState& state, RunState& run, platform::Platform& platform,
          AppControl& control, QWidget* parent = nullptr);

    void Form_Load();
    // Refills the account list for the selected section.
    void Combo1_Click();
    // Shows the selected account and makes it the current record.
    void List1_Click();
    void MoveAccountUp();
    void MoveAccountDown();
    // Name, bold and italic of the lists, titles, values and comment from slot 12.
    void SetFont();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Form1.cpp: the controls, their places and the window's first placement.
    void createSectionFrame(QWidget* client);
    void createToolbarFrame(QWidget* client);
    void createAccountFrame(QWidget* client);
    void createFieldControls(QWidget* account);
    void createClipboardLine(QWidget* client);
    void placeWindow();

    // Form1Menus.cpp: the menu bar, the account list's pop-up menu and the window's keys.
    void createMenus();
    void createFileMenu();
    void createEditMenu();
    void createPopup();
    void appendShortcutTexts();
    bool handleWindowKey(const QKeyEvent* key);

    // Form1View.cpp: what the lists and fields show, the quick title edit, the reordering.
    void fillSections();
    void clearAccountView();
    void showAccount(qsizetype record);
    bool accountShown() const;
    QString selectedSection() const;
    void Text4_Change();
    void moveAccount(int step);
    bool listMouseEvent(QEvent* event);
    void Text2_DblClick(bool editable);
    void storeEntry(const storage::AccountEntry& entry);

    // Form1Commands.cpp: the commands the window carries out itself.
    void basaop_Click();
    void createnew_Click();
    void Sav_Click();
    void Savebak_Click();
    void basainfo_Click();
    void Im6_Click();
    void openProductPage();
    void clearClipboardNow();
    void saveBase();
    void restartWith(const QString& basePath);
    platform::MessageAnswer message(const QString& text, const QString& title,
                                    platform::MessageIcon icon,
                                    platform::MessageButtons buttons = platform::MessageButtons::Ok,
                                    bool systemModal = false);

    storage::AppState& m_state;
    RunState& m_run;
    platform::Platform& m_platform;
    AppControl& m_control;

    // Set while the first section loads, so that no account is shown before the stored one is
    // selected.
    bool m_loading = false;
    // Set while an account fills the title boxes, so that filling them is not taken as an edit.
    bool m_filling = false;

    QComboBox* m_Combo1 = nullptr;
    QListWidget* m_List1 = nullptr;
    std::array<PictureButton*, 16> m_Im{};  // Im(13) does not exist; Pn(13) stands there
    PictureButton* m_Pn13 = nullptr;
    std::array<TypingLimitedEdit*, 6> m_Text4{};
    std::array<QLabel*, 5> m_Text1{};
    std::array<PictureButton*, 5> m_ImCopy{};
    QPlainTextEdit* m_Text2 = nullptr;
    QLabel* m_Label10 = nullptr;

    QAction* m_basaop = nullptr;
    QAction* m_createnew = nullptr;
    QAction* m_basainfo = nullptr;
    QAction* m_Sav = nullptr;
    QAction* m_Savebak = nullptr;
    QAction* m_imp = nullptr;
    QAction* m_export = nullptr;
    QAction* m_exportxml = nullptr;
    QAction* m_exporthtml = nullptr;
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
    QAction* m_SettFrm = nullptr;
    QAction* m_Instr = nullptr;
    QAction* m_sovet = nullptr;
    QAction* m_about = nullptr;
    QMenu* m_pop = nullptr;
};

}  // namespace vaultrix::ui
