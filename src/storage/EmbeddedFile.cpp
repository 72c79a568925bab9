#include "storage/EmbeddedFile.h"

#include <QFile>
#include <QFileInfo>

#include "crypto/mBase64.h"

namespace vaultrix::storage {

namespace {

// "file: " and at least five characters of data.
constexpr qsizetype kShortestEmbeddedFile = 11;

}  // namespace

EmbeddedFile embedFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.read(kMaxEmbeddedFileSize + 1);
    if (bytes.size() > kMaxEmbeddedFileSize || file.error() != QFileDevice::NoError) return {};
    const std::string text =
        crypto::mBase64::encodeBytes(std::string_view(bytes.constData(), bytes.size()));
    return {
        kEmbeddedFilePrefix.toString() + QString::fromLatin1(text.data(), qsizetype(text.size())),
        QFileInfo(path).fileName(), true};
}

std::optional<QByteArray> embeddedBytes(QStringView comment) {
    if (comment.size() < kShortestEmbeddedFile || !comment.startsWith(kEmbeddedFilePrefix))
        return std::nullopt;
    const qsizetype start = kEmbeddedFilePrefix.size();
    const qsizetype next = comment.indexOf(kEmbeddedFilePrefix, start);
    const QByteArray digits = comment.mid(start, next < 0 ? -1 : next - start).toLatin1();
    const std::string bytes =
        crypto::mBase64::decodeBytes(std::string_view(digits.constData(), size_t(digits.size())));
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

}  // namespace vaultrix::storage
