#include "VLFormatPopoversController.h"

#include "VLBarStyle.h"
#include "VLBoxStyle.h"
#include "VLCellStyle.h"
#include "VLEntry.h"
#include "VLFormatBarStyleController.h"
#include "VLFormatBoxStyleController.h"
#include "VLFormatTextStyleController.h"
#include "VLPopover.h"
#include "VLProject.h"
#include "VLPropsPopoverControls.h"
#include "VLStyle.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

VLFormatPopoversController &VLFormatPopoversController::sharedController()
{
    // Lives as long as the application; a popover that goes away first
    // hands it back (see leavePopover).
    static QPointer<VLFormatPopoversController> shared;
    if (!shared)
        shared = new VLFormatPopoversController;
    return *shared;
}

VLFormatPopoversController::VLFormatPopoversController()
{
    setObjectName(QStringLiteral("VLFormatPopoversController"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tabs = new VLSimpleTabHeaderView;
    m_tabs->setObjectName(QStringLiteral("VLFormatTabs"));
    m_tabs->setDrawSeparatorAsGradient(false);
    m_tabs->setDelegate(this);
    layout->addWidget(m_tabs);
    m_stack = new QStackedLayout;
    layout->addLayout(m_stack);
    m_textPane = new VLFormatTextStyleController;
    m_barPane = new VLFormatBarStyleController;
    m_boxPane = new VLFormatBoxStyleController;
    for (VLFormatStyleController *pane : { static_cast<VLFormatStyleController *>(m_textPane),
             static_cast<VLFormatStyleController *>(m_barPane), static_cast<VLFormatStyleController *>(m_boxPane) }) {
        m_stack->addWidget(pane);
        pane->setDoneHandler([this] { onDoneClicked(); });
    }
}

VLFormatPopoversController::~VLFormatPopoversController() = default;

void VLFormatPopoversController::showViewOfController(VLFormatStyleController *pane)
{
    if (m_currentPane && m_currentPane != pane)
        m_currentPane->viewWillHide();
    m_currentPane = pane;
    m_stack->setCurrentWidget(pane);
    // A pane's fixed width is its width, whatever its layout would ask.
    QSize size = pane->sizeHint().expandedTo(pane->minimumSize());
    if (!m_tabs->isHidden())
        size.rheight() += m_tabs->sizeHint().height();
    setFixedSize(size);
}

void VLFormatPopoversController::editStyle(const std::shared_ptr<VLStyle> &style, VLPopover *popover, VLProject *document,
    const VLFormatPopoverAnchor &anchor, QWidget *previous, std::function<void(const std::shared_ptr<VLStyle> &)> giveBack)
{
    if (!style)
        return;
    m_currentStyle = style;
    for (VLFormatStyleController *pane : { static_cast<VLFormatStyleController *>(m_textPane),
             static_cast<VLFormatStyleController *>(m_barPane), static_cast<VLFormatStyleController *>(m_boxPane) })
        pane->setDocument(document);
    m_tabs->removeAllButtons();
    m_panesOnOffer.clear();
    if (style->cellStyle()) {
        m_tabs->addButtonWithTitle(VLFormatPopoversText("VLHeaderLabelText"));
        m_panesOnOffer.append(m_textPane);
    }
    if (style->barStyle()) {
        m_tabs->addButtonWithTitle(VLFormatPopoversText("VLHeaderLabelBar"));
        m_panesOnOffer.append(m_barPane);
    }
    if (style->boxStyle()) {
        m_tabs->addButtonWithTitle(VLFormatPopoversText("VLHeaderLabelBox"));
        m_panesOnOffer.append(m_boxPane);
    }
    if (m_panesOnOffer.isEmpty())
        return;
    m_tabs->setHidden(m_panesOnOffer.size() < 2);
    if (!m_tabs->isHidden())
        m_tabs->setSelectedButton(0);
    m_previous = previous;
    m_giveBack = std::move(giveBack);
    showViewOfController(m_panesOnOffer.first());
    m_currentPane->setStyle(style);
    m_currentPane->viewWillShow();
    enterPopover(popover, anchor);
}

void VLFormatPopoversController::editBarStyle(
    const std::shared_ptr<VLBarStyle> &style, VLPopover *popover, VLProject *document, const VLFormatPopoverAnchor &anchor)
{
    m_barPane->setDocument(document);
    m_tabs->removeAllButtons();
    m_tabs->setHidden(true);
    m_panesOnOffer = { m_barPane };
    m_previous = nullptr;
    m_giveBack = nullptr;
    showViewOfController(m_barPane);
    m_barPane->setBarStyle(style);
    m_barPane->viewWillShow();
    enterPopover(popover, anchor);
}

void VLFormatPopoversController::editBoxStyle(
    const std::shared_ptr<VLBoxStyle> &style, VLPopover *popover, VLProject *document, const VLFormatPopoverAnchor &anchor)
{
    m_boxPane->setDocument(document);
    m_tabs->removeAllButtons();
    m_tabs->setHidden(true);
    m_panesOnOffer = { m_boxPane };
    m_previous = nullptr;
    m_giveBack = nullptr;
    showViewOfController(m_boxPane);
    m_boxPane->setBoxStyle(style);
    m_boxPane->viewWillShow();
    enterPopover(popover, anchor);
}

void VLFormatPopoversController::tabHeaderViewDidSelectTab(VLSimpleTabHeaderView *, int index)
{
    if (index < 0 || index >= m_panesOnOffer.size())
        return;
    showViewOfController(m_panesOnOffer[index]);
    m_currentPane->setStyle(m_currentStyle);
    m_currentPane->viewWillShow();
    fitPopover();
    m_currentPane->setFocus();
}

void VLFormatPopoversController::enterPopover(VLPopover *popover, const VLFormatPopoverAnchor &anchor)
{
    if (currentPopover() && m_popover != popover)
        leavePopover();
    m_popover = popover;
    m_popoverGuard = popover;
    m_anchor = anchor;
    if (!popover)
        return;
    QWidget *content = popover->contentView();
    if (m_previous)
        m_previous->hide();
    if (parentWidget() != content) {
        setParent(content);
        content->layout()->addWidget(this);
    }
    show();
    fitPopover();
}

void VLFormatPopoversController::fitPopover()
{
    if (!currentPopover())
        return;
    const QSize size = this->size();
    m_popover->setContentSize(size);
    m_popover->contentView()->resize(size);
    if (m_anchor.view)
        m_popover->showRelativeToRect(m_anchor.rect, m_anchor.view, m_anchor.edge);
}

void VLFormatPopoversController::leavePopover()
{
    hide();
    if (parentWidget()) {
        if (parentWidget()->layout())
            parentWidget()->layout()->removeWidget(this);
        setParent(nullptr);
    }
}

void VLFormatPopoversController::onDoneClicked()
{
    if (m_currentPane)
        m_currentPane->viewWillHide();
    VLPopover *popover = currentPopover();
    if (m_previous && popover) {
        leavePopover();
        QWidget *previous = m_previous;
        previous->show();
        const QSize size = previous->sizeHint();
        popover->setContentSize(size);
        popover->contentView()->resize(size);
        if (m_giveBack)
            m_giveBack(m_currentStyle);
        if (m_anchor.view && popover->isShown())
            popover->showRelativeToRect(m_anchor.rect, m_anchor.view, m_anchor.edge);
    } else {
        leavePopover();
        if (popover)
            popover->close();
    }
    m_popover = nullptr;
    m_previous = nullptr;
    m_giveBack = nullptr;
    for (VLFormatStyleController *pane : { static_cast<VLFormatStyleController *>(m_textPane),
             static_cast<VLFormatStyleController *>(m_barPane), static_cast<VLFormatStyleController *>(m_boxPane) })
        pane->setDocument(nullptr);
}

void VLFormatPopoversController::popoverDidClose(VLPopover *popover)
{
    if (popover != currentPopover())
        return;
    leavePopover();
    m_popover = nullptr;
}

// ---- The bar and box popovers ----

VLFormatEntryPopover::VLFormatEntryPopover(Kind kind, QObject *parent)
    : QObject(parent)
    , m_kind(kind)
{
    auto *content = new QWidget;
    content->setObjectName(kind == Kind::Bar ? QStringLiteral("VLFormatBarPopover") : QStringLiteral("VLFormatBoxPopover"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    m_popover = VLPropsPopoverMake(content, this, VLPopoverBehaviorSemitransient);
    m_popover->setParent(this);
}

VLFormatEntryPopover::~VLFormatEntryPopover()
{
    // The shared editor outlives this popover and its content.
    VLFormatPopoversController &editor = VLFormatPopoversController::sharedController();
    if (editor.currentPopover() == m_popover || editor.parentWidget() == m_popover->contentView())
        editor.popoverDidClose(m_popover);
    if (editor.parentWidget() == m_popover->contentView())
        editor.setParent(nullptr);
}

void VLFormatEntryPopover::showForEntry(VLEntry &entry, VLProject *document, const QString &viewName,
    const std::shared_ptr<VLBarStyle> &drawnBar, const std::shared_ptr<VLBoxStyle> &drawnBox,
    const VLFormatPopoverAnchor &anchor, const std::function<void(const std::shared_ptr<VLBarStyle> &)> &putOnRow)
{
    VLFormatPopoversController &editor = VLFormatPopoversController::sharedController();
    const VLChangeOptions change = VLChangeOptions(VLChange::RegisterUndo) | VLChange::Notify;
    if (m_kind == Kind::Bar) {
        auto own = std::dynamic_pointer_cast<VLBarStyle>(entry.barStyleForView(viewName));
        if (!own) {
            if (!drawnBar)
                return;
            own = drawnBar->copy();
            own->setParent(nullptr);
            if (putOnRow)
                putOnRow(own);
            entry.setBarStyle(own, viewName, change);
        }
        editor.editBarStyle(own, m_popover, document, anchor);
    } else {
        auto own = std::dynamic_pointer_cast<VLBoxStyle>(entry.boxStyleForView(viewName));
        if (!own) {
            if (!drawnBox)
                return;
            own = drawnBox->copy();
            entry.setBoxStyle(own, viewName, change);
        }
        editor.editBoxStyle(own, m_popover, document, anchor);
    }
}

void VLFormatEntryPopover::popoverWillClose(VLPopover *)
{
    VLFormatPopoversController &editor = VLFormatPopoversController::sharedController();
    if (editor.currentPopover() != m_popover)
        return;
    if (m_kind == Kind::Bar)
        editor.formatBarStyleController()->viewWillHide();
    else
        editor.formatBoxStyleController()->viewWillHide();
}

void VLFormatEntryPopover::popoverDidClose(VLPopover *popover)
{
    VLFormatPopoversController::sharedController().popoverDidClose(popover);
}
