// The print preview's side panel of print settings, as an inspector outline:
// printer and paper, margins, page numbers, general options, the bands and
// legend, and the repeating columns of table views. Every control writes one
// setting of the preview's working copy (or calls the print view); after the
// print view has laid out again, updateData sets every control from the
// settings, so the controls never hold a value of their own. Typed values
// are kept in range by their fields. Layout errors show beside the paper or
// the columns with a Fix.
#pragma once

#include "VLInspectorController.h"

#include <QtCore/QPointer>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QToolButton;
class VLColumnsTableView;
class VLPopover;
class VLPrintInfo;
class VLPrintView;

class VLPrintPreviewSettingsPanel : public VLInspectorController
{
public:
    explicit VLPrintPreviewSettingsPanel(QObject *parent = nullptr);
    ~VLPrintPreviewSettingsPanel() override;

    // Builds the outline for the view (the columns row only for tables).
    void setPrintView(VLPrintView *view);
    VLPrintView *printView() const { return m_printView; }
    // The box for keeping the settings with the current view.
    void setRemembersSettingsForCurrentView(bool remember);
    bool remembersSettingsForCurrentView() const;
    // Asks for a picture file; the default opens a file dialog on the panel.
    void setPictureChooser(std::function<void(std::function<void(const QImage &)>)> chooser)
    {
        m_pictureChooser = std::move(chooser);
    }

    void updateData() override;
    // The layout's error: shown beside its control, with the Fix.
    bool errorShown() const;
    QString errorMessage() const { return m_errorMessage; }
    // Fixes the error shown: a paper one tenth of a unit larger than needed,
    // or the repeating columns that fit.
    void fixIssue();

    // ---- Length units ----
    // Paper lengths show in whole millimetres, or in inches when a unit is
    // 72 points; margins in centimetres or inches with one decimal.
    static double displayPaperLength(double points, double unit);
    static double pointsFromDisplayPaperLength(double value, double unit);
    static double displayMargin(double points, double unit);
    static double pointsFromDisplayMargin(double value, double unit);
    // The papers of the printer: for none (all printers) the standard sizes.
    static QList<QPair<QString, QSizeF>> papersForPrinter(const QString &printerName);

    // ---- The controls, for the preview and its tests ----
    QComboBox *printerPopUp() const { return m_printer; }
    QComboBox *paperPopUp() const { return m_paper; }
    QDoubleSpinBox *paperWidthField() const { return m_paperWidth; }
    QDoubleSpinBox *paperHeightField() const { return m_paperHeight; }
    QToolButton *paperErrorButton() const { return m_paperError; }
    QRadioButton *portraitButton() const { return m_portrait; }
    QRadioButton *landscapeButton() const { return m_landscape; }
    QComboBox *scalePopUp() const { return m_scaleType; }
    QSpinBox *scaleField() const { return m_scale; }
    QSlider *scaleSlider() const { return m_scaleSlider; }
    QDoubleSpinBox *marginField(int side) const { return m_margins[side]; }
    QRadioButton *pageNumbersAutoButton() const { return m_pageNumbersAuto; }
    QRadioButton *pageNumbersStartButton() const { return m_pageNumbersStart; }
    QSpinBox *pageNumberStartField() const { return m_pageNumberStart; }
    QCheckBox *printEmptyPagesBox() const { return m_printEmptyPages; }
    QCheckBox *todayIndicatorBox() const { return m_todayIndicator; }
    QCheckBox *rememberSettingsBox() const { return m_remember; }
    QCheckBox *showLegendBox() const { return m_showLegend; }
    QRadioButton *legendPageButton() const { return m_legendPage; }
    QRadioButton *legendEveryPageButton() const { return m_legendEveryPage; }
    QPushButton *legendImageButton() const { return m_legendImage; }
    QCheckBox *showHeaderBox() const { return m_showHeader; }
    QSpinBox *headerColumnsField() const { return m_headerColumns; }
    QPushButton *headerImageButton() const { return m_headerImage; }
    QCheckBox *showFooterBox() const { return m_showFooter; }
    QSpinBox *footerColumnsField() const { return m_footerColumns; }
    QPushButton *footerImageButton() const { return m_footerImage; }
    QCheckBox *fitBox() const { return m_fit; }
    QCheckBox *showAllColumnsBox() const { return m_showAllColumns; }
    VLColumnsTableView *repeatingColumnsTable() const { return m_columns; }
    QToolButton *addColumnButton() const { return m_addColumn; }
    QToolButton *removeColumnButton() const { return m_removeColumn; }
    QToolButton *columnsErrorButton() const { return m_columnsError; }
    QMenu *columnsMenu() const { return m_columnsMenu; }
    QPushButton *fixButton() const { return m_fixButton; }

protected:
    void initView() override;
    void prepareTreeWithRoot(VLInspectorTreeNode *root) override;

private:
    struct Line {
        QString caption;
        QList<QWidget *> widgets;
    };
    struct Panel {
        VLInspectorLabelView *label = nullptr;
        VLInspectorDataView *data = nullptr;
    };
    Panel buildPanel(const QList<Line> &lines);
    void buildControls();
    VLPrintInfo *config() const;
    void setCurrentPrinterName(const QString &name);
    void setCurrentPaperName(const QString &name);
    void updatePaperSize();
    void onPaperChanged(int index);
    void onPaperSizeEdited();
    void onMarginEdited(int side);
    void onShowLegendClicked(bool on);
    void onImageClicked(int band);
    void showErrorPopover(QWidget *anchor);
    void repeatingColumnsChanged();

