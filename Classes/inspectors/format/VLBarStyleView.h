// The sample bar at the top of the bar style pane: one demonstration task
// drawn in the edited bar style, with its two endings, its bar and the five
// texts around it. The element under the pointer is highlighted and the rest
// veiled, a small menu button sits beside it, and a click on either opens a
// menu to edit, reset or clear that element. Hovering tells the pane which element
// to show; the pane choosing a element locks the view on it (edit mode) until
// a click elsewhere in the view.
#pragma once

#include <QtCore/QRectF>
#include <QtWidgets/QWidget>

#include <array>
#include <functional>
#include <memory>

class QMenu;
class VLBarStyle;
enum class VLBarTextPosition;
class VLProject;
class VLTask;
struct VLTaskBarRects;

// The bar texts as elements 4 … 8: left, top, inside, bottom, right.
bool VLBarElementIsText(int element);
VLBarTextPosition VLBarTextPositionOfElement(int element);

class VLBarStyleView : public QWidget
{
public:
    // The view's height, whatever it is created with.
    static constexpr int viewHeight = 162;
    static constexpr QSizeF buttonSize { 15, 13 };

    explicit VLBarStyleView(QWidget *parent = nullptr);
    ~VLBarStyleView() override;

    const std::shared_ptr<VLBarStyle> &barStyle() const { return m_barStyle; }
    // Leaves edit mode and lays the view out; it listens to the changes of
    // the style's document (of any document for a task's own copy).
    void setBarStyle(const std::shared_ptr<VLBarStyle> &style);
    VLProject *document() const { return m_document; }
    void setDocument(VLProject *document);
    // Told (with the element) when hovering picks a element, or a click outside
    // the element clears it.
    void setElementHandler(std::function<void(int)> handler) { m_elementHandler = std::move(handler); }

    int currentBarPart() const { return m_currentBarElement; }
    // From the pane: a element other than 0 puts the view into edit mode.
    void setCurrentBarElement(int element);
    bool isEditMode() const { return m_editMode; }

    // ---- Layout ----
    void tile();
    // The frame of a element 1 … 8; empty for 0.
    QRectF frameOfElement(int element) const;
    QRectF selectedRect() const { return m_selectedRect; }
    QRectF buttonRect() const { return m_buttonRect; }
    QRectF trackingRect() const { return m_trackingRect; }
    // The element under a point in the order the hover tests them: bar, start,
    // end, left, top, inside, bottom, right; 0 for none.
    int elementAtPoint(const QPointF &point) const;
    // The menu a click on the selected element opens: endings, bar or text.
    QMenu *menuForElement(int element) const;

    // ---- Menu actions ----
    void clearText();
    void resetBarElement();
    void editElement() { m_editMode = true; }

    // Hovering, leaving and clicking, as the mouse events run them.
    void hoverAt(const QPointF &point);
    void pointerLeft();
    // Answers the menu to pop up, none when the click opens nothing.
    QMenu *clickAt(const QPointF &point);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildTrackingRects();
    void observe();
    void styleDidChange();

    std::shared_ptr<VLBarStyle> m_barStyle;
    VLProject *m_document = nullptr;
    std::function<void(int)> m_elementHandler;
    int m_currentBarElement = 0;
    bool m_editMode = false;
    QRectF m_selectedRect;
    QRectF m_buttonRect { QPointF(0, 0), buttonSize };
    QRectF m_trackingRect;
    // Start ending, bar, end ending, then the left, top, inside, bottom and
    // right texts: elements 1 … 8.
    std::array<QRectF, 8> m_frames {};
    std::shared_ptr<VLTask> m_sampleTask;
    std::unique_ptr<VLTaskBarRects> m_sampleRects;
    std::unique_ptr<QMenu> m_textMenu;
    std::unique_ptr<QMenu> m_barMenu;
    std::unique_ptr<QMenu> m_endingMenu;
    quint64 m_observer = 0;
};
