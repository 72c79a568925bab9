#include "storage/LockedText.h"

namespace vaultrix::storage {

LockedText& LockedText::operator=(QStringView text) {
    // Built aside first: `text` may be these characters.
    decltype(m_chars) chars(text.utf16(), text.utf16() + text.size());
    m_chars.swap(chars);
    return *this;
}

}  // namespace vaultrix::storage
