// The print settings of a project or of one of its views: paper, margins,
// scaling, header, footer and legend bands, page numbering and the table
// columns repeated on timeline pages. The project keeps one set for every
// view, a view's display configuration may keep its own; both store copies.
//
// Each set keeps an undo history of its own: the print preview edits a copy,
// and its changes are undone there without touching the document's history.
// Every setter that changes something registers its inverse (while
// registerUndo is on), says whether the pages must be laid out again
// (needsRebuild) and posts VLPrintInfoDidChangeNotification (while notify is
// on); the preview's zoom posts "VLPrintInfoZoomLevelDidChange" instead.
#pragma once

#include "VLAttributedText.h"
#include "VLCoding.h"

#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <functional>
#include <memory>

class VLDocument;
class VLUndoManager;

inline const QString VLPrintInfoDidChangeNotification = QStringLiteral("VLPrintInfoDidChange");
inline const QString VLPrintInfoZoomLevelDidChangeNotification = QStringLiteral("VLPrintInfoZoomLevelDidChange");

inline const QString VLPrintInfoPrinterNameKey = QStringLiteral("VLPrintInfoPrinterName");
inline const QString VLPrintInfoPaperNameKey = QStringLiteral("VLPrintInfoPaperName");
inline const QString VLPrintInfoPaperSizeKey = QStringLiteral("VLPrintInfoPaperSize");
inline const QString VLPrintInfoPaperOrientationKey = QStringLiteral("VLPrintInfoPaperOrientation");
inline const QString VLPrintInfoMarginTopKey = QStringLiteral("VLPrintInfoMarginTop");
inline const QString VLPrintInfoMarginBottomKey = QStringLiteral("VLPrintInfoMarginBottom");
inline const QString VLPrintInfoMarginLeftKey = QStringLiteral("VLPrintInfoMarginLeft");
inline const QString VLPrintInfoMarginRightKey = QStringLiteral("VLPrintInfoMarginRight");
inline const QString VLPrintInfoDrawsHeaderKey = QStringLiteral("VLPrintInfoDrawsHeader");
inline const QString VLPrintInfoDrawsFooterKey = QStringLiteral("VLPrintInfoDrawsFooter");
inline const QString VLPrintInfoHeaderColumnsKey = QStringLiteral("VLPrintInfoHeaderColumns");
inline const QString VLPrintInfoFooterColumnsKey = QStringLiteral("VLPrintInfoFooterColumns");
inline const QString VLPrintInfoLegendPrintTypeKey = QStringLiteral("VLPrintInfoLegendPrintType");
inline const QString VLPrintInfoBorderTypeKey = QStringLiteral("VLPrintInfoBorderType");
inline const QString VLPrintInfoContentScalingKey = QStringLiteral("VLPrintInfoContentScaling");
inline const QString VLPrintInfoContentScaleTypeKey = QStringLiteral("VLPrintInfoContentScaleType");
inline const QString VLPrintInfoEndlessPaperKey = QStringLiteral("VLPrintInfoEndlessPaper");
inline const QString VLPrintInfoCustomPageNumbersKey = QStringLiteral("VLPrintInfoCustomPageNumbers");
inline const QString VLPrintInfoCustomPageNumberStartKey = QStringLiteral("VLPrintInfoCustomPageNumberStart");
inline const QString VLPrintInfoPrintEmptyPagesKey = QStringLiteral("VLPrintInfoPrintEmptyPages");
inline const QString VLPrintInfoPrintTodayIndicatorKey = QStringLiteral("VLPrintInfoPrintTodayIndicator");
inline const QString VLPrintInfoFitTimelineKey = QStringLiteral("VLPrintInfoFitTimeline");
inline const QString VLPrintInfoShowAllColumnsKey = QStringLiteral("VLPrintInfoShowAllColumns");
inline const QString VLPrintInfoRepeatingTaskColumnsKey = QStringLiteral("VLPrintInfoRepeatingTaskColumns");
inline const QString VLPrintInfoRepeatingResourceColumnsKey = QStringLiteral("VLPrintInfoRepeatingResourceColumns");
inline const QString VLPrintInfoRepeatingAssignmentsColumnsKey
    = QStringLiteral("VLPrintInfoRepeatingAssignmentsColumns");
