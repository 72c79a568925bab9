/*
 * Carries out the main window's section and account commands on the record list. After a change it
 * updates EditedView, marks the records changed and calls the saveBase callback. Section commands
 * use Form2, whose empty optional means cancel. Account commands run a modal Form3, which reports
 * results through its accountAdded and accountEdited signals. Editing is deferred through the
 * single-shot ModalTmr, and m_editorOpen makes a timeout that arrives while any Form3 runs do
 * nothing.
 */
#include "ui/main/AccountEditing.h"

#include <QGuiApplication>
#include <QTimer>

#include "ui/edit/Form2.h"
#include "ui/edit/Form3.h"
#include "ui/main/EditedView.h"

namespace vaultrix::ui {

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

// The account editor opens after the double click that asked for it has been fully handled.
constexpr int kModalTmrMs = 100;

}  // namespace

AccountEditing::AccountEditing(storage::AppState& state, RunState& run,
                               platform::Platform& platform, QWidget* window, EditedView& view,
                               std::function<void()> saveBase)
    : QObject(window),
      m_state(state),
      m_run(run),
      m_platform(platform),
      m_window(window),
      m_view(view),
      m_saveBase(std::move(saveBase)),
      m_message(*platform.dialogs, window) {
    // Parented to this object, so it goes away with it.
    m_ModalTmr = new QTimer(this);
    m_ModalTmr->setObjectName(QStringLiteral("ModalTmr"));
    m_ModalTmr->setSingleShot(true);
    m_ModalTmr->setInterval(kModalTmrMs);
    connect(m_ModalTmr, &QTimer::timeout, this, &AccountEditing::editCurrentAccount);
}

bool AccountEditing::confirmed(storage::Confirmation step, const QString& question,
                               const QString& title) {
    // When the settings ask no confirmation for this step, the action goes ahead without a
    // question.
    if (!m_state.SettingsSlots.confirms(step)) return true;
    return m_message(question, title, MessageIcon::Question, MessageButtons::OkCancel) ==
           MessageAnswer::Ok;
}

void AccountEditing::addraz_Click() {
    Form2 editor(m_state, m_platform, m_window);
    // An empty optional means the dialog was cancelled, and nothing is changed or saved.
    const std::optional<QString> name = editor.addrazd(m_view.listedSections());
    if (!name) return;
    // Order is records, then the view, then the change mark, then the save, so the save sees both
    // the new records and the updated lists.
    m_state.RecordList.addSection(*name);
    m_view.sectionAdded(*name);
    storage::markChanged(m_state, storage::Change::Records);
    m_saveBase();
}

void AccountEditing::Editraz_Click() {
    const QStringList listed = m_view.listedSections();
    // With no listed section there is nothing to rename, so the command adds one instead.
    if (listed.isEmpty()) {
        addraz_Click();
        return;
    }
    const QString oldName = m_view.currentSection();
    Form2 editor(m_state, m_platform, m_window);
    const std::optional<QString> name = editor.editrazd(oldName, listed);
    if (!name) return;
    m_state.RecordList.renameSection(oldName, *name);
    m_view.sectionRenamed(*name);
    storage::markChanged(m_state, storage::Change::Records);
    m_saveBase();
}

void AccountEditing::Delraz_Click() {
    if (!m_view.sectionChosen()) return;
    const QStringList listed = m_view.listedSections();
    const QString name = m_view.selectedSection();
    // The records decide too: a listed section whose accounts have all moved away may stand
    // beside the last real one, and a base never loses its last section.
    const QStringList stored = m_state.RecordList.sections();
    // Compared case-insensitively: stored {"Mail"} with name "mail" counts as the last section.
    const bool onlyStored =
        stored.size() == 1 && stored.first().compare(name, Qt::CaseInsensitive) == 0;
    if (listed.size() == 1 || onlyStored) {
        m_message(storage::kCannotDeleteLastSection.toString(), storage::kProductName.toString(),
                  MessageIcon::Warning);
        return;
    }
    if (!confirmed(storage::Confirmation::DeleteSection,
                   QStringLiteral("Удалить раздел '") + name + QStringLiteral("'?"),
                   QStringLiteral("Удаление раздела"))) {
        return;
    }
    // The current record is cleared before its section may disappear with the deletion.
    m_run.CurrentRecord = -1;
    m_state.RecordList.deleteSection(name);
    // The lists follow before the save: a save that takes in another program's records shows
    // them from what the lists hold by then.
    m_view.sectionDeleted(name);
    storage::markChanged(m_state, storage::Change::Records);
    m_saveBase();
}

