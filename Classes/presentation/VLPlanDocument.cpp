#include "VLPlanDocument.h"

#include "VLDocumentSignals.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLUndoManager.h"

VLPlanDocument::VLPlanDocument()
    : m_undoManager(std::make_unique<VLUndoManager>())
    , m_plan(std::make_unique<VLProject>(this, m_undoManager.get()))
    , m_presentation(std::make_unique<VLPresentation>(*m_plan))
{
}

VLPlanDocument::~VLPlanDocument()
{
    // Whatever still listens hears nothing more, the presentation leaves the
    // plan before the plan goes, and the undo manager, whose records keep
    // removed entities alive, goes last.
    m_signals.reset();
    m_presentation.reset();
    m_plan.reset();
}

VLDocumentSignals &VLPlanDocument::documentSignals()
{
    if (!m_signals)
        m_signals = std::make_unique<VLDocumentSignals>(this);
    return *m_signals;
}
