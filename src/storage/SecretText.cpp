#include "storage/SecretText.h"

#include "crypto/SecureMemory.h"

namespace vaultrix::storage {
namespace {

// Shared, raw or constant data reads as not detached, so only a buffer this
// holder owns alone is written to; its whole capacity, since a text that
// shrank keeps its old characters behind its end.
template <class Text>
void wipeOwned(Text& text) {
    if (text.isDetached() && text.capacity() > 0)
        crypto::secureWipe(const_cast<typename Text::value_type*>(text.constData()),
                           sizeof(typename Text::value_type) * std::size_t(text.capacity()));
    text = Text();
}

}  // namespace

void wipeText(QString& text) { wipeOwned(text); }

void wipeText(QByteArray& bytes) { wipeOwned(bytes); }

void wipeTexts(QStringList& texts) {
    if (texts.isDetached())
        for (QString& text : texts) wipeText(text);
    texts.clear();
}

}  // namespace vaultrix::storage
