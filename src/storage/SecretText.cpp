#include "storage/SecretText.h"

#include "crypto/SecureMemory.h"

namespace vaultrix::storage {
namespace {

// Shared, raw or constant data reads as not detached, so only a buffer this
// holder owns alone is written to: all of it, since characters may lie
// before the text's start (after a cut at the front) or behind its end.
template <class Text>
void wipeOwned(Text& text) {
    if (text.isDetached()) {
        auto& data = text.data_ptr();
        auto* allocation = data.data() - data.freeSpaceAtBegin();
        crypto::secureWipe(allocation,
                           sizeof(*allocation) * std::size_t(data.constAllocatedCapacity()));
    }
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
