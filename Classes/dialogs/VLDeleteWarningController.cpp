#include "VLDeleteWarningController.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

const QString deleteWarningTable = QStringLiteral("VLDeleteWarningSheet");

} // namespace

VLDeleteWarningContentView::VLDeleteWarningContentView(QWidget *parent)
    : QWidget(parent)
    , m_title(new QLabel)
    , m_message(new QLabel)
{
    m_title->setObjectName(QStringLiteral("title"));
    m_message->setObjectName(QStringLiteral("message"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    for (QLabel *label : { m_title, m_message }) {
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(15);
    layout->addWidget(m_title);
    layout->addWidget(m_message);
}

QString VLDeleteWarningContentView::title() const
{
    return m_title->text();
}

void VLDeleteWarningContentView::setTitle(const QString &title)
{
    m_title->setText(title);
}

QString VLDeleteWarningContentView::message() const
{
    return m_message->text();
}

void VLDeleteWarningContentView::setMessage(const QString &message)
{
    m_message->setText(message);
    m_message->setVisible(!message.isEmpty());
}

VLDeleteWarningController::VLDeleteWarningController(QWidget *window)
    : VLSheetController(window, QStringLiteral("VLDeleteWarningSheet"), deleteWarningTable)
    , m_contentView(new VLDeleteWarningContentView)
    , m_cbMultiple(new QCheckBox)
{
    setSheetTitle(QString());
    setMinimumWidth(420);
    setMaximumWidth(520);
    m_cbMultiple->setObjectName(QStringLiteral("forAll"));
    m_cbMultiple->setText(localized(QStringLiteral("ForAllLabel")));
    m_cbMultiple->setChecked(false);
    contentLayout()->addWidget(m_contentView);
    contentLayout()->addWidget(m_cbMultiple);
    setSheetType(Confirmation);
    setMultiple(false);
}

VLDeleteWarningController *VLDeleteWarningController::showConfirmWithTitel(
    QWidget *window, const QString &title, const QString &message, bool multiple, Completion completion)
{
    if (!window)
        return nullptr;
    auto *sheet = new VLDeleteWarningController(window);
    sheet->setSheetType(Confirmation);
    sheet->setMultiple(multiple);
    sheet->m_contentView->setTitle(title);
    sheet->m_contentView->setMessage(message);
    sheet->setAccessibleName(title);
    sheet->setWindowTitle(title);
    sheet->m_completion = std::move(completion);
    return beginSheet(sheet) ? sheet : nullptr;
}

VLDeleteWarningController *VLDeleteWarningController::showInfoWithTitel(
    QWidget *window, const QString &title, const QString &message)
{
    if (!window)
        return nullptr;
    auto *sheet = new VLDeleteWarningController(window);
    sheet->setSheetType(Information);
    sheet->m_contentView->setTitle(title);
    sheet->m_contentView->setMessage(message);
    sheet->setAccessibleName(title);
    sheet->setWindowTitle(title);
    return beginSheet(sheet) ? sheet : nullptr;
}

void VLDeleteWarningController::setSheetType(SheetType type)
{
    m_sheetType = type;
    const bool confirmation = type == Confirmation;
    okButton()->setText(localized(confirmation ? QStringLiteral("Yes") : QStringLiteral("OK")));
    cancelButton()->setText(localized(QStringLiteral("No")));
    cancelButton()->setVisible(confirmation);
    if (!confirmation)
        setMultiple(false);
}

void VLDeleteWarningController::setMultiple(bool multiple)
{
    m_cbMultiple->setVisible(multiple);
}

bool VLDeleteWarningController::multiple() const
{
    return !m_cbMultiple->isHidden();
}

bool VLDeleteWarningController::forAll() const
{
    return m_cbMultiple->isChecked();
}

int VLDeleteWarningController::answerForCode(int code) const
{
    const int answer = code == Accepted ? 1 : 3;
    return multiple() && forAll() ? answer + 1 : answer;
}

void VLDeleteWarningController::sheetDidEnd(int code)
{
    if (m_sheetType == Confirmation && m_completion)
        m_completion(answerForCode(code));
}
