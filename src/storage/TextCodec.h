#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

// The boundary between what people read (QString) and what ciphers and files
// hold (code page 1251 bytes). Any byte survives bytes -> text -> bytes.
namespace vaultrix::storage {

inline std::u16string_view utf16View(QStringView text) {
    return {text.utf16(), std::size_t(text.size())};
}

inline QString fromUtf16(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

QByteArray toCp1251(QStringView text);
QString fromCp1251(const QByteArray& bytes);
QString fromCp1251(std::string_view bytes);

// The characters of `text` that code page 1251 lacks, each once, in the order met; empty when
// every character survives text -> bytes -> text. A character outside the BMP counts as one.
QString charactersOutsideCodePage(const QString& text);

}  // namespace vaultrix::storage
