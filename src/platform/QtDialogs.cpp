#include "platform/QtDialogs.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <utility>

namespace vaultrix::platform {

namespace {

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Error:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
            return QMessageBox::Ok;
        case MessageButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MessageButtons::RetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
        case MessageButtons::AbortRetryIgnore:
            return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

struct ButtonAnswer {
    QMessageBox::StandardButton button;
    MessageAnswer answer;
    // The button's own words: the interface is Russian whatever the system's language.
    const char16_t* text;
};

const ButtonAnswer kAnswers[] = {
    {QMessageBox::Ok, MessageAnswer::Ok, u"ОК"},
    {QMessageBox::Cancel, MessageAnswer::Cancel, u"Отмена"},
    {QMessageBox::Yes, MessageAnswer::Yes, u"Да"},
    {QMessageBox::No, MessageAnswer::No, u"Нет"},
    {QMessageBox::Retry, MessageAnswer::Retry, u"Повтор"},
    {QMessageBox::Abort, MessageAnswer::Abort, u"Прервать"},
    {QMessageBox::Ignore, MessageAnswer::Ignore, u"Пропустить"},
};

QString qtPatterns(const QString& pattern) {
    QStringList patterns;
    for (const QString& part : pattern.split(u';', Qt::SkipEmptyParts)) {
        const QString trimmed = part.trimmed();
        patterns << (trimmed == u"*.*" ? QStringLiteral("*") : trimmed);
    }
    return patterns.join(u' ');
}

}  // namespace

QString qtNameFilters(const FileFilters& filters) {
    QStringList entries;
    for (const FileFilter& filter : filters) {
        entries << filter.label + QStringLiteral(" (") + qtPatterns(filter.pattern) + u')';
    }
    return entries.join(QStringLiteral(";;"));
}

MessageAnswer QtDialogs::message(const MessageRequest& request) {
    QMessageBox box(qtIcon(request.icon), request.title, request.text, qtButtons(request.buttons),
                    request.owner);
    for (const ButtonAnswer& entry : kAnswers) {
        QAbstractButton* shown = box.button(entry.button);
        if (!shown) continue;
        shown->setText(QString::fromUtf16(entry.text));
        if (request.defaultAnswer == entry.answer) box.setDefaultButton(entry.button);
    }
    if (request.systemModal) {
        box.setWindowModality(Qt::ApplicationModal);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    const int chosen = box.exec();
    for (const ButtonAnswer& entry : kAnswers) {
        if (chosen == entry.button) return entry.answer;
    }
    return closingAnswer(request.buttons);
}

std::optional<QString> QtDialogs::inputBox(const InputRequest& request) {
    QInputDialog box(request.owner);
    box.setWindowTitle(request.title);
    box.setLabelText(request.prompt);
    box.setTextValue(request.defaultText);
    if (request.secret) box.setTextEchoMode(QLineEdit::Password);
    box.setOkButtonText(QStringLiteral("ОК"));
    box.setCancelButtonText(QStringLiteral("Отмена"));
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue();
}

QString QtDialogs::chooseFile(const FileDialogRequest& request) {
    const QString filters = qtNameFilters(request.filters);
    if (request.kind == FileDialogKind::Open) {
        return QFileDialog::getOpenFileName(request.owner, request.title, request.folder, filters);
    }
    const QString proposed = request.fileName.isEmpty()
                                 ? request.folder
                                 : QDir(request.folder).filePath(request.fileName);
    return QFileDialog::getSaveFileName(request.owner, request.title, proposed, filters, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString QtDialogs::chooseFolder(QWidget* owner, const QString& title) {
    return QFileDialog::getExistingDirectory(owner, title);
}

std::optional<QFont> QtDialogs::chooseFont(const FontRequest& request) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, request.font, request.owner, request.title);
    if (!ok) return std::nullopt;
    return font;
}

}  // namespace vaultrix::platform
