// The entry page of the inspector side panel. It has no controls of its
// own: it hosts the inspector of the first selected entry's kind (task,
// resource or assignment), hands it the whole selection of the window's focused view, and
// swaps, refreshes or drops it as the selection, the current view and the
// loaded document change. Hidden, it hosts nothing and listens to nothing.
#pragma once

#include "VLInspectorController.h"

#include <memory>

class QLabel;
class VLEntry;

class VLEntryInspectorController : public VLInspectorController
{
public:
    explicit VLEntryInspectorController(QObject *parent = nullptr);
    ~VLEntryInspectorController() override;

    VLInspectorController *currentInspectorController() const { return m_currentInspectorController.get(); }
    void setCurrentInspectorController(std::unique_ptr<VLInspectorController> inspector);
    void initCurrentInspector();
    void hideCurrentInspector();

    void reloadData() override;
    void reloadLayout() override;
    bool viewShouldHide() override;
    void viewWillShow() override;
    void viewWillHide() override;

    // The inspector for an entry's kind; none for the kinds without one.
    static std::unique_ptr<VLInspectorController> inspectorForEntry(const VLEntry *entry);

protected:
    void initView() override;
    bool hasOutline() const override { return false; }

private:
    void showInspector(VLInspectorController *inspector);
    void removeInspector(VLInspectorController *inspector);
    void setEmptySelectionShown(bool shown);

    std::unique_ptr<VLInspectorController> m_currentInspectorController;
    // "No Selection", shown while nothing is hosted.
    QLabel *m_emptySelectionLabel = nullptr;
    bool m_observing = false;
};
