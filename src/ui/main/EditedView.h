#pragma once

#include <QString>
#include <QStringList>

#include "ui/edit/Form3.h"

namespace vaultrix::ui {

// What the editing commands read from the main window's lists and fields, and how the lists
// follow a change of the records.
class EditedView {
public:
    virtual ~EditedView() = default;

    // The sections the list shows, in its order.
    virtual QStringList listedSections() const = 0;
    // Whether an entry of the sections list is chosen.
    virtual bool sectionChosen() const = 0;
    // The section chosen in the list; empty while none is.
    virtual QString selectedSection() const = 0;
    // The section of the account shown, or the chosen one while no account is shown.
    virtual QString currentSection() const = 0;
    // Whether an entry of the accounts list is chosen.
    virtual bool accountChosen() const = 0;
    // Whether the chosen entry shows a record.
    virtual bool accountShown() const = 0;
    // The chosen account as the editor starts from it.
    virtual ShownAccount shownAccount() const = 0;

    // A new section: listed in its sorted place and chosen.
    virtual void sectionAdded(const QString& name) = 0;
    // The chosen section under its new name, in its sorted place, chosen with the same account.
    virtual void sectionRenamed(const QString& name) = 0;
    // The section leaves the list; the first one is chosen.
    virtual void sectionDeleted(const QString& name) = 0;
    // A new account: listed last and chosen.
    virtual void accountAdded(const QString& name) = 0;
    // The chosen account under its name after editing, shown anew.
    virtual void accountEdited(const QString& name) = 0;
    // Chooses `section`, then its entry `account`.
    virtual void chooseAccount(const QString& section, const QString& account) = 0;
    // The chosen account leaves the list and the fields; the one before is shown.
    virtual void accountDeleted() = 0;
};

}  // namespace vaultrix::ui