inline const QString VLHeaderImageKey = QStringLiteral("VLHeaderImage");
inline const QString VLFooterImageKey = QStringLiteral("VLFooterImage");
inline const QString VLLegendImageKey = QStringLiteral("VLLegendImage");
inline const QString VLPrintInfoHeaderLeftTextKey = QStringLiteral("VLPrintInfoHeaderLeftText");
inline const QString VLPrintInfoHeaderMiddleTextKey = QStringLiteral("VLPrintInfoHeaderMiddleText");
inline const QString VLPrintInfoHeaderRightTextKey = QStringLiteral("VLPrintInfoHeaderRightText");
inline const QString VLPrintInfoFooterLeftTextKey = QStringLiteral("VLPrintInfoFooterLeftText");
inline const QString VLPrintInfoFooterMiddleTextKey = QStringLiteral("VLPrintInfoFooterMiddleText");
inline const QString VLPrintInfoFooterRightTextKey = QStringLiteral("VLPrintInfoFooterRightText");
inline const QString VLPrintInfoLegendTextKey = QStringLiteral("VLPrintInfoLegendText");
inline const QString VLPrintHeaderHeightKey = QStringLiteral("VLPrintHeaderHeight");
inline const QString VLPrintFooterHeightKey = QStringLiteral("VLPrintFooterHeight");
inline const QString VLPrintLegendHeightKey = QStringLiteral("VLPrintLegendHeight");
inline const QString VLPrintLegendTextWidthKey = QStringLiteral("VLPrintLegendTextWidth");

class VLPrintInfo : public VLCoding
{
public:
    using Ptr = std::shared_ptr<VLPrintInfo>;

    enum Band { HeaderLeft, HeaderMiddle, HeaderRight, FooterLeft, FooterMiddle, FooterRight, Legend, BandCount };
    enum ImageBand { HeaderImage, FooterImage, LegendImage, ImageBandCount };
    // Entry types of the repeating-column lists.
    enum EntryType { TaskColumns, ResourceColumns, AssignmentsColumns, EntryTypeCount };

    // New settings for the document: A4 in landscape, one-centimetre margins.
    explicit VLPrintInfo(VLDocument *document = nullptr);
    ~VLPrintInfo() override;
    VLPrintInfo(const VLPrintInfo &) = delete;
    VLPrintInfo &operator=(const VLPrintInfo &) = delete;

    // The print field names, in the order the field table lists them, and
    // the same for the preview's token menu with "-" separators.
    static const QStringList &printFieldNames();
    static const QStringList &printFieldNamesForUi();

    // An independent set holding every setting of this one, with an empty
    // undo history and the preview's zoom at 100 %.
    Ptr copy() const;
    // Takes over every archived and copied value of the other set, without
    // undo and without notifications; registerUndo and notify are on after.
    void updateData(const VLPrintInfo &other);
    // Equal in every value that is archived or copied.
    bool isEqual(const VLPrintInfo &other) const;

    VLDocument *document() const { return m_document; }
    void setDocument(VLDocument *document) { m_document = document; }
    // Made on first use, on the thread that edits the settings: settings
    // read with a file on a worker thread get theirs on the interface thread.
    VLUndoManager *undoManager() const;
    bool registerUndo() const { return m_registerUndo; }
    void setRegisterUndo(bool registerUndo) { m_registerUndo = registerUndo; }
    bool notify() const { return m_notify; }
    void setNotify(bool notify) { m_notify = notify; }
    // Whether the last change needs a new page layout or only a redraw.
    bool needsRebuild() const { return m_needsRebuild; }
    void setNeedsRebuild(bool needsRebuild) { m_needsRebuild = needsRebuild; }

