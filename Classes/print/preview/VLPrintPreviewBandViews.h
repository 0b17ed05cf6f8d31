// The editable bands of a previewed page: the header, the footer and the
// legend text. A band shows its picture at the left and one to three text
// fields; a click (or Return on the focused band) edits a field in place in
// a token text view, whose print fields stand as tokens; pictures come in by
// drop and leave by dragging them off the band or by Delete. Every finished
// edit that changed the text is one step on the print settings' own undo
// history, and its undo registers the redo.
//
// The legend strip beside the legend text shows the print view's legend
// (VLPrintPreviewLegendView); both sit in a container whose handle between
// them drags the legend text's width.
#pragma once

#include "VLAttributedText.h"

#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QWidget>

#include <array>

class QMenu;
class QMimeData;
class QVariantAnimation;
class VLPrintPreviewPageController;
class VLPrintView;

inline const QString VLPrintTokenMimeType = QStringLiteral("application/x-velaro-print-tokens");

// The editor of one field: rich text whose print fields are token objects.
// Copying writes the tokens under a private type too, so a token pasted into
// another field keeps its field name.
class VLPrintTokenTextView : public QTextEdit
{
public:
    explicit VLPrintTokenTextView(QWidget *parent = nullptr);
    // Inserts the field as a token at the selection, replacing it, in the
    // attributes of the text there; nothing for a name that is no field.
    bool insertToken(const QString &fieldName);
    // Pastes and drops: copied print fields come back as tokens of fields
    // (others are dropped), anything else as plain text.
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

protected:
    QMimeData *createMimeDataFromSelection() const override;
    void contextMenuEvent(QContextMenuEvent *event) override;
};

class VLPrintPreviewHeaderFooterView : public QWidget
{
public:
    enum ViewType { Header = 0, Footer = 1, Legend = 2 };

    explicit VLPrintPreviewHeaderFooterView(QWidget *parent = nullptr);
    ~VLPrintPreviewHeaderFooterView() override;

    qint32 viewType() const { return m_viewType; }
    void setViewType(qint32 type);
    void setController(VLPrintPreviewPageController *controller);
    VLPrintView *printView() const { return m_printView; }
    // Keeps the view (not owned) and reloads from its settings.
    void setPrintView(VLPrintView *view);
    // Reloads zoom, field count, display texts and picture from the settings.
    void printInfoDidChange();

    void setBackgroundColor(const QColor &color);
    void setBorderColor(const QColor &color);
    void setDrawTopBorder(bool draw) { m_borders[0] = draw; }
    void setDrawBottomBorder(bool draw) { m_borders[1] = draw; }
    void setDrawLeftBorder(bool draw) { m_borders[2] = draw; }
    void setDrawRightBorder(bool draw) { m_borders[3] = draw; }

    const QImage &image() const { return m_image; }
    // Stores the picture into the settings (one undo step there).
    void setImage(const QImage &image);
    bool isImageSelected() const { return m_imageSelected; }
    // A drop's picture stored as the band's; a beep and false when the drop
    // holds none the band may read.
    bool takeDroppedPicture(const QMimeData *data);

    quint64 fieldCount() const { return m_fieldCount; }
    QRectF fieldRect(int index) const { return index >= 0 && index < 3 ? m_fieldRects[index] : QRectF(); }
    QRectF imageRect() const { return m_imageRect; }
    qint64 currentCellIndex() const { return m_currentCellIndex; }
    void selectCell(qint64 index);
    // The stored text of a field by the band's field map; none outside it.
    VLAttributedText stringValueForCellAtIndex(qint64 index) const;
    void setStringValue(const VLAttributedText &text, qint64 index);
    Qt::Alignment alignmentForCellAtIndex(qint64 index) const;

    VLPrintTokenTextView *currentEditor() const { return m_editor; }
    // Edits the selected field; a press, when given, places the caret.
    void startEditing(QMouseEvent *press = nullptr);
    void endEditing();
    // Ends a running edit; whether there was one.
    bool abortEditing();
    // Inserts the field as a token into the selected field (field 0 when
    // none is), editing it first.
    void insertToken(const QString &fieldName);

