#include "ui/common/WindowLook.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

namespace vaultrix::ui {

namespace {

constexpr QChar kEntrySeparator = QChar(1);

bool storedFlag(const QString& text) { return text == u"-1" || text == u"1"; }

// `sized` with the given name, bold and italic: its size and everything else stay.
QFont styledLike(const QFont& sized, const QString& family, bool bold, bool italic) {
    QFont font = sized;
    font.setFamily(family);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Push buttons and tool buttons are the command buttons; check boxes and radio buttons keep
// their own look.
bool isCommandButton(const QAbstractButton* button) {
    return qobject_cast<const QPushButton*>(button) || qobject_cast<const QToolButton*>(button);
}

void makeFlat(QAbstractButton* button) {
    if (auto* push = qobject_cast<QPushButton*>(button)) push->setFlat(true);
    if (auto* tool = qobject_cast<QToolButton*>(button)) tool->setAutoRaise(true);
}

}  // namespace

std::optional<FontStyle> fontStyle(const storage::SettingsSlots& settings, FontEntry entry) {
    const QStringList entries = settings.value(storage::Slot::Fonts).split(kEntrySeparator);
    const auto index = static_cast<qsizetype>(entry);
    if (index >= entries.size()) return std::nullopt;
    const QStringList parts = entries.at(index).split(u'|');
    // An entry without a name would reset the control to the default family.
    if (parts.at(0).isEmpty()) return std::nullopt;
    FontStyle style;
    style.family = parts.at(0);
    style.bold = parts.size() > 1 && storedFlag(parts.at(1));
    style.italic = parts.size() > 2 && storedFlag(parts.at(2));
    return style;
}

void applyFontStyle(QWidget* widget, const FontStyle& style) {
    widget->setFont(styledLike(widget->font(), style.family, style.bold, style.italic));
}

void ApplyWindowLook(QWidget* window, const storage::SettingsSlots& settings) {
    const std::optional<FontStyle> buttonFont = fontStyle(settings, FontEntry::Buttons);
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!isCommandButton(button)) continue;
        if (buttonFont) applyFontStyle(button, *buttonFont);
        if (button->isVisibleTo(window)) makeFlat(button);
    }
    if (settings.flag(storage::Slot::ShowTooltips)) return;
    window->setToolTip(QString());
    for (QWidget* widget : window->findChildren<QWidget*>()) widget->setToolTip(QString());
}

void SetTopmost(QWidget* window, bool onTop) {
    // Repaints call this: only a real change may touch the window.
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    QWindow* handle = window->windowHandle();
    if (handle && window->isVisible()) {
        // setWindowFlags would re-create the native window and hide it meanwhile, which ends a
        // modal window's loop and moves the window; the native window takes the flag as it is.
        window->overrideWindowFlags(flags);
        handle->setFlags(flags);
    } else {
        window->setWindowFlags(flags);
    }
}

void SetHandCursor(QWidget* widget, bool on) {
    widget->setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QFont ChooseFontDialog(platform::Dialogs& dialogs, const QFont& font, const QString& title,
                       QWidget* owner) {
    // Only name and style are stored, so whatever size the dialog offers is dropped here.
    const std::optional<QFont> chosen = dialogs.chooseFont({font, title, owner});
    const QFont& style = chosen ? *chosen : font;
    return styledLike(font, style.family(), style.bold(), style.italic());
}

}  // namespace vaultrix::ui