    QPointer<VLPrintView> m_printView;
    bool m_updating = false;
    QString m_currentPrinterName;
    QString m_currentPaperName;
    QString m_errorMessage;
    std::function<void(std::function<void(const QImage &)>)> m_pictureChooser;
    Panel m_paperPanel, m_marginsPanel, m_pageNumberPanel, m_generalPanel, m_layoutPanel, m_columnsPanel;

    QComboBox *m_printer = nullptr;
    QComboBox *m_paper = nullptr;
    QDoubleSpinBox *m_paperWidth = nullptr;
    QDoubleSpinBox *m_paperHeight = nullptr;
    QLabel *m_paperUnit = nullptr;
    QToolButton *m_paperError = nullptr;
    QRadioButton *m_portrait = nullptr;
    QRadioButton *m_landscape = nullptr;
    QComboBox *m_scaleType = nullptr;
    QSlider *m_scaleSlider = nullptr;
    QSpinBox *m_scale = nullptr;
    QDoubleSpinBox *m_margins[4] = {};
    QRadioButton *m_pageNumbersAuto = nullptr;
    QRadioButton *m_pageNumbersStart = nullptr;
    QSpinBox *m_pageNumberStart = nullptr;
    QCheckBox *m_printEmptyPages = nullptr;
    QCheckBox *m_todayIndicator = nullptr;
    QCheckBox *m_remember = nullptr;
    QCheckBox *m_showLegend = nullptr;
    QRadioButton *m_legendPage = nullptr;
    QRadioButton *m_legendEveryPage = nullptr;
    QPushButton *m_legendImage = nullptr;
    QCheckBox *m_showHeader = nullptr;
    QSpinBox *m_headerColumns = nullptr;
    QPushButton *m_headerImage = nullptr;
    QCheckBox *m_showFooter = nullptr;
    QSpinBox *m_footerColumns = nullptr;
    QPushButton *m_footerImage = nullptr;
    QCheckBox *m_fit = nullptr;
    QCheckBox *m_showAllColumns = nullptr;
    VLColumnsTableView *m_columns = nullptr;
    QToolButton *m_addColumn = nullptr;
    QToolButton *m_removeColumn = nullptr;
    QToolButton *m_columnsError = nullptr;
    QMenu *m_columnsMenu = nullptr;
    VLPopover *m_errorPopover = nullptr;
    QLabel *m_errorLabel = nullptr;
    QPushButton *m_fixButton = nullptr;
};
