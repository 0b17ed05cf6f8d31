// Popovers, the own menu with its scroll arrows, and the combo drop-down list,
// each shown as its content in a typical open state.
#include "ControlsGallery.h"

#include "VLComboBoxCell.h"
#include "VLComboWindow.h"
#include "VLErrorPopover.h"
#include "VLMenu.h"
#include "VLMenuItem.h"
#include "VLMenuScrollView.h"
#include "VLMenuWindow.h"
#include "VLPopoverBackgroundView.h"
#include "VLPopoverTextView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Keeps a background's origin rectangle (global) at a point of its own, so the
// arrow aims there wherever the gallery lays the background out.
class GalleryTipKeeper : public QObject
{
public:
    GalleryTipKeeper(VLPopoverBackgroundView *background, const QPoint &tip)
        : QObject(background)
        , m_background(background)
        , m_tip(tip)
    {
        background->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            m_background->setScreenOriginRect(QRectF(m_background->mapToGlobal(m_tip), QSizeF(0, 0)));
        return false;
    }

private:
    VLPopoverBackgroundView *m_background;
    QPoint m_tip;
};

// A popover's background and content as a plain child, arrow towards `tip`.
QWidget *galleryPopover(QWidget *parent, QWidget *content, int edge, quint64 appearance, const QPoint &tipOffset)
{
    auto *holder = new QWidget(parent);
    const QSizeF size = VLPopoverBackgroundView::sizeForBackgroundViewWithContentSize(content->size(), edge);
    auto *background = new VLPopoverBackgroundView(QRect(QPoint(0, 0), size.toSize()), edge, QRectF(), holder);
    background->setPopoverAppearance(appearance);
    content->setParent(background);
    holder->setFixedSize(size.toSize());
    new GalleryTipKeeper(background, tipOffset);
    return holder;
}

class GalleryComboCell : public VLComboBoxCell
{
public:
    explicit GalleryComboCell(QWidget *view)
        : m_view(view)
    {
    }
    QStringList items {QStringLiteral("Fixed Units"), QStringLiteral("Fixed Duration"), QStringLiteral("Fixed Work"),
                       QStringLiteral("Front Loaded"), QStringLiteral("Back Loaded"), QStringLiteral("Bell")};
    int selected = 2;
    int numberOfItems() const override { return int(items.size()); }
    int numberOfVisibleItems() const override { return 5; }
    qreal itemHeight() const override { return 16; }
    QSizeF intercellSpacing() const override { return {3, 2}; }
    bool hasVerticalScroller() const override { return true; }
    QRect textCellRect() const override { return {0, 0, 110, 18}; }
    QWidget *controlView() const override { return m_view; }
    QWidget *fieldEditor() const override { return nullptr; }
    void selectCompleted() override {}
    int indexOfSelectedItem() const override { return selected; }
    QString stringValueAtIndex(int index) const override { return items.value(index); }
    void setSelectedItem(int index) override { selected = index; }
    void validateSelection() override {}
    void selectionDidChange() override {}
    void showEditor() override {}

private:
    QWidget *m_view;
};

// The menu's own window laid into the gallery as a child.
QWidget *galleryMenu(QWidget *parent, const QStringList &titles, int highlighted, int shownHeight, int offset)
{
    auto *menu = new VLMenu; // lives as long as the gallery
    QImage image(12, 12, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0, 80, 210));
    // A leading "+" marks a row with an image, a trailing "*" a disabled row.
    for (const QString &title : titles) {
        QString shown = title;
        const bool withImage = shown.startsWith(QLatin1Char('+'));
        const bool disabled = shown.endsWith(QLatin1Char('*')) && title != VLMenuSeparatorTitle;
        if (withImage)
            shown.remove(0, 1);
        if (disabled)
            shown.chop(1);
        VLMenuItem *item = menu->addItemWithTitle(shown, nullptr, {});
        if (withImage)
            item->setImage(image);
        if (disabled)
            item->setEnabled(false);
    }
    QWidget *window = menu->window();
    window->setParent(parent, Qt::Widget);
    if (shownHeight > 0) {
        window->resize(window->width(), shownHeight);
        menu->scrollView()->setGeometry(0, VLMenu::verticalMargin, window->width(),
                                        shownHeight - 2 * VLMenu::verticalMargin);
        // The scroll range exists once the gallery has laid the menu out.
        QTimer::singleShot(0, menu, [menu, offset] { menu->scrollView()->setScrollOffset(offset); });
    }
    menu->highlightItemAtIndex(highlighted);
    window->setFixedSize(window->size());
    return window;
}

const VLGallerySectionRegistration popoverGallerySection("Popovers, menus and drop-down lists", 100, [](QWidget *parent) -> QWidget * {
    auto *section = new QWidget(parent);
    auto *row = new QHBoxLayout(section);

    auto *error = new VLPopoverTextView(VLErrorPopover::wrapWidth);
    error->setText(QStringLiteral("The finish must not lie before the start."));
    row->addWidget(galleryPopover(section, error, VLPopoverEdgeBelow, VLPopoverAppearanceHUD, {40, -10}),
                   0, Qt::AlignTop);

    auto *label = new QLabel(QStringLiteral("Linked to “Design review”"));
    label->setMargin(4);
    label->resize(label->sizeHint());
    row->addWidget(galleryPopover(section, label, VLPopoverEdgeRight, VLPopoverAppearanceMinimal, {-10, 14}), 0,
                   Qt::AlignTop);

    row->addWidget(galleryMenu(section,
                               {QStringLiteral("+Anna Berg"), QStringLiteral("+Carl Diaz"),
                                QStringLiteral("Excavator*"), VLMenuSeparatorTitle,
                                QStringLiteral("New Resource…")},
                               1, 0, 0),
                   0, Qt::AlignTop);
    QStringList many;
    for (int i = 1; i <= 30; ++i)
        many << QStringLiteral("Resource %1").arg(i);
    row->addWidget(galleryMenu(section, many, 4, 130, 36), 0, Qt::AlignTop);

    auto *combo = new VLComboWindow;
    auto *cell = new GalleryComboCell(section);
    combo->setParent(section, Qt::Widget);
    combo->setCell(cell);
    combo->layoutWithComboBoxCell(cell);
    combo->reloadData();
    combo->setFixedSize(combo->size());
    row->addWidget(combo, 0, Qt::AlignTop);
    row->addStretch();
    return section;
});

} // namespace
