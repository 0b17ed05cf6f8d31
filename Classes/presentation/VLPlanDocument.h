// An open plan: the document, the plan it holds with the plan's own undo
// manager, the presentation that shows the plan (views, columns, styles,
// summary graphs, print settings, pictures and attachments), and the
// document's typed signals for whoever shows it.
//
// The document owns all of them. The presentation is made after the plan
// and attaches itself to it, and goes before the plan; the signals, made on
// first use on the thread that shows the document, go first of all. The
// application's window documents build on this one and override the change
// recording of VLDocument.
#pragma once

#include "VLDocument.h"

#include <memory>

class VLDocumentSignals;
class VLPresentation;
class VLProject;
class VLUndoManager;

class VLPlanDocument : public VLDocument
{
public:
    VLPlanDocument();
    ~VLPlanDocument() override;

    VLProject &plan() const { return *m_plan; }
    VLPresentation &presentation() const { return *m_presentation; }
    VLUndoManager &undoManager() const { return *m_undoManager; }
    // The document's notifications as signals, made on the first call.
    VLDocumentSignals &documentSignals();

private:
    std::unique_ptr<VLUndoManager> m_undoManager;
    std::unique_ptr<VLProject> m_plan;
    std::unique_ptr<VLPresentation> m_presentation;
    std::unique_ptr<VLDocumentSignals> m_signals;
};
