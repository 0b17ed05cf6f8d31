#include "VLPrintView.h"

#include "VLContentViewDisplayConfig.h"
#include "VLDateTime.h"
#include "VLDocument.h"
#include "VLICUDateFormat.h"
#include "VLICUNumberFormat.h"
#include "VLLocalizedString.h"
#include "VLPlanFormatters.h"
#include "VLPresentation.h"
#include "VLPrintInfo.h"
#include "VLPrintTokenAttachmentCell.h"
#include "VLPrintTokenTextObject.h"
#include "VLProject.h"
#include "VLTask.h"

#include <QtCore/QBuffer>
#include <QtCore/QLocale>
#include <QtCore/QUrl>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QGuiApplication>
#include <QtGui/QPagedPaintDevice>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPdfWriter>
#include <QtGui/QScreen>
#include <QtGui/QTextDocument>

#include <cmath>

namespace
{

const QString stringTable = QStringLiteral("VLPrintPreviewViewStrings");

} // namespace

VLPrintView::VLPrintView(VLDocument *document, QObject *parent)
    : QObject(parent)
    , m_document(document)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        m_mainScreenDpi = printScreenDpi(screen->geometry().width(), screen->physicalSize().width());
    tile();
}

VLPrintView::~VLPrintView()
{
    for (const VLNotificationObserverToken token : m_observers)
        VLNotificationCenter::defaultCenter().removeObserver(token);
}

void VLPrintView::setConfig(const std::shared_ptr<VLPrintInfo> &config)
{
    auto &center = VLNotificationCenter::defaultCenter();
    for (const VLNotificationObserverToken token : m_observers)
        center.removeObserver(token);
    m_observers.clear();
    m_config = config;
    if (m_config) {
        m_observers.push_back(center.addObserver(VLPrintInfoDidChangeNotification, m_config.get(),
            [this](const VLNotification &) { onPrintInfoDidChange(); }));
        m_observers.push_back(center.addObserver(VLPrintInfoZoomLevelDidChangeNotification, m_config.get(),
            [this](const VLNotification &) { onPrintInfoZoomLevelDidChange(); }));
    }
    calculateLayout();
    postDidChange();
}

std::unique_ptr<VLPrintView> VLPrintView::printViewForPrinting() const
{
    auto view = std::make_unique<VLPrintView>(m_document);
    view->m_printOperationActive = true;
    return view;
}

void VLPrintView::postDidChange()
{
    VLNotificationCenter::defaultCenter().postNotification(VLPrintViewDidChangeNotification, this);
    emit printViewDidChange();
}

void VLPrintView::onPrintInfoDidChange()
{
    VLNotificationCenter::defaultCenter().postNotification(VLPrintViewWillChangeNotification, this);
    emit printViewWillChange();
    if (m_config->needsRebuild())
        calculateLayout();
    else
        tile();
    postDidChange();
}

void VLPrintView::onPrintInfoZoomLevelDidChange()
{
    tile();
}

void VLPrintView::setErrorMsg(const QString &message)
{
    m_lastErrorMsg = message;
}

void VLPrintView::setError(const QString &message)
{
    m_hadError = true;
    m_lastErrorMsg = message;
}

// ---- Layout ----

quint64 VLPrintView::calculateVerticalPages()
{
    for (quint64 column = 0; column < m_pagesHorizontal; ++column)
        addRawPage(std::make_unique<VLPrintPage>(m_geometry.contentRect, true));
    return 1;
}

