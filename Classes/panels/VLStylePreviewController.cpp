#include "VLStylePreviewController.h"

#include "VLEntry.h"
#include "VLFormatPopoversController.h"
#include "VLFormatStyleController.h"
#include "VLNotificationCenter.h"
#include "VLPopover.h"
#include "VLPopoverBackgroundView.h"
#include "VLProject.h"
#include "VLPropsPopoverControls.h"
#include "VLStyle.h"
#include "VLStylePreviewView.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

VLStylePreviewController &VLStylePreviewController::sharedController()
{
    static VLStylePreviewController *shared = new VLStylePreviewController;
    return *shared;
}

VLStylePreviewController::VLStylePreviewController()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("VLStylePreviewPopover"));
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    m_page = new QWidget;
    m_page->setObjectName(QStringLiteral("VLStylePreviewView"));
    auto *layout = new QVBoxLayout(m_page);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(8);
    m_lblTitle = VLPropsPopoverTitleLabel(QString());
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    layout->addWidget(m_lblTitle);
    m_previewView = new VLStylePreviewView;
    m_previewView->setObjectName(QStringLiteral("previewView"));
    m_previewView->setAccessibleName(VLFormatPopoversText("VLStylePreviewTitle"));
    // The sample is as wide as a network box with room around it.
    m_previewView->setFixedWidth(300);
    layout->addWidget(m_previewView);
    auto *buttons = new QHBoxLayout;
    const auto button = [](const char *name, const char *key) {
        auto *b = new QPushButton(VLFormatPopoversText(key));
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    m_btnEdit = button("btnEdit", "VLButtonTitleEdit");
    m_btnAssign = button("btnAssign", "VLButtonTitleAssign");
    m_btnDone = button("btnDone", "VLButtonTitleDone");
    QObject::connect(m_btnEdit, &QPushButton::clicked, this, [this] { onButtonEditClicked(); });
    QObject::connect(m_btnAssign, &QPushButton::clicked, this, [this] { onButtonAssignClicked(); });
    QObject::connect(m_btnDone, &QPushButton::clicked, this, [this] { onButtonDoneClicked(); });
    buttons->addWidget(m_btnEdit);
    buttons->addWidget(m_btnAssign);
    buttons->addStretch(1);
    buttons->addWidget(m_btnDone);
    layout->addLayout(buttons);
    contentLayout->addWidget(m_page);
    m_popover = VLPropsPopoverMake(content, this, VLPopoverBehaviorApplicationDefined);
    m_popover->setParent(this);
}

VLStylePreviewController::~VLStylePreviewController()
{
    stopObserving();
}

void VLStylePreviewController::stopObserving()
{
    if (m_observer)
        VLNotificationCenter::defaultCenter().removeObserver(m_observer);
    m_observer = 0;
}

bool VLStylePreviewController::popoverVisible() const
{
    return m_popover->isShown();
}

bool VLStylePreviewController::isEditing() const
{
    return VLFormatPopoversController::sharedController().currentPopover() == m_popover;
}

void VLStylePreviewController::initControls()
{
    m_lblTitle->setText(m_currentStyle ? m_currentStyle->name().toUpper() : QString());
    m_previewView->setStyle(m_currentStyle);
    m_btnAssign->setEnabled(m_currentStyle && m_currentStyle->isCustomStyle());
    m_page->adjustSize();
}

void VLStylePreviewController::setCurrentStyle(const std::shared_ptr<VLStyle> &style)
{
    m_currentStyle = style;
    initControls();
}

bool VLStylePreviewController::showWithRect(const QRect &rect, QWidget *view, const std::shared_ptr<VLStyle> &style,
    bool takeKeyboard)
{
    if (!view || !style)
        return false;
    // A popover shown with the keyboard would only move: it closes first
    // and opens anew without it.
    if (!takeKeyboard && m_popover->isShown()) {
        m_popover->close();
        m_popover->finishClosing();
    }
    stopObserving();
    // The editor had the popover: it finishes and gives it back first.
    if (isEditing())
        VLFormatPopoversController::sharedController().onDoneClicked();
    m_currentView = view;
    m_currentViewGuard = view;
    m_anchorRect = rect;
    setCurrentStyle(style);
    if (VLProject *document = style->document()) {
        m_observer = VLNotificationCenter::defaultCenter().addObserver(VLCustomStyleDidRenameNotification,
            document->notificationObject(), [this](const VLNotification &) {
                m_lblTitle->setText(m_currentStyle ? m_currentStyle->name().toUpper() : QString());
            });
    }
    const QSize size = m_page->sizeHint();
    m_popover->setContentSize(size);
    m_popover->contentView()->resize(size);
    m_popover->setCanBecomeKey(takeKeyboard);
    m_popover->showRelativeToRect(rect, view, VLPopoverEdgeLeft);
    m_popover->setCanBecomeKey(true);
    return true;
}

bool VLStylePreviewController::hidePopover()
{
    stopObserving();
    if (isEditing())
        VLFormatPopoversController::sharedController().onDoneClicked();
    if (m_popover->isShown())
        m_popover->close();
    return true;
}

void VLStylePreviewController::onButtonEditClicked()
{
    if (!m_currentStyle)
        return;
    VLFormatPopoverAnchor anchor;
    anchor.view = currentView();
    anchor.rect = m_anchorRect;
    anchor.edge = VLPopoverEdgeLeft;
    VLFormatPopoversController::sharedController().editStyle(m_currentStyle, m_popover, m_currentStyle->document(), anchor,
        m_page, [this](const std::shared_ptr<VLStyle> &style) { setCurrentStyle(style); });
}

void VLStylePreviewController::onButtonAssignClicked()
{
    if (!m_currentStyle || !m_currentStyle->isCustomStyle() || !m_selection)
        return;
    VLProject *document = m_currentStyle->document();
    const Selection selection = m_selection();
    for (const qint64 row : selection.rows) {
        if (VLEntry *entry = selection.entryAtRow ? selection.entryAtRow(row) : nullptr)
            entry->setCustomStyleName(m_currentStyle->key(), selection.viewName, VLChange::RegisterUndo);
    }
    VLNotificationCenter::defaultCenter().postNotification(
        VLEntryStyleDidChangeNotification, document ? document->notificationObject() : nullptr);
}

void VLStylePreviewController::onButtonDoneClicked()
{
    hidePopover();
}

void VLStylePreviewController::popoverDidClose(VLPopover *)
{
    stopObserving();
    VLFormatPopoversController &editor = VLFormatPopoversController::sharedController();
    if (editor.currentPopover() == m_popover)
        editor.onDoneClicked();
    m_currentView = nullptr;
    m_currentViewGuard = nullptr;
}
