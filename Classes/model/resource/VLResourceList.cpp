#include "VLResourceList.h"

#include "VLCollectionExtensions.h"
#include "VLCommons.h"
#include "VLLocalizedString.h"
#include "VLResource.h"
#include "VLStringExtensions.h"

#include <algorithm>

namespace
{

bool isWellFormedResourceName(const QString &name)
{
    return !name.isNull() && !name.isEmpty() && stringByRemovingSurroundingWhitespace(name) == name;
}

} // namespace

// ---- The resource list ----

VLResource *VLResourceList::resourceAtIndex(qint64 index) const
{
    return index >= 0 && index < m_resources.size() ? m_resources.at(index).get() : nullptr;
}

qint64 VLResourceList::indexOfResource(const VLResource *resource) const
{
    return indexOfObjectIdenticalTo(m_resources, resource, NSNotFound);
}

VLResource *VLResourceList::resourceWithUID(quint64 uid) const
{
    return objectWithUID(m_resources, uid).get();
}

VLResource *VLResourceList::resourceWithGuid(const QString &guid) const
{
    return objectWithGuid(m_resources, guid).get();
}

VLResource *VLResourceList::resourceWithName(const QString &name) const
{
    for (const auto &resource : m_resources) {
        if (!resource->name().isNull() && resource->name().compare(name, Qt::CaseInsensitive) == 0)
            return resource.get();
    }
    return nullptr;
}

QList<VLResource *> VLResourceList::resourcesSortedByName() const
{
    QList<VLResource *> sorted;
    for (const auto &resource : m_resources)
        sorted.append(resource.get());
    std::stable_sort(
        sorted.begin(), sorted.end(), [](const VLResource *a, const VLResource *b) { return a->compareName(*b) < 0; });
    return sorted;
}

QList<VLCalendar *> VLResourceList::resourceCalendars() const
{
    QList<VLCalendar *> calendars;
    for (const auto &resource : m_resources) {
        if (VLCalendar *calendar = resource->calendar())
            calendars.append(calendar);
    }
    return calendars;
}

std::shared_ptr<VLResource> VLResourceList::_findResource(
    const VLResource *resource, const QList<std::shared_ptr<VLResource>> &resources)
{
    for (const auto &candidate : resources) {
        if (candidate->uid() == resource->uid())
            return candidate;
    }
    return nullptr;
}

// ---- The visible rows ----

VLResource *VLResourceList::resourceAtRow(qint64 row) const
{
    return row >= 0 && row < m_visibleResources.size() ? m_visibleResources.at(row).get() : nullptr;
}

qint64 VLResourceList::rowForResource(const VLResource *resource) const
{
    return indexOfObjectIdenticalTo(m_visibleResources, resource, NSNotFound);
}

// ---- Names ----

QString VLResourceList::defaultResourceName()
{
    return VLLocalizedString(VLStandardStringTable, QStringLiteral("Resource"));
}

bool VLResourceList::isValidResourceName(const QString &name) const
{
    return isWellFormedResourceName(name) && !resourceWithName(name);
}

QString VLResourceList::validResourceNameWithName(const QString &name) const
{
    return validResourceNameWithName(name, [this](const QString &candidate) { return resourceWithName(candidate); });
}

QString VLResourceList::validResourceNameWithName(
    const QString &name, const std::function<bool(const QString &)> &isTaken) const
{
    const auto isFree
        = [&isTaken](const QString &candidate) { return isWellFormedResourceName(candidate) && !isTaken(candidate); };
    const QString candidate = isNullOrEmpty(name) ? defaultResourceName() : name;
    if (isFree(candidate))
        return candidate;
    QString base = stringByRemovingSurroundingWhitespace(candidate);
    base.replace(u'(', u'[').replace(u')', u']');
    QString root = base;
    qint64 counter = 1;
    const qsizetype blank = base.lastIndexOf(u' ');
    if (blank >= 0) {
        const QString tail = base.mid(blank + 1).trimmed();
        qsizetype length = 0;
        if (length < tail.size() && (tail.at(0) == u'-' || tail.at(0) == u'+'))
            ++length;
        while (length < tail.size() && tail.at(length).isDigit())
            ++length;
        bool ok = false;
        const qint32 number = tail.left(length).toInt(&ok);
        if (ok && number > 0) {
            root = base.left(blank);
            counter = number;
        }
    }
    if (isFree(root))
        return root;
    for (;; ++counter) {
        const QString numbered = QStringLiteral("%1 %2").arg(root).arg(counter);
        if (isFree(numbered))
            return numbered;
    }
}
