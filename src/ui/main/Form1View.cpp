/*
 * Shows the stored records in the main window: the section combo box lists sections, the account
 * list shows the accounts of the chosen section, and the fields panel shows the chosen record's
 * values, titles and comment. Combo1_Click refills the account list and drops the current record;
 * List1_Click finds the record by section and account name, shows it, and remembers the choice in
 * the settings slots. Commands report added, renamed and deleted sections and accounts through the
 * section… and account… methods, which patch the widgets in place. Title and comment edits go back
 * through storeEntry. Signal blockers and the m_loading and m_filling flags keep changes made from
 * code from reaching the click handlers or being stored as edits.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <algorithm>

#include "storage/AttemptLog.h"
#include "storage/LastPath.h"
#include "storage/SectionOrder.h"
#include "storage/StorableText.h"
#include "ui/common/Icons.h"
#include "ui/common/PictureButton.h"
#include "ui/common/TypingLimitedEdit.h"
#include "ui/common/WindowLook.h"
#include "ui/main/BaseCommands.h"
#include "ui/main/FieldsPanel.h"
#include "ui/main/Form1.h"
#include "ui/main/HiddenPassword.h"
#include "ui/main/MainMenus.h"
#include "ui/viewer/Form5.h"

namespace vaultrix::ui {

namespace {

using storage::Field;
// A password title ending in this shows that account's password even while passwords are hidden.
constexpr QStringView kShowPasswordMark = u"--";

// The record's values and own titles as they are stored.
storage::AccountEntry storedEntry(const storage::RecordList& list, qsizetype record) {
    storage::AccountEntry entry;
    // Value k and title k are read at the same offset k past their first columns, so index k of
    // the entry pairs a value with its title.
    for (int k = 0; k < storage::kTitledFieldCount; ++k) {
        entry.values[k] = list.field(record, storage::kAccountNameField + k);
        entry.titles[k] = list.field(record, storage::kFirstTitleField + k);
    }
    return entry;
}

}  // namespace

// Runs the start-up steps in order: widget look, section list, stored selection, event log, tip of
// the day and last path.
void Form1::Form_Load() {
    const storage::SettingsSlots& settings = m_state.SettingsSlots;

    // The drop-down part of the section list reaches down to the bottom of the window.
    const int below = centralWidget()->height() -
                      m_Combo1->mapTo(centralWidget(), QPoint(0, m_Combo1->height())).y();
    // For example, 300 pixels below the combo and a 16-pixel font give 300 / 20 = 15 visible
    // items; std::max keeps at least one when the combo sits at the bottom.
    m_Combo1->setMaxVisibleItems(std::max(1, below / (m_Combo1->fontMetrics().height() + 4)));
    MakeComboFlat(m_Combo1);

    m_menus->appendShortcutTexts();

    m_Im[7]->setPicture(m_Im[0]->picture());
    m_Im[8]->setPicture(m_Im[1]->picture());
    m_Im[10]->setPicture(m_Im[2]->picture());
    for (PictureButton* copy : m_fields->ImCopy()) copy->setPicture(picture(Picture::Copy));
    m_Im[6]->setPicture(m_Im[settings.flag(storage::Slot::AlwaysOnTop) ? 15 : 14]->picture());

    SetFont();

    // List1_Click returns at once while m_loading is set, so choosing the stored section does not
    // show its first account before the stored account is chosen.
    m_loading = true;
    // If the clipboard already holds any stored password, the clipboard line treats it as one
    // copied here and masks it while passwords are hidden.
    const QString clipboardText = m_platform.clipboard->text();
    fillSections();
    if (!clipboardText.isEmpty()) {
        const storage::RecordList& list = m_state.RecordList;
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (list.field(i, valueIndex(Field::Password)) == clipboardText) {
                m_run.HiddenPasswordInClipboard = clipboardText;
                break;
            }
        }
    }

    bool isNumber = false;
    // A stored value that is not a number, or is out of range, leaves the combo with no section,
    // as fillSections left it.
    const int section = settings.value(storage::Slot::SelectedSection).toInt(&isNumber);
    if (isNumber && section >= 0 && section < m_Combo1->count()) m_Combo1->setCurrentIndex(section);

    m_loading = false;
    const int account = settings.value(storage::Slot::SelectedAccount).toInt(&isNumber);
    // The account row is restored only after m_loading is cleared, so List1_Click can show it.
    if (isNumber && account >= 0 && account < m_List1->count()) m_List1->setCurrentRow(account);
    // Selecting the entry that is already selected shows nothing by itself.
    if (settings.value(storage::Slot::SelectedAccount) == u"0") List1_Click();

    // The event log is shown only when logging is switched on and a log exists in the state
    // folder.
    const QString dataFolder = m_platform.userStore->stateFolder();
    if (settings.flag(storage::Slot::LogFailedAttempts) &&
        storage::attemptLogExists(m_state, dataFolder)) {
        showtext(m_state, m_platform, this,
                 QStringLiteral("Были зафиксированы следующие события:\n") +
                     storage::ReadAttemptLog(m_state, dataFolder),
                 QStringLiteral("Журнал событий"), false, true);
    }

    if (settings.flag(storage::Slot::ShowTipOfTheDay)) m_base->sovet_Click();

    const QString settingsFile = m_platform.userStore->settingsFile();
    // The last path is rewritten only when the settings file already records one.
    if (storage::hasLastPath(settingsFile)) {
        storage::writeLastPath(settingsFile, m_state.BasePath, m_state.ProgramKey);
    }
}

// Each list keeps its current font unless fontStyle yields a style for its entry.
void Form1::SetFont() {
    const storage::SettingsSlots& settings = m_state.SettingsSlots;
    if (const auto style = fontStyle(settings, FontEntry::SectionList)) {
        applyFontStyle(m_Combo1, *style);
    }
    if (const auto style = fontStyle(settings, FontEntry::AccountList)) {
        applyFontStyle(m_List1, *style);
    }
    if (const auto style = fontStyle(settings, FontEntry::FieldTitles)) {
        for (QLineEdit* title : m_fields->Text4()) applyFontStyle(title, *style);
    }
    if (const auto style = fontStyle(settings, FontEntry::FieldValues)) {
        for (QLabel* value : m_fields->Text1()) applyFontStyle(value, *style);
    }
    if (const auto style = fontStyle(settings, FontEntry::Comment)) {
        applyFontStyle(m_fields->Text2(), *style);
    }
}

void Form1::fillSections() {
    // Filling must not select a section: the stored one is selected afterwards.
    const QSignalBlocker blocker(m_Combo1);
    m_Combo1->clear();
    m_Combo1->addItems(m_state.RecordList.sections());
    // Adding items to an empty QComboBox selects the first one, so the selection is reset to none.
    m_Combo1->setCurrentIndex(-1);
}

// Unlike fillSections, this selection is made without a blocker, so the first section is chosen as
// a user choice would be.
void Form1::showRecordsAnew() {
    fillSections();
    if (m_Combo1->count() > 0) m_Combo1->setCurrentIndex(0);
}

// The section and account names are read before refilling clears them. When the section no longer
// exists, the first one is chosen.
void Form1::showMergedRecords() {
    const QString section = selectedSection();
    const QString account = m_List1->currentItem() ? m_List1->currentItem()->text() : QString();
    fillSections();
    const int index = m_Combo1->findText(section, Qt::MatchExactly | Qt::MatchCaseSensitive);
    m_Combo1->setCurrentIndex(index >= 0 ? index : 0);
    const QList<QListWidgetItem*> found = m_List1->findItems(account, Qt::MatchExactly);
    if (!found.isEmpty()) m_List1->setCurrentItem(found.first());
}

// Indices outside the record list are ignored. A record whose section is not listed at all changes
// nothing.
void Form1::showFoundRecord(qsizetype record) {
    if (record < 0 || record >= m_state.RecordList.size()) return;
    const QString section = m_state.RecordList.field(record, storage::kSectionField);
    int sectionIndex = m_Combo1->findText(section, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // The list shows spellings that differ only in letter case as one section.
    if (sectionIndex < 0) sectionIndex = m_Combo1->findText(section, Qt::MatchFixedString);
    if (sectionIndex < 0) return;
    if (m_Combo1->currentIndex() != sectionIndex) m_Combo1->setCurrentIndex(sectionIndex);
    const QString account = m_state.RecordList.field(record, storage::kAccountNameField);
    const QList<QListWidgetItem*> items = m_List1->findItems(account, Qt::MatchExactly);
    if (!items.isEmpty()) m_List1->setCurrentItem(items.first());
}

QStringList Form1::listedSections() const {
    QStringList names;
    for (int i = 0; i < m_Combo1->count(); ++i) names.append(m_Combo1->itemText(i));
    return names;
}

bool Form1::sectionChosen() const { return m_Combo1->currentIndex() >= 0; }

// Prefers the shown record's own section, which may differ in letter case from the combo's
// spelling, and falls back to the combo's choice.
QString Form1::currentSection() const {
    const qsizetype record = m_run.CurrentRecord;
    if (record >= 0 && record < m_state.RecordList.size()) {
        return m_state.RecordList.field(record, storage::kSectionField);
    }
    return selectedSection();
}

// The name is placed where sortSections puts it among the listed names, so the combo keeps that
// order. The blocker keeps the insertion from counting as a selection.
void Form1::insertSection(const QString& name) {
    QStringList names = listedSections();
    names.append(name);
    storage::sortSections(names);
    const QSignalBlocker blocker(m_Combo1);
    m_Combo1->insertItem(int(names.indexOf(name)), name);
}

// findText here is exact and case-sensitive. A name that is not listed gives index -1, and
// Combo1_Click then clears the view and returns.
void Form1::selectSection(const QString& name) {
    const int index = m_Combo1->findText(name);
    {
        const QSignalBlocker blocker(m_Combo1);
        m_Combo1->setCurrentIndex(index);
    }
    // Selecting lists the section's accounts even when the entry was selected already.
    Combo1_Click();
}

void Form1::sectionAdded(const QString& name) {
    insertSection(name);
    selectSection(name);
}

// The account row is saved first because Combo1_Click moves the list back to row 0. Renaming a
// section leaves its accounts in place, so the same row is selected again.
void Form1::sectionRenamed(const QString& name) {
    const int row = m_List1->currentRow();
    {
        const QSignalBlocker blocker(m_Combo1);
        m_Combo1->removeItem(m_Combo1->currentIndex());
    }
    insertSection(name);
    selectSection(name);
    if (row >= 0 && row < m_List1->count()) m_List1->setCurrentRow(row);
}

// The removal is blocked, so nothing is shown until selectSection chooses the first remaining
// section.
void Form1::sectionDeleted(const QString& name) {
    {
        const QSignalBlocker blocker(m_Combo1);
        m_Combo1->removeItem(m_Combo1->findText(name));
    }
    if (m_Combo1->count() > 0) selectSection(m_Combo1->itemText(0));
}

// Labels give the plain values. The password and comment come from the record, since the labels
// may differ from it.
ShownAccount Form1::shownAccount() const {
    ShownAccount shown;
    shown.section = selectedSection();
    shown.record = m_run.CurrentRecord;
    if (const QListWidgetItem* item = m_List1->currentItem()) shown.listedName = item->text();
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

void Form1::accountAdded(const QString& name) {
    m_List1->addItem(name);
    m_List1->setCurrentRow(m_List1->count() - 1);
}

// Changing the item's text does not re-read the record, so List1_Click shows it anew.
void Form1::accountEdited(const QString& name) {
    if (QListWidgetItem* item = m_List1->currentItem()) item->setText(name);
    List1_Click();
}

// The account name must match exactly, letter case included.
void Form1::chooseAccount(const QString& section, const QString& account) {
    selectSection(section);
    const QList<QListWidgetItem*> found =
        m_List1->findItems(account, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!found.isEmpty()) m_List1->setCurrentItem(found.first());
}

void Form1::accountDeleted() {
    for (QLabel* value : m_fields->Text1()) value->clear();
    m_fields->Text2()->clear();
    const int row = m_List1->currentRow();
    {
        // Removing moves the selection by itself; the entry before is the one to show.
        const QSignalBlocker blocker(m_List1);
        // For example, deleting row 3 selects row 2, and deleting row 0 selects the new row 0. On
        // an emptied list, setCurrentRow(0) selects nothing.
        delete m_List1->takeItem(row);
        m_List1->setCurrentRow(row > 0 ? row - 1 : 0);
    }
    if (m_List1->count() > 0) {
        List1_Click();
    } else {
        clearTitles();
    }
}

QString Form1::selectedSection() const {
    return m_Combo1->currentIndex() < 0 ? QString() : m_Combo1->currentText();
}

bool Form1::accountChosen() const { return m_List1->currentRow() >= 0; }

// Both checks are needed: Combo1_Click leaves CurrentRecord at -1 while a row may still be
// selected.
bool Form1::accountShown() const {
    return m_List1->currentRow() >= 0 && m_run.CurrentRecord >= 0 &&
           m_run.CurrentRecord < m_state.RecordList.size();
}

void Form1::clearAccountView() {
    {
        // The list is emptied with signals blocked, so List1_Click does not run on a list that is
        // being cleared.
        const QSignalBlocker blocker(m_List1);
        m_List1->clear();
    }
    for (QLabel* value : m_fields->Text1()) {
        value->clear();
        value->setToolTip(QString());
    }
    m_fields->Text2()->clear();
    // The emptied labels are recoloured, so no link colour or hand cursor stays on them.
    m_fields->Text1_Change();
    clearTitles();
}

void Form1::clearTitles() {
    // With no account shown the titles belong to nothing: they are emptied, and closed to typing
    // so that nothing typed there is silently lost.
    m_filling = true;
    for (TypingLimitedEdit* title : m_fields->Text4()) {
        title->setStoredText(QString());
        title->setReadOnly(true);
    }
    m_filling = false;
}

void Form1::Combo1_Click() {
    clearAccountView();
    // A section without accounts has no current record: copying, renaming and deleting must
    // not reach the account of the section shown before.
    m_run.CurrentRecord = -1;
    if (m_Combo1->currentIndex() < 0) return;
    const QString section = m_Combo1->currentText();
    const storage::RecordList& list = m_state.RecordList;
    {
        const QSignalBlocker blocker(m_List1);
        // Accounts with an empty name are skipped, so list rows do not follow record indices;
        // records are found by section and name instead.
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (!list.isInSection(i, section)) continue;
            const QString account = list.field(i, storage::kAccountNameField);
            if (!account.isEmpty()) m_List1->addItem(account);
        }
    }
    // This selection is made outside the blocker, so the first account is reported as chosen.
    if (m_List1->count() > 0) m_List1->setCurrentRow(0);
    rememberSelection(storage::Slot::SelectedSection, m_Combo1->currentIndex());
}

// Ignores calls during start-up and calls with nothing selected. m_filling keeps the titles that
// showAccount sets from being written back by Text4_Change.
void Form1::List1_Click() {
    if (m_loading || m_List1->currentRow() < 0) return;
    // A Del refused while another control had the keyboard disabled it until now.
    m_menus->allowDeletingAccount(true);
    m_filling = true;
    // findCurrentRecord returns a negative value when no record matches, and then nothing is
    // shown.
    const qsizetype record =
        m_state.RecordList.findCurrentRecord(selectedSection(), m_List1->currentItem()->text());
    if (record >= 0) {
        m_run.CurrentRecord = record;
        showAccount(record);
    }
    m_filling = false;
    rememberSelection(storage::Slot::SelectedAccount, m_List1->currentRow());
}

// For example, if the slot holds "2" and index is 2, nothing is saved and the settings are not
// marked as changed.
void Form1::rememberSelection(storage::Slot slot, int index) {
    // Showing the base at the place it remembers is no change: only another choice is saved.
    if (m_state.SettingsSlots.value(slot) == QString::number(index)) return;
    m_state.SettingsSlots.setNumber(slot, index);
    storage::markChanged(m_state, storage::Change::Settings);
}

// The five labels take the record's columns from kAccountNameField onward, and every title becomes
// editable again.
void Form1::showAccount(qsizetype record) {
    const storage::RecordList& list = m_state.RecordList;
    const storage::SettingsSlots& settings = m_state.SettingsSlots;
    for (int k = 0; k < 5; ++k) {
        m_fields->Text1()[k]->setText(list.field(record, storage::kAccountNameField + k));
    }
    m_fields->Text2()->setPlainText(list.field(record, valueIndex(Field::Comment)));
    const QString defaultTitles = settings.value(storage::Slot::DefaultTitles);
    for (int k = 0; k < storage::kTitledFieldCount; ++k) {
        m_fields->Text4()[k]->setStoredText(list.title(record, k, defaultTitles));
        m_fields->Text4()[k]->setReadOnly(false);
    }
    // The password is masked only when hiding is on, the password is not empty and the third title
    // does not end in "--". A title such as "PIN--" shows the real password.
    if (settings.flag(storage::Slot::HidePasswords) &&
        !list.field(record, valueIndex(Field::Password)).isEmpty() &&
        !m_fields->Text4()[2]->text().endsWith(kShowPasswordMark)) {
        m_fields->Text1()[2]->setText(hiddenPassword());
    }
    const bool tooltips = settings.flag(storage::Slot::ShowTooltips);
    // Tooltips are copied after masking, so the password label's tooltip shows asterisks too.
    for (QLabel* value : m_fields->Text1()) value->setToolTip(tooltips ? value->text() : QString());
    m_fields->Text1_Change();
}

// Edits are ignored while fields are being filled and while no account is shown, because there is
// no record to write to.
void Form1::Text4_Change() {
    if (m_filling || !accountShown()) return;
    storage::AccountEntry entry = storedEntry(m_state.RecordList, m_run.CurrentRecord);
    // A title typed back to its default is stored empty, so the account follows the default.
    for (int k = 0; k < storage::kTitledFieldCount; ++k) {
        entry.titles[k] = storage::storableText(m_fields->Text4()[k]->text());
    }
    // Typing the mark at the end of the third title reveals the password at once, without
    // reselecting the account.
    if (m_fields->Text4()[2]->text().endsWith(kShowPasswordMark))
        m_fields->Text1()[2]->setText(entry.values[titleIndex(Field::Password)]);
    storeEntry(entry);
}

// editAccount is given the default titles along with the entry, and the records are marked as
// changed so they will be saved.
void Form1::storeEntry(const storage::AccountEntry& entry) {
    m_state.RecordList.editAccount(m_run.CurrentRecord, entry,
                                   m_state.SettingsSlots.value(storage::Slot::DefaultTitles));
    storage::markChanged(m_state, storage::Change::Records);
}

void Form1::MoveAccountUp() { moveAccount(-1); }

void Form1::MoveAccountDown() { moveAccount(1); }

// Does nothing with fewer than two accounts or at either end of the list. For example, row 2 with
// step -1 targets row 1, whose record is found by name and swapped with the current record.
void Form1::moveAccount(int step) {
    const int position = m_List1->currentRow();
    const int target = position + step;
    if (m_List1->count() < 2 || position < 0 || target < 0 || target >= m_List1->count()) return;
    const qsizetype neighbour =
        m_state.RecordList.findCurrentRecord(selectedSection(), m_List1->item(target)->text());
    if (neighbour >= 0) m_state.RecordList.swapRecords(neighbour, m_run.CurrentRecord);
    // Refilling rebuilds the list in the new record order and moves back to row 0, so the target
    // row is selected afterwards.
    Combo1_Click();
    m_List1->setCurrentRow(target);
    storage::markChanged(m_state, storage::Change::Records);
}

// Returns true when the list should not handle the event itself. Left presses and releases pass
// through, so normal selection still works.
bool Form1::listMouseEvent(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove) {
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint position = mouse->position().toPoint();
    if (type == QEvent::MouseMove) {
        // The tooltip follows the item under the pointer only while no button is held.
        if (mouse->buttons() == Qt::NoButton &&
            m_state.SettingsSlots.flag(storage::Slot::ShowTooltips)) {
            const QListWidgetItem* item = m_List1->itemAt(position);
            m_List1->setToolTip(item ? item->text() : QString());
        }
        return false;
    }
    if (type == QEvent::MouseButtonDblClick) {
        if (mouse->button() != Qt::LeftButton) return false;
        m_menus->editAccount();
        return true;
    }
    // A right press selects an item and a right release opens the account menu; both are consumed.
    if (mouse->button() != Qt::RightButton) return false;
    if (type == QEvent::MouseButtonPress) {
        // A press below the last entry selects the last one.
        QListWidgetItem* item = m_List1->itemAt(position);
        if (!item && m_List1->count() > 0) item = m_List1->item(m_List1->count() - 1);
        if (item) m_List1->setCurrentItem(item);
    } else {
        m_menus->popupAccountMenu(mouse->globalPosition().toPoint());
    }
    return true;
}

void Form1::Text2_DblClick(bool editable) {
    const QString comment = m_fields->Text2()->toPlainText();
    const QListWidgetItem* account = m_List1->currentItem();
    // The title text shown in the window is built from the section, the account name and the sixth
    // title, joined with backslashes.
    const QString path = selectedSection() + u'\\' + (account ? account->text() : QString()) +
                         u'\\' + m_fields->Text4()[5]->text();
    if (!editable) {
        // A comment made only of white space is not shown for viewing.
        if (comment.trimmed().isEmpty()) return;
        showtext(m_state, m_platform, this, comment, QStringLiteral("Просмотр: ") + path, false,
                 false);
        return;
    }
    // A comment needs an account to belong to.
    if (!accountShown()) return;
    const QString edited = showtext(m_state, m_platform, this, comment,
                                    QStringLiteral("Редактирование: ") + path, true, false);
    // The other values come from the record, not from the labels, so a masked password is never
    // written back.
    storage::AccountEntry entry = storedEntry(m_state.RecordList, m_run.CurrentRecord);
    entry.values[titleIndex(Field::Comment)] = edited;
    storeEntry(entry);
    m_fields->Text2()->setPlainText(edited);
}

}  // namespace vaultrix::ui
