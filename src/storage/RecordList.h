#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <optional>

// The records of a base: one flat list of texts, each 13 code-1 separated fields. Sections and
// accounts are views over it, not objects of their own.
namespace vaultrix::storage {

inline constexpr int kRecordFieldCount = 13;
inline constexpr int kTitledFieldCount = 6;  // account name, login, password, web, e-mail, comment
inline constexpr int kSectionField = 0;
inline constexpr int kAccountNameField = 1;  // value of titled field k is record field 1 + k
inline constexpr int kFirstTitleField = 7;   // own title of titled field k is record field 7 + k

// The fields an account shows, in their order.
enum class Field { AccountName, Login, Password, Web, Email, Comment };

// The record field that holds `field`'s value.
constexpr int valueIndex(Field field) { return kAccountNameField + int(field); }

// `field`'s place among the titled fields: in an AccountEntry, in the default titles and for
// RecordList::title. The account's own title for it is record field kFirstTitleField plus this.
constexpr int titleIndex(Field field) { return int(field); }

inline constexpr QStringView kAlreadyExists = u"Уже существует!";
inline constexpr QStringView kCannotDeleteLastSection = u"Невозможно удалить последний раздел!";

enum class NameCheck { Ok, Exists, Empty };
enum class DeleteSectionResult { Deleted, LastSection, NoSuchSection };

// What the account editor hands over, indexed by titled field (0 is the account name).
struct AccountEntry {
    std::array<QString, kTitledFieldCount> values;
    std::array<QString, kTitledFieldCount> titles;
};

class RecordList {
public:
    RecordList() = default;
    explicit RecordList(QStringList records);
    RecordList(const RecordList&) = default;
    RecordList(RecordList&&) = default;
    // Putting another list in this one's place is a change of this one, like any edit.
    RecordList& operator=(const RecordList& other);
    RecordList& operator=(RecordList&& other);

    // Grows with every change of the records, so that what was worked out from them (a search's
    // hits) can tell that it is out of date.
    quint64 revision() const { return m_revision; }

    qsizetype size() const { return m_records.size(); }
    bool isEmpty() const { return m_records.isEmpty(); }
    const QStringList& records() const { return m_records; }
    QString record(qsizetype index) const { return m_records.value(index); }

    // Field `field` (0 to 12) of a record; fields a short record lacks read as empty.
    QString field(qsizetype index, int field) const;
    // Whether the section of a record is exactly `section` (field 0, as `field` gives it).
    bool isInSection(qsizetype index, QStringView section) const;
    // The title shown for titled field `titledField` (0 to 5): the account's own title, else the
    // matching "|" part of `defaultTitles` (slot 32).
    QString title(qsizetype index, int titledField, QStringView defaultTitles) const;

    // Distinct section names, placeholders included, as the main window lists them: names that
    // differ only in letter case are one section (the spelling met first in the list wins), in
    // the order of sortSections.
    QStringList sections() const;
    // Account names of the records whose section is exactly `section`, in list order.
    QStringList accounts(QStringView section) const;
    // The record shown for an account (what CurrentRecord holds): the first record with exactly
    // this section and account name; -1 when there is none or `account` is empty.
    qsizetype findCurrentRecord(QStringView section, QStringView account) const;

    // A new or renamed section may not equal any listed section ignoring letter case, its own
    // old name included; a name of spaces only is Empty.
    NameCheck checkSectionName(QStringView name) const;
    // An account name may not equal another account of the section exactly; letter case counts.
    // `currentName` is the name being edited, which may be kept.
    NameCheck checkAccountName(QStringView section, QStringView name,
                               QStringView currentName = {}) const;

    void addSection(const QString& name);
    // Every record of `oldName` (exact) moves to `newName`.
    void renameSection(QStringView oldName, const QString& newName);
    // Stores a new account in the section's first placeholder, else at the end; returns its
    // index. Titles equal to the default of their position are stored empty, so the account
    // follows later changes of the defaults.
    qsizetype addAccount(const QString& section, const AccountEntry& entry,
                         QStringView defaultTitles);
    // Replaces everything but the section of the record at `index`, and any fields past the
    // thirteenth, which are kept as they are; false when out of range.
    bool editAccount(qsizetype index, const AccountEntry& entry, QStringView defaultTitles);
    bool moveAccount(qsizetype index, const QString& targetSection);
    // Exchanges two whole records, as reordering the accounts of a section does; false when
    // either index is out of range.
    bool swapRecords(qsizetype first, qsizetype second);
    // Removes the record at `index`; the only record left becomes a placeholder of its section
    // instead, so a base never loses its last section.
    bool deleteAccount(qsizetype index);
    // Removes every record of exactly `name`; refused when it is the only section listed.
    DeleteSectionResult deleteSection(QStringView name);
    // Drops empty texts, keeping the order; a list of empty texts only is left as it is.
    void CompactRecords();

    // The spelling under which the section list shows `name`: the section of the first record
    // whose section equals it ignoring letter case; nothing when there is none.
    std::optional<QString> listedSection(QStringView name) const;

private:
    // How many texts are empty (deleted records awaiting compaction) and how many are
    // placeholders: where there are none, adding an account passes over nothing.
    struct Kinds {
        qsizetype empty = 0, placeholders = 0;
        void add(const QString& record, int sign);
    };

    bool hasSecondSection() const;
    // Every change of single records goes through these, so the kinds stay counted.
    void setRecord(qsizetype index, QString record);
    void appendRecord(QString record);
    const Kinds& kinds();

    QStringList m_records;
    quint64 m_revision = 0;
    // Counted at the first account added, then kept up by every change; a list put in this
    // one's place brings its own counts, or none yet.
    std::optional<Kinds> m_kinds;
};

}  // namespace vaultrix::storage
