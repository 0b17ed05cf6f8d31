// A scroll area that keeps a band under its content for a footer bar. The
// footer spans the content and, when the vertical scroll bar takes room of its
// own (not an overlay), the scroll bar's width too; the scroll bar then ends
// above the footer.
#pragma once

#include <QtWidgets/QScrollArea>

class VLFooterView;

class VLFooterScrollView : public QScrollArea
{
public:
    explicit VLFooterScrollView(QWidget *parent = nullptr);

    // The footer becomes a child of the scroll area and draws the scroll
    // area's background. An earlier footer is left where it is.
    void setFooterView(VLFooterView *footer);
    VLFooterView *footerView() const { return m_footerView; }

    // The footer's frame under a content rectangle of these bounds.
    static QRect footerFrame(const QRect &content, int footerHeight, int scrollerWidth, bool scrollerTakesRoom);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void tile();

    VLFooterView *m_footerView = nullptr;
    bool m_tiling = false;
};
