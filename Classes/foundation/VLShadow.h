// A shadow as text attributes and drawing code carry it.
#pragma once

#include <QtCore/QPointF>
#include <QtGui/QColor>

// A shadow's offset is in the painter's coordinates (positive y is down on
// screen); the blur radius is in the same units.
struct VLShadow {
    QColor color = QColor(0, 0, 0, 85);
    QPointF offset;
    qreal blurRadius = 0;
    bool operator==(const VLShadow &other) const = default;
};
