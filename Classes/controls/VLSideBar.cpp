#include "VLSideBar.h"

#include "VLControlsAccessibility.h"
#include "VLFocusRing.h"
#include "VLSideBarButtonCell.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>
#include <QPixmap>
#include <QPropertyAnimation>

#include <random>

struct VLSideBar::Row {
    VLSideBarButtonCell cell;
};

namespace {

// The rows' area: draws the bar's background under the rows and passes
// presses on to the bar.
class VLSideBarMatrixView final : public QWidget
{
public:
    explicit VLSideBarMatrixView(VLSideBar *bar)
        : QWidget(bar)
        , m_bar(bar)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        m_bar->drawBackground(painter, event->rect());
        m_bar->drawRows(painter, event->rect());
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        const int row = int(event->position().y()) / std::max(1, m_bar->buttonHeight());
        m_bar->rowPressed(row);
    }

private:
    VLSideBar *m_bar;
};

// The selection arrow, drawn at the density of whatever it is drawn into.
class VLSideBarSelectorView final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const qreal ratio = painter.device()->devicePixelRatioF();
        painter.drawImage(QPointF(0, 0), VLSideBar::buildSelectionImage(ratio));
    }
};

} // namespace

VLSideBar::VLSideBar(QWidget *parent)
    : QWidget(parent)
{
    VLControlsAccessibilityInstall();
    setFocusPolicy(Qt::StrongFocus);
    m_matrix = new VLSideBarMatrixView(this);
    m_selectorImageView = new VLSideBarSelectorView(m_matrix);
    m_selectorImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_selectorImageView->setGeometry(QRect(QPoint(width() - selectionImageSize().width(), 0), selectionImageSize()));
    m_selectorImageView->hide();
    resizeMatrix();
}

VLSideBar::~VLSideBar()
{
    m_delegate = nullptr;
}

QRect VLSideBar::matrixFrame(int rows, int buttonHeight, const QSize &barSize)
{
    return QRect(0, 0, barSize.width(), rows * buttonHeight);
}

QRect VLSideBar::cellFrame(int row, int buttonHeight, int width)
{
    return QRect(0, row * buttonHeight, width, buttonHeight);
}

QRect VLSideBar::selectionImageFrame(const QRect &cellFrame, const QSize &imageSize)
{
    const int right = cellFrame.x() + cellFrame.width();
    return QRect(right - imageSize.width(), cellFrame.y() + cellFrame.height() / 2 - imageSize.height() / 2,
                 imageSize.width(), imageSize.height());
}

QImage VLSideBar::buildSelectionImage(qreal devicePixelRatio)
{
    const QSize size = selectionImageSize();
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Runs a point past the right edge, so only the slanted edges show a stroke.
    QPainterPath triangle;
    triangle.moveTo(13, 0);
    triangle.lineTo(0, 11);
    triangle.lineTo(13, 22);
    triangle.closeSubpath();
    painter.fillPath(triangle, QColor(252, 252, 252));
    painter.strokePath(triangle, QPen(QColor(Qt::darkGray), 1));
    return image;
}

const QImage &VLSideBar::noiseImage()
{
    static const QImage noise = [] {
        QImage image(128, 128, QImage::Format_ARGB32_Premultiplied);
        // A fixed seed: every bar, every run, the same grain.
        std::mt19937 generator(0x5eedu);
        std::uniform_int_distribution<int> grey(0, 255);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int value = grey(generator);
                line[x] = qRgb(value, value, value);
            }
        }
        return image;
    }();
    return noise;
}

int VLSideBar::addButton()
{
    m_rows.push_back(Row {});
    resizeMatrix();
    return int(m_rows.size()) - 1;
}

int VLSideBar::addButtonWithTitle(const QString &title)
{
    const int row = addButton();
    m_rows[row].cell.title = title;
    m_matrix->update();
    return row;
}

int VLSideBar::addButtonWithTitle(const QString &title, const QImage &image)
{
    return addButtonWithTitle(title, image, VLSideBarButtonCell::darkenedImage(image));
}

int VLSideBar::addButtonWithTitle(const QString &title, const QImage &image, const QImage &alternateImage)
{
    const int row = addButtonWithTitle(title);
    m_rows[row].cell.image = image;
    m_rows[row].cell.alternateImage = alternateImage;
    return row;
}

void VLSideBar::removeAllButtons()
{
    // The rows' area keeps its frame and the arrow its place until the next
    // resize or added button.
    m_rows.clear();
    m_selectedRow = -1;
    m_matrix->update();
}

int VLSideBar::numberOfRows() const
{
    return int(m_rows.size());
}

