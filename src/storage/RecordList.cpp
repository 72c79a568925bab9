#include "storage/RecordList.h"

#include <QSet>
#include <algorithm>
#include <utility>

#include "storage/SectionOrder.h"
#include "storage/SubFields.h"

namespace vaultrix::storage {

namespace {

QStringView sectionOf(QStringView record) {
    return partView(record, kFieldSeparator, kSectionField);
}

QStringView accountOf(QStringView record) {
    return partView(record, kFieldSeparator, kAccountNameField);
}

// Whether the record's section is exactly `section`. It looks at the character where the name
// would end before comparing: most records of other sections differ there, and every command
// asks this of every record.
bool inSection(QStringView record, QStringView section) {
    const qsizetype n = section.size();
    if (record.size() < n || (record.size() > n && record[n] != kFieldSeparator)) return false;
    // A name holding the separator is no section a record can have.
    return record.startsWith(section) && !section.contains(kFieldSeparator);
}

// Blank the way the editors see it: nothing but spaces.
bool isBlank(QStringView name) {
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c == u' '; });
}

QString withSection(QStringView record, const QString& section) {
    const qsizetype end = record.indexOf(kFieldSeparator);
    return end < 0 ? section : section + record.mid(end).toString();
}

QString placeholder(const QString& section) {
    return section + QString(kRecordFieldCount - 1, kFieldSeparator);
}

QString storedTitle(const QString& title, QStringView defaultTitles, int titledField) {
    return title == partView(defaultTitles, kPartSeparator, titledField) ? QString() : title;
}

QString buildRecord(const QString& section, const AccountEntry& entry, QStringView defaultTitles) {
    QStringList fields{section};
    for (const QString& value : entry.values) fields.append(value);
    for (int k = 0; k < kTitledFieldCount; ++k) {
        fields.append(storedTitle(entry.titles[k], defaultTitles, k));
    }
    return fields.join(kFieldSeparator);
}

}  // namespace

RecordList::RecordList(QStringList records) : m_records(std::move(records)) {}

RecordList& RecordList::operator=(const RecordList& other) {
    m_records = other.m_records;
    m_kinds = other.m_kinds;
    ++m_revision;
    return *this;
}

RecordList& RecordList::operator=(RecordList&& other) {
    m_records = std::move(other.m_records);
    m_kinds = other.m_kinds;
    ++m_revision;
    return *this;
}

void RecordList::Kinds::add(const QString& record, int sign) {
    if (record.isEmpty()) {
        empty += sign;
    } else if (accountOf(record).isEmpty()) {
        placeholders += sign;
    }
}

const RecordList::Kinds& RecordList::kinds() {
    if (!m_kinds) {
        m_kinds = Kinds{};
        for (const QString& record : std::as_const(m_records)) m_kinds->add(record, 1);
    }
    return *m_kinds;
}

void RecordList::setRecord(qsizetype index, QString record) {
    if (m_kinds) {
        m_kinds->add(m_records.at(index), -1);
        m_kinds->add(record, 1);
    }
    m_records[index] = std::move(record);
}

void RecordList::appendRecord(QString record) {
    if (m_kinds) m_kinds->add(record, 1);
    m_records.append(std::move(record));
}

std::optional<QString> RecordList::listedSection(QStringView name) const {
    for (const QString& record : m_records) {
        if (record.isEmpty()) continue;
        const QStringView section = sectionOf(record);
        if (section.compare(name, Qt::CaseInsensitive) == 0) return section.toString();
    }
    return std::nullopt;
}

QString RecordList::field(qsizetype index, int field) const {
    if (index < 0 || index >= m_records.size()) return {};
    return partAt(m_records[index], kFieldSeparator, field);
}

bool RecordList::isInSection(qsizetype index, QStringView section) const {
    return index >= 0 && index < m_records.size() && inSection(m_records[index], section);
}

QString RecordList::title(qsizetype index, int titledField, QStringView defaultTitles) const {
    const QString own = field(index, kFirstTitleField + titledField);
    return own.isEmpty() ? partAt(defaultTitles, kPartSeparator, titledField) : own;
}

QStringList RecordList::sections() const {
    QStringList names;
    QSet<QString> seen;
    // A section's records mostly stand together: a name equal to the one before was seen.
    QStringView previous;
    bool havePrevious = false;
    for (const QString& record : m_records) {
        if (record.isEmpty()) continue;  // a deleted record awaiting compaction
        const QStringView name = sectionOf(record);
        if (havePrevious && name == previous) continue;
        previous = name;
        havePrevious = true;
        // Simple case folding equates exactly the texts that a case-insensitive compare does.
        const QString key = name.toString().toCaseFolded();
        if (seen.contains(key)) continue;
        seen.insert(key);
        names.append(name.toString());
    }
    sortSections(names);
    return names;
}

bool RecordList::hasSecondSection() const {
    QString first;
    bool haveFirst = false;
    for (const QString& record : m_records) {
        if (record.isEmpty()) continue;
        const QStringView name = sectionOf(record);
        if (!haveFirst) {
            first = name.toString();
            haveFirst = true;
        } else if (name.compare(first, Qt::CaseInsensitive) != 0) {
            return true;
        }
    }
    return false;
}

