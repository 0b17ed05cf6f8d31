// Parts of the content views that stand in for views not built yet, each
// named a stand-in so that the real view replaces it:
// - VLViewPlaceholderStandIn: the network diagram, the view's name over an
//   empty page; replaced by the network view.
#pragma once

#include "VLScrollViewDocumentView.h"
#include "VLTableView.h"

#include <QtCore/QPointer>

class VLContentViewDisplayConfig;
class VLDocument;

class VLViewPlaceholderStandIn : public VLPresevingContentView
{
public:
    explicit VLViewPlaceholderStandIn(const QString &title);

protected:
    void drawContentInRect(QPainter &painter, const QRectF &dirtyRect) override;

private:
    QString m_title;
};
