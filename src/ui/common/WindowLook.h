#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

#include "platform/Dialogs.h"
#include "storage/SettingsSlots.h"

class QComboBox;
class QWidget;

// The look every window shares: the user's fonts, flat buttons, tooltips that can be switched
// off, keeping on top, the flat drop-down lists and the font chooser.
namespace vaultrix::ui {

// Which entry of the font setting (slot 12) dresses which controls.
enum class FontEntry { SectionList = 0, AccountList, FieldTitles, FieldValues, Comment, Buttons };

// Name, bold and italic of one entry; sizes are never stored.
struct FontStyle {
    QString family;
    bool bold = false;
    bool italic = false;
};

// Nothing when slot 12 is empty or lacks the entry.
std::optional<FontStyle> fontStyle(const storage::SettingsSlots& settings, FontEntry entry);
// Sets name, bold and italic of `widget`'s font, keeping its size.
void applyFontStyle(QWidget* widget, const FontStyle& style);

// On every activation of every window: buttons take entry 5 of slot 12 and become flat; with
// slot 26 = "0" no control keeps a tooltip.
void ApplyWindowLook(QWidget* window, const storage::SettingsSlots& settings);

// Puts the window into the top-most band or takes it out, without moving or activating it.
void SetTopmost(QWidget* window, bool onTop);

// The hand pointer over `widget` (on) or the arrow (off).
void SetHandCursor(QWidget* widget, bool on);

// Flat, hot (pointer over it or focused) and pressed looks for a drop-down list, drawn in the
// three colours given; RemoveComboFlat gives the list its own look back. Registering twice does
// nothing more.
void MakeComboFlat(QComboBox* list, const QColor& face, const QColor& shadow,
                   const QColor& highlight);
void RemoveComboFlat(QComboBox* list);
// The system colours every caller passes to MakeComboFlat.
void MakeComboFlat(QComboBox* list);

// The font chooser of the settings: the user picks name and style; the size always stays that
// of `font`. Cancel gives `font`'s name, bold and italic back.
QFont ChooseFontDialog(platform::Dialogs& dialogs, const QFont& font, const QString& title,
                       QWidget* owner);

}  // namespace vaultrix::ui