QStringList RecordList::accounts(QStringView section) const {
    QStringList names;
    for (const QString& record : m_records) {
        if (!inSection(record, section)) continue;
        const QStringView account = accountOf(record);
        if (!account.isEmpty()) names.append(account.toString());
    }
    return names;
}

qsizetype RecordList::findCurrentRecord(QStringView section, QStringView account) const {
    if (account.isEmpty()) return -1;
    for (qsizetype i = 0; i < m_records.size(); ++i) {
        if (inSection(m_records[i], section) && accountOf(m_records[i]) == account) return i;
    }
    return -1;
}

NameCheck RecordList::checkSectionName(QStringView name) const {
    if (isBlank(name)) return NameCheck::Empty;
    for (const QString& record : m_records) {
        if (!record.isEmpty() && sectionOf(record).compare(name, Qt::CaseInsensitive) == 0) {
            return NameCheck::Exists;
        }
    }
    return NameCheck::Ok;
}

NameCheck RecordList::checkAccountName(QStringView section, QStringView name,
                                       QStringView currentName) const {
    if (isBlank(name)) return NameCheck::Empty;
    if (name == currentName) return NameCheck::Ok;
    return findCurrentRecord(section, name) < 0 ? NameCheck::Ok : NameCheck::Exists;
}

void RecordList::addSection(const QString& name) {
    ++m_revision;
    appendRecord(placeholder(name));
}

void RecordList::renameSection(QStringView oldName, const QString& newName) {
    ++m_revision;
    for (qsizetype i = 0; i < m_records.size(); ++i) {
        const QString& record = std::as_const(m_records)[i];
        if (!record.isEmpty() && inSection(record, oldName))
            setRecord(i, withSection(record, newName));
    }
}

qsizetype RecordList::addAccount(const QString& section, const AccountEntry& entry,
                                 QStringView defaultTitles) {
    ++m_revision;
    if (kinds().empty > 0) CompactRecords();
    QString record = buildRecord(section, entry, defaultTitles);
    for (qsizetype i = 0; kinds().placeholders > 0 && i < m_records.size(); ++i) {
        const QString& existing = std::as_const(m_records)[i];
        if (!existing.isEmpty() && inSection(existing, section) && accountOf(existing).isEmpty()) {
            setRecord(i, std::move(record));
            return i;
        }
    }
    appendRecord(std::move(record));
    return m_records.size() - 1;
}

bool RecordList::editAccount(qsizetype index, const AccountEntry& entry,
                             QStringView defaultTitles) {
    ++m_revision;
    if (index < 0 || index >= m_records.size()) return false;
    QString record = buildRecord(field(index, kSectionField), entry, defaultTitles);
    // Fields beyond the thirteenth, which other builds may write, are not ours to drop.
    const QString& old = std::as_const(m_records)[index];
    qsizetype extra = -1;
    for (int separators = 0; separators < kRecordFieldCount; ++separators) {
        extra = old.indexOf(kFieldSeparator, extra + 1);
        if (extra < 0) break;
    }
    if (extra >= 0) record += QStringView(old).mid(extra);
    setRecord(index, std::move(record));
    return true;
}

bool RecordList::moveAccount(qsizetype index, const QString& targetSection) {
    ++m_revision;
    if (index < 0 || index >= m_records.size()) return false;
    setRecord(index, withSection(std::as_const(m_records)[index], targetSection));
    return true;
}

bool RecordList::swapRecords(qsizetype first, qsizetype second) {
    ++m_revision;
    if (first < 0 || first >= m_records.size() || second < 0 || second >= m_records.size()) {
        return false;
    }
    m_records.swapItemsAt(first, second);
    return true;
}

bool RecordList::deleteAccount(qsizetype index) {
    ++m_revision;
    if (index < 0 || index >= m_records.size()) return false;
    if (m_records.size() == 1) {
        setRecord(0, placeholder(field(0, kSectionField)));
    } else {
        setRecord(index, QString());
        CompactRecords();
    }
    return true;
}

DeleteSectionResult RecordList::deleteSection(QStringView name) {
    ++m_revision;
    const auto ofName = [name](const QString& record) {
        return !record.isEmpty() && inSection(record, name);
    };
    if (std::none_of(m_records.begin(), m_records.end(), ofName)) {
        return DeleteSectionResult::NoSuchSection;
    }
    if (!hasSecondSection()) return DeleteSectionResult::LastSection;
    for (qsizetype i = 0; i < m_records.size(); ++i) {
        if (ofName(std::as_const(m_records)[i])) setRecord(i, QString());
    }
    CompactRecords();
    return DeleteSectionResult::Deleted;
}

void RecordList::CompactRecords() {
    ++m_revision;
    const auto isEmpty = [](const QString& record) { return record.isEmpty(); };
    // Most calls find nothing to drop; looking costs no copy of the list.
    if (std::none_of(m_records.cbegin(), m_records.cend(), isEmpty) ||
        std::all_of(m_records.cbegin(), m_records.cend(), isEmpty))
        return;
    m_records.removeIf(isEmpty);
    if (m_kinds) m_kinds->empty = 0;
}

}  // namespace vaultrix::storage
