// A view of the document window made and shown offscreen as the window
// shows it (VLContentView::create at a window's size, loaded, told it shows
// and its first events handled), for the benchmarks that time the window's
// own views.
#pragma once

#include "VLContentView.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRect>

#include <memory>

inline std::unique_ptr<VLContentView> shownContentView(VLDocument &document, VLContentViewDisplayConfig *config)
{
    const QRect frame(0, 0, 1400, 820);
    std::unique_ptr<VLContentView> view(VLContentView::create(frame, &document, config));
    if (!view)
        return view;
    view->resize(frame.size());
    view->show();
    view->documentDidFinishLoading();
    view->viewWillShow();
    view->viewDidShow();
    QCoreApplication::processEvents();
    return view;
}
