#include "VLABPeoplePickerController.h"

#include "VLOutsideResources.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLUserDefaults.h"
#include "VLVCard.h"
#include "VLVCardFileContacts.h"

#include <QtCore/QMimeData>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

VLABPeoplePickerController::VLABPeoplePickerController(VLProject *project, VLUserDefaults *defaults)
    : VLGroupedPickerController(project, QStringLiteral("VLABPeoplePicker"), QStringLiteral("VLABPeoplePickerStrings"))
    , m_defaults(defaults)
{
    m_btnChoose = new QPushButton(text("ChooseAddressBook", "Choose Address Book…"));
    m_btnChoose->setObjectName(QStringLiteral("btnChooseAddressBook"));
    m_btnChoose->setAutoDefault(false);
    m_btnChoose->setToolTip(text("ChooseAddressBookTooltip", "vCard files, or a folder of them, to list people from"));
    accessoryLayout()->addWidget(m_btnChoose, 0, Qt::AlignLeft);
    m_lblProblems = new QLabel;
    m_lblProblems->setObjectName(QStringLiteral("lblProblems"));
    m_lblProblems->setWordWrap(true);
    m_lblProblems->setMaximumWidth(260);
    m_lblProblems->hide();
    accessoryLayout()->addWidget(m_lblProblems);
    QObject::connect(m_btnChoose, &QPushButton::clicked, contentView(), [this] { chooseAddressBook(); });
    const QStringList paths = m_defaults ? m_defaults->objectForKey(VLAddressBookFilesKey).toStringList() : QStringList();
    setStore(std::make_unique<VLVCardFileContacts>(paths));
}

QString VLABPeoplePickerController::displayText(const VLContactPerson &person)
{
    if (person.showsAsCompany && !person.organisation.isEmpty())
        return person.organisation;
    QStringList parts;
    for (const QString &part : { person.lastName, person.firstName })
        if (!part.isEmpty())
            parts.append(part);
    return parts.join(QLatin1Char(' '));
}

void VLABPeoplePickerController::setStore(std::unique_ptr<VLContactsStore> store)
{
    m_store = std::move(store);
    const QStringList problems = m_store ? m_store->problems() : QStringList();
    m_lblProblems->setText(problems.mid(0, 3).join(QLatin1Char('\n')));
    m_lblProblems->setVisible(!problems.isEmpty());
    search();
}

void VLABPeoplePickerController::setAddressBookPaths(const QStringList &paths)
{
    if (m_defaults)
        m_defaults->setObject(paths, VLAddressBookFilesKey);
    setStore(std::make_unique<VLVCardFileContacts>(paths));
}

void VLABPeoplePickerController::chooseAddressBook()
{
    auto *dialog = new QFileDialog(contentView()->window(), text("ChooseAddressBookTitle", "Choose Address Book"));
    dialog->setObjectName(QStringLiteral("VLAddressBookPanel"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setNameFilters({ text("VCardFiles", "vCards (*.vcf *.vcard)"), text("AllFiles", "All files (*)") });
    dialog->setWindowModality(Qt::WindowModal);
    QObject::connect(dialog, &QFileDialog::filesSelected, contentView(),
        [this](const QStringList &files) { setAddressBookPaths(files); });
    dialog->open();
}

void VLABPeoplePickerController::search()
{
    const QString wanted = searchField()->text().trimmed();
    QList<VLContactPerson> found;
    for (const VLContactPerson &person : m_store ? m_store->people() : QList<VLContactPerson>()) {
        if (wanted.isEmpty() || person.lastName.startsWith(wanted, Qt::CaseInsensitive)
            || person.firstName.startsWith(wanted, Qt::CaseInsensitive)
            || person.organisation.startsWith(wanted, Qt::CaseInsensitive))
            found.append(person);
    }
    processSearchResults(found);
}

void VLABPeoplePickerController::processSearchResults(const QList<VLContactPerson> &people)
{
    m_people = people;
    std::stable_sort(m_people.begin(), m_people.end(), [](const VLContactPerson &a, const VLContactPerson &b) {
        return displayText(a).compare(displayText(b), Qt::CaseInsensitive) < 0;
    });
    QStringList captions;
    for (const VLContactPerson &person : std::as_const(m_people))
        captions.append(displayText(person));
    setRows(groupedRows(captions));
}

void VLABPeoplePickerController::addItems(const QList<qsizetype> &indexes)
{
    QList<std::shared_ptr<VLResource>> resources;
    for (const qsizetype index : indexes) {
        if (index < m_people.size())
            if (std::shared_ptr<VLResource> resource = VLVCard::resourceFromCard(project(), m_people.at(index).vCard))
                resources.append(resource);
    }
    VLOutsideResources::add(project(), resources, -1);
}

QMimeData *VLABPeoplePickerController::mimeDataForItems(const QList<qsizetype> &indexes)
{
    QStringList cards;
    for (const qsizetype index : indexes)
        if (index < m_people.size())
            cards.append(m_people.at(index).vCard);
    auto *data = new QMimeData;
    data->setData(QStringLiteral("text/vcard"), cards.join(QStringLiteral("\r\n")).toUtf8());
    return data;
}
