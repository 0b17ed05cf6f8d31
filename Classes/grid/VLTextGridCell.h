// The base of every grid cell. A grid keeps one cell per column and reuses it
// for every row: it loads the row's value, style and state into the cell and
// asks it to draw into the cell's rectangle. A cell is a plain object, not a
// widget: it lays out one text value with its own paragraph style (cut with
// an ellipsis, or wrapped with the last visible line cut), draws it at any
// scale, measures the size the text needs and where a range of it lies, and
// checks typed text through its formatter.
#pragma once

#include "VLTextAttributes.h"

#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtCore/QVariant>

#include <functional>
#include <memory>

class QEvent;
class QPainter;
class QWidget;
class VLCellStyle;
class VLColumnDescription;
class VLDocument;
class VLGridCellFormatter;
class VLEntry;
class VLTextView;
struct VLTextRange;

// Editor commands the grid hands to the edited cell before the editor acts.
enum class VLGridEditorCommand { MoveUp, MoveDown, MoveLeft, MoveRight, DeleteBackward, DeleteForward, Copy, Cut, Paste };

class VLTextGridCell
{
public:
    VLTextGridCell();
    virtual ~VLTextGridCell();
    VLTextGridCell(const VLTextGridCell &) = delete;
    VLTextGridCell &operator=(const VLTextGridCell &) = delete;

    // A cell of the registered class of that name (the column descriptions
    // name their data cell's class); a text cell for a name no class has.
    static std::unique_ptr<VLTextGridCell> cellWithClassName(const QString &className);
    // Cell classes register themselves under their name at start-up.
    static void registerCellClass(const QString &className, std::function<std::unique_ptr<VLTextGridCell>()> make);
    virtual QString className() const;

    // A new cell of the same class with this one's values (updateValues).
    std::unique_ptr<VLTextGridCell> copy() const;
    // Takes over the other cell's values through the setters; read-only,
    // control view and last frame stay, the minimum line height is taken as
    // stored.
    virtual void updateValues(const VLTextGridCell &other);

    // ---- Context ----
    const QString &identifier() const { return m_identifier; }
    void setIdentifier(const QString &identifier) { m_identifier = identifier; }
    const std::shared_ptr<VLColumnDescription> &columnDescription() const { return m_columnDescription; }
    void setColumnDescription(const std::shared_ptr<VLColumnDescription> &description)
    {
        m_columnDescription = description;
    }
    VLDocument *document() const { return m_document; }
    // Cells that list model objects rebuild their lists here.
    virtual void setDocument(VLDocument *document) { m_document = document; }
    // The grid calls it on every column cell when the user's locale changed.
    virtual void currentLocaleDidChange() {}

    // ---- Value ----
    const QVariant &objectValue() const { return m_objectValue; }
    // Stores the value and derives the display string from it.
    virtual void setObjectValue(const QVariant &value);
    // A null string is ignored.
    void setStringValue(const QString &string);
    // The display string; empty when there is none.
    virtual QString stringValue() const { return m_contents.isNull() ? QString(QLatin1String("")) : m_contents; }
    const std::shared_ptr<VLGridCellFormatter> &formatter() const { return m_formatter; }
    void setFormatter(const std::shared_ptr<VLGridCellFormatter> &formatter) { m_formatter = formatter; }
    const QString &placehoderString() const { return m_placeholderString; }
    void setPlacehoderString(const QString &placeholder) { m_placeholderString = placeholder; }

