// What the document window's commands show until the subsystems that own
// those screens exist, each named a stand-in so that they replace it:
// - VLExportSheetStandIn: a save panel of one kind of file, left to Share
//   Appointments (an iCalendar file without the export sheet); the sharing
//   service replaces it. The export sheet (VLExportPropsController) still
//   has pictures and PDFs of a view written from the view's grabbed picture
//   (VLWriteViewPicture) until the image export view renders them;
// - VLPrintPreviewStandIn: the print preview reduced to the current view's
//   picture laid on pages, with Done, Cancel and Print (or Export) buttons;
//   the real print preview with its print view and settings replaces it;
// - VLImportResourcesStandIn: the resources read from a file offered in a
//   window-modal list with check boxes; the resource library's import
//   popover replaces it.
// Writing a view's picture as an image or a one-page PDF is shared by the
// export sheet and the window's export (VLWriteViewPicture).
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
class QPainter;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;
class VLProject;
class VLResource;
class VLUndoManager;
struct VLError;

// The extensions of the window's own exports: the pictures of a view and
// the PDF.
bool VLIsViewPictureExtension(const QString &extension);
// Writes the picture as the image of the extension (png, jpg, bmp, gif,
// tiff) or as a PDF fitted on one page, atomically; false with the reason.
bool VLWriteViewPicture(const QImage &picture, const QString &path, const QString &extension, VLError *error);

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

class VLPrintPreviewStandIn : public QWidget
{
public:
    // Shows the picture laid on pages at the width of a page.
    VLPrintPreviewStandIn(const QImage &picture, QWidget *parent = nullptr);
    ~VLPrintPreviewStandIn() override;

    QPushButton *buttonDone() const { return m_buttonDone; }
    QPushButton *buttonCancel() const { return m_buttonCancel; }
    QPushButton *buttonPrint() const { return m_buttonPrint; }
    QPrintPreviewWidget *previewWidget() const { return m_preview; }
    // The preview's own settings history (Undo and Redo act on it while it
    // is shown).
    VLUndoManager &undoManager() const { return *m_undoManager; }

    // Turns the preview into the PDF export's: Export writes there.
    void setUrlForExport(const QString &path) { m_urlForExport = path; }
    QString urlForExport() const { return m_urlForExport; }
    // Writes the pages as a PDF; false with the reason.
    bool exportPdf(const QString &path, VLError *error) const;
    int pageCount() const;

private:
    void paintPages(QPrinter *printer) const;
    void print();

    QImage m_picture;
    QString m_urlForExport;
    std::unique_ptr<VLUndoManager> m_undoManager;
    QPrintPreviewWidget *m_preview = nullptr;
    QPushButton *m_buttonDone = nullptr;
    QPushButton *m_buttonCancel = nullptr;
    QPushButton *m_buttonPrint = nullptr;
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