QString VLSideBar::titleOfRow(int row) const
{
    return row >= 0 && row < numberOfRows() ? m_rows[row].cell.title : QString();
}

int VLSideBar::selectedIndex() const
{
    return m_selectedRow;
}

void VLSideBar::selectButtonAtRow(int row)
{
    if (m_rows.empty())
        return;
    if (row < 0 || row >= numberOfRows())
        row = 0;
    if (m_selectedRow >= 0)
        m_rows[m_selectedRow].cell.on = false;
    m_selectedRow = row;
    m_rows[row].cell.on = true;
    m_matrix->update();
    moveSelectionImage();
    VLControlsAccessibilityNotifySelection(this);
}

void VLSideBar::selectNext()
{
    const int next = m_selectedRow < 0 ? 0 : m_selectedRow + 1;
    if (next >= numberOfRows())
        return;
    selectButtonAtRow(next);
    buttonClicked();
}

void VLSideBar::selectPrev()
{
    if (m_selectedRow < 1)
        return;
    selectButtonAtRow(m_selectedRow - 1);
    buttonClicked();
}

void VLSideBar::rowPressed(int row)
{
    if (row < 0 || row >= numberOfRows())
        return;
    selectButtonAtRow(row);
    buttonClicked();
}

void VLSideBar::buttonClicked()
{
    moveSelectionImage();
    if (m_delegate && m_selectedRow >= 0)
        m_delegate->sideBarDidSelectButton(this, m_selectedRow);
}

void VLSideBar::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    m_matrix->update();
    update();
}

void VLSideBar::setButtonHeight(int height)
{
    m_buttonHeight = height;
    resizeMatrix();
}

void VLSideBar::setNoiseAlpha(double alpha)
{
    m_noiseAlpha = alpha;
    m_matrix->update();
    update();
}

void VLSideBar::resizeMatrix()
{
    m_matrix->setGeometry(matrixFrame(numberOfRows(), m_buttonHeight, size()));
    moveSelectionImage();
}

void VLSideBar::moveSelectionImage()
{
    if (m_selectedRow < 0)
        return;
    const QRect target = selectionImageFrame(cellFrame(m_selectedRow, m_buttonHeight, m_matrix->width()),
                                             m_selectorImageView->size());
    m_selectorImageView->show();
    m_selectorImageView->raise();
    if (m_selectionAnimation)
        m_selectionAnimation->stop();
    if (!m_animateSelection) {
        m_selectorImageView->setGeometry(target);
        return;
    }
    if (!m_selectionAnimation)
        m_selectionAnimation = new QPropertyAnimation(m_selectorImageView, "geometry", this);
    m_selectionAnimation->setDuration(int(m_animationDuration * 1000));
    m_selectionAnimation->setStartValue(m_selectorImageView->geometry());
    m_selectionAnimation->setEndValue(target);
    m_selectionAnimation->start();
}

void VLSideBar::drawBackground(QPainter &painter, const QRect &rect) const
{
    painter.fillRect(rect, m_backgroundColor);
    if (m_noiseAlpha <= 0)
        return;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    painter.setOpacity(m_noiseAlpha);
    painter.drawTiledPixmap(rect, QPixmap::fromImage(noiseImage()), rect.topLeft());
    painter.restore();
}

void VLSideBar::drawRows(QPainter &painter, const QRect &rect) const
{
    QFont font = this->font();
    // Small titles: 11 points where the system font is 13.
    font.setPointSizeF(font.pointSizeF() * 11.0 / 13.0);
    for (int row = 0; row < numberOfRows(); ++row) {
        const QRect frame = cellFrame(row, m_buttonHeight, m_matrix->width());
        if (frame.intersects(rect))
            m_rows[row].cell.drawWithFrame(painter, frame, font);
    }
    // Up and Down move the selected row, so that row carries the ring.
    if (VLFocusRing::shows(this) && m_selectedRow >= 0)
        VLFocusRing::draw(painter, cellFrame(m_selectedRow, m_buttonHeight, m_matrix->width()).adjusted(2, 2, -2, -2),
                          4, m_backgroundColor);
}

void VLSideBar::focusInEvent(QFocusEvent *event)
{
    m_matrix->update();
    QWidget::focusInEvent(event);
}

void VLSideBar::focusOutEvent(QFocusEvent *event)
{
    m_matrix->update();
    QWidget::focusOutEvent(event);
}

void VLSideBar::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    drawBackground(painter, event->rect());
}

void VLSideBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    resizeMatrix();
}

void VLSideBar::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        selectPrev();
        return;
    case Qt::Key_Down:
        selectNext();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
