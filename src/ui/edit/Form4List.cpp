/*
 * Writes a list of generated passwords to a text file. It first checks the count and that the
 * characters can be written, then generates one password, which shows any generator failure and
 * needs a template. Next it asks for a path, refuses protected files and confirms overwriting.
 * writePasswordList pulls each password through a callback that widens the progress strip and
 * keeps the window repainting. setBusy brackets the write, so no command, key or close can
 * interfere.
 */
#include <QCoreApplication>
#include <QDateTime>
#include <QFrame>
#include <QLineEdit>
#include <cmath>

#include "generator/Gener.h"
#include "generator/PasswordList.h"
#include "storage/GetSettings.h"
#include "storage/ProtectedFiles.h"
#include "ui/common/FileFilters.h"
#include "ui/common/opfile.h"
#include "ui/edit/Form4.h"

namespace vaultrix::ui {

namespace {

// How much the progress strip widens at each hundredth of the list (45 twips).
constexpr int kStripStep = 3;

constexpr QStringView kListTitle = u"Сохранение списка паролей";

const platform::FileFilter kTextFilesFilter{QStringLiteral("Текстовые файлы  *.txt"),
                                            QStringLiteral("*.txt")};

}  // namespace

// Affects only direct children. The settings frame, as one of them, passes its own controls'
// clicks through, and m_busy blocks keys and done().
void Form4::setBusy(bool busy) {
    m_busy = busy;
    // The window stays responsive while the list is written, but takes no other command.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents, busy);
    }
}

void Form4::GenerateToFile() {
    if (m_busy) return;
    const QString countText = m_Text1->text().trimmed();
    // toInt gives 0 for text it cannot read, so such text is refused like an empty field.
    const int count = countText.toInt();
    if (countText.isEmpty() || count <= 0) {
        m_Text1->setFocus();
        return;
    }
    if (const auto refused = generator::unwritableCharacters(windowSettings())) {
        showMessage(refused->text, refused->title, platform::MessageIcon::Warning, true);
        return;
    }
    Cmd0_Click();
    // An empty result means generation failed or no template was available; its message has
    // already been shown.
    if (m_Res->text().isEmpty()) return;

    const QString path = ui::ShowSaveDialog(
        *m_platform.dialogs, m_state, this, {kTextFilesFilter, kAllFilesFilter}, QString(),
        QStringLiteral("Сохранить список из ") + QString::number(count) +
            QStringLiteral(" паролей как..."),
        generator::kDefaultListFileName.toString());
    if (path.isEmpty()) return;
    const storage::ProtectedFile kept = storage::protectedFile(path, m_state);
    if (kept != storage::ProtectedFile::None) {
        showMessage(storage::protectedFileRefusal(kept), kListTitle.toString(),
                    platform::MessageIcon::Error, true);
        return;
    }
    if (storage::FileExists(path) && ask(QStringLiteral("Файл уже существует. Перезаписать?"),
                                         kListTitle.toString()) != platform::MessageAnswer::Ok) {
        return;
    }

    // Halves go to the even neighbour, as the list's own rounding does.
    const int step = std::max(1, int(std::nearbyint(count / 100.0)));
    int sinceStep = 0;
    m_Label7->resize(0, m_Label7->height());
    m_Label7->show();
    setBusy(true);
    // The settings shown are read once: nothing can change them while the list is written.
    const generator::GenerationSettings settings = windowSettings();
    const auto nextPassword = [&] {
        const QString password =
            m_standAlone ? generator::GeneratePassword(settings).password
                         : generator::GeneratePassword(settings, m_state.SettingsSlots).password;
        if (++sinceStep >= step) {
            sinceStep = 0;
            m_Label7->resize(m_Label7->width() + kStripStep, m_Label7->height());
            // Lets the strip repaint during the write; setBusy keeps the events processed here
            // from starting anything.
            QCoreApplication::processEvents();
        }
        return password;
    };
    const std::optional<generator::UserMessage> failure =
        generator::writePasswordList(path, count, QDateTime::currentDateTime(), nextPassword);
    // Cleared before any message, so the window works again whether the write succeeded or failed.
    setBusy(false);
    m_Label7->hide();
    if (failure) {
        showMessage(failure->text, failure->title, platform::MessageIcon::Error, true);
        return;
    }
    // A beep is the only sign that the list was written.
    m_platform.systemInfo->beep();
}

}  // namespace vaultrix::ui
