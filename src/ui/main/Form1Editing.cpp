/*
 * Carries out the section and account commands and answers the editing side's questions about the
 * lists. Each command changes RecordList first, then updates the combo or the list under a
 * QSignalBlocker so that intermediate index changes do not run Combo1_Click or List1_Click, then
 * selects and shows the result explicitly, marks the records changed and saves through m_base.
 * Section names come from a Form2 dialog and accounts are edited in a Form3 dialog; m_editorOpen
 * is set around each Form3 call, and editing waits on m_ModalTmr.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTimer>

#include "storage/SectionOrder.h"
#include "ui/common/TypingLimitedEdit.h"
#include "ui/edit/Form2.h"
#include "ui/edit/Form3.h"
#include "ui/main/BaseCommands.h"
#include "ui/main/FieldsPanel.h"
#include "ui/main/Form1.h"
#include "ui/main/MainMenus.h"

namespace vaultrix::ui {

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

using storage::Field;

}  // namespace

// Names in combo order, which insertSection keeps sorted.
QStringList Form1::listedSections() const {
    QStringList names;
    for (int i = 0; i < m_Combo1->count(); ++i) names.append(m_Combo1->itemText(i));
    return names;
}

// The current record's own section wins; with no record in range, for example CurrentRecord -1,
// the combo's selection is used.
QString Form1::currentSection() const {
    const qsizetype record = m_run.CurrentRecord;
    if (record >= 0 && record < m_state.RecordList.size()) {
        return m_state.RecordList.field(record, storage::kSectionField);
    }
    return selectedSection();
}

// The new name is sorted among the listed ones to find its row: with A and C listed, adding B
// sorts to A, B, C and inserts it at 1.
void Form1::insertSection(const QString& name) {
    QStringList names = listedSections();
    names.append(name);
    storage::sortSections(names);
    const QSignalBlocker blocker(m_Combo1);
    m_Combo1->insertItem(int(names.indexOf(name)), name);
}

void Form1::selectSection(const QString& name) {
    // An unknown name gives -1, which leaves no entry selected.
    const int index = m_Combo1->findText(name);
    {
        const QSignalBlocker blocker(m_Combo1);
        m_Combo1->setCurrentIndex(index);
    }
    // Selecting lists the section's accounts even when the entry was selected already.
    Combo1_Click();
}

// A row past the end, such as one remembered from a longer list, is ignored.
void Form1::selectAccount(int row) {
    if (row >= 0 && row < m_List1->count()) m_List1->setCurrentRow(row);
}

// When the settings turn the question off the step goes ahead unasked; otherwise only Ok lets it
// go ahead.
bool Form1::confirmed(storage::Confirmation step, const QString& question, const QString& title) {
    if (!m_state.SettingsSlots.confirms(step)) return true;
    return m_message(question, title, MessageIcon::Question, MessageButtons::OkCancel) ==
           MessageAnswer::Ok;
}

// A cancelled dialog returns no name and changes nothing.
void Form1::addraz_Click() {
    Form2 editor(m_state, m_platform, this);
    const std::optional<QString> name = editor.addrazd(listedSections());
    if (!name) return;
    m_state.RecordList.addSection(*name);
    insertSection(*name);
    selectSection(*name);
    storage::markChanged(m_state, storage::Change::Records);
    m_base->saveBase();
}

// With no sections there is nothing to rename, so renaming adds one.
void Form1::Editraz_Click() {
    if (m_Combo1->count() == 0) {
        addraz_Click();
        return;
    }
    const QString oldName = currentSection();
    Form2 editor(m_state, m_platform, this);
    const std::optional<QString> name = editor.editrazd(oldName, listedSections());
    if (!name) return;
    // Selecting the renamed section refills the accounts list; the row is kept so the same account
    // can be chosen again.
    const int row = m_List1->currentRow();
    m_state.RecordList.renameSection(oldName, *name);
    {
        const QSignalBlocker blocker(m_Combo1);
        m_Combo1->removeItem(m_Combo1->currentIndex());
    }
    insertSection(*name);
    selectSection(*name);
    selectAccount(row);
    storage::markChanged(m_state, storage::Change::Records);
    m_base->saveBase();
}

void Form1::Delraz_Click() {
    const int index = m_Combo1->currentIndex();
    if (m_Combo1->count() == 0 || index < 0) return;
    const QString name = m_Combo1->currentText();
    // The records decide too: a listed section whose accounts have all moved away may stand
    // beside the last real one, and a base never loses its last section.
    const QStringList stored = m_state.RecordList.sections();
    // The comparison ignores case.
    const bool onlyStored =
        stored.size() == 1 && stored.first().compare(name, Qt::CaseInsensitive) == 0;
    if (m_Combo1->count() == 1 || onlyStored) {
        m_message(storage::kCannotDeleteLastSection.toString(), storage::kProductName.toString(),
                  MessageIcon::Warning);
        return;
    }
    if (!confirmed(storage::Confirmation::DeleteSection,
                   QStringLiteral("Удалить раздел '") + name + QStringLiteral("'?"),
                   QStringLiteral("Удаление раздела"))) {
        return;
    }
    // The shown account and current record are dropped before the records change, so nothing shown
    // refers to a deleted account.
    clearAccountView();
    m_run.CurrentRecord = -1;
    m_state.RecordList.deleteSection(name);
    storage::markChanged(m_state, storage::Change::Records);
    m_base->saveBase();
    {
        const QSignalBlocker blocker(m_Combo1);
        m_Combo1->removeItem(index);
    }
    // The first remaining section is shown after the deletion.
    if (m_Combo1->count() > 0) selectSection(m_Combo1->itemText(0));
}

ShownAccount Form1::shownAccount() const {
    ShownAccount shown;
    shown.section = selectedSection();
    shown.record = m_run.CurrentRecord;
    if (const QListWidgetItem* item = m_List1->currentItem()) shown.listedName = item->text();
    // Values start as the labels show them; the next two are replaced from the record.
    for (int k = 0; k < 5; ++k) shown.values[k] = m_fields->Text1()[k]->text();
    // The main window may show the password masked.
    shown.values[titleIndex(Field::Password)] =
        m_state.RecordList.field(shown.record, valueIndex(Field::Password));
    // The comment box ends lines with LF alone; the record keeps its own line ends.
    shown.values[titleIndex(Field::Comment)] =
        m_state.RecordList.field(shown.record, valueIndex(Field::Comment));
    for (int k = 0; k < storage::kTitledFieldCount; ++k)
        shown.titles[k] = m_fields->Text4()[k]->text();
    return shown;
}

// With no records a section must come first, so adding an account adds a section instead.
void Form1::addakk_Click() {
    if (m_state.RecordList.isEmpty()) {
        addraz_Click();
        return;
    }
    // A new account needs a section to go into.
    if (m_Combo1->currentIndex() < 0) return;
    Form3 editor(m_state, m_platform, this);
    connect(&editor, &Form3::accountAdded, this, &Form1::accountAdded);
    // Holding Shift while the command runs is passed to the editor.
    const bool shift = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    m_editorOpen = true;
    editor.addakk(shownAccount(), shift);
    m_editorOpen = false;
}

// Selecting the new last row fires currentRowChanged, which shows the account through List1_Click.
void Form1::accountAdded(const QString& name) {
    m_List1->addItem(name);
    m_List1->setCurrentRow(m_List1->count() - 1);
    m_base->saveBase();
}

void Form1::Editak_Click() {
    if (m_List1->count() == 0 || m_List1->currentRow() < 0) return;
    // One timer, restarted by every request: Enter pressed twice opens one editor, not two.
    m_ModalTmr->start();
}

void Form1::editCurrentAccount() {
    // A request that arrives while the editor is open would edit what the editor still holds.
    if (m_editorOpen || !accountShown()) return;
    m_editorOpen = true;
    Form3 editor(m_state, m_platform, this);
    connect(&editor, &Form3::accountEdited, this, &Form1::accountEdited);
    editor.editakk(shownAccount());
    m_editorOpen = false;
}

// The fields are shown again from the edited record.
void Form1::accountEdited(const QString& name) {
    if (QListWidgetItem* item = m_List1->currentItem()) item->setText(name);
    List1_Click();
    m_base->saveBase();
}

// Moving needs a second section to move to; the current one is removed from the choices.
void Form1::muvakk_Click() {
    if (m_Combo1->count() < 2 || m_List1->count() == 0 || !accountShown()) return;
    const QString from = currentSection();
    QStringList targets = listedSections();
    targets.removeAll(from);
    const QString account =
        m_state.RecordList.field(m_run.CurrentRecord, storage::kAccountNameField);
    Form2 editor(m_state, m_platform, this);
    const std::optional<QString> target = editor.muvakk(account, targets);
    if (!target) return;
    // The listed name is taken before the move, since selecting the target refills the list; it is
    // then found again there by exact, case-sensitive match.
    const QString listed = m_List1->currentItem()->text();
    m_state.RecordList.moveAccount(m_run.CurrentRecord, *target);
    selectSection(*target);
    const QList<QListWidgetItem*> found =
        m_List1->findItems(listed, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!found.isEmpty()) m_List1->setCurrentItem(found.first());
    storage::markChanged(m_state, storage::Change::Records);
    m_base->saveBase();
}

// Del deletes only while the accounts list has the keyboard; elsewhere the menus are told to stop
// deleting.
void Form1::Delakk_Click() {
    // Del deletes only while the accounts list has the keyboard: in a title box it is typing.
    if (QApplication::focusWidget() != m_List1) {
        m_menus->allowDeletingAccount(false);
        return;
    }
    const int row = m_List1->currentRow();
    if (m_List1->count() == 0 || row < 0 || !accountShown()) return;
    const QString account = m_List1->currentItem()->text();
    if (!confirmed(storage::Confirmation::DeleteAccount,
                   QStringLiteral("Удалить аккаунт '") + account + QStringLiteral("'?"),
                   QStringLiteral("Удаление аккаунта"))) {
        return;
    }
    for (QLabel* value : m_fields->Text1()) value->clear();
    m_fields->Text2()->clear();
    m_state.RecordList.deleteAccount(m_run.CurrentRecord);
    m_run.CurrentRecord = -1;
    storage::markChanged(m_state, storage::Change::Records);
    m_base->saveBase();
    {
        // Removing moves the selection by itself; the entry before is the one to show.
        const QSignalBlocker blocker(m_List1);
        delete m_List1->takeItem(row);
        m_List1->setCurrentRow(row > 0 ? row - 1 : 0);
    }
    if (m_List1->count() > 0) {
        List1_Click();
    } else {
        clearTitles();
    }
}

}  // namespace vaultrix::ui
