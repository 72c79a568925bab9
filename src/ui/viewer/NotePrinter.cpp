/*
 * Turns a note into a printout and puts it on paper. notePrintout gathers the caption, the text
 * and, for a log only, the machine lines. printNote draws these in order through a LinePen: the
 * program's name, the caption, the machine lines, then the text. PrintNote finds the default
 * printer, prints through printOnPrinter and shows any failure in one message box. Each step
 * reports failure as a text and success as an empty string.
 */
#include "ui/viewer/NotePrinter.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextLayout>

#include "storage/ProductInfo.h"

namespace vaultrix::ui {
namespace {

inline constexpr QStringView kPrintErrorTitle = u"Ошибка печати";
inline constexpr QStringView kNoPrinterText = u"Принтер не установлен";
inline constexpr QStringView kPrintErrorText = u"Ошибка печати: ";
inline constexpr QStringView kNotKnown = u"(Not Known)";

// With this many twips per inch, the 2000-twip margin at 600 dpi comes to 2000 * 600 / 1440 ≈ 833
// device units.
constexpr qreal kTwipsPerInch = 1440;
// Every line keeps this distance from the left edge; the first one from the top edge too, and
// the last one from the bottom edge.
constexpr int kMarginTwips = 2000;
constexpr int kTitlePoints = 18;
constexpr int kCaptionPoints = 14;
constexpr int kTextPoints = 12;

// Goes down the pages line by line, back to the left margin for each line.
class LinePen {
public:
    // The margins are turned into device units from the device's own resolution, so the same twips
    // fit any printer.
    LinePen(QPagedPaintDevice& device, QPainter& painter)
        : m_device(device),
          m_painter(painter),
          m_left(kMarginTwips * device.logicalDpiX() / kTwipsPerInch),
          m_top(kMarginTwips * device.logicalDpiY() / kTwipsPerInch),
          m_y(m_top) {}

    void setFont(int points, bool bold) {
        m_font.setPointSize(points);
        m_font.setBold(bold);
    }

    // A line longer than the page is wide goes on in the next rows rather than off the paper.
    void print(const QString& line) {
        // Laying the text out against the device gives row heights in its units, not the screen's.
        QTextLayout layout(line, m_font, &m_device);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine())
            row.setLineWidth(qMax<qreal>(m_device.width() - 2 * m_left, 1));
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine row = layout.lineAt(i);
            // The page breaks only when the pen is below the top margin, so a row too tall for a
            // page is drawn once and no empty page is made.
            if (m_y + row.height() > m_device.height() - m_top && m_y > m_top) {
                m_device.newPage();
                m_y = m_top;
            }
            // Subtracting the row's own offset in the layout puts its top exactly at the pen's
            // current height.
            row.draw(&m_painter, QPointF(m_left, m_y - row.y()));
            m_y += row.height();
        }
    }

    void skipLines(int count) {
        // An empty line still lays out as one row, so each skipped line is as tall as the current
        // font.
        for (int i = 0; i < count; ++i) print(QString());
    }

private:
    QPagedPaintDevice& m_device;
    QPainter& m_painter;
    QFont m_font;
    qreal m_left;
    qreal m_top;
    qreal m_y;
};

// Notes keep CR LF line ends; text typed in the viewer has bare LFs.
QStringList textLines(QString text) {
    // Turning CR LF into LF first means splitting leaves no stray CR at line ends. Text with bare
    // LFs splits the same way.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.split(u'\n');
}

QString printOnPrinter(const QString& printerName, const NotePrintout& note) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    // These descriptions get the "print error" prefix from PrintNote.
    if (info.isNull()) return QStringLiteral("принтер «%1» не найден").arg(printerName);
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid()) return QStringLiteral("принтер «%1» недоступен").arg(printerName);
    printer.setDocName(note.caption);
    return printNote(printer, note);
}

}  // namespace

NotePrintout notePrintout(const platform::SystemInfo& system, const QString& caption,
                          const QString& text, bool isLog) {
    NotePrintout note{caption, text, {}};
    // An empty computer name prints as "(Not Known)"; the user name is printed as it comes.
    if (isLog) {
        const QString computer = system.computerName();
        note.machineLines << QStringLiteral("Computer Name: ") +
                                 (computer.isEmpty() ? kNotKnown.toString() : computer)
                          << QStringLiteral("User Name: ") + system.userName();
    }
    return note;
}

QString printNote(QPagedPaintDevice& device, const NotePrintout& note) {
    QPainter painter;
    // If the painter cannot start, nothing is drawn and no page is begun.
    if (!painter.begin(&device)) return QStringLiteral("не удалось начать печать");
    LinePen pen(device, painter);
    pen.setFont(kTitlePoints, true);
    pen.print(storage::kProductName.toString());
    pen.setFont(kCaptionPoints, true);
    pen.print(note.caption);
    // The blank lines take the caption's size, since the font is set to the text's size only
    // further down.
    pen.skipLines(2);
    if (!note.machineLines.isEmpty()) {
        for (const QString& line : note.machineLines) pen.print(line);
        pen.skipLines(2);
    }
    pen.setFont(kTextPoints, false);
    for (const QString& line : textLines(note.text)) pen.print(line);
    if (!painter.end()) return QStringLiteral("не удалось завершить печать");
    return {};
}

void PrintNote(platform::Platform& platform, const NotePrintout& note, QWidget* owner) {
    const QString printerName = platform.systemInfo->defaultPrinter();
    QString failure;
    if (printerName.isEmpty()) {
        failure = kNoPrinterText.toString();
    } else if (const QString description = printOnPrinter(printerName, note);
               !description.isEmpty()) {
        failure = kPrintErrorText.toString() + description;
    }
    // An empty failure means the note went to the printer, so no message is shown.
    if (failure.isEmpty()) return;
    platform.dialogs->message({failure, kPrintErrorTitle.toString(), platform::MessageIcon::Error,
                               platform::MessageButtons::Ok, false, owner});
}

}  // namespace vaultrix::ui
