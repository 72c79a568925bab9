#include "ui/common/FlatCombo.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionComboBox>

#include "ui/common/WindowLook.h"

namespace vaultrix::ui {

namespace {

const QString kLookName = QStringLiteral("flatComboLook");

// One-pixel frame: `topLeft` along the top and left edges, `bottomRight` along the others.
void drawFrame(QPainter& painter, const QRect& rect, const QColor& topLeft,
               const QColor& bottomRight) {
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), topLeft);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), topLeft);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
}

// Watches a drop-down list and draws its flat, hot or pressed frames over what the list painted.
// The pointer's coming and going arrive here as enter and leave events, so no polling timer is
// needed to notice it leaving. The text box of an editable list needs no watching of its own:
// it passes the focus to the list, and the pointer over it still counts as over the list.
class FlatComboLook final : public QObject {
    Q_OBJECT
public:
    FlatComboLook(QComboBox* list, const QColor& face, const QColor& shadow,
                  const QColor& highlight)
        : QObject(list),
          m_list(list),
          // The drop list grabs the mouse while it is open, so the release that ends the
          // pressed look reaches it (or its entries, when they lie under the pointer) rather
          // than the list.
          m_popup(list->view()->window()),
          m_popupEntries(list->view()->viewport()),
          m_face(face),
          m_shadow(shadow),
          m_highlight(highlight),
          // A list registered while focused or under the pointer gets no new event for it.
          m_hot(list->underMouse()),
          m_focused(list->hasFocus()) {
        setObjectName(kLookName);
        m_list->installEventFilter(this);
        m_popup->installEventFilter(this);
        m_popupEntries->installEventFilter(this);
        m_list->update();
    }

    void uninstall() {
        m_list->removeEventFilter(this);
        if (m_popup) m_popup->removeEventFilter(this);
        if (m_popupEntries) m_popupEntries->removeEventFilter(this);
        m_list->update();
    }

    ComboLook look() const {
        if (!m_list->isEnabled()) return ComboLook::Flat;
        if (m_pressed) return ComboLook::Pressed;
        return m_hot || m_focused ? ComboLook::Hot : ComboLook::Flat;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_list && event->type() == QEvent::Paint && !m_painting) {
            // Let the list paint itself first, then draw the frames over it.
            m_painting = true;
            QCoreApplication::sendEvent(m_list, event);
            m_painting = false;
            paintFrames();
            return true;
        }
        if (watched == m_list) trackList(event);
        if (watched == m_popup || watched == m_popupEntries) trackPopup(event);
        return false;
    }

private:
    static bool isLeftButton(const QEvent* event) {
        return static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
    }

    void trackList(const QEvent* event) {
        switch (event->type()) {
            case QEvent::Enter:
                return setFlag(m_hot, true);
            case QEvent::Leave:
                return setFlag(m_hot, false);
            case QEvent::FocusIn:
                return setFlag(m_focused, true);
            case QEvent::FocusOut:
                return setFlag(m_focused, false);
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                if (isLeftButton(event)) setFlag(m_pressed, true);
                return;
            case QEvent::MouseButtonRelease:
                if (isLeftButton(event)) setFlag(m_pressed, false);
                return;
            default:
                return;
        }
    }

    void trackPopup(const QEvent* event) {
        if (event->type() == QEvent::Hide ||
            (event->type() == QEvent::MouseButtonRelease && isLeftButton(event))) {
            setFlag(m_pressed, false);
        }
    }

    void setFlag(bool& flag, bool on) {
        if (flag == on) return;
        flag = on;
        m_list->update();
    }

    void paintFrames() {
        QPainter painter(m_list);
        const ComboLook current = look();
        const QRect outer = m_list->rect();
        if (current == ComboLook::Flat) {
            drawFrame(painter, outer, m_face, m_face);
        } else {
            drawFrame(painter, outer, m_shadow, m_highlight);
        }
        const QRect second = outer.adjusted(1, 1, -1, -1);
        const QColor secondColour = m_list->isEnabled() ? m_face : m_highlight;
        drawFrame(painter, second, secondColour, secondColour);

        const QRect area = dropButtonArea(second.adjusted(1, 1, -1, -1));
        drawFrame(painter, area, m_face, m_face);
        const QRect button = area.adjusted(1, 1, -1, -1);
        drawFrame(painter, button, m_face, m_face);
        if (!m_list->isEnabled()) return;
        switch (current) {
            case ComboLook::Hot:
                return drawFrame(painter, button, m_highlight, m_shadow);
            case ComboLook::Pressed:
                return drawFrame(painter, button, m_shadow, m_highlight);
            default:
                return drawFrame(painter, button, m_highlight, m_highlight);
        }
    }

    // Where the style puts the drop button, kept inside the two outer frames.
    QRect dropButtonArea(const QRect& inside) const {
        QStyleOptionComboBox option;
        option.initFrom(m_list);
        option.editable = m_list->isEditable();
        option.frame = m_list->hasFrame();
        option.subControls = QStyle::SC_All;
        return m_list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                               QStyle::SC_ComboBoxArrow, m_list) &
               inside;
    }

    QComboBox* m_list;
    QPointer<QWidget> m_popup;
    QPointer<QWidget> m_popupEntries;
    QColor m_face;
    QColor m_shadow;
    QColor m_highlight;
    bool m_hot;
    bool m_focused;
    bool m_pressed = false;
    bool m_painting = false;
};

FlatComboLook* lookOf(const QComboBox* list) {
    return list->findChild<FlatComboLook*>(kLookName, Qt::FindDirectChildrenOnly);
}

}  // namespace

void MakeComboFlat(QComboBox* list, const QColor& face, const QColor& shadow,
                   const QColor& highlight) {
    if (lookOf(list)) return;
    new FlatComboLook(list, face, shadow, highlight);
}

void MakeComboFlat(QComboBox* list) {
    const QPalette& palette = list->palette();
    MakeComboFlat(list, palette.color(QPalette::Button), palette.color(QPalette::Dark),
                  palette.color(QPalette::Light));
}

void RemoveComboFlat(QComboBox* list) {
    FlatComboLook* look = lookOf(list);
    if (!look) return;
    look->uninstall();
    delete look;
}

ComboLook comboLook(const QComboBox* list) {
    const FlatComboLook* look = lookOf(list);
    return look ? look->look() : ComboLook::None;
}

}  // namespace vaultrix::ui

#include "FlatCombo.moc"
