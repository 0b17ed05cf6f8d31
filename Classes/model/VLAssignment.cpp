#include "VLAssignment.h"

#include "VLCommons.h"

VLAssignment::VLAssignment()
    : m_guid(uuidString())
{
    m_registerUndo = true;
    m_notify = true;
}

VLAssignment::~VLAssignment() = default;
