#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

#include "storage/AppState.h"
#include "storage/DefaultSettings.h"
#include "storage/SettingsSlots.h"

// The generator templates a base keeps: slot 7 holds them (templates joined by code 2, the nine
// fields of each joined by code 1), slot 8 the index of the current one.
namespace vaultrix::generator {

inline constexpr qsizetype kNoTemplate = -1;

inline constexpr QStringView kTemplateNameTaken =
    u"Шаблон с таким именем уже есть, задайте другое.";

// Fields 1 to 8 of a template: everything a password is made from. The flags are "1" for on;
// an empty `upper` asks GeneratePassword for a stored template instead.
struct GenerationSettings {
    QString upper;
    QString lower;
    QString digits;
    QString noRepeats;
    QString length;
    QString include;
    QString exclude;
    QString mask;

    friend bool operator==(const GenerationSettings&, const GenerationSettings&) = default;
};

struct GeneratorTemplate {
    QString name;
    GenerationSettings settings;

    // Missing trailing fields read as empty.
    static GeneratorTemplate fromText(QStringView text);
    static GeneratorTemplate fromFields(const storage::TemplateFields& fields);
    QString toText() const;

    friend bool operator==(const GeneratorTemplate&, const GeneratorTemplate&) = default;
};

enum class TemplateChange {
    Done,
    EmptyName,
    NameTaken,   // another template has this name, ignoring letter case
    Unstorable,  // a field holds one of the separators of the stored settings
    NoSuchTemplate,
};

QList<GeneratorTemplate> readTemplates(const storage::SettingsSlots& settings);
std::optional<GeneratorTemplate> readTemplate(const storage::SettingsSlots& settings,
                                              qsizetype index);

// Exact name first, then one that differs only in letter case; kNoTemplate when neither.
qsizetype findTemplate(const storage::SettingsSlots& settings, const QString& name);

// Slot 8 as a number; kNoTemplate when it holds none.
qsizetype currentTemplateIndex(const storage::SettingsSlots& settings);
// Choosing a template is remembered with the base but is no change of its own to be saved.
void setCurrentTemplateIndex(storage::SettingsSlots& settings, qsizetype index);

// The changes below set BaseChanged when they are made and change nothing otherwise.

// Replaces the template at `index` ("save changes").
TemplateChange writeTemplate(storage::AppState& state, qsizetype index,
                             const GeneratorTemplate& changed);
// Appends a template under a new name and makes it the current one ("save as").
TemplateChange addTemplate(storage::AppState& state, const GeneratorTemplate& added);
// Deletes the template at `index`; the first remaining one becomes current, or none.
TemplateChange removeTemplate(storage::AppState& state, qsizetype index);

}  // namespace vaultrix::generator
