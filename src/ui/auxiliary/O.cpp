#include "ui/auxiliary/O.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "storage/ProductInfo.h"
#include "ui/auxiliary/AboutTexts.h"
#include "ui/auxiliary/BuildStamp.h"
#include "ui/common/Icons.h"
#include "ui/common/WindowLook.h"
#include "ui/common/WindowLookFollower.h"

namespace vaultrix::ui {

namespace {

QLabel* namedLabel(QWidget* parent, const char* name, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QLabel* linkLabel(QWidget* parent, const char* name, const QString& text, const QString& tip) {
    QLabel* link = namedLabel(parent, name, text);
    QFont underlined = link->font();
    underlined.setUnderline(true);
    link->setFont(underlined);
    link->setToolTip(tip);
    SetHandCursor(link, true);
    return link;
}

}  // namespace

O::O(storage::AppState& state, platform::Platform& platform, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      m_state(state),
      m_platform(platform) {
    setObjectName(QStringLiteral("O"));
    setWindowTitle(QStringLiteral("О программе..."));
    setWindowIcon(picture(Picture::Program));
    setMouseTracking(true);
    followWindowLook(this, state.SettingsSlots);

    QLabel* product = namedLabel(this, "Lbl(5)", storage::kProductName.toString());
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(12);
    product->setFont(fixed);
    product->setAlignment(Qt::AlignCenter);
    QLabel* version = namedLabel(this, "Lbl(1)", versionLine());
    QLabel* built = namedLabel(
        this, "Lbl(2)", QStringLiteral("Дата:     ") + buildDateText(kBuildSeconds, QLocale()));
    built->setToolTip(QStringLiteral("Дата компиляции"));
    m_Lbl0 = namedLabel(this, "Lbl(0)");
    m_Lbl6 = namedLabel(this, "Lbl(6)");
    for (QLabel* line : {m_Lbl0, m_Lbl6}) line->setWordWrap(true);
    showEncipheredLines();
    m_mailLink = linkLabel(this, "LblHl(0)", kAuthorMail.toString(), QStringLiteral("Высказаться"));
    m_pageLink =
        linkLabel(this, "LblHl(1)", storage::kProductPage.toString(), QStringLiteral("Посетить"));
    for (QLabel* link : {m_mailLink, m_pageLink}) {
        // A link without an address would lead nowhere.
        link->setVisible(!link->text().isEmpty());
        link->installEventFilter(this);
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // This system has no system information tool for the button to start.
    auto* sysInfo = new QPushButton(QStringLiteral("&SysInfo..."), this);
    sysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    sysInfo->setAutoDefault(false);
    sysInfo->hide();

    auto* layout = new QVBoxLayout(this);
    for (QWidget* line : std::initializer_list<QWidget*>{product, version, built, m_Lbl0, m_Lbl6,
                                                         m_mailLink, m_pageLink})
        layout->addWidget(line);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(sysInfo);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
}

void O::showEncipheredLines() {
    m_Lbl0->setText(aboutLine(0, m_state.ProgramKey));
    m_Lbl6->setText(aboutLine(1, m_state.ProgramKey));
}

bool O::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == m_mailLink || watched == m_pageLink) &&
        event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        m_platform.shell->open(watched == m_mailLink ? authorMailLink()
                                                     : storage::kProductPage.toString());
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void O::mouseMoveEvent(QMouseEvent* event) {
    showEncipheredLines();
    QDialog::mouseMoveEvent(event);
}

}  // namespace vaultrix::ui
