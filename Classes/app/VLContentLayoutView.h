// The area between the side panels: it holds the content view of the
// current view, and, while the plan is being read, only a spinning progress
// indicator. It swaps content views with the views' hide and show hooks, and
// gives a picture of what it shows for the native file's preview.
#pragma once

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

class VLContentView;
class VLSpinningProgressIndicator;

class VLContentLayoutView : public QWidget
{
public:
    // Made showing the progress: a window is made before its plan is read.
    explicit VLContentLayoutView(QWidget *parent = nullptr);
    ~VLContentLayoutView() override;

    void showProgress();
    void hideProgress();
    bool isShowingProgress() const { return m_showingProgress; }
    VLSpinningProgressIndicator *progressIndicator() const { return m_progressIndicator; }

    // Takes the view (the layout view owns it); the former one is told
    // viewWillHide, taken out and deleted. Setting the view shown again takes
    // it out and puts it back, keeping it. Null removes the content.
    void setContentView(VLContentView *view);
    VLContentView *contentView() const { return m_contentView; }
    // The frame every content view is made with.
    QRect contentRect() const { return rect(); }
    void abortEditing();

    // The visible area as a picture at the screen's pixel ratio; a null
    // image when there is nothing to take (no area).
    QImage imageRepresentationOfVisibleArea();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOutProgress();

    VLContentView *m_contentView = nullptr;
    VLSpinningProgressIndicator *m_progressIndicator = nullptr;
    bool m_showingProgress = false;
};
