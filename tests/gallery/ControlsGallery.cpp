// The registered sections of controls and the window that lays them out.
#include "ControlsGallery.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

struct GallerySection {
    const char *title;
    int order;
    std::function<QWidget *(QWidget *)> build;
};

std::vector<GallerySection> &gallerySections()
{
    static std::vector<GallerySection> sections;
    return sections;
}

} // namespace

VLGallerySectionRegistration::VLGallerySectionRegistration(const char *title, int order,
                                                           std::function<QWidget *(QWidget *)> build)
{
    gallerySections().push_back({title, order, std::move(build)});
}

void VLBuildControlsGallery(QWidget &window)
{
    window.setWindowTitle(QStringLiteral("Velaro controls"));
    auto *layout = new QVBoxLayout(&window);
    auto sections = gallerySections();
    std::stable_sort(sections.begin(), sections.end(),
                     [](const GallerySection &a, const GallerySection &b) { return a.order < b.order; });
    for (const GallerySection &section : sections) {
        auto *box = new QGroupBox(QString::fromUtf8(section.title), &window);
        auto *boxLayout = new QVBoxLayout(box);
        if (QWidget *content = section.build(box))
            boxLayout->addWidget(content);
        layout->addWidget(box);
    }
    layout->addStretch();
    window.adjustSize();
}

QWidget *VLControlsGalleryFirstStop(QWidget &window)
{
    for (QWidget *widget = window.nextInFocusChain(); widget && widget != &window; widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisibleTo(&window)
            && !widget->focusProxy())
            return widget;
    }
    return nullptr;
}

QWidget *VLControlsGalleryFocusStop(QWidget &window, int stop)
{
    QWidget *first = VLControlsGalleryFirstStop(window);
    if (!first || stop < 1)
        return nullptr;
    first->setFocus(Qt::TabFocusReason);
    // Each further stop is where a Tab typed into the focused control leads.
    for (int reached = 1; reached < stop; ++reached) {
        QWidget *focused = QApplication::focusWidget();
        if (!focused)
            return nullptr;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(focused, &tab);
    }
    return QApplication::focusWidget();
}
