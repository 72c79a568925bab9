#pragma once

#include <QString>

#include "storage/AppState.h"

// Generated bases of many accounts for the benchmarks, and the opening steps
// of the program, so every benchmark measures against the same open.
namespace vaultrix::bench {

inline const QString kBenchPassword = QStringLiteral("bench password");

// `accounts` accounts in sections of 100, about 200 bytes each, under the
// cipher `code` and kBenchPassword. `variant` changes every tenth password,
// for a second base that differs from the first.
void makeBase(const QString& path, const QString& code, int accounts, int variant = 0);

// CheckBaseFormat, LoadSettings, CheckMasterPassword and LoadRecords.
storage::AppState openBase(const QString& path);

}  // namespace vaultrix::bench
