#include "VLLazyGuid.h"

#include "VLCommons.h"

void VLLazyGuid::make() const
{
    m_value = uuidString();
    m_pending = false;
}
