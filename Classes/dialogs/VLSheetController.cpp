#include "VLSheetController.h"

#include "VLErrorPopover.h"
#include "VLLocalizedString.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

VLSheetController *VLSheetController::visibleSheet(QWidget *window, const QString &kind)
{
    if (!window)
        return nullptr;
    for (VLSheetController *sheet : window->findChildren<VLSheetController *>(kind, Qt::FindDirectChildrenOnly)) {
        if (sheet->isVisible())
            return sheet;
    }
    return nullptr;
}

VLSheetController::VLSheetController(QWidget *window, const QString &kind, const QString &stringTable)
    : QDialog(window)
    , m_stringTable(stringTable)
{
    setObjectName(kind);
    setWindowModality(Qt::WindowModal);
    setSizeGripEnabled(false);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("sheetTitle"));
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setWordWrap(true);

    auto *content = new QVBoxLayout;
    content->setSpacing(8);
    m_content = content;

    auto *buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(VLLocalizedString(m_stringTable, QStringLiteral("OK"), QStringLiteral("OK")),
        QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    m_cancel = buttons->addButton(
        VLLocalizedString(m_stringTable, QStringLiteral("Cancel"), QStringLiteral("Cancel")), QDialogButtonBox::RejectRole);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_cancel->setAutoDefault(false);
    // OK checks first; only Cancel, Escape and the window's close end at once.
    connect(m_ok, &QPushButton::clicked, this, [this] { okClicked(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(this, &QDialog::finished, this, [this](int code) { finishSheet(code); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 16);
    layout->setSpacing(12);
    layout->addWidget(m_title);
    layout->addLayout(content);
    layout->addStretch(1);
    layout->addWidget(buttons);
}

bool VLSheetController::beginSheet(VLSheetController *sheet)
{
    if (!sheet)
        return false;
    QWidget *window = sheet->parentWidget();
    if (!window || visibleSheet(window, sheet->objectName())) {
        if (VLSheetController *open = visibleSheet(window, sheet->objectName()))
            open->raise();
        delete sheet;
        return false;
    }
    sheet->adjustSize();
    sheet->open();
    return true;
}

QString VLSheetController::localized(const QString &key) const
{
    return VLLocalizedString(m_stringTable, key);
}

QString VLSheetController::sheetTitle() const
{
    return m_title->text();
}

void VLSheetController::setSheetTitle(const QString &text)
{
    m_title->setText(text);
    m_title->setVisible(!text.isEmpty());
    setWindowTitle(text);
    setAccessibleName(text);
}

QFormLayout *VLSheetController::formLayout()
{
    if (!m_form) {
        m_form = new QFormLayout;
        m_form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        m_form->setHorizontalSpacing(10);
        m_form->setVerticalSpacing(8);
        m_content->addLayout(m_form);
    }
    return m_form;
}

bool VLSheetController::refuseInput(QWidget *field, const QString &message)
{
    QWidget *target = field ? field : this;
    target->setFocus(Qt::OtherFocusReason);
    VLErrorPopover::showRelativeToRect(target->rect(), target, message);
    QApplication::beep();
    return false;
}

void VLSheetController::acceptInput()
{
    VLErrorPopover::closePopover();
}

void VLSheetController::okClicked()
{
    // Taking the focus ends the edit of the field that has it, so the value
    // checked is the one the user sees.
    m_ok->setFocus(Qt::OtherFocusReason);
    if (!validateSheet())
        return;
    acceptInput();
    accept();
}

void VLSheetController::finishSheet(int code)
{
    if (code != Accepted)
        acceptInput();
    hide();
    if (code == Accepted)
        applySheet();
    sheetDidEnd(code);
    deleteLater();
}