void VLPrintView::calculateLayout()
{
    m_geometry = VLPrintPageGeometry();
    m_pagesHorizontal = 1;
    m_pagesVertical = 1;
    m_scaleFactor = 1.0;
    m_pages.clear();
    m_pageMap.clear();
    m_currentPageData = nullptr;
    m_hadError = false;
    m_hadPaperSizeError = false;
    m_hadRepeatingColumnsError = false;
    m_lastErrorMsg.clear();
    m_printBorderType = 1;
    if (!m_config)
        return;

    m_printBorderType = m_config->printBorderType();
    if (m_printBorderType == 2 && !canHaveOuterBorders())
        m_printBorderType = 1;
    const QSizeF paper = m_config->paperSize();
    const QSizeF needed = minimumPageSize();
    m_geometry.pageRect = m_geometry.printableRect = QRectF(QPointF(0, 0), paper);
    if (needed.width() > paper.width() || needed.height() > paper.height()) {
        m_hadPaperSizeError = true;
        m_neededSize = needed;
        setError(VLLocalizedString(stringTable, QStringLiteral("PageSizeToSmallErrorMsg"))
            + localizedPaperSizeLabel(needed));
        return;
    }

    const qint32 scaleType = m_config->contentScaleType();
    if (scaleType >= 1 && scaleType <= 3) {
        // The fitted scale is the layout's answer, not a change of the user's.
        m_config->setRegisterUndo(false);
        m_config->setNotify(false);
        m_config->setContentScaling(calculateScaleForFitToPage());
        m_config->setRegisterUndo(true);
        m_config->setNotify(true);
        if (m_hadError)
            return;
    }
    m_scaleFactor = m_config->contentScaling();
    m_geometry = printPageGeometry(*m_config, hasLegend(), legendPrintTypeForLayout());

    pintViewWillBeginnCalculatingPages();
    m_pagesHorizontal = std::max<quint64>(1, calculateHorizontalPages());
    if (m_hadError)
        return;
    m_pagesVertical = calculateVerticalPages();
    if (m_hadError)
        return;
    // Every raw page needs its record; a subclass that made fewer gets pages
    // that print as they are, so that drawing never reads past the list.
    const quint64 rawPages = m_pagesHorizontal * m_pagesVertical;
    while (m_pages.size() < rawPages)
        m_pages.push_back(std::make_unique<VLPrintPage>(m_geometry.contentRect, true));
    m_pages.resize(rawPages);

    const bool printEmpty = m_config->printEmptyPages();
    for (const auto &page : m_pages)
        m_pageMap.addPage(!printEmpty && page->isEmpty());
    m_pageCount = rawPages - m_pageMap.pagesToSkip() + (hasLegendPage() ? 1 : 0);

    if (m_curPage >= m_pageCount) {
        // A layout without any page keeps page 0 rather than wrapping round.
        m_curPage = m_pageCount > 0 ? m_pageCount - 1 : 0;
        m_currentPageNumber = m_curPage;
        m_curPageVertical = m_curPage / m_pagesHorizontal;
        m_curPageHorizontal = m_curPage % m_pagesHorizontal;
    }
    tile();
}

qint32 VLPrintView::legendPrintTypeForLayout() const
{
    return m_config ? m_config->legendPrintType() : 0;
}

bool VLPrintView::hasLegendPage() const
{
    return m_config && legendPrintTypeForLayout() == 1 && hasLegend();
}

void VLPrintView::tile()
{
    const QSizeF page = m_config ? m_config->paperSize() : QSizeF(842, 595);
    const double zoom = m_config ? m_config->uiScaleFactor() : 1.0;
    m_frameSize = zoom == 1.0 ? page : page * zoom;
}

// ---- Current page and navigation ----

quint64 VLPrintView::currentPageNumber() const
{
    const bool custom = m_config && m_config->customPageNumbers();
    return m_currentPageNumber + (custom ? m_config->customPageNumberStart() : 1);
}

bool VLPrintView::isCurrentPageEmpty() const
{
    if (m_pages.empty() || m_curPage >= m_pages.size())
        return false;
    return m_pages[m_curPage]->isEmpty();
}

void VLPrintView::selectRawPage(quint64 page, quint64 number)
{
    m_curPage = page;
    m_currentPageNumber = number;
    m_curPageVertical = page / m_pagesHorizontal;
    m_curPageHorizontal = page % m_pagesHorizontal;
}

void VLPrintView::setCurPage(quint64 page)
{
    if (page >= m_pageCount + m_pageMap.pagesToSkip())
        return;
    selectRawPage(page, page);
    postDidChange();
}