void AccountEditing::addakk_Click() {
    // An empty record list has no section to hold an account, so a section is asked for first.
    if (m_state.RecordList.isEmpty()) {
        addraz_Click();
        return;
    }
    // A new account needs a section to go into.
    if (!m_view.sectionChosen()) return;
    Form3 editor(m_state, m_platform, m_window);
    connect(&editor, &Form3::accountAdded, this, &AccountEditing::accountAdded);
    // The Shift state is read when the command runs and passed to addakk as its second argument.
    const bool shift = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    // Set while the modal editor runs, so a ModalTmr timeout during it returns early.
    m_editorOpen = true;
    editor.addakk(m_view.shownAccount(), shift);
    m_editorOpen = false;
}

void AccountEditing::accountAdded(const QString& name) {
    m_view.accountAdded(name);
    m_saveBase();
}

void AccountEditing::Editak_Click() {
    // Without a chosen account no timer starts; the timeout checks accountShown again, since the
    // view may change in the 100 ms delay.
    if (!m_view.accountChosen()) return;
    // One timer, restarted by every request: Enter pressed twice opens one editor, not two.
    m_ModalTmr->start();
}

void AccountEditing::editCurrentAccount() {
    // A request that arrives while the editor is open would edit what the editor still holds.
    if (m_editorOpen || !m_view.accountShown()) return;
    // Set before Form3 is built, so any timeout during the editor's modal loop is ignored.
    m_editorOpen = true;
    Form3 editor(m_state, m_platform, m_window);
    connect(&editor, &Form3::accountEdited, this, &AccountEditing::accountEdited);
    editor.editakk(m_view.shownAccount());
    m_editorOpen = false;
}

void AccountEditing::accountEdited(const QString& name) {
    m_view.accountEdited(name);
    m_saveBase();
}

void AccountEditing::muvakk_Click() {
    // A move needs at least two listed sections, one to leave and one to go to, and a shown
    // account.
    if (m_view.listedSections().size() < 2 || !m_view.accountShown()) return;
    const QString from = m_view.currentSection();
    QStringList targets = m_view.listedSections();
    // For example, sections {A, B, C} moving from B offer {A, C}.
    targets.removeAll(from);
    const QString account =
        m_state.RecordList.field(m_run.CurrentRecord, storage::kAccountNameField);
    Form2 editor(m_state, m_platform, m_window);
    const std::optional<QString> target = editor.muvakk(account, targets);
    if (!target) return;
    // The listed name is read before the move, so the view can choose the same account in its new
    // section.
    const QString listed = m_view.shownAccount().listedName;
    m_state.RecordList.moveAccount(m_run.CurrentRecord, *target);
    m_view.chooseAccount(*target, listed);
    storage::markChanged(m_state, storage::Change::Records);
    m_saveBase();
}

void AccountEditing::Delakk_Click() {
    if (!m_view.accountShown()) return;
    const QString account = m_view.shownAccount().listedName;
    if (!confirmed(storage::Confirmation::DeleteAccount,
                   QStringLiteral("Удалить аккаунт '") + account + QStringLiteral("'?"),
                   QStringLiteral("Удаление аккаунта"))) {
        return;
    }
    m_state.RecordList.deleteAccount(m_run.CurrentRecord);
    // Deletion leaves the old index pointing at another record or none, so it is cleared.
    m_run.CurrentRecord = -1;
    m_view.accountDeleted();
    storage::markChanged(m_state, storage::Change::Records);
    m_saveBase();
}

}  // namespace vaultrix::ui
