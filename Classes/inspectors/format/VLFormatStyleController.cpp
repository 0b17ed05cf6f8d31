#include "VLFormatStyleController.h"

#include "VLBarStyle.h"
#include "VLBoxStyle.h"
#include "VLCellStyle.h"
#include "VLLocalizedString.h"
#include "VLStyle.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

QString VLFormatPopoversText(const char *key)
{
    return VLLocalizedString(QStringLiteral("VLFormatPopovers"), QString::fromLatin1(key));
}

VLFormatStyleController::VLFormatStyleController(QWidget *parent)
    : QWidget(parent)
{
}

VLFormatStyleController::~VLFormatStyleController() = default;

void VLFormatStyleController::setStyle(const std::shared_ptr<VLStyle> &style)
{
    m_style = style;
    setCellStyle(style ? style->cellStyle() : nullptr);
    setBarStyle(style ? style->barStyle() : nullptr);
    setBoxStyle(style ? style->boxStyle() : nullptr);
}

QLabel *VLFormatStyleController::makeTitle(const char *key)
{
    auto *title = new QLabel(VLFormatPopoversText(key));
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    return title;
}

QWidget *VLFormatStyleController::makeButtonRow(std::function<void()> reset)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 0);
    m_btnReset = new QPushButton(VLFormatPopoversText("VLButtonTitleReset"));
    m_btnReset->setObjectName(QStringLiteral("btnReset"));
    m_btnReset->setAutoDefault(false);
    QObject::connect(m_btnReset, &QPushButton::clicked, this, [reset = std::move(reset)] { reset(); });
    m_btnDone = new QPushButton(VLFormatPopoversText("VLButtonTitleDone"));
    m_btnDone->setObjectName(QStringLiteral("btnDone"));
    m_btnDone->setAutoDefault(false);
    QObject::connect(m_btnDone, &QPushButton::clicked, this, [this] {
        if (m_doneHandler)
            m_doneHandler();
    });
    layout->addWidget(m_btnReset);
    layout->addStretch(1);
    layout->addWidget(m_btnDone);
    return row;
}

void VLFormatStyleController::addRow(QGridLayout *grid, const QString &caption, QWidget *control)
{
    const int row = grid->rowCount();
    auto *label = new QLabel(caption);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // One caption width in every grid of a pane, so that the controls line up.
    label->setMinimumWidth(76);
    label->setBuddy(control);
    grid->addWidget(label, row, 0);
    grid->addWidget(control, row, 1);
    // A picker's own name says what it picks; the caption says what for.
    control->setAccessibleName(caption);
}