void VLPrintView::firstPage()
{
    if (m_curPage == 0)
        return;
    selectRawPage(0, 0);
    postDidChange();
}

void VLPrintView::lastPage()
{
    if (m_pageCount == 0 || m_curPage >= lastRawPage())
        return;
    setCurPage(lastRawPage());
}

void VLPrintView::nextPage()
{
    if (m_pageCount == 0 || m_curPage >= lastRawPage())
        return;
    setCurPage(m_curPage + 1);
}

void VLPrintView::priorPage()
{
    if (m_curPage == 0)
        return;
    setCurPage(m_curPage - 1);
}

void VLPrintView::setCurPageHorizontal(quint64 column)
{
    if (column >= m_pagesHorizontal)
        return;
    const quint64 page = m_curPageVertical * m_pagesHorizontal + column;
    selectRawPage(page, page);
    postDidChange();
}

void VLPrintView::setCurPageVertical(quint64 row)
{
    if (row >= m_pagesVertical)
        return;
    const quint64 page = row * m_pagesHorizontal + m_curPageHorizontal;
    selectRawPage(page, page);
    postDidChange();
}

void VLPrintView::selectLegendPage()
{
    // Past the last column or row: the legend page, when there is one;
    // the row and column stay where they were.
    if (!hasLegendPage())
        return;
    m_curPage = m_currentPageNumber = m_pages.size();
    postDidChange();
}

void VLPrintView::nextHorizontalPage()
{
    if (m_curPageHorizontal + 1 < m_pagesHorizontal) {
        setCurPageHorizontal(m_curPageHorizontal + 1);
    } else {
        selectLegendPage();
    }
}

void VLPrintView::priorHorizontalPage()
{
    if (m_curPageHorizontal > 0)
        setCurPageHorizontal(m_curPageHorizontal - 1);
}

void VLPrintView::nextVerticalPage()
{
    if (m_curPageVertical + 1 < m_pagesVertical) {
        setCurPageVertical(m_curPageVertical + 1);
    } else {
        selectLegendPage();
    }
}

void VLPrintView::priorVerticalPage()
{
    if (m_curPageVertical > 0)
        setCurPageVertical(m_curPageVertical - 1);
}

// ---- Printing ----

QRectF VLPrintView::rectForPage(quint64 printedPage)
{
    const quint64 raw = m_pageMap.rawIndexForPrintedPage(printedPage);
    selectRawPage(raw, printedPage > 0 ? printedPage - 1 : 0);
    return m_geometry.pageRect;
}

void VLPrintView::willStartPrintOperation()
{
    m_savedCurPage = m_curPage;
    m_printOperationActive = true;
}

void VLPrintView::didEndPrintOperation()
{
    m_printOperationActive = false;
    setCurPage(m_savedCurPage);
}

bool VLPrintView::printPages(QPainter &painter, QPagedPaintDevice &device, quint64 from, quint64 to)
{
    if (m_hadError || m_pageCount == 0)
        return false;
    from = std::max<quint64>(from, 1);
    to = std::min(to, m_pageCount);
    willStartPrintOperation();
    for (quint64 page = from; page <= to; ++page) {
        if (page > from)
            device.newPage();
        rectForPage(page);
        drawRect(painter);
    }
    didEndPrintOperation();
    return true;
}

// ---- Drawing ----

QColor VLPrintView::paperColor() const
{
    const VLContentViewDisplayConfig *display = nullptr;
    if (m_document && m_document->project())
        display = VLPresentation::of(*m_document->project()).currentConfig();
    return display && display->effectiveBackgroundColor().isValid() ? display->effectiveBackgroundColor()
                                                                     : QColor(Qt::white);
}

