#include "VLWindowCommandStandIns.h"

#include "VLCommons.h"
#include "VLError.h"
#include "VLFileSaving.h"
#include "VLImportExportOptions.h"
#include "VLLocalizedString.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLUndoManager.h"

#include <QtCore/QFileInfo>
#include <QtGui/QPainter>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QString windowCommandText(const QString &key, const QString &fallback)
{
    return VLLocalizedString(VLStandardStringTable, key, fallback);
}

const QStringList windowCommandImageExtensions
    = { QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("bmp"),
          QStringLiteral("gif"), QStringLiteral("tiff") };

} // namespace

bool VLIsViewPictureExtension(const QString &extension)
{
    return extension == QLatin1String("pdf") || windowCommandImageExtensions.contains(extension);
}

// ---- Export sheet ----

QString VLExportSheetStandIn::defaultExtension(int tab)
{
    switch (tab) {
    case XMLTab:
        return QStringLiteral("xml");
    case CSVTab:
        return QStringLiteral("csv");
    case ICalTab:
        return QStringLiteral("ics");
    case OPMLTab:
        return QStringLiteral("opml");
    case ImageTab:
        return QStringLiteral("png");
    case PDFTab:
        return QStringLiteral("pdf");
    default:
        return QString();
    }
}

QFileDialog *VLExportSheetStandIn::run(
    QWidget *window, int tab, const QString &baseName, const QVariantMap &options, Completion completion)
{
    const QString extension = defaultExtension(tab);
    if (extension.isEmpty())
        return nullptr;
    QStringList filters;
    switch (tab) {
    case XMLTab:
        filters << windowCommandText(QStringLiteral("VLExportFilterXML"), QStringLiteral("Microsoft Project XML (*.xml)"));
        break;
    case CSVTab:
        filters << windowCommandText(QStringLiteral("VLExportFilterCSV"), QStringLiteral("Comma-separated values (*.csv)"));
        break;
    case ICalTab:
        filters << windowCommandText(QStringLiteral("VLExportFilterICal"), QStringLiteral("iCalendar (*.ics)"));
        break;
    case OPMLTab:
        filters << windowCommandText(QStringLiteral("VLExportFilterOPML"), QStringLiteral("OPML outline (*.opml)"));
        break;
    case ImageTab:
        filters << windowCommandText(QStringLiteral("VLExportFilterPNG"), QStringLiteral("PNG picture (*.png)"))
                << windowCommandText(QStringLiteral("VLExportFilterJPEG"), QStringLiteral("JPEG picture (*.jpg *.jpeg)"));
        break;
    case PDFTab:
        filters << windowCommandText(QStringLiteral("VLExportFilterPDF"), QStringLiteral("PDF document (*.pdf)"));
        break;
    }
    auto *dialog = new QFileDialog(window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("VLExportPanel"));
    dialog->setWindowTitle(windowCommandText(QStringLiteral("VLExportPanelTitle"), QStringLiteral("Export")));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilters(filters);
    dialog->setDefaultSuffix(extension);
    dialog->selectFile(baseName + QLatin1Char('.') + extension);
    dialog->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, tab, extension, options, completion](int result) {
        if (result != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            return;
        const QString path = dialog->selectedFiles().constFirst();
        QVariantMap chosen = options;
        // A picture takes the kind its name says (PNG or JPEG); the other
        // tabs write their one kind whatever the name.
        const QString suffix = QFileInfo(path).suffix().toLower();
        const QString written = tab == ImageTab && VLIsViewPictureExtension(suffix) && suffix != QLatin1String("pdf")
            ? suffix
            : extension;
        chosen.insert(VLMappingInfoFileExtensionKey, written);
        if (tab == PDFTab && !chosen.contains(VLMappingInfoPdfPageLayoutKey))
            chosen.insert(VLMappingInfoPdfPageLayoutKey, int(VLImportExportOptions::PdfSinglePage));
        if (completion)
            completion(path, chosen);
    });
    dialog->open();
    return dialog;
}

VLImportResourcesStandIn *VLImportResourcesStandIn::run(
    QWidget *window, VLProject *project, const QList<std::shared_ptr<VLResource>> &resources, qint64 row)
{
    if (!project || resources.isEmpty())
        return nullptr;
    auto *sheet = new VLImportResourcesStandIn(window, project, resources, row);
    sheet->open();
    return sheet;
}

VLImportResourcesStandIn::VLImportResourcesStandIn(
    QWidget *window, VLProject *project, const QList<std::shared_ptr<VLResource>> &resources, qint64 row)
    : QDialog(window)
    , m_project(project)
    , m_resources(resources)
    , m_row(row)
{
    setObjectName(QStringLiteral("VLImportResourcesSheet"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    setWindowTitle(windowCommandText(QStringLiteral("VLImportResourcesTitle"), QStringLiteral("Import Resources")));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(windowCommandText(QStringLiteral("VLImportResourcesMessage"),
        QStringLiteral("Choose the resources to add to the plan.")), this);
    label->setWordWrap(true);
    layout->addWidget(label);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("resources"));
    for (const auto &resource : resources) {
        auto *item = new QListWidgetItem(resource->name(), m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Checked);
    }
    layout->addWidget(m_list, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        insertChecked();
        accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(360, 320);
}

void VLImportResourcesStandIn::insertChecked()
{
    QList<std::shared_ptr<VLResource>> chosen;
    for (int i = 0; i < m_list->count() && i < m_resources.size(); ++i) {
        if (m_list->item(i)->checkState() == Qt::Checked)
            chosen.append(m_resources.at(i));
    }
    if (chosen.isEmpty())
        return;
    VLUndoManager *undo = m_project->undoManager();
    if (undo)
        undo->beginUndoGrouping();
    // Copies without the assignments they had in the file they came from:
    // those refer to tasks of another plan.
    m_project->copyResources(chosen, m_row);
    if (undo)
        undo->endUndoGrouping();
}
