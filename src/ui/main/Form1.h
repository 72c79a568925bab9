#pragma once

#include <QMainWindow>
#include <array>

#include "platform/Platform.h"
#include "storage/AppState.h"
#include "ui/common/AppControl.h"
#include "ui/common/RunState.h"
#include "ui/main/EditedView.h"

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMouseEvent;
class QPlainTextEdit;

namespace vaultrix::ui {

class AccountEditing;
class BaseCommands;
class ClipboardLine;
class ExchangeCommands;
class FieldsPanel;
class MainMenus;
struct MainCommands;
class PictureButton;
class TemplateMenu;
class ToolWindows;

// The main window: the sections of the open base, the accounts of the selected section and the
// six fields of the selected account, with the menu bar and the window's own keys. It builds the
// controls, shows what the lists and fields hold and hands every command to the part that does
// it. The owner constructs it (which places it and sets its caption), runs Form_Load and shows it.
class Form1 : public QMainWindow, private EditedView {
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

    // Del deletes an account only while the accounts list has the keyboard: in a title box it
    // is typing.
    void Delakk_Click();

    // Form1View.cpp: what the lists and fields show, the quick title edit, the reordering.
    void fillSections();
    // The lists show the records anew from the first section.
    void showRecordsAnew();
    // Chooses the section and the account of `record`.
    void showFoundRecord(qsizetype record);
    void clearAccountView();
    void clearTitles();
    void showAccount(qsizetype record);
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
    void insertSection(const QString& name);
    void selectSection(const QString& name);

    // What the editing commands read from the lists and how the lists follow their changes.
    QStringList listedSections() const override;
    bool sectionChosen() const override;
    QString selectedSection() const override;
    QString currentSection() const override;
    bool accountChosen() const override;
    bool accountShown() const override;
    ShownAccount shownAccount() const override;
    void sectionAdded(const QString& name) override;
    void sectionRenamed(const QString& name) override;
    void sectionDeleted(const QString& name) override;
    void accountAdded(const QString& name) override;
    void accountEdited(const QString& name) override;
    void chooseAccount(const QString& section, const QString& account) override;
    void accountDeleted() override;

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
    FieldsPanel* m_fields = nullptr;
    ClipboardLine* m_clipboardLine = nullptr;
    TemplateMenu* m_templates = nullptr;
    MainMenus* m_menus = nullptr;
    BaseCommands* m_base = nullptr;
    AccountEditing* m_editing = nullptr;
    ExchangeCommands* m_exchange = nullptr;
    ToolWindows* m_tools = nullptr;
};

}  // namespace vaultrix::ui
