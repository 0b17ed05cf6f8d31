// The network diagram on a real plan, offscreen, in its scroll view as the
// network content view holds it, for the diagram's tests, bench and
// screenshot program.
#pragma once

#include "VLError.h"
#include "VLNetworkLayout.h"
#include "VLNetworkView.h"
#include "VLNetworkViewDisplayConfig.h"
#include "VLPlanDocument.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLProjectFiles.h"
#include "VLScrollView.h"
#include "VLTask.h"

#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <memory>

struct NetworkViewTestWindow {
    VLPlanDocument document;
    VLProject &project = document.plan();
    VLNetworkViewDisplayConfig *config = nullptr;
    std::unique_ptr<VLScrollView> scrollView;
    VLNetworkView *view = nullptr;

    // False (with the reason) when the plan cannot be read.
    bool open(const QByteArray &xml, QString *failure, const QSize &size = QSize(1000, 600))
    {
        VLError error;
        if (!VLProjectFiles::loadXMLFile(project, xml, &error)) {
            *failure = error.failureReason();
            return false;
        }
        return show(failure, size);
    }
    bool openFile(const QString &path, QString *failure, const QSize &size = QSize(1000, 600))
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            *failure = file.errorString();
            return false;
        }
        return open(file.readAll(), failure, size);
    }
    // The plan is in the document already.
    bool show(QString *failure, const QSize &size = QSize(1000, 600))
    {
        document.presentation().setCurrentViewName(VLTaskNetworkDiagramViewName);
        config = dynamic_cast<VLNetworkViewDisplayConfig *>(document.presentation().currentConfig());
        if (!config) {
            *failure = QStringLiteral("the network view has no network configuration");
            return false;
        }
        scrollView = std::make_unique<VLScrollView>();
        scrollView->setHasVerticalScroller(true);
        scrollView->setHasHorizontalScroller(true);
        view = new VLNetworkView;
        scrollView->setDocumentView(view);
        view->setDocument(&document);
        scrollView->resize(size);
        scrollView->show();
        view->documentDidFinishLoading();
        return true;
    }

    VLTask *taskNamed(const QString &name) const
    {
        for (const auto &task : project.tasks())
            if (task->name() == name)
                return task.get();
        return nullptr;
    }
    QString selectedName() const
    {
        if (view->selectedBoxes().size() != 1)
            return QString();
        for (const auto &task : project.tasks())
            if (task->taskId() == *view->selectedBoxes().begin())
                return task->name();
        return QString();
    }
    // The diagram painted into a picture of its visible part.
    QImage picture(const QRectF &area) const
    {
        QImage image(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.translate(-area.topLeft());
        view->drawDiagramInRect(painter, area);
        painter.end();
        return image;
    }
};