    const QString &printerName() const { return m_printerName; }
    void setPrinterName(const QString &name);
    const QString &paperName() const { return m_paperName; }
    // A plain store: the paper size's setter names its paper.
    void setPaperName(const QString &name) { m_paperName = name; }
    // In the current orientation: in landscape the width is the long side.
    QSizeF paperSize() const { return m_paperSize; }
    void setPaperSize(const QSizeF &size);
    // One step for a paper chosen by name; nothing when the size is the same
    // and the name differs at most in case.
    void setPaperSize(const QSizeF &size, const QString &paperName);
    // The paper size in portrait form.
    QSizeF naturalPaperSize() const { return m_paperOrientation == 1 ? m_paperSize.transposed() : m_paperSize; }
    // 0 portrait, 1 landscape; the paper size turns with it.
    qint64 paperOrientation() const { return m_paperOrientation; }
    void setPaperOrientation(qint64 orientation);
    double marginTop() const { return m_marginTop; }
    double marginBottom() const { return m_marginBottom; }
    double marginLeft() const { return m_marginLeft; }
    double marginRight() const { return m_marginRight; }
    // Margins below zero are taken as zero.
    void setMarginTop(double margin);
    void setMarginBottom(double margin);
    void setMarginLeft(double margin);
    void setMarginRight(double margin);
    void setMargins(double top, double bottom, double left, double right);
    // 0 natural size, 1 fit on one page, 2 fit the width, 3 fit the height,
    // 4 custom scale. Natural size puts the scaling back to 100 %.
    qint32 contentScaleType() const { return m_contentScaleType; }
    void setContentScaleType(qint32 type);
    double contentScaling() const { return m_contentScaling; }
    // A scaling that is no number above zero is refused.
    void setContentScaling(double scaling);
    bool endlesPaper() const { return m_endlesPaper; }
    void setEndlesPaper(bool endless);
    // The preview's zoom; neither archived nor copied, never undone.
    double uiScaleFactor() const { return m_uiScaleFactor; }
    void setUiScaleFactor(double factor);

    bool drawsHeader() const { return m_drawsHeader; }
    void setDrawsHeader(bool draws);
    bool drawsFooter() const { return m_drawsFooter; }
    void setDrawsFooter(bool draws);
    // 0 no legend, 1 a legend page after the last page, 2 a strip on every page.
    qint32 legendPrintType() const { return m_legendPrintType; }
    void setLegendPrintType(qint32 type);
    double headerHeight() const { return m_headerHeight; }
    void setHeaderHeight(double height);
    double footerHeight() const { return m_footerHeight; }
    void setFooterHeight(double height);
    double legendHeight() const { return m_legendHeight; }
    void setLegendHeight(double height);
    double legendTextWidth() const { return m_legendTextWidth; }
    void setLegendTextWidth(double width);
    // Text columns of the band: 1 (left), 2 (left, right) or 3; counts above
    // 3 are taken as 3.
    quint64 headerColumns() const { return m_headerColumns; }
    void setHeaderColumns(quint64 columns);
    quint64 footerColumns() const { return m_footerColumns; }
    void setFooterColumns(quint64 columns);

    const QImage &image(ImageBand band) const { return m_images[band]; }
    void setImage(ImageBand band, const QImage &image);
    void setHeaderImage(const QImage &image) { setImage(HeaderImage, image); }
    void setFooterImage(const QImage &image) { setImage(FooterImage, image); }
    void setLegendImage(const QImage &image) { setImage(LegendImage, image); }
    // The band texts have no undoable setter: their editor makes one step of
    // each finished edit itself and stores the text here.
    const VLAttributedText &text(Band band) const { return m_texts[band]; }
    void setText(Band band, const VLAttributedText &text) { m_texts[band] = text; }

    // The columns repeated on timeline pages for one entry type; an empty
    // list for a type out of range.
    QStringList arrayForEntryType(qint32 entryType) const;
    // Each change of a list is one undo step.
    void setArrayForEntryType(qint32 entryType, const QStringList &columns);
    void addRepeatingColumn(qint32 entryType, const QString &column);
    void removeRepeatingColumnsAtIndexes(qint32 entryType, const QList<qsizetype> &indexes);
    void moveRepeatingColumnsAtIndexes(qint32 entryType, const QList<qsizetype> &indexes, qsizetype toIndex);
    void addRepeatingTaskColumn(const QString &column) { addRepeatingColumn(TaskColumns, column); }
    void addRepeatingResourceColumn(const QString &column) { addRepeatingColumn(ResourceColumns, column); }
    void addRepeatingAssignmentsColumn(const QString &column) { addRepeatingColumn(AssignmentsColumns, column); }

