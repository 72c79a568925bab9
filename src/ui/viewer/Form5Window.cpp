#include "ui/viewer/Form5Window.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <array>
#include <cmath>
#include <optional>

#include "storage/DefaultSettings.h"
#include "storage/StorableText.h"
#include "ui/common/Icons.h"
#include "ui/common/Twips.h"
#include "ui/common/WindowLook.h"

namespace vaultrix::ui {
namespace {

constexpr int kDesignWidthTwips = 6510;
constexpr int kDesignHeightTwips = 2415;
constexpr int kDesignFontPoints = 10;
// The print button covers the corner between the text box's two scroll bars.
constexpr int kButtonTwips = 255;
constexpr qreal kFontStepPoints = 2;
constexpr qreal kSmallestFontPoints = 1;
constexpr int kWheelNotch = 120;
constexpr Qt::KeyboardModifiers kCtrlKeypad = Qt::ControlModifier | Qt::KeypadModifier;

int pixels(int twips) { return twips / kTwipsPerPixel; }

// "left|top|width|height" in whole twips; nothing unless all four are whole numbers.
std::optional<std::array<int, 4>> storedPlace(const QString& slot) {
    const QStringList parts = slot.split(u'|');
    if (parts.size() < 4) return std::nullopt;
    std::array<int, 4> twips{};
    for (size_t i = 0; i < twips.size(); ++i) {
        bool ok = false;
        twips[i] = parts[i].trimmed().toInt(&ok);
        if (!ok) return std::nullopt;
    }
    return twips;
}

// Bases written elsewhere may carry a decimal comma.
std::optional<qreal> storedFontSize(QString slot) {
    bool ok = false;
    const qreal points = slot.replace(u',', u'.').trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(points) || points < kSmallestFontPoints) return std::nullopt;
    return points;
}

}  // namespace

Form5::Form5(storage::AppState& state, platform::Platform& platform, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_state(state),
      m_platform(platform),
      Text1(new QPlainTextEdit(this)),
      Command3(new QPushButton(QStringLiteral("p"), this)) {
    setObjectName(QStringLiteral("Form5"));
    setWindowIcon(picture(Picture::Program));
    resize(pixels(kDesignWidthTwips), pixels(kDesignHeightTwips));

    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFrameShape(QFrame::NoFrame);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Keeps a stored name the system lacks from falling back to a proportional font.
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(kDesignFontPoints);
    Text1->setFont(font);
    Text1->setReadOnly(true);

    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setToolTip(QStringLiteral("Печать (Ctrl + P)"));
    Command3->setFixedSize(pixels(kButtonTwips), pixels(kButtonTwips));
    // A dialog's button would take the Enter that a read-only text box ignores, and print.
    Command3->setAutoDefault(false);
    connect(Command3, &QPushButton::clicked, this, &Form5::print);

    // Keys reach the window before its controls; the wheel over the text before the text box.
    Text1->installEventFilter(this);
    Command3->installEventFilter(this);
    Text1->viewport()->installEventFilter(this);

    placeFromSettings();
    fontFromSettings();
    followTopmostSetting();
}

void Form5::setNote(const QString& text, const QString& caption, bool editable, bool isLog) {
    setWindowTitle(caption);
    m_text = text;
    Text1->setPlainText(text);
    if (editable) {
        Text1->setReadOnly(false);
        Text1->moveCursor(QTextCursor::End);
    } else {
        // Read-only still lets the caret walk and select, so the text can be copied.
        Text1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    m_isLog = isLog;
}

NotePrintout Form5::printout() const {
    return notePrintout(*m_platform.systemInfo, windowTitle(), Text1->toPlainText(), m_isLog);
}

bool Form5::Form_KeyUp(int key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_P && modifiers == Qt::ControlModifier) {
        print();
    } else if (key == Qt::Key_Plus && modifiers == kCtrlKeypad) {
        changeFontSize(kFontStepPoints);
    } else if (key == Qt::Key_Minus && modifiers == kCtrlKeypad) {
        changeFontSize(-kFontStepPoints);
    } else if (key == Qt::Key_Escape) {
        reject();
    } else {
        return false;
    }
    return true;
}

void Form5::done(int result) {
    m_closedText =
        Text1->document()->isModified() ? storage::storableComment(Text1->toPlainText()) : m_text;
    if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
        const QStringList place{
            QString::number(x() * kTwipsPerPixel), QString::number(y() * kTwipsPerPixel),
            QString::number(width() * kTwipsPerPixel), QString::number(height() * kTwipsPerPixel)};
        m_state.SettingsSlots.setValue(storage::Slot::NoteViewerPlace, place.join(u'|'));
    }
    m_state.SettingsSlots.setValue(storage::Slot::NoteFontSize,
                                   QString::number(Text1->font().pointSizeF()));
    storage::markChanged(m_state, storage::Change::Settings);
    QDialog::done(result);
}

