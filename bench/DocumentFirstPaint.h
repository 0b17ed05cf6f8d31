// Notes the first frame of a window that shows the plan: a paint once the
// document has read and recalculated it (the window paints its progress
// before that). The document benchmarks install it on the window.
#pragma once

#include "VLProjectDocument.h"

#include <QtCore/QEvent>
#include <QtCore/QObject>

class DocumentFirstPaint : public QObject
{
public:
    bool painted = false;
    VLProjectDocument *document = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest) && document
            && document->didFinishLoading())
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};
