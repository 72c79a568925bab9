#pragma once

#include <QByteArray>

#include "storage/RecordList.h"

// The base as a CSV table for moving to another password manager: one row per account with its
// section, name, login, password, web address, e-mail and comment, under a header row; UTF-8,
// fields quoted as RFC 4180 asks (commas, quotes and line breaks inside a field).
namespace vaultrix::exchange {

inline constexpr const char* kCsvColumns[] = {"section", "account", "login",  "password",
                                              "web",     "email",   "comment"};

QByteArray csvExportDocument(const storage::RecordList& records);

}  // namespace vaultrix::exchange
