// The print preview that takes the document window's place while the user
// prepares a printout: the current page of the view's print view on a sheet
// (VLPrintPreviewCenterPageView), a bar under it to page and zoom, a bar
// above it to format header and footer texts while one is edited, and the
// settings panel at the right. All editing goes into a copy of the print
// settings with its own undo history; the window keeps the copy on Done
// (only when it holds a change) and drops it on Cancel. From here the user
// prints through the desktop's print dialog or writes a PDF, both drawn by
// the same print view.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPagedPaintDevice;
class QPrinter;
class QPushButton;
class QScrollArea;
class QSplitter;
class QToolButton;
class VLDocument;
class VLPrintInfo;
class VLPrintPreviewCenterPageView;
class VLPrintPreviewSettingsPanel;
class VLPrintView;
class VLUndoManager;
class VLUserDefaults;
struct VLError;

class VLPrintPreviewViewController : public QWidget
{
public:
    VLPrintPreviewViewController(const QSize &contentSize, VLDocument *document, QWidget *parent = nullptr);
    ~VLPrintPreviewViewController() override;

    VLDocument *document() const { return m_document; }
    // Takes the view and gives it a copy of the settings: the view's own
    // when given, else the project's (the remember box ticked accordingly).
    void setPrintView(std::unique_ptr<VLPrintView> view, const std::shared_ptr<VLPrintInfo> &viewSettings,
        const std::shared_ptr<VLPrintInfo> &projectSettings);
    VLPrintView *printView() const { return m_printView.get(); }
    // The working copy and its undo history.
    std::shared_ptr<VLPrintInfo> printInfo() const;
    VLUndoManager *undoManager() const;
    bool shouldSavePrintinfoForCurrentView() const;

    QPushButton *buttonDone() const { return m_buttonDone; }
    QPushButton *buttonPrint() const { return m_buttonPrint; }
    void setUrlForExport(const QString &path) { m_urlForExport = path; }
    QString urlForExport() const { return m_urlForExport; }
    void setUserDefaults(VLUserDefaults *defaults) { m_defaults = defaults; }
    // Where the preview reports its progress (text, status type).
    void setStatusHandler(std::function<void(const QString &, int)> handler);

    // Prints through the print dialog, window-modal on this window; a beep
    // while the layout has an error.
    void onPrintClicked();
    // Draws the pages onto a printer or writer whose painter is set to one
    // unit per point: every page, or the dialog's range.
    bool printTo(QPagedPaintDevice &device, double dotsPerPoint, quint64 from = 0, quint64 to = 0, bool opaque = false);
    // Writes the PDF of every page to the export file at once, replacing it
    // only when whole; false with the reason (an error in the layout too).
    bool exportPdf(VLError *error);
    bool writePdf(const QString &path, VLError *error);
    // The printer the dialog offers, set up from the working copy; with a
    // path, one that writes a PDF file there instead of printing.
    std::unique_ptr<QPrinter> makePrinter(const QString &pdfPath = QString()) const;

    // ---- Page and zoom ----
    void onButtonFirstPageClicked();
    void onButtonPriorHorizontalPageClicked();
    void onButtonNextHorizontalPageClicked();
    void onButtonPriorVerticalPageClicked();
    void onButtonNextVerticalPageClicked();
    void onButtonLastPageClicked();
    // The zoom pop-up's item by its tag: a percentage, or -1 for Auto.
    void selectZoomTag(int tag);
    double standardZoomLevel() const { return m_standardZoomLevel; }
    double zoomLevel() const { return m_zoomLevel; }
    void calcAutoZoomLevel();
    QString pageLabelText() const;
    void updatePageNumbersAndNavigationButtons();

    VLPrintPreviewCenterPageView *centerView() const { return m_centerView; }
    VLPrintPreviewSettingsPanel *settingsPanel() const { return m_panel.get(); }
    QScrollArea *scrollView() const { return m_scrollView; }
    QSplitter *splitView() const { return m_split; }
    QComboBox *zoomPopUp() const { return m_zoom; }
    QLabel *pageLabel() const { return m_pageLabel; }
    QWidget *textFormatContainer() const { return m_textFormatBar; }
    QComboBox *insertFieldPopUp() const { return m_insertField; }
    QToolButton *navigationButton(int index) const { return m_navigation[index]; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Escape that no control inside used leaves the preview as its Done
    // button does (Cancel when it exports).
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onPrintViewDidChange();
    void onZoomChanged(int index);
    void placeDivider();
    void storePanelWidth();
    VLUserDefaults &defaults() const;

    VLDocument *m_document;
    std::unique_ptr<VLPrintView> m_printView;
    std::unique_ptr<VLPrintPreviewSettingsPanel> m_panel;
    VLPrintPreviewCenterPageView *m_centerView = nullptr;
    QScrollArea *m_scrollView = nullptr;
    QSplitter *m_split = nullptr;
    QWidget *m_rightContainer = nullptr;
    QComboBox *m_zoom = nullptr;
    QLabel *m_pageLabel = nullptr;
    QToolButton *m_navigation[6] = {};
    QPushButton *m_buttonDone = nullptr;
    QPushButton *m_buttonPrint = nullptr;
    QWidget *m_textFormatBar = nullptr;
    QComboBox *m_insertField = nullptr;
    QString m_urlForExport;
    VLUserDefaults *m_defaults = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    double m_standardZoomLevel = 96.0 / 72.0;
    double m_zoomLevel = 96.0 / 72.0;
    bool m_inZoom = false;
};
