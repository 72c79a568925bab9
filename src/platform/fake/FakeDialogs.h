#pragma once

#include <QList>
#include <QQueue>

#include "platform/Dialogs.h"
#include "platform/fake/CallLog.h"

namespace vaultrix::platform {

// Dialogs for tests: each answer comes from a queue the test filled beforehand, and every
// request is kept for the test to inspect. A dialog with nothing queued behaves as if the user
// cancelled it (a message box gives its closing answer).
class FakeDialogs final : public Dialogs {
public:
    explicit FakeDialogs(CallLog& log) : m_log(log) {}

    void queueAnswer(MessageAnswer answer) { m_answers.enqueue(answer); }
    void queueInput(const std::optional<QString>& text) { m_inputs.enqueue(text); }
    // An empty path stands for Cancel.
    void queueFile(const QString& path) { m_files.enqueue(path); }
    void queueFolder(const QString& path) { m_folders.enqueue(path); }
    void queueFont(const std::optional<QFont>& font) { m_fonts.enqueue(font); }

    const QList<MessageRequest>& messages() const { return m_messages; }
    const QList<InputRequest>& inputRequests() const { return m_inputRequests; }
    const QList<FileDialogRequest>& fileRequests() const { return m_fileRequests; }
    const QList<FontRequest>& fontRequests() const { return m_fontRequests; }

    MessageAnswer message(const MessageRequest& request) override;
    std::optional<QString> inputBox(const InputRequest& request) override;
    QString chooseFile(const FileDialogRequest& request) override;
    QString chooseFolder(QWidget* owner, const QString& title) override;
    std::optional<QFont> chooseFont(const FontRequest& request) override;

private:
    CallLog& m_log;
    QQueue<MessageAnswer> m_answers;
    QQueue<std::optional<QString>> m_inputs;
    QQueue<QString> m_files;
    QQueue<QString> m_folders;
    QQueue<std::optional<QFont>> m_fonts;
    QList<MessageRequest> m_messages;
    QList<InputRequest> m_inputRequests;
    QList<FileDialogRequest> m_fileRequests;
    QList<FontRequest> m_fontRequests;
};

}  // namespace vaultrix::platform
