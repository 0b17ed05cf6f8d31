#include "VLVCardFileContacts.h"

#include "VLLocalizedString.h"
#include "VLVCard.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {

QString contactsText(const char *key, const char *fallback)
{
    return VLLocalizedString(QStringLiteral("VLABPeoplePickerStrings"), QString::fromLatin1(key), QString::fromUtf8(fallback));
}

} // namespace

VLVCardFileContacts::VLVCardFileContacts(const QStringList &paths)
{
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (info.isDir()) {
            const QFileInfoList files = QDir(path).entryInfoList(
                { QStringLiteral("*.vcf"), QStringLiteral("*.vcard") }, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
            for (qsizetype i = 0; i < files.size() && i < maxFilesPerFolder; ++i)
                readFile(files.at(i).filePath());
            if (files.size() > maxFilesPerFolder)
                m_problems.append(contactsText("TooManyFiles", "“%1” holds more cards than are read; the first %2 files are listed.")
                        .arg(info.fileName())
                        .arg(maxFilesPerFolder));
        } else {
            readFile(path);
        }
    }
}

void VLVCardFileContacts::readFile(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_problems.append(contactsText("FileNotRead", "“%1” could not be read: %2").arg(name, file.errorString()));
        return;
    }
    if (file.size() > maxFileSize) {
        m_problems.append(contactsText("FileTooLarge", "“%1” is too large for an address book.").arg(name));
        return;
    }
    const qsizetype room = maxPeople - m_people.size();
    if (room <= 0)
        return;
    QStringList problems;
    const QList<VLContactPerson> people = peopleOfText(QString::fromUtf8(file.readAll()), room, &problems);
    if (people.isEmpty() && problems.isEmpty())
        problems.append(contactsText("NoCards", "“%1” holds no vCards.").arg(name));
    for (const QString &problem : std::as_const(problems))
        m_problems.append(QStringLiteral("%1: %2").arg(name, problem));
    m_people.append(people);
}

QList<VLContactPerson> VLVCardFileContacts::peopleOfText(const QString &text, qsizetype room, QStringList *problems)
{
    QList<VLContactPerson> people;
    qsizetype unread = 0;
    for (const QString &card : VLVCard::cardsOfText(text, room)) {
        if (std::optional<VLContactPerson> person = VLVCard::personOfCard(card))
            people.append(std::move(*person));
        else
            ++unread;
    }
    if (unread > 0 && problems)
        problems->append(contactsText("CardsNotRead", "%1 cards could not be read.").arg(unread));
    return people;
}
