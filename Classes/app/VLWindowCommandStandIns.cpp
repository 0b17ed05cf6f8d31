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
#include <QtGui/QPdfWriter>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrintPreviewWidget>
#include <QtPrintSupport/QPrinter>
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

// Draws the picture across the page's width, one page after the other down
// the picture; a picture wider than tall enough fits on the first page.
void windowCommandPaintOnPages(const QImage &picture, QPagedPaintDevice &device, QPainter &painter, bool onePage)
{
    if (picture.isNull())
        return;
    const QRectF page(QPointF(0, 0), QSizeF(device.width(), device.height()));
    if (onePage) {
        const QSizeF fitted = QSizeF(picture.size()).scaled(page.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRectF(page.topLeft(), fitted), picture);
        return;
    }
    const qreal scale = page.width() / picture.width();
    const qreal sliceHeight = page.height() / scale;
    for (qreal top = 0; top < picture.height(); top += sliceHeight) {
        if (top > 0)
            device.newPage();
        const QRectF source(0, top, picture.width(), std::min(sliceHeight, picture.height() - top));
        painter.drawImage(QRectF(0, 0, page.width(), source.height() * scale), picture, source);
    }
}

bool windowCommandWritePdf(const QImage &picture, const QString &path, bool onePage, VLError *error)
{
    return VLFileSaving::saveFile(
        path,
        [&picture, onePage](QIODevice &device, VLError *) {
            QPdfWriter writer(&device);
            writer.setResolution(144);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setPageOrientation(
                picture.width() > picture.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
            QPainter painter;
            if (!painter.begin(&writer))
                return false;
            windowCommandPaintOnPages(picture, writer, painter, onePage);
            return painter.end();
        },
        error);
}

} // namespace

bool VLIsViewPictureExtension(const QString &extension)
{
    return extension == QLatin1String("pdf") || windowCommandImageExtensions.contains(extension);
}

bool VLWriteViewPicture(const QImage &picture, const QString &path, const QString &extension, VLError *error)
{
    if (picture.isNull()) {
        if (error)
            *error = VLFileSaving::notSavedError(
                path, windowCommandText(QStringLiteral("VLNothingToExport"), QStringLiteral("There is nothing to export.")));
        return false;
    }
    if (extension == QLatin1String("pdf"))
        return windowCommandWritePdf(picture, path, true, error);
    const QByteArray format = extension == QLatin1String("jpeg") ? QByteArray("jpg") : extension.toLatin1();
    return VLFileSaving::saveFile(
        path,
        [&picture, &format](QIODevice &device, VLError *failure) {
            // JPEG has no transparency: the picture goes on white.
            QImage image = picture;
            if (format == "jpg" || format == "bmp") {
                image = QImage(picture.size(), QImage::Format_RGB32);
                image.setDevicePixelRatio(picture.devicePixelRatio());
                image.fill(Qt::white);
                QPainter painter(&image);
                painter.drawImage(0, 0, picture);
            }
            if (image.save(&device, format.constData()))
                return true;
            if (failure)
                *failure = VLError::withReason(windowCommandText(QStringLiteral("VLImageFormatNotWritten"),
                    QStringLiteral("Pictures of the kind “%1” cannot be written.")).arg(QString::fromLatin1(format)));
            return false;
        },
        error);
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

// ---- Print preview ----

VLPrintPreviewStandIn::VLPrintPreviewStandIn(const QImage &picture, QWidget *parent)
    : QWidget(parent)
    , m_picture(picture)
    , m_undoManager(std::make_unique<VLUndoManager>())
{
    setObjectName(QStringLiteral("VLPrintPreview"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_preview = new QPrintPreviewWidget(this);
    m_preview->setObjectName(QStringLiteral("VLPrintPreviewPages"));
    m_preview->setZoomMode(QPrintPreviewWidget::FitInView);
    QObject::connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *printer) {
        paintPages(printer);
    });
    layout->addWidget(m_preview, 1);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(12, 8, 12, 8);
    bar->addStretch(1);
    m_buttonCancel = new QPushButton(windowCommandText(QStringLiteral("Cancel"), QStringLiteral("Cancel")), this);
    m_buttonCancel->setObjectName(QStringLiteral("buttonCancel"));
    m_buttonCancel->hide();
    m_buttonPrint = new QPushButton(windowCommandText(QStringLiteral("VLPrintButtonTitle"), QStringLiteral("Print…")), this);
    m_buttonPrint->setObjectName(QStringLiteral("buttonPrint"));
    m_buttonDone = new QPushButton(windowCommandText(QStringLiteral("Done"), QStringLiteral("Done")), this);
    m_buttonDone->setObjectName(QStringLiteral("buttonDone"));
    m_buttonDone->setDefault(true);
    bar->addWidget(m_buttonCancel);
    bar->addWidget(m_buttonPrint);
    bar->addWidget(m_buttonDone);
    layout->addLayout(bar);
    // Printing is the button's own job until a controller takes it over
    // (the PDF export's Export).
    QObject::connect(m_buttonPrint, &QPushButton::clicked, this, [this] {
        if (m_urlForExport.isEmpty())
            print();
    });
}

VLPrintPreviewStandIn::~VLPrintPreviewStandIn() = default;

void VLPrintPreviewStandIn::paintPages(QPrinter *printer) const
{
    QPainter painter;
    if (!painter.begin(printer))
        return;
    windowCommandPaintOnPages(m_picture, *printer, painter, false);
    painter.end();
}

int VLPrintPreviewStandIn::pageCount() const
{
    return m_preview->pageCount();
}

bool VLPrintPreviewStandIn::exportPdf(const QString &path, VLError *error) const
{
    return windowCommandWritePdf(m_picture, path, false, error);
}

void VLPrintPreviewStandIn::print()
{
    auto *printer = new QPrinter(QPrinter::HighResolution);
    auto *dialog = new QPrintDialog(printer, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    QObject::connect(dialog, &QDialog::finished, this, [this, printer](int result) {
        if (result == QDialog::Accepted)
            paintPages(printer);
        delete printer;
    });
    dialog->open();
}

// ---- Resources offered ----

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
