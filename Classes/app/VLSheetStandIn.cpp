#include "VLSheetStandIn.h"

#include "VLLocalizedString.h"
#include "VLSharedColors.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString sheetStandInStrings = QStringLiteral("VLWindowActionsStrings");

} // namespace

VLSheetStandIn *VLSheetStandIn::runModalSheet(QWidget *window, const QString &title, const QString &purpose,
    VLProject *project, const std::set<qint64> &selectedRows)
{
    if (!window)
        return nullptr;
    auto *sheet = new VLSheetStandIn(title, purpose, project, selectedRows, window);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
    return sheet;
}

VLSheetStandIn::VLSheetStandIn(const QString &title, const QString &purpose, VLProject *project,
    const std::set<qint64> &selectedRows, QWidget *window)
    : QDialog(window)
    , m_title(title)
    , m_project(project)
    , m_selectedRows(selectedRows)
{
    setObjectName(QStringLiteral("VLSheetStandIn"));
    setWindowModality(Qt::WindowModal);
    setWindowTitle(title);
    setAccessibleName(title);

    auto *heading = new QLabel(title);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);

    auto *purposeLabel = new QLabel(purpose);
    purposeLabel->setWordWrap(true);

    QString rowsText;
    if (!selectedRows.empty()) {
        rowsText = VLLocalizedString(sheetStandInStrings, QStringLiteral("VLSheetStandInSelectedRows"))
                       .arg(selectedRows.size());
    }
    auto *rowsLabel = new QLabel(rowsText);
    rowsLabel->setVisible(!rowsText.isEmpty());

    auto *note = new QLabel(VLLocalizedString(sheetStandInStrings, QStringLiteral("VLSheetStandInNotYetAvailable")));
    note->setWordWrap(true);
    QPalette notePalette = note->palette();
    notePalette.setColor(QPalette::WindowText, VLSecondaryTextColor());
    note->setPalette(notePalette);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)
        ->setText(VLLocalizedString(sheetStandInStrings, QStringLiteral("VLSheetStandInClose")));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(8);
    layout->addWidget(heading);
    layout->addWidget(purposeLabel);
    layout->addWidget(rowsLabel);
    layout->addWidget(note);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}
