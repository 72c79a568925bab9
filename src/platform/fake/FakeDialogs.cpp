#include "platform/fake/FakeDialogs.h"

namespace vaultrix::platform {

namespace {

template <typename T>
T takeOr(QQueue<T>& queue, const T& fallback) {
    return queue.isEmpty() ? fallback : queue.dequeue();
}

}  // namespace

MessageAnswer FakeDialogs::message(const MessageRequest& request) {
    m_messages << request;
    m_log.add(QStringLiteral("dialogs.message ") + request.title + QStringLiteral(" | ") +
              request.text);
    return takeOr(m_answers, closingAnswer(request.buttons));
}

std::optional<QString> FakeDialogs::inputBox(const InputRequest& request) {
    m_inputRequests << request;
    m_log.add(QStringLiteral("dialogs.inputBox ") + request.title);
    return takeOr(m_inputs, std::optional<QString>());
}

QString FakeDialogs::chooseFile(const FileDialogRequest& request) {
    m_fileRequests << request;
    m_log.add((request.kind == FileDialogKind::Open ? QStringLiteral("dialogs.open ")
                                                    : QStringLiteral("dialogs.save ")) +
              request.title);
    return takeOr(m_files, QString());
}

QString FakeDialogs::chooseFolder(QWidget*, const QString& title) {
    m_log.add(QStringLiteral("dialogs.folder ") + title);
    return takeOr(m_folders, QString());
}

std::optional<QFont> FakeDialogs::chooseFont(const FontRequest& request) {
    m_fontRequests << request;
    m_log.add(QStringLiteral("dialogs.font ") + request.title);
    return takeOr(m_fonts, std::optional<QFont>());
}

}  // namespace vaultrix::platform
