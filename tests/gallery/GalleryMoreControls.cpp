// The segmented controls in each tracking mode and style, and a predicate
// editor with a few rules.
#include "ControlsGallery.h"

#include "VLPredicateEditor.h"
#include "VLSegmentedControl.h"

#include <QDate>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// Three bars aligned left, centred or right, drawn for both pixel densities.
QIcon galleryAlignmentIcon(Qt::Alignment alignment)
{
    QIcon icon;
    for (qreal scale : {1.0, 2.0}) {
        QPixmap pixmap(QSize(16, 16) * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        const int lengths[] = {12, 8, 10};
        for (int i = 0; i < 3; ++i) {
            const int length = lengths[i];
            const int left = alignment == Qt::AlignLeft ? 2 : alignment == Qt::AlignRight ? 14 - length : (16 - length) / 2;
            painter.fillRect(QRectF(left, 3 + i * 4, length, 2), QColor(60, 60, 60));
        }
        icon.addPixmap(pixmap);
    }
    return icon;
}

VLSegmentedControl *gallerySegmented(const QStringList &labels, VLSegmentedCell::TrackingMode mode,
                                     VLSegmentedCell::SegmentStyle style, const QList<int> &selected)
{
    VLSegmentedCell cell;
    cell.setTrackingMode(mode);
    cell.setSegmentStyle(style);
    for (int i = 0; i < labels.size(); ++i)
        cell.setLabel(labels[i], i);
    for (int segment : selected)
        cell.setSelected(true, segment);
    auto *control = new VLSegmentedControl;
    control->setCell(cell);
    return control;
}

QWidget *gallerySegmentedSection(QWidget *parent)
{
    using Mode = VLSegmentedCell::TrackingMode;
    using Style = VLSegmentedCell::SegmentStyle;
    auto *content = new QWidget(parent);
    auto *form = new QFormLayout(content);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);

    form->addRow(QStringLiteral("Select one"),
                 gallerySegmented({QStringLiteral("Gantt"), QStringLiteral("Network"), QStringLiteral("Calendar"),
                                   QStringLiteral("Timeline")},
                                  Mode::SelectOne, Style::Rounded, {2}));

    VLSegmentedCell alignment;
    alignment.setSegmentStyle(Style::SmallSquare);
    const Qt::Alignment sides[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    const char *tips[] = {"Left", "Centre", "Right"};
    for (int i = 0; i < 3; ++i) {
        alignment.setImage(galleryAlignmentIcon(sides[i]), i);
        alignment.setToolTip(QString::fromLatin1(tips[i]), i);
        alignment.setWidth(32, i);
    }
    alignment.setSelectedSegment(0);
    auto *alignmentControl = new VLSegmentedControl;
    alignmentControl->setCell(alignment);
    form->addRow(QStringLiteral("Images, square"), alignmentControl);

    // A copy keeps the images, tooltips and widths but starts without a selection.
    auto *copyControl = new VLSegmentedControl;
    copyControl->setCell(VLSegmentedCell::initWithSegmentedCell(alignment));
    form->addRow(QStringLiteral("Copied cell"), copyControl);

    form->addRow(QStringLiteral("Select any"),
                 gallerySegmented({"M", "T", "W", "T", "F", "S", "S"}, Mode::SelectAny, Style::Rounded, {0, 2, 4}));
    auto *momentary = gallerySegmented({QStringLiteral("\u25C0"), QStringLiteral("Today"), QStringLiteral("\u25B6")},
                                       Mode::Momentary, Style::Separated, {});
    form->addRow(QStringLiteral("Momentary, separated"), momentary);
    auto *disabled = gallerySegmented({QStringLiteral("On"), QStringLiteral("Off")}, Mode::SelectOne, Style::RoundRect, {0});
    disabled->setEnabled(false);
    form->addRow(QStringLiteral("Disabled"), disabled);
    return content;
}

QWidget *galleryPredicateSection(QWidget *parent)
{
    auto *editor = new VLPredicateEditor(parent);
    editor->setColumns({
        {QStringLiteral("VLTaskName"), QStringLiteral("Name"), 1},
        {QStringLiteral("VLTaskStartDate"), QStringLiteral("Start"), 6},
        {QStringLiteral("VLTaskMilestone"), QStringLiteral("Milestone"), 7},
        {QStringLiteral("VLTaskType"), QStringLiteral("Task Type"), 8},
    });
    editor->setPredicate({false,
                          {{QStringLiteral("VLTaskName"), 7, QStringLiteral("Design")},
                           {QStringLiteral("VLTaskStartDate"), 4, QDate(2026, 3, 2)},
                           {QStringLiteral("VLTaskMilestone"), 0, true},
                           {QStringLiteral("VLTaskType"), 1, 2}}});
    return editor;
}

const VLGallerySectionRegistration galleryMoreSegmented("Segmented controls", 330, gallerySegmentedSection);
const VLGallerySectionRegistration galleryMorePredicate("Predicate editor", 340, galleryPredicateSection);

} // namespace
