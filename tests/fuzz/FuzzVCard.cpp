// vCards as a drop of address-book people on a resource view takes them: the
// text (UTF-8, as the drag carries it) read into a resource of a small plan.
// A refused card must say why; a read resource, offered again as a card the
// way a dragged resource is, must read back with the same name and e-mail
// (but the control characters a card cannot carry).
#include "FuzzSupport.h"

#include "VLPresentation.h"
#include "VLResource.h"
#include "VLStringExtensions.h"
#include "VLVCard.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The card's resource is made with the plan but not added to it, so one
    // plan serves every input (making a plan costs far more than a card).
    static VLUndoManager undoManager;
    static VLProject project(nullptr, &undoManager);
    static VLPresentation projectPresentation(project);
    const QString text = QString::fromUtf8(VLFuzz::bytes(data, size));
    QString error;
    const std::shared_ptr<VLResource> resource = VLVCard::resourceFromCard(&project, text, &error);
    if (!resource) {
        if (error.isEmpty()) {
            std::fprintf(stderr, "a refused card without a reason\n");
            abort();
        }
        return 0;
    }
    if (!error.isEmpty()) {
        std::fprintf(stderr, "a read card with an error: %s\n", qPrintable(error));
        abort();
    }
    const QString card = VLVCard::representationOfResource(*resource);
    QString againError;
    const std::shared_ptr<VLResource> again = VLVCard::resourceFromCard(&project, card, &againError);
    if (!again) {
        std::fprintf(stderr, "the card of a read resource is refused: %s\n", qPrintable(againError));
        abort();
    }
    // A card cannot carry control characters but line breaks (written as
    // "\n"): the writer leaves the others out.
    const auto written = [](QString text) {
        text.removeIf([](QChar c) { return c.unicode() < 32 && c != u'\n'; });
        return text;
    };
    // The reader trims an address, and the writer's leaving out may bare its
    // ends.
    const QString email = stringByRemovingSurroundingWhitespace(written(resource->emailAddress()));
    if (again->name() != written(resource->name()) || again->emailAddress() != email) {
        // In hexadecimal UTF-8: the texts may hold control characters.
        std::fprintf(stderr, "name or e-mail changed through a card: [%s] [%s] -> [%s] [%s]\n",
            resource->name().toUtf8().toHex().constData(), resource->emailAddress().toUtf8().toHex().constData(),
            again->name().toUtf8().toHex().constData(), again->emailAddress().toUtf8().toHex().constData());
        abort();
    }
    return 0;
}
