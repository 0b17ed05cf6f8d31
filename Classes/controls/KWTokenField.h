// A list of objects shown as tokens in wrapping rows, for the document view of
// a scroll area. It selects (plain, Shift range, Ctrl toggle), highlights the
// token under the pointer, and leaves every decision about the objects
// (delete, add, menus, drops and drags) to its delegate. From the keyboard,
// Left, Right, Home and End move the selection along the tokens (Shift
// grows it) and a focus ring shows that keys reach the field.
#pragma once

#include "KWTokenItem.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <set>
#include <vector>

class QMenu;
class QPainter;
class QMimeData;
class QScrollArea;
class KWTokenField;

// Every operation is optional; the defaults stand for a delegate that does
// not answer it.
class KWTokenFieldDelegate
{
public:
    virtual ~KWTokenFieldDelegate() = default;
    virtual bool tokenFieldHasMenuForRepresentedObject(KWTokenField *field, KWTokenItemRepresentedObject *object);
    virtual QMenu *tokenFieldMenuForRepresentedObject(KWTokenField *field, KWTokenItemRepresentedObject *object);
    virtual QMenu *tokenFieldMenuForEvent(KWTokenField *field, QContextMenuEvent *event);
    virtual void tokenFieldDeleteRepresentedObjects(KWTokenField *field, const QList<KWTokenItemRepresentedObject *> &objects);
    virtual void tokenFieldDeleteTokenWithRepresentedObject(KWTokenField *field, KWTokenItemRepresentedObject *object);
    virtual void tokenFieldAddNewToken(KWTokenField *field);
    virtual void tokenFieldSelectionDidChange(KWTokenField *field);
    // False when not answered (a double click then acts as a single one).
    virtual bool tokenFieldDidDblClickItem(KWTokenField *field, KWTokenItemRepresentedObject *object);
    // False when not answered (the press then selects the token).
    virtual bool tokenFieldBeginDragWithEvent(KWTokenField *field, const QPointF &mouseDown, const QPointF &current);
    virtual bool tokenFieldWriteItemsAtIndexes(KWTokenField *field, const std::set<int> &indexes, QMimeData *pasteboard);
    virtual QStringList tokenFieldNamesOfPromisedFilesDroppedAtDestination(KWTokenField *field, const QString &destination,
                                                                           const std::set<int> &indexes);
    // No answer accepts the drop as a copy.
    virtual std::optional<bool> tokenFieldAcceptDragOperation(KWTokenField *field, const QMimeData &data);
    virtual void tokenFieldDidPerformDragOperation(KWTokenField *field, const QMimeData &data);
};

class KWTokenField : public QWidget
{
public:
    using ObjectList = QList<std::shared_ptr<KWTokenItemRepresentedObject>>;
    static constexpr int dragThreshold = 5;
    static constexpr int dropDelayMilliseconds = 100;

    // Frames of tokens of the given sizes in rows of availableWidth; *height
    // receives the height the rows need. y grows downwards.
    static QList<QRectF> layoutTokenSizes(const QList<QSizeF> &sizes, double availableWidth, double rowHeight, double *height);

    explicit KWTokenField(QWidget *parent = nullptr);
    ~KWTokenField() override;

    ObjectList objectValue() const { return m_objectValue; }
    void setObjectValue(const ObjectList &objects);
    const std::vector<KWTokenItem> &items() const { return m_items; }
    const std::set<int> &selectedIndexes() const { return m_selectedIndexes; }
    QList<const KWTokenItem *> selectedItems() const;
    QList<KWTokenItemRepresentedObject *> selectedRepresentedObjects() const;
    int currentItemUnderMouse() const { return m_hoverIndex; }
    // The token at point, or -1.
    int itemAtPoint(const QPointF &point) const;
    void scrollRepresentedObjectIntoView(const KWTokenItemRepresentedObject *object);

    unsigned controlSize() const { return m_controlSize; }
    void setControlSize(unsigned size);
    // The height of a row of tokens; at least what the title font needs.
    double rowHeight() const;
    QSizeF neededSize() const { return m_neededSize; }

    QString placeholderString() const { return m_placeholderString; }
    void setPlaceholderString(const QString &placeholder);
    // A widget whose height follows the rows (the enclosing scroll area), or null.
    QWidget *lcScrollviewHeight() const { return m_lcScrollviewHeight; }
    void setLcScrollviewHeight(QWidget *widget) { m_lcScrollviewHeight = widget; }
    double maxHeight() const { return m_maxHeight; }
    void setMaxHeight(double height) { m_maxHeight = height; }
    QSizeF minSize() const { return m_minSize; }
    void setMinSize(const QSizeF &size) { m_minSize = size; }
    QSizeF maxSize() const { return m_maxSize; }
    void setMaxSize(const QSizeF &size) { m_maxSize = size; }
    QString acceptedPBoardType() const { return m_acceptedPBoardType; }
    void setAcceptedPBoardType(const QString &mimeType);
    QByteArray draggedData() const { return m_draggedData; }
    KWTokenFieldDelegate *delegate() const { return m_delegate; }
    void setDelegate(KWTokenFieldDelegate *delegate) { m_delegate = delegate; }

    // The picture of the selected tokens that a drag carries.
    QImage dragImage() const;
    Qt::DropActions draggingSourceOperationMask() const { return Qt::CopyAction; }
    QStringList namesOfPromisedFilesDroppedAtDestination(const QString &destination);

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    // Left, Right, Home or End; extend grows the selection instead of moving it.
    void moveSelectionByKey(int key, bool extend);
    // The part of the field its scroll area shows (all of it outside one).
    QRect shownRect() const;
    void paintFocusRing(QPainter &painter);
    QScrollArea *enclosingScrollArea() const;
    void layoutItems(bool fromFrameChange);
    void setHover(int index);
    void selectAlone(int index);
    void selectionChanged();
    void handleClick(int index, Qt::KeyboardModifiers modifiers, bool doubleClick);
    void finishPlainClick(const QPointF &location);

    ObjectList m_objectValue;
    std::vector<KWTokenItem> m_items;
    std::set<int> m_selectedIndexes;
    int m_hoverIndex = -1;
    unsigned m_controlSize = 0;
    QString m_placeholderString;
    QSizeF m_neededSize;
    QPointer<QWidget> m_lcScrollviewHeight;
    QPointer<QWidget> m_observedViewport;
    double m_maxHeight = 0;
    QSizeF m_minSize;
    QSizeF m_maxSize;
    QString m_acceptedPBoardType;
    QByteArray m_draggedData;
    KWTokenFieldDelegate *m_delegate = nullptr;
    // The plain press being tracked: its token and where it went down.
    int m_trackedIndex = -1;
    QPointF m_pressLocation;
};
