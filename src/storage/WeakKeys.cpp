#include "storage/WeakKeys.h"

namespace vaultrix::storage {

bool keyIgnoresPassword(QStringView algorithm, const QString& password) {
    return algorithm == u"tf" && !password.isEmpty() && password.size() < kTwofishShortestPassword;
}

}  // namespace vaultrix::storage
