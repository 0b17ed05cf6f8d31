// Where the people the user can add as resources come from. The desktop
// has no shared address book every program reads, so the store in use
// reads vCard files the user picks (VLVCardFileContacts); a desktop
// contacts service can be another implementation of this interface.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

struct VLContactPerson {
    QString firstName;
    QString lastName;
    QString organisation;
    // The card stands for a company: it is listed by its organisation.
    bool showsAsCompany = false;
    // The person's own card, as the store holds it.
    QString vCard;
};

class VLContactsStore
{
public:
    virtual ~VLContactsStore() = default;
    // Everybody the store holds, in the store's order.
    virtual QList<VLContactPerson> people() const = 0;
    // Why the last reading left people out or read nothing; empty when
    // everything read.
    virtual QStringList problems() const = 0;
};
