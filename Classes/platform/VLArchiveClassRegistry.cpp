#include "VLArchiveClassRegistry.h"

#include <mutex>

VLArchiveClassRegistry::VLArchiveClassRegistry() = default;
VLArchiveClassRegistry::~VLArchiveClassRegistry() = default;

VLArchiveClassRegistry &VLArchiveClassRegistry::shared()
{
    static VLArchiveClassRegistry registry;
    return registry;
}

void VLArchiveClassRegistry::registerClass(const QString &className, Factory factory)
{
    std::unique_lock lock(m_lock);
    if (factory)
        m_factories.insert(className, std::move(factory));
    else
        m_factories.remove(className);
}

void VLArchiveClassRegistry::registerClass(const QString &className, Factory factory, quint32 buildCost)
{
    registerClass(className, std::move(factory));
    std::unique_lock lock(m_lock);
    if (buildCost > 1)
        m_buildCosts.insert(className, buildCost);
    else
        m_buildCosts.remove(className);
}

quint32 VLArchiveClassRegistry::buildCost(const QString &className) const
{
    std::shared_lock lock(m_lock);
    return m_buildCosts.value(className, 1);
}

void VLArchiveClassRegistry::unregisterClass(const QString &className)
{
    std::unique_lock lock(m_lock);
    m_factories.remove(className);
    m_buildCosts.remove(className);
}

bool VLArchiveClassRegistry::isRegistered(const QString &className) const
{
    std::shared_lock lock(m_lock);
    return m_factories.contains(className);
}

VLArchiveClassRegistry::Factory VLArchiveClassRegistry::factory(const QString &className) const
{
    std::shared_lock lock(m_lock);
    return m_factories.value(className);
}

void VLArchiveClassRegistry::setClass(const QString &className, const QString &archivedName)
{
    std::unique_lock lock(m_lock);
    if (className.isEmpty())
        m_substitutes.remove(archivedName);
    else
        m_substitutes.insert(archivedName, className);
}

QString VLArchiveClassRegistry::classForClassName(const QString &archivedName) const
{
    std::shared_lock lock(m_lock);
    return m_substitutes.value(archivedName, archivedName);
}
