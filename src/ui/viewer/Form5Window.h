#pragma once

#include <QDialog>
#include <QString>

#include "platform/Platform.h"
#include "storage/AppState.h"
#include "ui/viewer/NotePrinter.h"

class QPlainTextEdit;
class QPushButton;

namespace vaultrix::ui {

// The note viewer's window; showtext() runs it. Made for one note and thrown away after it.
class Form5 final : public QDialog {
    Q_OBJECT
public:
    // Takes its place and font size from the settings (slots 34 and 11).
    Form5(storage::AppState& state, platform::Platform& platform, QWidget* owner = nullptr);

    // What the window shows and whether it may change it; set before it is shown.
    void setNote(const QString& text, const QString& caption, bool editable, bool isLog);
    // The text as the window held it when it closed: the given text itself unless it was
    // edited, edited lines ending in CR LF like every other note.
    QString closedText() const { return m_closedText; }
    // What printing puts on paper now.
    NotePrintout printout() const;

    // The window's own keys: Ctrl+P prints, Ctrl with the keypad's plus or minus makes the text
    // two points larger or smaller, Esc closes. False for every other key, which the text box
    // then gets as usual.
    bool Form_KeyUp(int key, Qt::KeyboardModifiers modifiers);

    // Every way of closing ends here: the text, place and font size are kept.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool wheelTurned(QWheelEvent& wheel);
    void placeFromSettings();
    void fontFromSettings();
    void followTopmostSetting();
    void changeFontSize(qreal points);
    void print();

    storage::AppState& m_state;
    platform::Platform& m_platform;
    QPlainTextEdit* Text1;
    QPushButton* Command3;
    QString m_text;
    QString m_closedText;
    bool m_isLog = false;
};

}  // namespace vaultrix::ui
