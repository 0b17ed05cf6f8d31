// A dark vertical bar of large buttons, one per row, hanging from its top
// edge. Exactly one row is selected; a light arrow at the right end of the
// selected row points at the content beside the bar and glides to a newly
// selected row when animateSelection is on. A faint noise lies over the
// background. Up and Down select the row above or below; while the bar has
// the focus a ring marks the selected row.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <vector>

class QPropertyAnimation;
class VLSideBar;

class VLSideBarDelegate
{
public:
    virtual ~VLSideBarDelegate() = default;
    virtual void sideBarDidSelectButton(VLSideBar *sideBar, int row) = 0;
};

class VLSideBar : public QWidget
{
public:
    explicit VLSideBar(QWidget *parent = nullptr);
    ~VLSideBar() override;

    static QSize selectionImageSize() { return QSize(12, 22); }
    // The rows' area: the rows stacked from the top edge, as wide as the bar.
    static QRect matrixFrame(int rows, int buttonHeight, const QSize &barSize);
    // A row's frame in the rows' area.
    static QRect cellFrame(int row, int buttonHeight, int width);
    // The arrow flush with the right edge of the row, centred on it.
    static QRect selectionImageFrame(const QRect &cellFrame, const QSize &imageSize);
    // The arrow image: a left-pointing light triangle, stroked on its slants.
    static QImage buildSelectionImage(qreal devicePixelRatio);
    // The noise laid over the background, the same in every run.
    static const QImage &noiseImage();

    int addButton();
    int addButtonWithTitle(const QString &title);
    // The unselected row shows the image darkened.
    int addButtonWithTitle(const QString &title, const QImage &image);
    int addButtonWithTitle(const QString &title, const QImage &image, const QImage &alternateImage);
    void removeAllButtons();
    int numberOfRows() const;
    QString titleOfRow(int row) const;
    // Row 0 for a row beyond the last; the delegate is not told.
    void selectButtonAtRow(int row);
    void selectNext();
    void selectPrev();
    void buttonClicked();
    // −1 while no row is selected.
    int selectedIndex() const;

    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setAnimationDuration(double seconds) { m_animationDuration = seconds; }
    double animationDuration() const { return m_animationDuration; }
    void setAnimateSelection(bool animate) { m_animateSelection = animate; }
    bool animateSelection() const { return m_animateSelection; }
    void setButtonHeight(int height);
    int buttonHeight() const { return m_buttonHeight; }
    void setNoiseAlpha(double alpha);
    double noiseAlpha() const { return m_noiseAlpha; }
    void setSidebarDelegate(VLSideBarDelegate *delegate) { m_delegate = delegate; }
    VLSideBarDelegate *sidebarDelegate() const { return m_delegate; }

    QWidget *matrix() const { return m_matrix; }
    QWidget *selectorImageView() const { return m_selectorImageView; }
    // The glide in progress or last run; none before the first.
    QPropertyAnimation *selectionAnimation() const { return m_selectionAnimation; }

    // Called by the rows' area.
    void drawBackground(QPainter &painter, const QRect &rect) const;
    void drawRows(QPainter &painter, const QRect &rect) const;
    void rowPressed(int row);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void resizeMatrix();
    void moveSelectionImage();

    struct Row;
    std::vector<Row> m_rows;
    int m_selectedRow = -1;
    QColor m_backgroundColor = QColor(60, 60, 60);
    double m_animationDuration = 0.15;
    bool m_animateSelection = false;
    int m_buttonHeight = 60;
    double m_noiseAlpha = 0.04;
    QWidget *m_matrix = nullptr;
    QWidget *m_selectorImageView = nullptr;
    QPropertyAnimation *m_selectionAnimation = nullptr;
    VLSideBarDelegate *m_delegate = nullptr;
};
