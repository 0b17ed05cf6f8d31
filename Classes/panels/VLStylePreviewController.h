// The styles library's preview: one popover for the application that shows
// a style's name, a drawn sample of it and three buttons. Edit puts the
// style editor into the same popover, Assign gives a custom style to the
// entries selected in the current view (one undo step, one notification),
// Done closes it. The popover closes only on request.
#pragma once

#include "VLPopoverDelegate.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QRect>

#include <functional>
#include <memory>
#include <set>

class QLabel;
class QPushButton;
class QWidget;
class VLEntry;
class VLPopover;
class VLStyle;
class VLStylePreviewView;

class VLStylePreviewController : public QObject, public VLPopoverDelegate
{
public:
    // What Assign needs of the window the style belongs to: the current
    // view's name, its selected rows and the entry at a row.
    struct Selection {
        QString viewName;
        std::set<qint64> rows;
        std::function<VLEntry *(qint64)> entryAtRow;
    };

    static VLStylePreviewController &sharedController();
    ~VLStylePreviewController() override;

    // Shows the style at the rectangle of the view (moving the popover
    // when it is shown already); the editor, when it had the popover, gives
    // it back first. Without takeKeyboard the keys stay where they are (a
    // name being typed beside it).
    bool showWithRect(const QRect &rect, QWidget *view, const std::shared_ptr<VLStyle> &style, bool takeKeyboard = true);
    bool hidePopover();
    VLPopover *popover() const { return m_popover; }
    bool popoverVisible() const;
    const std::shared_ptr<VLStyle> &currentStyle() const { return m_currentStyle; }
    void setCurrentStyle(const std::shared_ptr<VLStyle> &style);
    QWidget *currentView() const { return m_currentViewGuard ? m_currentView : nullptr; }
    void setSelectionProvider(std::function<Selection()> provider) { m_selection = std::move(provider); }
    void initControls();

    QLabel *titleLabel() const { return m_lblTitle; }
    VLStylePreviewView *previewView() const { return m_previewView; }
    QPushButton *editButton() const { return m_btnEdit; }
    QPushButton *assignButton() const { return m_btnAssign; }
    QPushButton *doneButton() const { return m_btnDone; }
    // Whether the style editor has the popover now.
    bool isEditing() const;

    void onButtonEditClicked();
    void onButtonAssignClicked();
    void onButtonDoneClicked();

    void popoverDidClose(VLPopover *popover) override;

private:
    VLStylePreviewController();
    void stopObserving();

    VLPopover *m_popover = nullptr;
    QWidget *m_page = nullptr;
    QLabel *m_lblTitle = nullptr;
    VLStylePreviewView *m_previewView = nullptr;
    QPushButton *m_btnEdit = nullptr;
    QPushButton *m_btnAssign = nullptr;
    QPushButton *m_btnDone = nullptr;
    std::shared_ptr<VLStyle> m_currentStyle;
    QWidget *m_currentView = nullptr;
    QPointer<QObject> m_currentViewGuard;
    QRect m_anchorRect;
    std::function<Selection()> m_selection;
    quint64 m_observer = 0;
};
