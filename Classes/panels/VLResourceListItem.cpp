#include "VLResourceListItem.h"

#include "VLMiniToolbarView.h"
#include "VLResource.h"
#include "VLSharedColors.h"

#include <QtCore/QHash>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

std::unique_ptr<VLResourceListItem> VLResourceListItem::separatorItem()
{
    auto item = std::make_unique<VLResourceListItem>();
    item->setSeparatorItem(true);
    return item;
}

QIcon VLResourceLibraryIcon(const VLResource &resource)
{
    const QString name = resource.libraryImageName();
    static QHash<QString, QIcon> made;
    if (const auto found = made.constFind(name); found != made.cend())
        return *found;
    const VLResourceKind type = resource.type();
    const bool budget = resource.budget();
    const QIcon icon = VLMiniToolbarView::drawnButtonImage([type, budget](QPainter &painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        switch (type) {
        case VLResourceKind::Work:
            // A person.
            path.addEllipse(QRectF(5, 1.5, 6, 6));
            path.moveTo(2, 15);
            path.cubicTo(2, 8.5, 14, 8.5, 14, 15);
            path.closeSubpath();
            break;
        case VLResourceKind::Material:
            // A crate.
            path.addRoundedRect(QRectF(2, 4, 12, 10), 1.2, 1.2);
            path.addRect(QRectF(2, 2, 12, 2.5));
            break;
        default:
            // A coin.
            path.addEllipse(QRectF(2, 2, 12, 12));
            path.addEllipse(QRectF(5, 5, 6, 6));
            path.setFillRule(Qt::OddEvenFill);
            break;
        }
        painter.fillPath(path, VLSecondaryTextColor());
        if (budget) {
            QPainterPath mark;
            mark.addEllipse(QRectF(10.5, 10.5, 5, 5));
            painter.fillPath(mark, VLAccentColor());
        }
    });
    made.insert(name, icon);
    return icon;
}
