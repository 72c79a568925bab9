#include "ui/main/SendKeys.h"

#include <QList>
#include <QString>
#include <array>
#include <utility>

namespace vaultrix::ui {

namespace {

using platform::KeyAction;

const std::array<std::pair<QStringView, Qt::Key>, 28> kKeyNames = {{
    {u"TAB", Qt::Key_Tab},
    {u"ENTER", Qt::Key_Return},
    {u"ESC", Qt::Key_Escape},
    {u"ESCAPE", Qt::Key_Escape},
    {u"BS", Qt::Key_Backspace},
    {u"BKSP", Qt::Key_Backspace},
    {u"BACKSPACE", Qt::Key_Backspace},
    {u"DEL", Qt::Key_Delete},
    {u"DELETE", Qt::Key_Delete},
    {u"INS", Qt::Key_Insert},
    {u"INSERT", Qt::Key_Insert},
    {u"HOME", Qt::Key_Home},
    {u"END", Qt::Key_End},
    {u"PGUP", Qt::Key_PageUp},
    {u"PGDN", Qt::Key_PageDown},
    {u"UP", Qt::Key_Up},
    {u"DOWN", Qt::Key_Down},
    {u"LEFT", Qt::Key_Left},
    {u"RIGHT", Qt::Key_Right},
    {u"BREAK", Qt::Key_Pause},
    {u"CAPSLOCK", Qt::Key_CapsLock},
    {u"NUMLOCK", Qt::Key_NumLock},
    {u"SCROLLLOCK", Qt::Key_ScrollLock},
    {u"PRTSC", Qt::Key_Print},
    {u"HELP", Qt::Key_Help},
    {u"SPACE", Qt::Key_Space},
    {u"APPS", Qt::Key_Menu},
    {u"CLEAR", Qt::Key_Clear},
}};

Qt::Key keyOfName(QStringView name) {
    for (const auto& [keyName, key] : kKeyNames) {
        if (name.compare(keyName, Qt::CaseInsensitive) == 0) return key;
    }
    if (name.size() >= 2 && name.front().toUpper() == u'F') {
        bool isNumber = false;
        const int number = name.mid(1).toInt(&isNumber);
        if (isNumber && number >= 1 && number <= 24) return Qt::Key(Qt::Key_F1 + number - 1);
    }
    return Qt::Key_unknown;
}

// The key of a Latin letter or digit, which can be sent with modifiers held.
Qt::Key keyOfCharacter(QChar character) {
    const char16_t c = character.toUpper().unicode();
    if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) return Qt::Key(c);
    if (c == u' ') return Qt::Key_Space;
    return Qt::Key_unknown;
}

class KeyTyper {
public:
    explicit KeyTyper(platform::SyntheticInput& input) : m_input(input) {}

    bool run(QStringView keys) {
        qsizetype at = 0;
        while (at < keys.size()) {
            if (!step(keys, at)) return false;
        }
        return true;
    }

private:
    // One unit: modifiers with the key or group they hold, a named key, or a character.
    bool step(QStringView keys, qsizetype& at) {
        QList<Qt::Key> held;
        while (at < keys.size() && QStringView(u"+^%").contains(keys[at])) {
            held << (keys[at] == u'+'   ? Qt::Key_Shift
                     : keys[at] == u'^' ? Qt::Key_Control
                                        : Qt::Key_Alt);
            ++at;
        }
        if (at >= keys.size()) return false;
        for (const Qt::Key modifier : held) m_input.sendKey(modifier, KeyAction::Press);
        bool ok = true;
        if (keys[at] == u'(' && !held.isEmpty()) {
            const qsizetype close = keys.indexOf(u')', at);
            ok = close > at;
            if (ok) {
                ok = KeyTyper(m_input).runHeld(keys.mid(at + 1, close - at - 1));
                at = close + 1;
            }
        } else {
            ok = unit(keys, at, !held.isEmpty());
        }
        for (auto modifier = held.crbegin(); modifier != held.crend(); ++modifier) {
            m_input.sendKey(*modifier, KeyAction::Release);
        }
        return ok;
    }

    // Every character of a group under held modifiers goes as a key.
    bool runHeld(QStringView keys) {
        qsizetype at = 0;
        while (at < keys.size()) {
            if (!unit(keys, at, true)) return false;
        }
        return true;
    }

    bool unit(QStringView keys, qsizetype& at, bool asKey) {
        if (keys[at] == u'~') {
            ++at;
            return press(Qt::Key_Return, 1);
        }
        if (keys[at] != u'{') {
            const QChar character = keys[at++];
            return asKey ? press(keyOfCharacter(character), 1) : m_input.typeText(character);
        }
        // "{}}" quotes a closing brace, so the name ends at the first "}" after the first
        // character.
        const qsizetype close = keys.indexOf(u'}', at + 2);
        if (close < 0) return false;
        const QStringView inside = keys.mid(at + 1, close - at - 1);
        at = close + 1;
        if (inside.size() == 1) {
            return asKey ? press(keyOfCharacter(inside[0]), 1)
                         : m_input.typeText(inside.toString());
        }
        int count = 1;
        QStringView name = inside;
        const qsizetype blank = inside.lastIndexOf(u' ');
        if (blank > 0) {
            bool isNumber = false;
            count = inside.mid(blank + 1).toInt(&isNumber);
            if (!isNumber || count < 0) return false;
            name = inside.left(blank);
        }
        if (name.size() == 1) {
            return asKey ? press(keyOfCharacter(name[0]), count)
                         : m_input.typeText(QString(count, name[0]));
        }
        return press(keyOfName(name), count);
    }

    bool press(Qt::Key key, int count) {
        if (key == Qt::Key_unknown) return false;
        for (int i = 0; i < count; ++i) {
            if (!m_input.sendKey(key, KeyAction::Press)) return false;
            m_input.sendKey(key, KeyAction::Release);
        }
        return true;
    }

    platform::SyntheticInput& m_input;
};

}  // namespace

bool sendKeys(platform::SyntheticInput& input, QStringView keys) {
    return KeyTyper(input).run(keys);
}

Qt::Key keyOfVirtualCode(int code) {
    if ((code >= 0x41 && code <= 0x5A) || (code >= 0x30 && code <= 0x39)) return Qt::Key(code);
    if (code >= 0x70 && code <= 0x87) return Qt::Key(Qt::Key_F1 + code - 0x70);
    switch (code) {
        case 0x08:
            return Qt::Key_Backspace;
        case 0x09:
            return Qt::Key_Tab;
        case 0x0D:
            return Qt::Key_Return;
        case 0x1B:
            return Qt::Key_Escape;
        case 0x20:
            return Qt::Key_Space;
        case 0x21:
            return Qt::Key_PageUp;
        case 0x22:
            return Qt::Key_PageDown;
        case 0x23:
            return Qt::Key_End;
        case 0x24:
            return Qt::Key_Home;
        case 0x25:
            return Qt::Key_Left;
        case 0x26:
            return Qt::Key_Up;
        case 0x27:
            return Qt::Key_Right;
        case 0x28:
            return Qt::Key_Down;
        case 0x2D:
            return Qt::Key_Insert;
        case 0x2E:
            return Qt::Key_Delete;
        default:
            return Qt::Key_unknown;
    }
}

}  // namespace vaultrix::ui
