// The resource picker: the resources read from another plan file, sorted
// by name and grouped by initial, found by any part of their name, and
// copied into the plan (after the outside-resource check). Rows dragged
// out carry their resources as the resource lists' drags do.
#pragma once

#include "VLGroupedPickerController.h"

#include <memory>

class VLResource;

class VLResourcePickerController : public VLGroupedPickerController
{
public:
    VLResourcePickerController(VLProject *project, const QList<std::shared_ptr<VLResource>> &resources);

    // Offers these instead and searches them again for the current text.
    void setResources(const QList<std::shared_ptr<VLResource>> &resources);
    const QList<std::shared_ptr<VLResource>> &resources() const { return m_resources; }
    // The rows of the offered resources whose names hold the text (all for
    // a text of blanks).
    void processSearch(const QString &text);

    void search() override;

private:
    void addItems(const QList<qsizetype> &indexes) override;
    QMimeData *mimeDataForItems(const QList<qsizetype> &indexes) override;
    QIcon iconForItem(qsizetype index) const override;

    QList<std::shared_ptr<VLResource>> m_resources;
    QList<std::shared_ptr<VLResource>> m_shown;
};
