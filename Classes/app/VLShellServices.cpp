#include "VLShellServices.h"

namespace {
VLShellServices *g_sharedShellServices = nullptr;
}

VLShellServices::~VLShellServices()
{
    if (g_sharedShellServices == this)
        g_sharedShellServices = nullptr;
}

VLShellServices *VLShellServices::shared()
{
    return g_sharedShellServices;
}

void VLShellServices::setShared(VLShellServices *services)
{
    g_sharedShellServices = services;
}
