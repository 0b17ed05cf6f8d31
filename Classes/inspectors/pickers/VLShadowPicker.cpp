#include "VLShadowPicker.h"

#include "VLColorMatrix.h"
#include "VLCommons.h"
#include "VLDrawingPainter.h"
#include "VLDrawingRecord.h"
#include "VLPickerStrings.h"
#include "VLSharedColors.h"
#include "VLTextAttributes.h"

#include <QtGui/QPainter>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidgetAction>

namespace {


QString titleWithNone(const char *key, bool none)
{
    return none ? QStringLiteral("%1 (%2)").arg(VLPickerText(key), VLPickerText("None")) : VLPickerText(key);
}

} // namespace

// ---- The cell ----

VLShadowPickerCell::VLShadowPickerCell(VLShadowPicker *control)
    : m_control(control)
    , m_props(std::make_unique<VLShadowPropsViewController>())
    , m_menu(std::make_unique<QMenu>(control))
{
    m_menu->setProperty("VLMenuImageWidth", 28);
    m_menu->setAccessibleName(VLPickerText("Shadow"));
    QObject::connect(m_menu->addAction(QString()), &QAction::triggered, this, [this] {
        m_selectedIndex = DefaultItem;
        m_control->sendAction();
    });
    m_menu->addSeparator();
    QObject::connect(m_menu->addAction(QString()), &QAction::triggered, this, [this] {
        m_selectedIndex = CurrentItem;
        m_control->sendAction();
    });
    m_menu->addSeparator();
    // The editor of the shadow sits in a submenu of the Shadow item, where
    // the keyboard reaches it as it reaches the matrix.
    auto *shadowMenu = new QMenu(VLPickerText("Shadow"), m_menu.get());
    auto *editor = new QWidgetAction(shadowMenu);
    editor->setDefaultWidget(m_props->view());
    shadowMenu->addAction(editor);
    m_menu->addMenu(shadowMenu);
    m_menu->addSeparator();
    auto *colorMenu = new QMenu(VLPickerText("Color"), m_menu.get());
    auto *colors = new QWidgetAction(colorMenu);
    colors->setText(VLPickerText("Color"));
    m_matrix = new VLColorMatrix();
    m_matrix->setAction([this](VLColorMatrix *matrix) { colorPicked(matrix); });
    colors->setDefaultWidget(m_matrix);
    colorMenu->addAction(colors);
    m_menu->addMenu(colorMenu);
    m_props->setDelegate(this);
    setDefaultShadow(std::nullopt);
    m_props->setCurrentShadow(std::nullopt);
}

VLShadowPickerCell::~VLShadowPickerCell()
{
    // The editor's view lives in the menu's widget action.
    m_props->setDelegate(nullptr);
}

QAction *VLShadowPickerCell::itemAtIndex(int index) const
{
    const QList<QAction *> items = m_menu->actions();
    return index >= 0 && index < items.size() ? items.at(index) : nullptr;
}

void VLShadowPickerCell::setDefaultShadow(const std::optional<VLShadow> &shadow)
{
    m_props->setDefaultShadow(shadow);
    m_haveDefaultShadow = shadow.has_value();
    QAction *item = itemAtIndex(DefaultItem);
    item->setText(titleWithNone("Default", !m_haveDefaultShadow));
    item->setIcon(QIcon(menuImageWithShadow(shadow, m_control->devicePixelRatioF())));
}

void VLShadowPickerCell::colorPicked(VLColorMatrix *matrix)
{
    m_menu->close();
    m_props->setShadowColor(matrix->selectedColor());
}

void VLShadowPickerCell::updateGui()
{
    const std::optional<VLShadow> &shadow = m_props->currentShadow();
    const qreal ratio = m_control->devicePixelRatioF();
    QAction *current = itemAtIndex(CurrentItem);
    current->setText(titleWithNone("Current", !shadow));
    const QPixmap sample = menuImageWithShadow(shadow, ratio);
    current->setIcon(QIcon(sample));
    m_selectedIndex = CurrentItem;
    QAction *color = itemAtIndex(ColorItem);
    if (shadow) {
        QColor opaque = shadow->color.isValid() ? shadow->color : QColor(Qt::black);
        opaque.setAlpha(255);
        color->setIcon(QIcon(menuImageWithColor(opaque, ratio)));
        color->setEnabled(true);
        m_faceTitle = VLPickerText("Enabled");
    } else {
        color->setIcon(QIcon(menuImageWithColor(QColor(Qt::black), ratio)));
        color->setEnabled(false);
        m_faceTitle = VLPickerText("None");
    }
    m_control->updateFace(m_faceTitle, sample);
}

void VLShadowPickerCell::shadowDidChange()
{
    m_control->sendAction();
}

QPixmap VLShadowPickerCell::menuImageWithColor(const QColor &color, qreal devicePixelRatio)
{
    const QSize size(28, 8);
    QPixmap image(size * devicePixelRatio);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(QRect(QPoint(), size), color.isValid() ? color : VLControlBackgroundColor());
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
    return image;
}

QPixmap VLShadowPickerCell::menuImageWithShadow(const std::optional<VLShadow> &shadow, qreal devicePixelRatio)
{
    const QSize size(28, 17);
    QPixmap image(size * devicePixelRatio);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    VLDrawing drawing;
    VLDrawnFigure bar;
    bar.path.addRect(QRectF(QPointF(), QSizeF(size)).adjusted(7, 7, -7, -7));
    bar.fillColor = Qt::black;
    drawing.figures.append(bar);
    drawing.shadow = shadow;
    VLDrawingPainter::paint(painter, drawing);
    return image;
}

// ---- The control ----

VLShadowPicker::VLShadowPicker(QWidget *parent)
    : VLCellPicker(parent)
{
    // The face shows an item of its own, never the chosen menu item.
    addItem(QString());
    setIconSize(QSize(28, 17));
    setAccessibleName(VLPickerText("Shadow"));
    m_cell = std::make_unique<VLShadowPickerCell>(this);
}

VLShadowPicker::~VLShadowPicker() = default;

QVariantMap VLShadowPicker::convertAttributes(const QVariantMap &attributes) const
{
    QVariantMap converted = attributes;
    if (const std::optional<VLShadow> &shadow = currentShadow())
        converted.insert(VLShadowAttributeName, QVariant::fromValue(*shadow));
    else
        converted.remove(VLShadowAttributeName);
    return converted;
}

void VLShadowPicker::updateFace(const QString &title, const QPixmap &sample)
{
    setItemText(0, title);
    setItemIcon(0, QIcon(sample));
    update();
}

QSize VLShadowPicker::sizeHint() const
{
    return QSize(110, 22);
}
