#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <optional>

#include "storage/ProductInfo.h"

class QWidget;

namespace vaultrix::platform {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MessageAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct MessageRequest {
    QString text;
    QString title = storage::kProductName.toString();
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    // Stays above every other window until answered.
    bool systemModal = false;
    QWidget* owner = nullptr;
    // The button Enter presses; nothing leaves the choice to the system (the first button).
    std::optional<MessageAnswer> defaultAnswer;
};

struct InputRequest {
    QString prompt;
    QString title = storage::kProductName.toString();
    QString defaultText;
    // A password: what is typed shows as dots, like every other password box.
    bool secret = false;
    QWidget* owner = nullptr;
};

// One entry of a file dialog's type list. Patterns are written as the user knows them ("*.dat",
// "*.txt;*.csv", "*.*" for every file).
struct FileFilter {
    QString label;
    QString pattern;

    friend bool operator==(const FileFilter&, const FileFilter&) = default;
};
using FileFilters = QList<FileFilter>;

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    FileFilters filters;
    QString folder;
    QString title;
    // The name proposed in a save dialog.
    QString fileName;
    QWidget* owner = nullptr;
};

struct FontRequest {
    QFont font;
    QString title;
    QWidget* owner = nullptr;
};

// The answer a message box gives when it is closed without choosing: its cancel button, or its
// only button.
MessageAnswer closingAnswer(MessageButtons buttons);

// The modal dialogs the system shows on the program's behalf.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The button the user chose; closing the box counts as its cancel or only button.
    virtual MessageAnswer message(const MessageRequest& request) = 0;
    // The typed text, or nothing when cancelled.
    virtual std::optional<QString> inputBox(const InputRequest& request) = 0;
    // An open dialog accepts only existing files; a save dialog accepts new names and leaves
    // asking about overwriting to the caller. Empty when cancelled.
    virtual QString chooseFile(const FileDialogRequest& request) = 0;
    // Empty when cancelled.
    virtual QString chooseFolder(QWidget* owner, const QString& title) = 0;
    // Nothing when cancelled.
    virtual std::optional<QFont> chooseFont(const FontRequest& request) = 0;
};

}  // namespace vaultrix::platform