void VLPrintView::drawRect(QPainter &painter)
{
    if (!m_config)
        return;
    const VLContentViewDisplayConfig *display = nullptr;
    if (m_document && m_document->project())
        display = VLPresentation::of(*m_document->project()).currentConfig();
    const QColor background = paperColor();
    const bool legendPage = hasLegendPage() && m_curPage >= m_pages.size();
    quint64 column = 0;
    quint64 row = 0;
    m_currentPageData = nullptr;
    if (!legendPage) {
        row = m_curPage / m_pagesHorizontal;
        column = m_curPage % m_pagesHorizontal;
        if (m_curPage < m_pages.size())
            m_currentPageData = m_pages[m_curPage].get();
    }

    painter.save();
    painter.fillRect(m_geometry.pageRect, background);
    QPainterPath separators;
    const QRectF &printable = m_geometry.printableRect;
    if (m_config->drawsHeader() && m_config->headerHeight() > 0) {
        painter.save();
        painter.setClipRect(m_geometry.headerRect);
        drawPageHeaderInRect(painter, m_geometry.headerRect, column, row);
        painter.restore();
        separators.moveTo(printable.left(), m_geometry.headerRect.bottom());
        separators.lineTo(printable.right(), m_geometry.headerRect.bottom());
    }
    if (m_geometry.legendStrip) {
        if (m_geometry.legendTextRect.width() > 0)
            drawLegendTextInRect(painter, m_geometry.legendTextRect);
        drawLegendInRect(painter, m_geometry.legendRect);
        separators.moveTo(m_geometry.legendTextRect.left(), m_geometry.legendRect.top());
        separators.lineTo(m_geometry.legendRect.right(), m_geometry.legendRect.top());
    }
    if (m_config->drawsFooter() && m_config->footerHeight() > 0) {
        painter.save();
        painter.setClipRect(m_geometry.footerRect);
        drawPageFooterInRect(painter, m_geometry.footerRect, column, row);
        painter.restore();
        separators.moveTo(printable.left(), m_geometry.footerRect.top());
        separators.lineTo(printable.right(), m_geometry.footerRect.top());
    }
    painter.save();
    painter.setClipRect(m_geometry.contentRect.adjusted(-1, -1, 1, 1));
    if (legendPage) {
        if (m_geometry.legendTextRect.width() > 0)
            drawLegendTextInRect(painter, m_geometry.legendTextRect);
        drawLegendInRect(painter, m_geometry.legendRect);
    } else {
        drawContentInRect(painter, m_geometry.contentRect, column, row);
    }
    painter.restore();

    const QColor gridColor = display && display->gridColor().isValid() ? display->gridColor() : QColor(146, 146, 146);
    QPen pen(gridColor, m_printOperationActive ? 0.5 : 0.25);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    if (m_printBorderType == 1) {
        QPainterPath border = separators;
        border.addRect(printable);
        painter.setPen(pen);
        painter.drawPath(border);
    } else if (m_printBorderType == 2) {
        QPen dashed(gridColor, 1.0);
        dashed.setDashPattern({ 2, 2 });
        painter.setPen(dashed);
        painter.drawRect(printable);
        painter.setPen(pen);
        if (column == 0)
            painter.drawLine(printable.topLeft(), printable.bottomLeft());
        if (row == 0)
            painter.drawLine(printable.topLeft(), printable.topRight());
        if (column + 1 == m_pagesHorizontal)
            painter.drawLine(printable.topRight(), printable.bottomRight());
        if (row + 1 == m_pagesVertical)
            painter.drawLine(printable.bottomLeft(), printable.bottomRight());
    }
    painter.restore();
}

void VLPrintView::drawBand(QPainter &painter, const VLPrintBandColumns &columns, const QImage &image,
    const VLAttributedText *texts[3], quint64 count)
{
    if (!image.isNull() && !columns.imageRect.isEmpty())
        painter.drawImage(columns.imageRect, image);
    for (quint64 i = 0; i < std::min<quint64>(count, 3); ++i) {
        const VLAttributedText *text = i == 0 ? texts[0] : i == 1 ? (count > 2 ? texts[1] : texts[2]) : texts[2];
        if (!text || text->isEmpty())
            continue;
        const QRectF &rect = columns.columns[i];
        std::unique_ptr<QTextDocument> document = textStorageForDisplayPrintFields(*text).textDocument();
        // Laid out in points like the page: a point is a point on paper and
        // on screen alike, whatever the device's resolution.
        document->documentLayout()->setPaintDevice(VLPrintTokenTextObject::pointLayoutDevice());
        VLPrintTokenTextObject::install(*document);
        document->setDocumentMargin(0);
        document->setTextWidth(rect.width());
        painter.save();
        painter.translate(rect.topLeft());
        document->drawContents(&painter, QRectF(QPointF(0, 0), rect.size()));
        painter.restore();
    }
}

