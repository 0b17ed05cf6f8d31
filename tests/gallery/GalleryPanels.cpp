// Bars, split view, side-panel container, tab header, stack and side bar, each
// in a typical state.
#include "ControlsGallery.h"

#include "VLAutosizeStackView.h"
#include "VLContainerChildView.h"
#include "VLContainerView.h"
#include "VLFooterView.h"
#include "VLMiniToolbarView.h"
#include "VLSideBar.h"
#include "VLSimpleTabHeaderView.h"
#include "VLSplitView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A small drawn icon, sharp at both scales: a circle, a plus or a bar chart.
QIcon galleryPanelsIcon(int shape, int size = 16)
{
    QIcon icon;
    for (qreal ratio : {1.0, 2.0}) {
        QPixmap pixmap(QSize(size, size) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(70, 70, 70), 1.5));
        const QRectF box(2.5, 2.5, size - 5, size - 5);
        if (shape == 0) {
            painter.drawEllipse(box);
        } else if (shape == 1) {
            painter.drawLine(QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.bottom()));
            painter.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
        } else {
            for (int i = 0; i < 3; ++i) {
                const qreal barHeight = box.height() * (i + 1) / 3;
                painter.fillRect(QRectF(box.left() + i * box.width() / 3, box.bottom() - barHeight,
                                        box.width() / 4, barHeight),
                                 QColor(70, 70, 70));
            }
        }
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QWidget *galleryBarsSection(QWidget *parent)
{
    auto *section = new QWidget(parent);
    auto *layout = new QVBoxLayout(section);
    auto *toolbar = new VLMiniToolbarView(QRect(0, 0, 520, 30));
    toolbar->setDrawTopBorder(true);
    for (int shape : {0, 1})
        toolbar->addButtonWithImage(galleryPanelsIcon(shape), QString(), nullptr);
    toolbar->addSeparator();
    toolbar->addButtonWithImage(galleryPanelsIcon(2), QString(), nullptr);
    toolbar->setShowsSearchField(true);
    toolbar->setMinimumSize(520, VLMiniToolbarView::barHeight());
    layout->addWidget(toolbar);

    auto *footer = new VLFooterView(QRect(0, 0, 520, 29));
    footer->setDrawBackground(true);
    footer->setDrawBorderLine(true);
    auto *add = new QPushButton(QStringLiteral("+"), footer);
    auto *remove = new QPushButton(QStringLiteral("−"), footer);
    add->setFlat(true);
    remove->setFlat(true);
    add->setGeometry(4, 3, 28, 24);
    remove->setGeometry(32, 3, 28, 24);
    footer->setMinimumSize(520, VLFooterView::barHeight());
    layout->addWidget(footer);

    auto *header = new VLSimpleTabHeaderView;
    header->setDrawSeparatorAsGradient(true);
    for (const char *title : {"General", "Schedule", "Calendar", "Advanced"})
        header->addButtonWithTitle(QString::fromUtf8(title));
    header->setSelectedButton(1);
    header->setMinimumWidth(520);
    layout->addWidget(header);
    return section;
}

QWidget *galleryPanelsSection(QWidget *parent)
{
    auto *section = new QWidget(parent);
    auto *layout = new QHBoxLayout(section);

    auto *split = new VLSplitView(Qt::Horizontal);
    for (const char *text : {"Table", "Chart"}) {
        auto *pane = new QWidget;
        auto *paneLayout = new QVBoxLayout(pane);
        paneLayout->setContentsMargins(0, 0, 0, 0);
        auto *paneToolbar = new VLMiniToolbarView(QRect(0, 0, 150, 30));
        paneToolbar->addButtonWithImage(galleryPanelsIcon(2), QString(), nullptr);
        paneToolbar->setMinimumHeight(VLMiniToolbarView::barHeight());
        paneLayout->addWidget(paneToolbar);
        paneLayout->addWidget(new QLabel(QString::fromUtf8(text)), 1, Qt::AlignCenter);
        split->addWidget(pane);
    }
    split->setFixedSize(300, 160);
    layout->addWidget(split);

    auto *container = new VLContainerView(QRect(0, 0, 220, 160));
    for (int shape : {0, 1, 2}) {
        auto *page = new VLContainerChildView;
        page->setTabBarItem(VLTabBarItem(galleryPanelsIcon(shape), QString()));
        auto *pageLayout = new QVBoxLayout(page);
        pageLayout->addWidget(new QLabel(QStringLiteral("Page %1").arg(shape + 1)), 0, Qt::AlignCenter);
        container->addChildView(page);
    }
    container->setSelectedIndex(1);
    container->setFixedSize(220, 160);
    layout->addWidget(container);

    auto *empty = new VLContainerView(QRect(0, 0, 200, 160));
    empty->setFixedSize(200, 160);
    layout->addWidget(empty);
    return section;
}

QWidget *gallerySideSection(QWidget *parent)
{
    auto *section = new QWidget(parent);
    auto *layout = new QHBoxLayout(section);

    auto *bar = new VLSideBar;
    for (int shape : {0, 1, 2}) {
        const QPixmap pixmap = galleryPanelsIcon(shape, 28).pixmap(QSize(28, 28), 2.0);
        QImage image = pixmap.toImage();
        image.invertPixels(QImage::InvertRgb);
        bar->addButtonWithTitle(QStringList {"Plan", "People", "Costs"}[shape], image);
    }
    bar->selectButtonAtRow(1);
    bar->setFixedSize(80, 200);
    layout->addWidget(bar);

    auto *stack = new VLAutosizeStackView;
    QList<QWidget *> labels;
    for (const char *text : {"Standard templates", "(hidden group)", "My templates"}) {
        auto *label = new QLabel(QString::fromUtf8(text));
        label->setFrameShape(QFrame::StyledPanel);
        labels.append(label);
    }
    labels[1]->hide();
    stack->setViews(labels, VLAutosizeStackView::GravityTop);
    stack->setMinimumWidth(200);
    layout->addWidget(stack, 0, Qt::AlignTop);
    layout->addStretch();
    return section;
}

const VLGallerySectionRegistration galleryBars("Bars and tab header", 300, galleryBarsSection);
const VLGallerySectionRegistration galleryPanels("Split view and side-panel containers", 310, galleryPanelsSection);
const VLGallerySectionRegistration gallerySide("Side bar and auto-sizing stack", 320, gallerySideSection);

} // namespace
