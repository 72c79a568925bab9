#pragma once

#include <QMainWindow>
#include <array>

#include "platform/Platform.h"
#include "storage/AppState.h"
#include "ui/common/AppControl.h"
#include "ui/common/RunState.h"
#include "ui/main/WindowMessage.h"

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMouseEvent;
class QPlainTextEdit;
class QTimer;

namespace vaultrix::ui {

class BaseCommands;
class ClipboardLine;
class ExchangeCommands;
class FieldsPanel;
class MainMenus;
struct MainCommands;
class PictureButton;
class TemplateMenu;
class ToolWindows;
struct ShownAccount;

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
    // The clipboard line at the bottom.
    ClipboardLine& clipboardLine() { return *m_clipboardLine; }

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
    void placeWindow();

    // What the menus and keys call.
    MainCommands mainCommands();
    // The always-on-top button: the window's place among the others and the button's picture.
    void Im6_Click();
    // Lets go of the window's look and ends this run for a new one on `basePath`.
    void openInNewProcess(const QString& basePath);

    // Form1View.cpp: what the lists and fields show, the quick title edit, the reordering.
    void fillSections();
    // The lists show the records anew from the first section.
    void showRecordsAnew();
    // Chooses the section and the account of `record`.
    void showFoundRecord(qsizetype record);
    void clearAccountView();
    void clearTitles();
    void showAccount(qsizetype record);
    bool accountShown() const;
    QString selectedSection() const;
    void Text4_Change();
    void moveAccount(int step);
    bool listMouseEvent(QEvent* event);
    void Text2_DblClick(bool editable);
    void storeEntry(const storage::AccountEntry& entry);
    // Keeps the chosen section or account (its index) in its slot; a change only when it differs.
    void rememberSelection(storage::Slot slot, int index);
    // After a save that took in another program's records: the lists show them, the person's
    // section and account stay chosen.
    void showMergedRecords();

    // Form1Editing.cpp: adding, renaming and deleting sections; adding, editing, moving and
    // deleting accounts. Each change is saved at once.
    void addraz_Click();
    void Editraz_Click();
    void Delraz_Click();
    void addakk_Click();
    void Editak_Click();
    void editCurrentAccount();
    void muvakk_Click();
    void Delakk_Click();
    ShownAccount shownAccount() const;
    QStringList listedSections() const;
    QString currentSection() const;
    void insertSection(const QString& name);
    void selectSection(const QString& name);
    void selectAccount(int row);
    void accountAdded(const QString& name);
    void accountEdited(const QString& name);
    bool confirmed(storage::Confirmation step, const QString& question, const QString& title);
    storage::AppState& m_state;
    RunState& m_run;
    platform::Platform& m_platform;
    AppControl& m_control;
    WindowMessage m_message;

    // Set while the first section loads, so that no account is shown before the stored one is
    // selected.
    bool m_loading = false;
    // Set while an account fills the title boxes, so that filling them is not taken as an edit.
    bool m_filling = false;

    // Opens the account editor once the key or click that asked for it has been handled.
    QTimer* m_ModalTmr = nullptr;
    bool m_editorOpen = false;

    QComboBox* m_Combo1 = nullptr;
    QListWidget* m_List1 = nullptr;
    std::array<PictureButton*, 16> m_Im{};  // Im(13) does not exist; Pn(13) stands there
    FieldsPanel* m_fields = nullptr;
    ClipboardLine* m_clipboardLine = nullptr;
    TemplateMenu* m_templates = nullptr;
    MainMenus* m_menus = nullptr;
    BaseCommands* m_base = nullptr;
    ExchangeCommands* m_exchange = nullptr;
    ToolWindows* m_tools = nullptr;
};

}  // namespace vaultrix::ui
