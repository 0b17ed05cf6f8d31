// The people picker: the people of the address book, grouped by initial
// and found by the start of their last name, first name or organisation,
// added to the plan as work resources made from their vCards (after the
// outside-resource check). The address book is the vCard files (or folders
// of them) the user chose with Choose Address Book…, kept in the settings;
// people can be dragged out as vCards.
#pragma once

#include "VLContactsStore.h"
#include "VLGroupedPickerController.h"

#include <memory>

class QPushButton;
class VLUserDefaults;

inline const QString VLAddressBookFilesKey = QStringLiteral("VLAddressBookFiles");

class VLABPeoplePickerController : public VLGroupedPickerController
{
public:
    // The address book is read from the files the settings name.
    VLABPeoplePickerController(VLProject *project, VLUserDefaults *defaults);

    // The text a person is listed by: the organisation for a company card,
    // else the last name and the first name.
    static QString displayText(const VLContactPerson &person);
    // Lists the people (sorted by their text), narrowed by the search text.
    void processSearchResults(const QList<VLContactPerson> &people);
    // Reads the address book from these files and folders and keeps them.
    void setAddressBookPaths(const QStringList &paths);
    // Takes the people of another store (a desktop service, a test's).
    void setStore(std::unique_ptr<VLContactsStore> store);

    void search() override;
    const QList<VLContactPerson> &people() const { return m_people; }
    QPushButton *chooseButton() const { return m_btnChoose; }
    QLabel *problemLabel() const { return m_lblProblems; }

private:
    void addItems(const QList<qsizetype> &indexes) override;
    QMimeData *mimeDataForItems(const QList<qsizetype> &indexes) override;
    void chooseAddressBook();

    VLUserDefaults *m_defaults;
    std::unique_ptr<VLContactsStore> m_store;
    QList<VLContactPerson> m_people;
    QPushButton *m_btnChoose = nullptr;
    QLabel *m_lblProblems = nullptr;
};