// The keys act as they go down: a released key would come too late, the text box would already
// have typed the keypad's plus or minus into an editable note.
bool Form5::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (Form_KeyUp(key->key(), key->modifiers())) return true;
    } else if (event->type() == QEvent::Wheel && watched == Text1->viewport()) {
        if (wheelTurned(*static_cast<QWheelEvent*>(event))) return true;
    }
    return QDialog::eventFilter(watched, event);
}

// One notch with exactly Ctrl held (no other key, no mouse button) zooms like Ctrl with the
// keypad's plus or minus. A read-only QPlainTextEdit would zoom by itself on every other Ctrl
// wheel too; those only scroll here, as the text box does them without Ctrl, so the font changes
// by the window's own steps alone.
bool Form5::wheelTurned(QWheelEvent& wheel) {
    if (!(wheel.modifiers() & Qt::ControlModifier)) return false;
    const QPoint delta = wheel.angleDelta();
    if (wheel.modifiers() == Qt::ControlModifier && wheel.buttons() == Qt::NoButton &&
        delta.x() == 0 && std::abs(delta.y()) == kWheelNotch) {
        return Form_KeyUp(delta.y() > 0 ? Qt::Key_Plus : Qt::Key_Minus, kCtrlKeypad);
    }
    QScrollBar* bar = std::abs(delta.x()) > std::abs(delta.y()) ? Text1->horizontalScrollBar()
                                                                : Text1->verticalScrollBar();
    QCoreApplication::sendEvent(bar, &wheel);
    return true;
}

void Form5::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Text1->setGeometry(rect());
    Command3->move(width() - Command3->width(), height() - Command3->height());
    Command3->raise();
}

void Form5::paintEvent(QPaintEvent* event) {
    followTopmostSetting();
    QDialog::paintEvent(event);
}

// Done once before the window is shown too: moving a visible window into the top band
// re-creates it, which hides it and would end the modal loop it runs in.
void Form5::followTopmostSetting() {
    if (m_state.SettingsSlots.flag(storage::Slot::AlwaysOnTop)) SetTopmost(this, true);
}

void Form5::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ApplyWindowLook(this, m_state.SettingsSlots);
    QDialog::changeEvent(event);
}

// A place the window could hardly be seen at is not taken; the window then opens where it
// was designed to, over its owner.
void Form5::placeFromSettings() {
    const auto place = storedPlace(m_state.SettingsSlots.value(storage::Slot::NoteViewerPlace));
    if (!place) return;
    const auto [left, top, width, height] = *place;
    if (storedPlaceFits({left, top}, screen()->size() * kTwipsPerPixel)) {
        move(pixels(left), pixels(top));
        resize(pixels(width), pixels(height));
    }
}

// The size is the viewer's own; name, bold and italic are those of the main window's comment.
void Form5::fontFromSettings() {
    if (const auto points =
            storedFontSize(m_state.SettingsSlots.value(storage::Slot::NoteFontSize))) {
        QFont font = Text1->font();
        font.setPointSizeF(*points);
        Text1->setFont(font);
    }
    if (const auto style = fontStyle(m_state.SettingsSlots, FontEntry::Comment))
        applyFontStyle(Text1, *style);
}

void Form5::changeFontSize(qreal points) {
    QFont font = Text1->font();
    const qreal size = font.pointSizeF() + points;
    if (size < kSmallestFontPoints) return;
    font.setPointSizeF(size);
    Text1->setFont(font);
}

void Form5::print() { PrintNote(m_platform, printout(), this); }

}  // namespace vaultrix::ui
