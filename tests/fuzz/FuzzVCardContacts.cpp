// An address-book file as the people picker reads it: the cards of the
// text become people (at most a bounded number), each listed by its names
// and added as a resource made from its own card. A person the picker lists
// must make a resource, and the list must keep to its bound.
#include "FuzzSupport.h"

#include "VLPresentation.h"
#include "VLResource.h"
#include "VLVCard.h"
#include "VLVCardFileContacts.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static VLUndoManager undoManager;
    static VLProject project(nullptr, &undoManager);
    static VLPresentation projectPresentation(project);
    constexpr qsizetype room = 64;
    const QString text = QString::fromUtf8(VLFuzz::bytes(data, size));
    QStringList problems;
    const QList<VLContactPerson> people = VLVCardFileContacts::peopleOfText(text, room, &problems);
    if (people.size() > room) {
        std::fprintf(stderr, "more people than the bound\n");
        abort();
    }
    for (const VLContactPerson &person : people) {
        QString error;
        if (!VLVCard::resourceFromCard(&project, person.vCard, &error)) {
            std::fprintf(stderr, "a listed person makes no resource: %s\n", qPrintable(error));
            abort();
        }
        // The person's own card reads as the same person.
        const std::optional<VLContactPerson> again = VLVCard::personOfCard(person.vCard);
        if (!again || again->lastName != person.lastName || again->firstName != person.firstName
            || again->organisation != person.organisation) {
            std::fprintf(stderr, "a person's card reads as another person\n");
            abort();
        }
    }
    return 0;
}
