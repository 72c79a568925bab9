#include "exchange/CsvImport.h"

#include <QFile>
#include <QHash>

#include "storage/StorableText.h"
#include "storage/SubFields.h"
#include "storage/TextCodec.h"

namespace vaultrix::exchange {

namespace {

constexpr QStringView kDefaultSection = u"Импорт";
constexpr QStringView kNoName = u"Без имени";

// The characters of `text` that code page 1251 lacks, each once.
QString unstorable(const QString& text) {
    QString found;
    for (const QChar c : text) {
        if (storage::fromCp1251(storage::toCp1251(QString(c))) != QString(c) && !found.contains(c))
            found += c;
    }
    return found;
}

}  // namespace

std::optional<CsvField> csvFieldNamed(const QString& column) {
    static const QHash<QString, CsvField> kNames = {{"section", CsvField::Section},
                                                    {"group", CsvField::Section},
                                                    {"folder", CsvField::Section},
                                                    {"grouping", CsvField::Section},
                                                    {"category", CsvField::Section},
                                                    {"раздел", CsvField::Section},
                                                    {"account", CsvField::Account},
                                                    {"title", CsvField::Account},
                                                    {"name", CsvField::Account},
                                                    {"аккаунт", CsvField::Account},
                                                    {"login", CsvField::Login},
                                                    {"username", CsvField::Login},
                                                    {"user name", CsvField::Login},
                                                    {"login_username", CsvField::Login},
                                                    {"логин", CsvField::Login},
                                                    {"password", CsvField::Password},
                                                    {"login_password", CsvField::Password},
                                                    {"пароль", CsvField::Password},
                                                    {"web", CsvField::Web},
                                                    {"url", CsvField::Web},
                                                    {"website", CsvField::Web},
                                                    {"login_uri", CsvField::Web},
                                                    {"web site", CsvField::Web},
                                                    {"email", CsvField::Email},
                                                    {"e-mail", CsvField::Email},
                                                    {"comment", CsvField::Comment},
                                                    {"notes", CsvField::Comment},
                                                    {"note", CsvField::Comment},
                                                    {"extra", CsvField::Comment},
                                                    {"комментарий", CsvField::Comment}};
    const auto found = kNames.constFind(column.trimmed().toLower());
    if (found == kNames.constEnd()) return std::nullopt;
    return *found;
}

std::optional<QList<QStringList>> parseCsv(const QByteArray& utf8) {
    QString text = QString::fromUtf8(utf8);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    bool atFieldStart = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c != u'"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == u'"') {
                field += c;
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == u'"' && atFieldStart) {
            quoted = true;
            atFieldStart = false;
        } else if (c == u',') {
            row.append(field);
            field.clear();
            atFieldStart = true;
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            row.append(field);
            rows.append(row);
            row.clear();
            field.clear();
            atFieldStart = true;
        } else {
            field += c;
            atFieldStart = false;
        }
    }
    if (quoted) return std::nullopt;
    if (!atFieldStart || !row.isEmpty()) {
        row.append(field);
        rows.append(row);
    }
    return rows;
}

CsvFileRows readCsvFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, path + QStringLiteral(": ") + file.errorString()};
    auto rows = parseCsv(file.readAll());
    if (!rows) return {{}, path + QStringLiteral(": кавычка не закрыта до конца файла.")};
    return {*std::move(rows), {}};
}

CsvPlan planCsvImport(const QList<QStringList>& rows, const storage::RecordList& records,
                      const QMap<QString, CsvField>& overrides) {
    CsvPlan plan;
    if (rows.isEmpty()) return plan;
    std::array<int, kCsvFieldCount> columns;
    columns.fill(-1);
    for (int i = int(rows[0].size()) - 1; i >= 0; --i) {
        const QString name = rows[0][i].trimmed().toLower();
        std::optional<CsvField> field;
        for (auto it = overrides.begin(); it != overrides.end(); ++it)
            if (it.key().trimmed().toLower() == name) field = it.value();
        if (!field) field = csvFieldNamed(name);
        if (field) columns[int(*field)] = i;
    }
    const QStringList listed = records.sections();
    // Names taken per section, the accounts planned so far included.
    QHash<QString, QStringList> taken;
    for (int r = 1; r < rows.size(); ++r) {
        const QStringList& row = rows[r];
        if (row.size() == 1 && row[0].isEmpty()) continue;  // a blank line
        const auto value = [&](CsvField field) {
            const int column = columns[int(field)];
            return column < 0 ? QString() : storage::storableText(row.value(column));
        };
        CsvPlan::Account account;
        account.row = r + 1;
        QString section = value(CsvField::Section).trimmed();
        if (section.isEmpty()) section = kDefaultSection.toString();
        for (const QString& existing : listed)
            if (existing.compare(section, Qt::CaseInsensitive) == 0) section = existing;
        account.section = section;
        for (int k = 0; k < storage::kTitledFieldCount; ++k)
            account.values[k] = value(CsvField(k + 1));
        QString& name = account.values[titleIndex(storage::Field::AccountName)];
        if (name.trimmed().isEmpty()) name = account.values[titleIndex(storage::Field::Web)];
        if (name.trimmed().isEmpty()) name = account.values[titleIndex(storage::Field::Login)];
        if (name.trimmed().isEmpty()) name = kNoName.toString();

        QString bad = unstorable(section);
        for (const QString& text : account.values) bad += unstorable(text);
        if (!bad.isEmpty()) {
            plan.problems.append(QStringLiteral("строка %1: символы, которых нет в кодировке базы "
                                                "(windows-1251): %2")
                                     .arg(account.row)
                                     .arg(bad));
            continue;
        }
        QStringList& names = taken[section];
        if (names.isEmpty()) names = records.accounts(section);
        if (names.contains(name)) {
            int mark = 2;
            while (names.contains(QStringLiteral("%1 (%2)").arg(name).arg(mark))) ++mark;
            name = QStringLiteral("%1 (%2)").arg(name).arg(mark);
            ++plan.renamed;
        }
        names.append(name);
        ++plan.perSection[section];
        plan.accounts.append(account);
    }
    return plan;
}

QString csvImportRefusal(const CsvPlan& plan) {
    if (plan.problems.isEmpty()) return {};
    return plan.problems.join(QLatin1Char('\n')) + QStringLiteral("\nНичего не добавлено.");
}

QString csvImportSummary(const CsvPlan& plan) {
    QString summary = QStringLiteral("Будет добавлено аккаунтов: %1\n").arg(plan.accounts.size());
    for (auto it = plan.perSection.begin(); it != plan.perSection.end(); ++it)
        summary += QStringLiteral("  %1: %2\n").arg(it.key()).arg(it.value());
    if (plan.renamed > 0)
        summary +=
            QStringLiteral("Имя уже занято, добавлена пометка «(N)»: %1\n").arg(plan.renamed);
    return summary;
}

void applyCsvImport(const CsvPlan& plan, storage::RecordList& records, QStringView defaultTitles) {
    QStringList sections = records.sections();
    for (const CsvPlan::Account& account : plan.accounts) {
        if (!sections.contains(account.section)) {
            records.addSection(account.section);
            sections.append(account.section);
        }
        storage::AccountEntry entry;
        entry.values = account.values;
        for (int k = 0; k < storage::kTitledFieldCount; ++k)
            entry.titles[k] = storage::partAt(defaultTitles, storage::kPartSeparator, k);
        records.addAccount(account.section, entry, defaultTitles);
    }
}

}  // namespace vaultrix::exchange
