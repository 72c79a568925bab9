#include "generator/GeneratorTemplate.h"

#include <array>

#include "storage/SubFields.h"

namespace vaultrix::generator {

using storage::kFieldSeparator;
using storage::kTemplateSeparator;

namespace {

// The nine fields in their stored order; const-ness follows the template's.
template <typename Template>
auto fieldsOf(Template& t) {
    auto& s = t.settings;
    return std::array{&t.name,   &s.upper,   &s.lower,   &s.digits, &s.noRepeats,
                      &s.length, &s.include, &s.exclude, &s.mask};
}

QStringList templateTexts(const storage::SettingsSlots& settings) {
    return storage::splitParts(settings.value(storage::Slot::GeneratorTemplates),
                               kTemplateSeparator);
}

void storeTexts(storage::AppState& state, const QStringList& texts) {
    state.SettingsSlots.setValue(storage::Slot::GeneratorTemplates, texts.join(kTemplateSeparator));
    storage::markChanged(state, storage::Change::Settings);
}

// A separator inside a field would split the template, or the whole settings text, in the
// wrong place on the next load and shift every setting after it.
bool isStorable(const GeneratorTemplate& t) {
    for (const QString* field : fieldsOf(t)) {
        for (const QChar separator :
             {kFieldSeparator, kTemplateSeparator, storage::kRecordSeparator}) {
            if (field->contains(separator)) return false;
        }
    }
    return true;
}

// Whether `t` may take the place `index` in `texts` (index past the end: a new template).
TemplateChange checkStorable(const GeneratorTemplate& t, const QStringList& texts,
                             qsizetype index) {
    if (t.name.isEmpty()) return TemplateChange::EmptyName;
    if (!isStorable(t)) return TemplateChange::Unstorable;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i == index) continue;
        const QStringView other = storage::partView(texts[i], kFieldSeparator, 0);
        if (other.compare(t.name, Qt::CaseInsensitive) == 0) return TemplateChange::NameTaken;
    }
    return TemplateChange::Done;
}

}  // namespace

GeneratorTemplate GeneratorTemplate::fromText(QStringView text) {
    GeneratorTemplate t;
    qsizetype i = 0;
    for (QString* field : fieldsOf(t)) *field = storage::partAt(text, kFieldSeparator, i++);
    return t;
}

GeneratorTemplate GeneratorTemplate::fromFields(const storage::TemplateFields& fields) {
    GeneratorTemplate t;
    qsizetype i = 0;
    for (QString* field : fieldsOf(t)) *field = fields[i++].toString();
    return t;
}

QString GeneratorTemplate::toText() const {
    QStringList parts;
    for (const QString* field : fieldsOf(*this)) parts.append(*field);
    return parts.join(kFieldSeparator);
}

QList<GeneratorTemplate> readTemplates(const storage::SettingsSlots& settings) {
    QList<GeneratorTemplate> templates;
    for (const QString& text : templateTexts(settings))
        templates.append(GeneratorTemplate::fromText(text));
    return templates;
}

std::optional<GeneratorTemplate> readTemplate(const storage::SettingsSlots& settings,
                                              qsizetype index) {
    const QStringList texts = templateTexts(settings);
    if (index < 0 || index >= texts.size()) return std::nullopt;
    return GeneratorTemplate::fromText(texts[index]);
}

qsizetype findTemplate(const storage::SettingsSlots& settings, const QString& name) {
    const QList<GeneratorTemplate> templates = readTemplates(settings);
    for (qsizetype i = 0; i < templates.size(); ++i)
        if (templates[i].name == name) return i;
    for (qsizetype i = 0; i < templates.size(); ++i)
        if (templates[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return kNoTemplate;
}

qsizetype currentTemplateIndex(const storage::SettingsSlots& settings) {
    bool number = false;
    const qsizetype index =
        settings.value(storage::Slot::CurrentTemplate).trimmed().toLongLong(&number);
    return number && index >= 0 ? index : kNoTemplate;
}

void setCurrentTemplateIndex(storage::SettingsSlots& settings, qsizetype index) {
    settings.setValue(storage::Slot::CurrentTemplate,
                      QString::number(index < 0 ? kNoTemplate : index));
}

TemplateChange writeTemplate(storage::AppState& state, qsizetype index,
                             const GeneratorTemplate& changed) {
    QStringList texts = templateTexts(state.SettingsSlots);
    if (index < 0 || index >= texts.size()) return TemplateChange::NoSuchTemplate;
    const TemplateChange check = checkStorable(changed, texts, index);
    if (check != TemplateChange::Done) return check;
    texts[index] = changed.toText();
    storeTexts(state, texts);
    return TemplateChange::Done;
}

TemplateChange addTemplate(storage::AppState& state, const GeneratorTemplate& added) {
    QStringList texts = templateTexts(state.SettingsSlots);
    const TemplateChange check = checkStorable(added, texts, texts.size());
    if (check != TemplateChange::Done) return check;
    texts.append(added.toText());
    storeTexts(state, texts);
    setCurrentTemplateIndex(state.SettingsSlots, texts.size() - 1);
    return TemplateChange::Done;
}

TemplateChange removeTemplate(storage::AppState& state, qsizetype index) {
    QStringList texts = templateTexts(state.SettingsSlots);
    if (index < 0 || index >= texts.size()) return TemplateChange::NoSuchTemplate;
    texts.removeAt(index);
    texts.removeAll(QString());  // empty entries are no templates and are not kept
    storeTexts(state, texts);
    setCurrentTemplateIndex(state.SettingsSlots, texts.isEmpty() ? kNoTemplate : 0);
    return TemplateChange::Done;
}

}  // namespace vaultrix::generator
