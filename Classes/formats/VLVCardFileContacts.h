// The address book as vCard files: the files the user picked, and the
// .vcf files of the folders among them. Each file holds one or more cards;
// a card that does not read is passed over and counted. The reading keeps
// to bounds no address book reaches, so that a hostile file costs little.
#pragma once

#include "VLContactsStore.h"

class VLVCardFileContacts : public VLContactsStore
{
public:
    static constexpr qint64 maxFileSize = qint64(16) << 20;
    static constexpr qsizetype maxPeople = 20000;
    static constexpr qsizetype maxFilesPerFolder = 2000;

    explicit VLVCardFileContacts(const QStringList &paths);

    QList<VLContactPerson> people() const override { return m_people; }
    QStringList problems() const override { return m_problems; }

    // The people of one file's text, up to room of them; what did not
    // read goes to problems.
    static QList<VLContactPerson> peopleOfText(const QString &text, qsizetype room, QStringList *problems);

private:
    void readFile(const QString &path);

    QList<VLContactPerson> m_people;
    QStringList m_problems;
};
