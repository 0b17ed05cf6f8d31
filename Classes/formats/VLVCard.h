// Resources as vCards 3.0 and back: what address-book people dropped on
// resource views and lists become, and what a dragged resource offers.
#pragma once

#include "VLContactsStore.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

#include <memory>

class VLProject;
class VLResource;

class VLVCard
{
public:
    // Name, e-mail and address of the resource, lines ending in CR LF but
    // the last.
    static QString representationOfResource(const VLResource &resource);
    // A resource of the project made from one vCard. None for a missing text,
    // a text without a card or a malformed card; error then says why (a text
    // of "VLErrorStrings").
    static std::shared_ptr<VLResource> resourceFromCard(
        VLProject *project, const QString &vCardData, QString *error = nullptr);
    // The cards of a text, each from its BEGIN to its END line, at most
    // maxCards of them; text outside them is passed over.
    static QStringList cardsOfText(const QString &text, qsizetype maxCards);
    // The names of a card for a list of people, and the card's unfolded
    // lines; none for a text without a readable card.
    static std::optional<VLContactPerson> personOfCard(const QString &card);
};
