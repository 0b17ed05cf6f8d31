#include "VLEntryInspectorController.h"

#include "VLEntry.h"
#include "VLInspectorHost.h"
#include "VLLocalizedString.h"
#include "VLMiniToolbarView.h"
#include "VLSharedColors.h"
#include "VLTaskInspectorController.h"
#include "VLResourceInspectorController.h"
#include "VLAssignmentInspectorController.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <typeinfo>

VLEntryInspectorController::VLEntryInspectorController(QObject *parent)
    : VLInspectorController(parent)
{
}

// The window drops the observation of a page that went (it may be going
// itself when its pages go).
VLEntryInspectorController::~VLEntryInspectorController() = default;

void VLEntryInspectorController::initView()
{
    VLInspectorController::initView();
    const QIcon image = VLMiniToolbarView::drawnButtonImage([](QPainter &painter) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        QPainterPath path;
        path.addEllipse(QRectF(1, 1, 14, 14));
        path.addEllipse(QRectF(7, 3.5, 2, 2));
        path.addRect(QRectF(7.1, 6.8, 1.8, 6));
        painter.drawPath(path);
    });
    const QString tip = VLLocalizedString(QStringLiteral("VLInspectorsStrings"), QStringLiteral("EntryInfoTooltip"));
    childView()->setTabBarItem(VLTabBarItem(image, tip));
    childView()->setAccessibleName(tip);
    // Empty, the page itself takes the focus so that a person moving from
    // pane to pane hears "No Selection".
    childView()->setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(childView());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_emptySelectionLabel
        = new QLabel(VLLocalizedString(QStringLiteral("LocalizableStrings"), QStringLiteral("VLEmptySelectionLabel")));
    m_emptySelectionLabel->setObjectName(QStringLiteral("VLEntryInspectorEmptySelection"));
    m_emptySelectionLabel->setAlignment(Qt::AlignCenter);
    QPalette palette = m_emptySelectionLabel->palette();
    palette.setColor(QPalette::WindowText, VLSecondaryTextColor());
    m_emptySelectionLabel->setPalette(palette);
    // The whole page, its text at the vertical middle.
    layout->addWidget(m_emptySelectionLabel, 1);
}

std::unique_ptr<VLInspectorController> VLEntryInspectorController::inspectorForEntry(const VLEntry *entry)
{
    if (!entry)
        return nullptr;
    switch (entry->entryType()) {
    case VLEntryTypeTask:
        return std::make_unique<VLTaskInspectorController>();
    case VLEntryTypeResource:
        return std::make_unique<VLResourceInspectorController>();
    case VLEntryTypeAssignment:
        return std::make_unique<VLAssignmentInspectorController>();
    default:
        return nullptr;
    }
}

void VLEntryInspectorController::initCurrentInspector()
{
    const std::set<qint64> selection = host() ? host()->inspectorSelectedEntries() : std::set<qint64>();
    if (selection.empty()) {
        hideCurrentInspector();
        childView()->update();
        return;
    }
    // Only the first entry decides; a selection of several kinds goes whole
    // to the inspector of the first one's kind.
    VLEntry *first = host()->inspectorEntryAtIndex(*selection.begin());
    std::unique_ptr<VLInspectorController> chosen = inspectorForEntry(first);
    VLInspectorController *hosted = m_currentInspectorController.get();
    const bool sameKind = hosted && chosen && typeid(*hosted) == typeid(*chosen);
    if (sameKind && selectedEntries() == selection)
        return;
    setSelectedEntries(selection);
    // A swap forgets the remembered selection, so that the next choice of
    // the same rows refreshes the new inspector once more.
    if (hosted && !sameKind)
        hideCurrentInspector();
    if ((hosted = m_currentInspectorController.get())) {
        hosted->setSelectedEntries(selection);
        hosted->updateData();
        return;
    }
    if (!chosen) {
        setSelectedEntries({});
        return;
    }
    VLInspectorController *inspector = chosen.get();
    inspector->setHost(host());
    inspector->setParent(this);
    m_currentInspectorController = std::move(chosen);
    inspector->setDocument(document());
    inspector->viewWillShow();
    showInspector(inspector);
    inspector->viewDidShow();
    inspector->reloadData();
    inspector->setSelectedEntries(selection);
    inspector->updateData();
}

void VLEntryInspectorController::hideCurrentInspector()
{
    setSelectedEntries({});
    std::unique_ptr<VLInspectorController> inspector = std::move(m_currentInspectorController);
    if (!inspector)
        return;
    inspector->viewWillHide();
    removeInspector(inspector.get());
    inspector->viewDidHide();
}

void VLEntryInspectorController::setCurrentInspectorController(std::unique_ptr<VLInspectorController> inspector)
{
    if (std::unique_ptr<VLInspectorController> old = std::move(m_currentInspectorController)) {
        old->viewWillHide();
        removeInspector(old.get());
        old->viewDidHide();
    }
    m_currentInspectorController = std::move(inspector);
    if (VLInspectorController *hosted = m_currentInspectorController.get()) {
        hosted->viewWillShow();
        showInspector(hosted);
        hosted->viewDidShow();
    }
}

void VLEntryInspectorController::showInspector(VLInspectorController *inspector)
{
    setEmptySelectionShown(false);
    VLContainerChildView *view = inspector->childView();
    // Moving into the page (F6, a click on its tab) lands on the hosted
    // inspector's first control.
    VLInspectorTreeNode *first = inspector->rootNode() ? inspector->rootNode()->childAt(0) : nullptr;
    VLInspectorRowView *row = first ? first->item()->rowView() : nullptr;
    childView()->setFocusProxy(row && row->groupView() ? row->groupView()->titleButton() : nullptr);
    view->setParent(childView());
    childView()->layout()->addWidget(view);
    view->show();
}

void VLEntryInspectorController::removeInspector(VLInspectorController *inspector)
{
    VLContainerChildView *view = inspector->childView();
    childView()->layout()->removeWidget(view);
    view->hide();
    // The view goes with its controller.
    childView()->setFocusProxy(nullptr);
    view->setParent(nullptr);
    setEmptySelectionShown(true);
}

void VLEntryInspectorController::setEmptySelectionShown(bool shown)
{
    if (!m_emptySelectionLabel)
        return;
    m_emptySelectionLabel->setVisible(shown);
}

void VLEntryInspectorController::reloadData()
{
    if (m_currentInspectorController)
        m_currentInspectorController->reloadData();
}

void VLEntryInspectorController::reloadLayout()
{
    if (m_currentInspectorController)
        m_currentInspectorController->reloadLayout();
}

bool VLEntryInspectorController::viewShouldHide()
{
    return m_currentInspectorController ? m_currentInspectorController->viewShouldHide() : true;
}

void VLEntryInspectorController::viewWillShow()
{
    VLInspectorController::viewWillShow();
    if (host() && !m_observing) {
        m_observing = true;
        host()->addInspectorSelectionObserver(this, [this] { initCurrentInspector(); });
    }
    initCurrentInspector();
}

void VLEntryInspectorController::viewWillHide()
{
    if (host() && m_observing)
        host()->removeInspectorSelectionObserver(this);
    m_observing = false;
    hideCurrentInspector();
    VLInspectorController::viewWillHide();
}
