// What the document window's commands show until the subsystems that own
// those screens exist, each named a stand-in so that they replace it:
// - VLExportSheetStandIn: a save panel of one kind of file, left to Share
//   Appointments (an iCalendar file without the export sheet); the sharing
//   service replaces it;
// - VLImportResourcesStandIn: the resources read from a file offered in a
//   window-modal list with check boxes; the resource library's import
//   popover replaces it.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariantMap>
#include <QtGui/QImage>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QFileDialog;
class QListWidget;
class QPushButton;
class VLProject;
class VLResource;
struct VLError;

// The extensions of the window's own exports: the pictures of a view and
// the PDF.
bool VLIsViewPictureExtension(const QString &extension);

class VLExportSheetStandIn
{
public:
    // The export tabs: 1 MS Project XML, 2 CSV, 3 iCalendar, 4 OPML, 5
    // images, 6 PDF.
    enum Tab { XMLTab = 1, CSVTab = 2, ICalTab = 3, OPMLTab = 4, ImageTab = 5, PDFTab = 6 };
    using Completion = std::function<void(const QString &path, const QVariantMap &options)>;

    // Opens the save panel of the tab window-modally on the window (object
    // name "VLExportPanel") and answers it; on OK the completion gets the
    // chosen file and the export options (the file's extension, PDFs laid
    // out on one page, plus the given options). None for an unknown tab.
    static QFileDialog *run(QWidget *window, int tab, const QString &baseName, const QVariantMap &options,
        Completion completion);
    // The extension a tab exports by default.
    static QString defaultExtension(int tab);
};

class VLImportResourcesStandIn : public QDialog
{
public:
    // A window-modal list of the resources, all checked; OK copies the
    // checked ones into the plan at the row, as one undo step. Deletes
    // itself when it ends.
    static VLImportResourcesStandIn *run(QWidget *window, VLProject *project,
        const QList<std::shared_ptr<VLResource>> &resources, qint64 row);

    QListWidget *list() const { return m_list; }

private:
    VLImportResourcesStandIn(QWidget *window, VLProject *project, const QList<std::shared_ptr<VLResource>> &resources,
        qint64 row);
    void insertChecked();

    VLProject *m_project;
    QList<std::shared_ptr<VLResource>> m_resources;
    qint64 m_row;
    QListWidget *m_list = nullptr;
};
