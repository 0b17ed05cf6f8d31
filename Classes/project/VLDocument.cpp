#include "VLDocument.h"

VLDocument::VLDocument() = default;

VLDocument::~VLDocument() = default;

void VLDocument::updateChangeCount(VLDocumentChangeType change)
{
    switch (change) {
    case VLDocumentChangeType::Done:
    case VLDocumentChangeType::Redone:
        ++m_changeCount;
        break;
    case VLDocumentChangeType::Undone:
        --m_changeCount;
        break;
    case VLDocumentChangeType::Cleared:
        m_changeCount = 0;
        m_discardableChanges = false;
        break;
    case VLDocumentChangeType::Discardable:
        m_discardableChanges = true;
        break;
    }
}

void VLDocument::savedStateReached(int changeCountAtSave)
{
    m_changeCount -= changeCountAtSave;
    if (m_changeCount == 0)
        m_discardableChanges = false;
}