    // ---- Appearance and state ----
    // Not owned: the style outlives the cell's use of it. Rebuilds the
    // display, placeholder and editing attributes.
    VLCellStyle *cellStyle() const { return m_cellStyle; }
    virtual void setCellStyle(VLCellStyle *style);
    const VLParagraphStyle &paragraphStyle() const { return m_paragraphStyle; }
    void setParagraphStyle(const VLParagraphStyle &style);
    const VLTextAttributes &displayAttributes() const { return m_displayAttributes; }
    const VLTextAttributes &placeholderAttributes() const { return m_placeholderAttributes; }
    const VLTextAttributes &editingAttributes() const { return m_editingAttributes; }
    bool wraps() const { return m_wraps; }
    void setWraps(bool wraps);
    double scaleFactor() const { return m_scaleFactor; }
    void setScaleFactor(double scaleFactor) { m_scaleFactor = scaleFactor; }
    // The editor's smallest height: stored 2 points less than given.
    double minimumLineHeight() const { return m_minimumLineHeight; }
    void setMinimumLineHeight(double height) { m_minimumLineHeight = height - 2; }
    bool isReadonly() const { return m_isReadonly; }
    void setIsReadonly(bool readonly) { m_isReadonly = readonly; }
    virtual bool isEditable() const { return m_isEditable; }
    void setIsEditable(bool editable) { m_isEditable = editable; }
    bool isEnabled() const { return m_isEnabled; }
    void setIsEnabled(bool enabled);
    bool inEditing() const { return m_inEditing; }
    void setInEditing(bool editing) { m_inEditing = editing; }
    bool focused() const { return m_focused; }
    void setFocused(bool focused) { m_focused = focused; }
    bool selected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }
    bool isPastLastData() const { return m_isPastLastData; }
    void setIsPastLastData(bool past) { m_isPastLastData = past; }
    bool printing() const { return m_printing; }
    void setPrinting(bool printing) { m_printing = printing; }
    // Column widths at scale 1.
    quint64 width() const { return m_width; }
    void setWidth(quint64 width) { m_width = width; }
    quint64 printWidth() const { return m_printWidth; }
    void setPrintWidth(quint64 width) { m_printWidth = width; }
    // The column's rectangle in the grid.
    const QRectF &frame() const { return m_frame; }
    void setFrame(const QRectF &frame) { m_frame = frame; }
    // Where the cell last drew, tracked or edited: pop-up windows anchor there.
    const QRectF &lastValidFrame() const { return m_lastValidFrame; }
    QWidget *controlView() const { return m_controlView; }
    virtual bool isSearchable() const { return true; }
    // Whether the editor keeps a button area at the cell's right edge.
    virtual bool drawsArrow() const { return false; }
    bool haveRightAlignment() const;

    // ---- Geometry and drawing ----
    virtual QRectF textRectForCellRect(const QRectF &cellRect) const;
    virtual QRectF buttonRectForCellRect(const QRectF &) const { return QRectF(); }
    // Draws the text into the cell rectangle of the view (the view may be none
    // when drawing into an image).
    virtual void drawWithFrame(const QRectF &cellRect, QWidget *view, QPainter &painter);
    // The small downward triangle of combo and date cells.
    virtual void drawDownArrowInRect(const QRectF &rect, QPainter &painter) const;
    // The same triangle for a view at the scale: 7 points wide and 5 tall,
    // smaller below scale 1, its tip half its height above the rect's bottom.
    static void drawDownArrow(const QRectF &rect, double scaleFactor, QPainter &painter);
    // The size the text needs at the column width, at scale 1.
    QSizeF naturalSize();
    // Where the characters of the range lie when drawn in the cell rectangle.
    QList<QRectF> rectsForGlyphRange(qsizetype location, qsizetype length, const QRectF &cellRect);

    // ---- Editing ----
    // The longest value the field editor takes in place.
    static constexpr qsizetype maximumEditedLength = 32768;
    // Prepares the grid's shared field editor for this cell: empty, plain
    // text in the editing attributes (the editor scrolls sideways instead of
    // cutting a line that does not wrap), editable as the cell is, no
    // background of its own, spelling switches from the user defaults.
    virtual VLTextView *setUpFieldEditorAttributes(VLTextView *editor) const;
    // Puts the display string into the editor when it differs, in the
    // editing attributes; with resize the editor takes the size of its text
    // at the cell's scale, at least the text width of the last frame.
    virtual void updateFieldEditor(VLTextView *editor, bool resize) const;
    // Without a formatter or for empty text the text itself is the value.
    virtual bool isEntryAcceptable(const QString &string, QVariant *newObject, QString *errorDescription) const;
    // A cell that does not wrap refuses a lone line break.
    virtual bool shouldChangeText(const QString &replacement) const;
    // The cell does not take the click or the key itself: it only records
    // where it was.
    virtual bool trackMouse(const QRectF &cellRect, QWidget *view);
    // Whether the typed text holds a key that cells acting on keys react to:
    // space, Return, line feed or Enter.
    static bool isActionKeyText(const QString &text);
    virtual bool keyDown(const QRectF &cellRect, QWidget *view);

    // ---- Editing in place ----
    // The grid (the view) owns the one field editor and is its delegate; the
    // cell places it over its text and fills it. An editor is a child of the
    // view at the text rectangle and scrolls its own text, so it is its own
    // clip view: the view bounds its width.
    // Starts the edit: nothing without a view or editor or for a cell that
    // is not editable. The starting event (a left mouse press or a key press)
    // is replayed into the editor; popup is for cells with a list or
    // calendar.
    virtual void editWithFrame(const QRectF &cellRect, QWidget *view, VLTextView *editor, const QEvent *event,
        bool select, bool popup);
    // Fills, sizes and shows the editor at the text rectangle at the cell's
    // scale, selects the range and gives it the keyboard.
    virtual void setupTextWithFrame(const QRectF &textRect, QWidget *view, VLTextView *editor, qsizetype location,
        qsizetype length);
    // Restarts the edit after a pop-up window closed.
    virtual void showEditor();
    // Re-fits a running edit to the view's new scale.
    virtual void scaleFactorDidChange(const QRectF &cellRect);
    // Ends the edit and takes the editor off the view.
    virtual void endEditing(VLTextView *editor);
    // The area painted behind the editor; empty when not editing.
    QRectF editorBgRect() const;
    // The view's running editor, if any.
    VLTextView *currentEditorOfControlView() const;

    // ---- Field editor callbacks of list and date cells ----
    // The grid hands these on to the edited cell while its editor runs.
    // A command the cell handled (true) does not reach the editor.
    virtual bool doCommandBySelector(VLTextView *, VLGridEditorCommand) { return false; }
    // Typed text replacing the range; false when the cell took care of it.
    virtual bool shouldChangeTextInRange(VLTextView *, const VLTextRange &, const QString &) { return true; }
    // The editor's text changed (before the grid re-sizes the editor).
    virtual void textDidChange(VLTextView *) {}
    // A key is about to change the editor: the selection it starts from.
    virtual void textViewDidChangeSelection(VLTextView *, const VLTextRange &) {}
    // The editor's selection moved (a click or a key).
    virtual void editorSelectionDidChange(VLTextView *) {}
    // The edit copy learns the row's entry before its edit starts.
    virtual void takeEntryDefaults(const VLEntry *) {}
    // The display configuration's dates-with-time setting.
    virtual void setShowsDatesWithTime(bool) {}

    // One laid-out line of the cell text, in the text container's
    // coordinates (scale 1).
    struct TextLine {
        qsizetype start = 0; // first character in the display string
        qsizetype length = 0;
        QString shown; // the line as drawn, an ellipsis at its end when cut
        QRectF used; // the line's used rectangle
    };
    // The lines the cell draws for its current text into a container of the
    // size, after the truncation rules: what tests and the find support read.
    QList<TextLine> layoutLinesForSize(const QSizeF &containerSize, bool widenEmptyLines = true) const;
    // The longest text the cells have handed to a text layout so far: a
    // cell lays out at most what its lines can show, however long its value.
    static qsizetype longestTextLaidOut();
    // The text container of a cell rectangle, at scale 1.
    QSizeF containerSizeForCellRect(const QRectF &cellRect) const;

