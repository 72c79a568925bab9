#pragma once

#include <array>

#include "generator/UserMessage.h"
#include "storage/RecordList.h"
#include "ui/edit/EditorDialog.h"

class QAction;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace vaultrix::ui {

class PictureButton;
class StrengthBar;
class TypingLimitedEdit;

// The account the editor opens on, as the main window shows it.
struct ShownAccount {
    QString section;        // selected in the main window; a new account goes there
    qsizetype record = -1;  // the current record
    QString listedName;     // the entry selected in the accounts list
    // Values and titles of the six titled fields; the password comes from the record itself, as
    // the main window may show it masked.
    std::array<QString, storage::kTitledFieldCount> values;
    std::array<QString, storage::kTitledFieldCount> titles;
};

// The account editor: a modal window with the six fields of an account and their titles, for a
// new account in the selected section or for the current one. It stores into the record list
// and tells the main window, which updates its lists and saves the base.
class Form3 : public EditorDialog {
    Q_OBJECT
public:
    Form3(storage::AppState& state, platform::Platform& platform, QWidget* owner);

    // Empty fields and the default titles, or, with Shift held, everything of the current
    // account but its name. Shown modally.
    void addakk(const ShownAccount& shown, bool shiftHeld);
    void editakk(const ShownAccount& shown);
    // Each returns whether the account was stored.
    bool doAddakk(bool more);
    bool doeditakk();

signals:
    // A new account was stored in the section (the main window lists and selects it).
    void accountAdded(const QString& name);
    // The current record was stored under `name`.
    void accountEdited(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Mode { Add, Edit };

    // Form3.cpp: the controls, the two modes and storing.
    void createFields();
    void createButtons();
    void runModal(Mode mode, const QString& caption);
    void fill(const ShownAccount& shown);
    void clearForNext(bool keepAllButName);
    storage::AccountEntry entry() const;
    bool nameRefused(storage::NameCheck check);
    void CmdOK_Click();
    void CmdMore_Click();

    // Form3Fields.cpp: keys, the generate images and their menu, links, drops and the comment.
    void createMenu();
    bool handleKey(QObject* watched, const QKeyEvent* key);
    void Image3_Click(int field);
    void Image3_RightClick(int field, QPoint globalPosition);
    void mShabl_Click(qsizetype templateIndex);
    // "Открыть генератор": the generator's last password goes into the menu's field.
    void opgen_Click();
    void ssfile_Click();
    void sspapka_Click();
    bool handleDrop(int field, QEvent* event);
    void Text1_DblClick();
    void putLink(int field, const QString& path, const QString& title);
    void showFailures(const QList<generator::UserMessage>& failures);
    QString fieldText(int field) const;
    void setFieldText(int field, const QString& text);

    Mode m_mode = Mode::Add;
    ShownAccount m_shown;
    // The keys held at the last key or mouse event the window saw: what a click on "Еще" was
    // made with.
    Qt::KeyboardModifiers m_inputModifiers;
    // The field whose generate image was right-clicked last: the target of the pop-up menu.
    int m_menuField = 1;

    std::array<TypingLimitedEdit*, storage::kTitledFieldCount> m_Text4{};
    std::array<TypingLimitedEdit*, storage::kTitledFieldCount - 1> m_Text1{};
    QPlainTextEdit* m_comment = nullptr;  // Text1(5)
    StrengthBar* m_strength = nullptr;    // under the password
    // The comment as it was last put into the box, and what the box made of it.
    QString m_commentSource;
    QString m_commentAsShown;
    std::array<PictureButton*, 5> m_Image3{};  // Image3(1) to Image3(4); 0 is unused
    QPushButton* m_CmdOK = nullptr;
    QPushButton* m_CmdMore = nullptr;
    QPushButton* m_CmdCancel = nullptr;
    QMenu* m_men = nullptr;
    QMenu* m_mShabl = nullptr;
    QAction* m_opgen = nullptr;
};

}  // namespace vaultrix::ui