void VLPrintView::drawPageHeaderInRect(QPainter &painter, const QRectF &, quint64, quint64)
{
    const VLAttributedText *texts[3] = { &m_config->text(VLPrintInfo::HeaderLeft),
        &m_config->text(VLPrintInfo::HeaderMiddle), &m_config->text(VLPrintInfo::HeaderRight) };
    drawBand(painter, m_geometry.header, m_config->image(VLPrintInfo::HeaderImage), texts, m_config->headerColumns());
}

void VLPrintView::drawPageFooterInRect(QPainter &painter, const QRectF &, quint64, quint64)
{
    const VLAttributedText *texts[3] = { &m_config->text(VLPrintInfo::FooterLeft),
        &m_config->text(VLPrintInfo::FooterMiddle), &m_config->text(VLPrintInfo::FooterRight) };
    drawBand(painter, m_geometry.footer, m_config->image(VLPrintInfo::FooterImage), texts, m_config->footerColumns());
}

void VLPrintView::drawPreviewContentInRect(QPainter &painter, const QRectF &rect)
{
    if (m_pages.empty() || !m_config)
        return;
    m_drawingPrintPreview = true;
    painter.fillRect(rect, Qt::white);
    painter.save();
    painter.scale(m_config->uiScaleFactor(), m_config->uiScaleFactor());
    painter.translate(-m_geometry.contentRect.topLeft());
    if (hasLegendPage() && m_curPage == m_pages.size()) {
        if (m_geometry.legendTextRect.width() > 0)
            drawLegendTextInRect(painter, m_geometry.legendTextRect);
        drawLegendInRect(painter, m_geometry.legendRect);
    } else if (m_curPage < m_pages.size()) {
        m_currentPageData = m_pages[m_curPage].get();
        drawContentInRect(painter, m_geometry.contentRect, m_curPage % m_pagesHorizontal, m_curPage / m_pagesHorizontal);
    }
    painter.restore();
    m_drawingPrintPreview = false;
}

void VLPrintView::drawPreviewLegendInRect(QPainter &painter, const QRectF &rect)
{
    if (!m_config)
        return;
    m_drawingPrintPreview = true;
    painter.fillRect(rect, Qt::white);
    painter.save();
    painter.scale(m_config->uiScaleFactor(), m_config->uiScaleFactor());
    painter.translate(-m_geometry.legendRect.topLeft());
    drawLegendInRect(painter, rect);
    painter.restore();
    m_drawingPrintPreview = false;
}

QByteArray VLPrintView::printPreviewImage()
{
    if (!m_config || m_pages.empty() || m_curPage >= m_pages.size())
        return {};
    const double scale = m_config->contentScaling() > 0 ? m_config->contentScaling() : 1.0;
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setPageMargins(QMarginsF());
        writer.setPageSize(QPageSize(m_geometry.contentRect.size() * scale, QPageSize::Point));
        QPainter painter(&writer);
        painter.scale(scale, scale);
        painter.translate(-m_geometry.contentRect.topLeft());
        m_currentPageData = m_pages[m_curPage].get();
        drawContentInRect(painter, m_geometry.contentRect, m_curPage % m_pagesHorizontal, m_curPage / m_pagesHorizontal);
    }
    return data;
}

// ---- Paper sizes for messages ----

