// One printed page of a small print view of rows and columns, with a header
// holding a picture, the project's title and the date, a footer "Page N of M",
// a legend strip and the border lines: `print_page_screenshot OUTDIR`. Writes
// the second page at scales 1, 1.5 and 2.
#include "VLDocument.h"
#include "VLPresentation.h"
#include "VLPrintInfo.h"
#include "VLPrintTokenAttachmentCell.h"
#include "VLPrintView.h"
#include "VLProject.h"
#include "VLUndoManager.h"
#include "WidgetPicture.h"

#include <QtCore/QDir>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

namespace
{

// Rows of boxes over three page columns; the legend is a row of samples.
class SampleRowsView : public VLPrintView
{
public:
    using VLPrintView::VLPrintView;

protected:
    bool hasLegend() const override { return true; }
    quint64 calculateHorizontalPages() override { return 3; }
    quint64 calculateVerticalPages() override
    {
        for (int i = 0; i < 6; ++i)
            addRawPage(std::make_unique<VLPrintPage>(contentRect(), true));
        return 2;
    }
    void drawContentInRect(QPainter &painter, const QRectF &rect, quint64 column, quint64 row) override
    {
        painter.setPen(QColor(146, 146, 146));
        for (int line = 0; line * 20 < rect.height(); ++line) {
            const double y = rect.top() + line * 20;
            painter.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
            const double x = rect.left() + 40 + ((line * 37 + int(column) * 90 + int(row) * 50) % 500);
            painter.fillRect(QRectF(x, y + 5, 120, 10), QColor(0, 80, 210));
        }
    }
    void drawLegendTextInRect(QPainter &painter, const QRectF &rect) override
    {
        painter.drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, config()->text(VLPrintInfo::Legend).string());
    }
    void drawLegendInRect(QPainter &painter, const QRectF &rect) override
    {
        painter.fillRect(QRectF(rect.left() + 10, rect.center().y() - 4, 60, 8), QColor(0, 80, 210));
        painter.drawText(rect.adjusted(80, 0, 0, 0), Qt::AlignVCenter, QStringLiteral("Task"));
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString folder = screenshotOutputFolder(argc, argv, "print_page_screenshot OUTDIR");
    if (folder.isEmpty())
        return argc < 2 ? 2 : 1;

    VLDocument document;
    VLUndoManager undoManager;
    VLProject project(&document, &undoManager);
    VLPresentation presentation(project);
    project.setTitle(QStringLiteral("Harbour works"));

    auto info = std::make_shared<VLPrintInfo>(&document);
    info->setDrawsHeader(true);
    info->setDrawsFooter(true);
    info->setLegendPrintType(2);
    QImage logo(48, 48, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    {
        QPainter painter(&logo);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(36, 108, 245));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(4, 4, 40, 40));
    }
    info->setHeaderImage(logo);
    const auto token = [](const char *name) {
        return std::make_shared<VLPrintTokenAttachmentCell>(QString::fromLatin1(name));
    };
    VLTextAttributes bold { { VLFontAttributeName, fontWithFamily(QStringLiteral("DejaVu Sans"), 9, true, false, 11) } };
    VLTextAttributes plain { { VLFontAttributeName, fontWithFamily(QStringLiteral("DejaVu Sans"), 5, false, false, 9) } };
    VLAttributedText title;
    title.appendToken(token("VLPrintTitle"), bold);
    info->setText(VLPrintInfo::HeaderLeft, title);
    VLAttributedText date;
    date.appendToken(token("VLPrintSystemDate"), plain);
    info->setText(VLPrintInfo::HeaderRight, date);
    VLAttributedText pages(QStringLiteral("Page "), plain);
    pages.appendToken(token("VLPrintPageNumber"), plain);
    pages.append(QStringLiteral(" of "), plain);
    pages.appendToken(token("VLPrintPageCount"), plain);
    info->setText(VLPrintInfo::FooterMiddle, pages);
    VLAttributedText unknown(QStringLiteral("Unknown field: "), plain);
    unknown.appendToken(token("VLNoSuchField"), plain);
    info->setText(VLPrintInfo::FooterRight, unknown);

    SampleRowsView view(&document);
    view.setConfig(info);
    view.rectForPage(2);
    for (const double scale : { 1.0, 1.5, 2.0 }) {
        QImage image((view.pageRect().size() * scale).toSize(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(scale, scale);
        view.drawRect(painter);
        painter.end();
        const QString path = QDir(folder).filePath(QStringLiteral("print-page-%1x.png").arg(scale));
        if (!image.save(path))
            return 1;
        printf("%s\n", qPrintable(path));
    }
    return 0;
}