protected:
    virtual std::unique_ptr<VLTextGridCell> makeEmptyCopy() const;
    void rememberView(const QRectF &cellRect, QWidget *view);
    // The display string of the current value, for cells that show a value
    // another way than their formatter would.
    void setDisplayString(const QString &string) { m_contents = string; }
    // The text drawn now and its attributes; empty when nothing is drawn.
    bool shownText(QString *text, const VLTextAttributes **attributes) const;
    void rebuildAttributes();

private:
    QVariant m_objectValue;
    QString m_contents;
    QString m_placeholderString;
    std::shared_ptr<VLGridCellFormatter> m_formatter;
    QString m_identifier;
    std::shared_ptr<VLColumnDescription> m_columnDescription;
    VLDocument *m_document = nullptr;
    VLCellStyle *m_cellStyle = nullptr;
    VLParagraphStyle m_paragraphStyle { VLLeftTextAlignment, VLLineBreakByTruncatingTail };
    VLTextAttributes m_displayAttributes;
    VLTextAttributes m_placeholderAttributes;
    VLTextAttributes m_editingAttributes;
    double m_scaleFactor = 1;
    double m_minimumLineHeight = 0;
    quint64 m_width = 0;
    quint64 m_printWidth = 0;
    QRectF m_frame;
    QRectF m_lastValidFrame;
    QWidget *m_controlView = nullptr;
    bool m_wraps = false;
    bool m_isReadonly = false;
    bool m_isEditable = true;
    bool m_isEnabled = true;
    bool m_inEditing = false;
    bool m_focused = false;
    bool m_selected = false;
    bool m_isPastLastData = false;
    bool m_printing = false;
};