namespace
{

QString paperSizeLabel(const QString &format, const QSizeF &size)
{
    const double unit = VLPlanFormatters::pointsPerLengthUnit();
    const auto whole = [unit](double points) {
        return QLocale().toString(qlonglong(std::round(localizedPaperSizeFromPoints(points + 0.1 * unit, unit))));
    };
    return format.arg(VLLocalizedString(stringTable, QStringLiteral("MinPageSizePrefix")), whole(size.width()),
        whole(size.height()), unit == 72 ? QStringLiteral("in") : QStringLiteral("mm"));
}

} // namespace

QString VLPrintView::localizedPaperSizeLabel(const QSizeF &size)
{
    return paperSizeLabel(QStringLiteral(" (%1 %2 x %3 %4)"), size);
}

QString VLPrintView::localizedPaperSizeLabelForPopover(const QSizeF &size)
{
    return paperSizeLabel(QStringLiteral("%1 %2 x %3 %4"), size);
}

// ---- Print fields ----

bool VLPrintView::isPrintFieldIdentifier(const QString &name)
{
    return VLPrintInfo::printFieldNames().contains(name, Qt::CaseInsensitive);
}

QString VLPrintView::displayValueForPrintField(const QString &name, bool *found) const
{
    if (found)
        *found = false;
    const QStringList &names = VLPrintInfo::printFieldNames();
    const qsizetype field = std::find_if(names.begin(), names.end(),
                                [&name](const QString &each) { return each.compare(name, Qt::CaseInsensitive) == 0; })
        - names.begin();
    if (field >= names.size())
        return {};
    if (found)
        *found = true;
    const VLProject *project = m_document ? m_document->project() : nullptr;
    const auto formatDate = [](const VLICUDateFormat *formatter, VLDateTime date) {
        const QDateTime platformDate = dateFromVLDateTime(date);
        return formatter && platformDate.isValid() ? formatter->format(platformDate) : QString();
    };
    const auto projectDate = [&](VLDateTime date) {
        if (!project)
            return QString();
        const VLContentViewDisplayConfig *display = VLPresentation::of(*project).currentConfig();
        const bool withTime = display && display->showsDatesWithTime();
        const VLPlanFormatters &formatters = project->formatters();
        return formatDate(
            withTime ? formatters.sharedLongDateFormatter() : formatters.sharedShortDateFormatter(), date);
    };
    switch (field) {
    case 0: return QString::number(currentPageNumber());
    case 1: return QString::number(m_pageCount);
    default: break;
    }
    if (field == 9)
        return m_document && m_document->hasFileURL() ? QUrl::fromLocalFile(m_document->fileURL()).toString()
                                                       : QString();
    if (!project)
        return {};
    const VLPlanFormatters &formatters = project->formatters();
    const VLTask *task = project->projectTask();
    switch (field) {
    case 2: return formatDate(formatters.sharedShortDateFormatter(), today());
    case 3: return formatDate(formatters.sharedTimeFormatter(), now());
    case 4: return task ? projectDate(task->start()) : QString();
    case 5: return task ? projectDate(task->finish()) : QString();
    case 6: return task ? VLTask::durationStringValue(task->duration(), task->durationFormat(), project) : QString();
    case 7: return VLTask::workStringValue(project->info().workBudget(), project);
    case 8:
        return formatters.sharedCurrencyFormatter() ? formatters.sharedCurrencyFormatter()->format(project->info().costBudget())
                                                    : QString();
    case 10: return project->info().title();
    case 11: return project->info().subject();
    case 12: return project->info().author();
    case 13: return project->info().manager();
    case 14: return project->info().company();
    case 15: return projectDate(project->info().creationDate());
    default: return {};
    }
}

VLAttributedText VLPrintView::textStorageForDisplayPrintFields(const VLAttributedText &text) const
{
    VLAttributedText result;
    qsizetype position = 0;
    for (const VLAttributedText::Run &run : text.runs()) {
        if (run.token) {
            bool found = false;
            const QString value = displayValueForPrintField(run.token->fieldName(), &found);
            if (found)
                result.append(value, run.attributes);
            else
                result.appendToken(run.token, run.attributes);
        } else {
            result.append(text.string().mid(position, run.length), run.attributes);
        }
        position += run.length;
    }
    return result;
}
