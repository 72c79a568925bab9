/*
 * Moves generator settings between the window's controls and the stored templates, and produces
 * passwords from them. windowSettings reads the controls into text fields, and showSettings writes
 * such fields back, skipping values that do not fit. Choosing a template applies it, records it as
 * current and generates at once. Editing, adding and deleting change the templates held in the
 * application state, which done() saves with the base. m_filling lets code fill or reselect the
 * template box without running the choice handler by accident.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "generator/Gener.h"
#include "storage/StorableText.h"
#include "ui/edit/Form4.h"

namespace vaultrix::ui {

namespace {

// Toggles travel as the text "1" or "0", matching how showSettings reads them back.
QString flagText(const QPushButton* toggle) {
    return toggle->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// Every generator icon other than Error is shown as a warning.
platform::MessageIcon iconOf(generator::MessageIcon icon) {
    return icon == generator::MessageIcon::Error ? platform::MessageIcon::Error
                                                 : platform::MessageIcon::Warning;
}

constexpr QStringView kNeedTemplate = u"Необходимо создать и сохранить новый шаблон!";
constexpr QStringView kUnstorable =
    u"Шаблон не сохранён: в его полях есть служебные символы, которые база хранить не может.";

}  // namespace

generator::GenerationSettings Form4::windowSettings() const {
    // Text fields pass through storableText so that what is generated or stored is what the base
    // can keep.
    return {flagText(m_chkL[1]),
            flagText(m_chkL[2]),
            flagText(m_chkL[3]),
            flagText(m_chkL[4]),
            m_cmbLen->currentText(),
            storage::storableText(m_txtL[0]->text()),
            storage::storableText(m_txtL[1]->text()),
            storage::storableText(m_txtL[2]->text())};
}

void Form4::showSettings(const generator::GenerationSettings& settings) {
    // A field that does not fit its control leaves that control as it was.
    const std::array<const QString*, 4> flags = {&settings.upper, &settings.lower, &settings.digits,
                                                 &settings.noRepeats};
    for (int i = 1; i <= 4; ++i) {
        bool number = false;
        // Any whole number other than 0 checks the toggle ("2" checks it); text that is not a
        // number leaves it unchanged.
        const int value = flags[i - 1]->trimmed().toInt(&number);
        if (number) m_chkL[i]->setChecked(value != 0);
    }
    bool number = false;
    const int length = settings.length.trimmed().toInt(&number);
    // "12" selects index 11; a length of 0, or one beyond the box's count, leaves the length
    // unchanged.
    if (number && length >= 1 && length <= m_cmbLen->count()) m_cmbLen->setCurrentIndex(length - 1);
    m_txtL[0]->setText(settings.include);
    m_txtL[1]->setText(settings.exclude);
    m_txtL[2]->setText(settings.mask);
}

QString Form4::generate() {
    const generator::GenerationResult made =
        m_standAlone ? generator::GeneratePassword(windowSettings())
                     : generator::GeneratePassword(windowSettings(), m_state.SettingsSlots);
    // Every failure is shown, and the password is still returned, possibly empty.
    for (const generator::UserMessage& failure : made.failures) {
        showMessage(failure.text, failure.title, iconOf(failure.icon));
    }
    return made.password;
}

void Form4::Cmd0_Click() {
    if (m_busy) return;
    // An empty template box means nothing may be generated until a template exists.
    if (m_cmbName->count() == 0) {
        showMessage(kNeedTemplate.toString(), QString(), platform::MessageIcon::Information, true);
        return;
    }
    m_Res->setText(generate());
}

void Form4::fillTemplateNames() {
    m_filling = true;
    m_cmbName->clear();
    for (const generator::GeneratorTemplate& stored :
         generator::readTemplates(m_state.SettingsSlots))
        m_cmbName->addItem(stored.name);
    // Adding the first name selects it, so the box is reset to no selection. The selection of the
    // stored index below then always changes, and with m_filling cleared it applies that template
    // and generates.
    m_cmbName->setCurrentIndex(-1);
    m_filling = false;
    const qsizetype current = generator::currentTemplateIndex(m_state.SettingsSlots);
    if (current >= 0 && current < m_cmbName->count()) {
        m_cmbName->setCurrentIndex(int(current));
    }
}

void Form4::cmbName_Click() {
    // No selection (index −1), as after the reset in fillTemplateNames, is ignored.
    if (m_standAlone || m_cmbName->count() == 0 || m_cmbName->currentIndex() < 0) return;
    const std::optional<generator::GeneratorTemplate> chosen =
        generator::readTemplate(m_state.SettingsSlots, m_cmbName->currentIndex());
    if (chosen) showSettings(chosen->settings);
    generator::setCurrentTemplateIndex(m_state.SettingsSlots, m_cmbName->currentIndex());
    Cmd0_Click();
}

void Form4::reportTemplateChange(generator::TemplateChange change) {
    if (change == generator::TemplateChange::Unstorable) {
        showMessage(kUnstorable.toString(), QString(), platform::MessageIcon::Warning);
    }
}

void Form4::Cmd2_Click() {
    if (m_busy || !templatesUsable() || m_cmbName->count() == 0) return;
    // Saves the window's settings under the box's shown name, at the stored current index that
    // cmbName_Click last recorded.
    const generator::GeneratorTemplate changed{m_cmbName->currentText(), windowSettings()};
    reportTemplateChange(generator::writeTemplate(
        m_state, generator::currentTemplateIndex(m_state.SettingsSlots), changed));
}

void Form4::Cmd3_Click() {
    if (m_busy || !templatesUsable()) return;
    platform::InputRequest request;
    request.prompt = QStringLiteral("Напечатайте имя нового шаблона");
    request.title = QStringLiteral("Сохранение настройки шаблона");
    request.defaultText = QStringLiteral("new");
    request.owner = this;
    QString name;
    // Asks until the name is unused, comparing without regard to case; cancelling or typing
    // nothing adds nothing.
    for (;;) {
        const std::optional<QString> typed = m_platform.dialogs->inputBox(request);
        if (!typed || typed->isEmpty()) return;
        // The name is checked for duplicates after conversion, the form in which it would be
        // stored.
        name = storage::storableText(*typed);
        if (m_cmbName->findText(name, Qt::MatchFixedString) < 0) break;
        showMessage(generator::kTemplateNameTaken.toString(), QString(),
                    platform::MessageIcon::Information);
    }
    const generator::TemplateChange change =
        generator::addTemplate(m_state, {name, windowSettings()});
    if (change != generator::TemplateChange::Done) {
        reportTemplateChange(change);
        return;
    }
    // Adding the first name selects it by itself; choosing it must run all the same.
    m_filling = true;
    m_cmbName->addItem(name);
    m_cmbName->setCurrentIndex(-1);
    m_filling = false;
    // Selecting the new last entry runs cmbName_Click, which applies the saved settings and
    // generates.
    m_cmbName->setCurrentIndex(m_cmbName->count() - 1);
}

void Form4::Cmd4_Click() {
    if (m_busy || !templatesUsable() || m_cmbName->count() == 0) return;
    // The question is asked only when the settings call for confirmation; otherwise the template
    // is deleted at once.
    if (m_state.SettingsSlots.confirms(storage::Confirmation::DeleteTemplate) &&
        ask(QStringLiteral("Удалить шаблон '") + m_cmbName->currentText() + QStringLiteral("'?"),
            QStringLiteral("Удаление шаблона")) != platform::MessageAnswer::Ok) {
        return;
    }
    if (generator::removeTemplate(m_state,
                                  generator::currentTemplateIndex(m_state.SettingsSlots)) !=
        generator::TemplateChange::Done) {
        return;
    }
    // Refilling reselects the stored current index only if it is still in range; otherwise the box
    // is left with no selection.
    fillTemplateNames();
}

}  // namespace vaultrix::ui
