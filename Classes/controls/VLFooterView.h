// The bar under the lists and inspector pages of side panels: buttons placed
// by their holder, an optional background and an optional hairline along the
// top edge. While text is edited in its window (no sheet open) every view of
// the bar is disabled, and afterwards each gets back the state it had. Its
// buttons show the keyboard focus with the shared ring around them.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <QHash>
#include <QPointer>

class VLVibrantBgView;

class VLFooterView : public QWidget
{
public:
    explicit VLFooterView(const QRect &frame, QWidget *parent = nullptr);
    ~VLFooterView() override;

    // The height of every footer bar (QWidget::height() is the instance's).
    static constexpr int barHeight() { return 29; }

    void setBackgroundColor(const QColor &color) { m_backgroundColor = color; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setDrawBackground(bool draw) { m_drawBackground = draw; }
    bool drawBackground() const { return m_drawBackground; }
    void setDrawBorderLine(bool draw);
    bool drawBorderLine() const { return m_drawBorderLine; }
    void setIsSourceList(bool sourceList);
    bool isSourceList() const { return m_isSourceList; }
    bool hadBegin() const { return m_hadBegin; }
    QWidget *buttonParent() const { return m_buttonParent; }
    bool isOpaque() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRect sourceListBackgroundFrame() const;
    void textDidBeginEditing();
    void textDidEndEditing();

    QColor m_backgroundColor = Qt::white;
    bool m_drawBackground = false;
    bool m_drawBorderLine = false;
    bool m_isSourceList = false;
    bool m_hadBegin = false;
    QWidget *m_buttonParent = nullptr;
    VLVibrantBgView *m_sourceListBackground = nullptr;
    // Enabled states of the bar's views from before the text edit.
    QHash<QWidget *, QPointer<QWidget>> m_lockedViews;
    QHash<QWidget *, bool> m_enabledBeforeEdit;
};