    // 0 the current page, 1 all pages; copied, not archived.
    qint32 printRange() const { return m_printRange; }
    void setPrintRange(qint32 range);
    bool customPageNumbers() const { return m_customPageNumbers; }
    // Turning custom numbers off starts the numbers at 1 again.
    void setCustomPageNumbers(bool custom);
    quint64 customPageNumberStart() const { return m_customPageNumberStart; }
    // Page numbers start at 1 at the least.
    void setCustomPageNumberStart(quint64 start);
    bool printEmptyPages() const { return m_printEmptyPages; }
    void setPrintEmptyPages(bool print);
    bool printTodayIndicator() const { return m_printTodayIndicator; }
    void setPrintTodayIndicator(bool print);
    // 0 no border lines, 1 around the printable area and between the bands,
    // 2 around the whole grid of pages.
    qint32 printBorderType() const { return m_printBorderType; }
    void setPrintBorderType(qint32 type);
    bool fitTimeline() const { return m_fitTimeline; }
    void setFitTimeline(bool fit);
    bool showAllColumns() const { return m_showAllColumns; }
    void setShowAllColumns(bool show);

    QString archiveClassName() const override { return QStringLiteral("VLPrintInfo"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    // Values a damaged archive cannot give (a size, margin or height that is
    // no finite number, a negative one, a column count outside 1 to 3, a
    // zero scale) keep those of new settings.
    void initWithCoder(VLArchiveDecoder &coder) override;

private:
    enum class Rebuild { Unchanged, No, Yes };
    // The common road of the setters: registers the inverse under the action
    // name, then stores, marks the rebuild and posts the change.
    void registerInverse(std::function<void()> inverse, const QString &actionKey);
    void didChange(Rebuild rebuild);
    template<class T> void change(T &field, const T &value, void (VLPrintInfo::*setter)(T), const char *actionKey,
        Rebuild rebuild);
    void postDidChange();
    void _undoPaperSize(const QSizeF &size, const QString &paperName);
    void _undoSetContentScaleType(qint32 type, double scale);
    void _undoCustomPageNumbers(bool custom, quint64 start);
    void _undoRepeatingColumnsChange(const QStringList &columns, qint32 entryType);
    void changeRepeatingColumns(qint32 entryType, const QStringList &columns);

    VLDocument *m_document = nullptr; // not owned
    mutable std::unique_ptr<VLUndoManager> m_undoManager;
    bool m_registerUndo = true;
    bool m_notify = true;
    bool m_needsRebuild = false;
    QString m_printerName;
    QString m_paperName;
    QSizeF m_paperSize;
    qint64 m_paperOrientation = 1;
    double m_marginTop = 28;
    double m_marginBottom = 28;
    double m_marginLeft = 28;
    double m_marginRight = 28;
    qint32 m_contentScaleType = 0;
    double m_contentScaling = 1.0;
    bool m_endlesPaper = false;
    double m_uiScaleFactor = 1.0;
    bool m_drawsHeader = false;
    bool m_drawsFooter = false;
    qint32 m_legendPrintType = 0;
    double m_headerHeight = 24;
    double m_footerHeight = 24;
    double m_legendHeight = 30;
    double m_legendTextWidth = 40;
    quint64 m_headerColumns = 3;
    quint64 m_footerColumns = 3;
    QImage m_images[ImageBandCount];
    VLAttributedText m_texts[BandCount];
    QStringList m_repeatingColumns[EntryTypeCount];
    qint32 m_printRange = 0;
    bool m_customPageNumbers = false;
    quint64 m_customPageNumberStart = 1;
    bool m_printEmptyPages = false;
    bool m_printTodayIndicator = false;
    qint32 m_printBorderType = 1;
    bool m_fitTimeline = true;
    bool m_showAllColumns = false;
};
