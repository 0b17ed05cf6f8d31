// Resources from outside the plan (vCards dropped on a resource list or
// sheet, people of the address book, resources read from another file)
// join the plan through one check: a new resource named like one of the
// plan's (ignoring case) and of the same type is named in a scheduling
// question, whose first answer leaves such resources out and whose second
// adds them under unique names. Without scheduling messages they are left
// out and the question's text becomes the plan's last warning.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <memory>

class VLProject;
class VLResource;

namespace VLOutsideResources {

// At most this many cards of one text become resources.
constexpr qsizetype maxCards = 10000;

// A resource of the plan for every readable card of the text, in order.
QList<std::shared_ptr<VLResource>> resourcesFromVCards(VLProject *plan, const QString &text);

// Checks the resources and copies those left into the plan at the row (the
// end for -1) as one step; added runs once they are in. True when the
// question was asked (the copy then waits for the answer) or resources
// were added.
bool add(VLProject *plan, const QList<std::shared_ptr<VLResource>> &resources, qint64 row,
    std::function<void()> added = {});

} // namespace VLOutsideResources