    // The field frames fade in while the mouse is over the page.
    void setMouseOverPage(bool over);
    bool mouseOverPage() const { return m_mouseOverPage; }
    double frameAlpha() const { return m_frameAlpha; }

    void tile();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int bandFor(qint64 index) const;
    double zoom() const;
    void rebuildDisplayCopy(qint64 index);
    void removeImage();
    void setStringValueForUndo(const VLAttributedText &text, qint64 index, qint32 viewType);
    bool isFocused() const;

    qint32 m_viewType = Header;
    QPointer<VLPrintView> m_printView;
    VLPrintPreviewPageController *m_controller = nullptr;
    quint64 m_fieldCount = 3;
    std::array<QRectF, 3> m_fieldRects;
    std::array<VLAttributedText, 3> m_displayCopies;
    qint64 m_currentCellIndex = -1;
    QPointer<VLPrintTokenTextView> m_editor;
    qint64 m_editedIndex = -1;
    VLAttributedText m_oldValue;
    QImage m_image;
    bool m_imageSelected = false;
    bool m_draggingImage = false;
    QRectF m_imageRect;
    QRectF m_textContainerRect;
    QColor m_backgroundColor = Qt::white;
    QColor m_borderColor;
    std::array<bool, 4> m_borders { true, true, true, true };
    bool m_mouseOverPage = false;
    double m_frameAlpha = 0;
    QVariantAnimation *m_frameAnimation = nullptr;
};

// The legend's text band: a header band of the legend kind.
class VLPrintPreviewLegendAuxView : public VLPrintPreviewHeaderFooterView
{
public:
    explicit VLPrintPreviewLegendAuxView(QWidget *parent = nullptr);
};

// The print view's legend for the page, drawn at the preview's zoom.
class VLPrintPreviewLegendView : public QWidget
{
public:
    explicit VLPrintPreviewLegendView(QWidget *parent = nullptr);
    void setPrintView(VLPrintView *view) { m_printView = view; update(); }
    VLPrintView *printView() const { return m_printView; }
    void setBackgroundColor(const QColor &color) { m_backgroundColor = color; }
    void setBorderColor(const QColor &color) { m_borderColor = color; }
    void setDrawTopBorder(bool draw) { m_borders[0] = draw; }
    void setDrawBottomBorder(bool draw) { m_borders[1] = draw; }
    void setDrawLeftBorder(bool draw) { m_borders[2] = draw; }
    void setDrawRightBorder(bool draw) { m_borders[3] = draw; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<VLPrintView> m_printView;
    QColor m_backgroundColor = Qt::white;
    QColor m_borderColor;
    std::array<bool, 4> m_borders { true, true, true, true };
};

// Holds the legend text (first) and the legend (second); the strip between
// them drags the legend text's width, and a picture dropped anywhere on it
// goes to the legend text.
class VLPrintPreviewLegendContainerView : public QWidget
{
public:
    explicit VLPrintPreviewLegendContainerView(QWidget *parent = nullptr);
    void setController(VLPrintPreviewPageController *controller) { m_controller = controller; }
    void setBackgroundColor(const QColor &color) { m_backgroundColor = color; }
    void setTextView(VLPrintPreviewLegendAuxView *view) { m_textView = view; }
    void setLegendView(VLPrintPreviewLegendView *view) { m_legendView = view; }
    // Opens a collapsed legend text to 100 screen points before giving it
    // the picture.
    void setImageOfTextView(const QImage &image);
    // The resize handle: 3 points over the legend text's right edge.
    QRect handleRect() const;
    // The cursor the handle shows for a legend text of that width.
    static Qt::CursorShape handleCursorForWidth(double width);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    VLPrintPreviewPageController *m_controller = nullptr;
    QPointer<VLPrintPreviewLegendAuxView> m_textView;
    QPointer<VLPrintPreviewLegendView> m_legendView;
    QColor m_backgroundColor = Qt::white;
    bool m_resizing = false;
    double m_startX = 0;
    double m_startWidth = 0;
};
