#include "VLSaveImageAccessoryView.h"

#include "VLExportPropsController.h"
#include "VLStringTables.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

const QList<VLSaveImageAccessoryView::ImageFormat> &VLSaveImageAccessoryView::imageFormats()
{
    static const QList<ImageFormat> formats {
        { "VLImageTypeBMP", 1, "bmp" },
        { "VLImageTypeGIF", 2, "gif" },
        { "VLImageTypeJPG", 3, "jpg" },
        { "VLImageTypePNG", 4, "png" },
        { "VLImageTypeTIF", 0, "tiff" },
    };
    return formats;
}

QString VLSaveImageAccessoryView::extensionForTag(int tag)
{
    for (const ImageFormat &format : imageFormats())
        if (format.tag == tag)
            return QString::fromLatin1(format.extension);
    return QStringLiteral("tiff");
}

VLSaveImageAccessoryView *VLSaveImageAccessoryView::addToPanel(QFileDialog *savePanel)
{
    savePanel->setOption(QFileDialog::DontUseNativeDialog);
    auto *grid = qobject_cast<QGridLayout *>(savePanel->layout());
    if (!grid)
        return nullptr;
    auto *accessory = new VLSaveImageAccessoryView(savePanel);
    grid->addWidget(accessory, grid->rowCount(), 0, 1, grid->columnCount());
    accessory->initProps(savePanel);
    return accessory;
}

VLSaveImageAccessoryView::VLSaveImageAccessoryView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VLSaveImageAccessoryView"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    auto *label = new QLabel(VLStringTables::localizedString(VLExportPropsSheetStringsTable, QStringLiteral("Format")));
    m_formatMenu = new QComboBox;
    m_formatMenu->setObjectName(QStringLiteral("imageFormat"));
    // Every type is offered: the saving code writes GIF files itself.
    for (const ImageFormat &format : imageFormats())
        m_formatMenu->addItem(
            VLStringTables::localizedString(VLExportPropsSheetStringsTable, QString::fromLatin1(format.key)), format.tag);
    m_formatMenu->setCurrentIndex(m_formatMenu->findData(0));
    label->setBuddy(m_formatMenu);
    layout->addStretch(1);
    layout->addWidget(label);
    layout->addWidget(m_formatMenu);
    layout->addStretch(1);
    connect(m_formatMenu, &QComboBox::currentIndexChanged, this, [this] { onFormatChanged(); });
}

VLSaveImageAccessoryView::~VLSaveImageAccessoryView() = default;

void VLSaveImageAccessoryView::initProps(QFileDialog *savePanel)
{
    m_savePanel = savePanel;
    const QSignalBlocker quiet(m_formatMenu);
    m_formatMenu->setCurrentIndex(m_formatMenu->findData(0));
    onFormatChanged();
}

QString VLSaveImageAccessoryView::selectedType() const
{
    return extensionForTag(m_formatMenu->currentData().toInt());
}

void VLSaveImageAccessoryView::onFormatChanged()
{
    if (!m_savePanel)
        return;
    // The panel allows the chosen type only: its filter and the extension a
    // typed name gets, which follows the choice.
    const QString type = selectedType();
    m_savePanel->setNameFilter(QStringLiteral("%1 (*.%2)").arg(m_formatMenu->currentText(), type));
    m_savePanel->setDefaultSuffix(type);
    if (auto *name = m_savePanel->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) {
        const QString typed = name->text();
        if (!typed.isEmpty()) {
            const QFileInfo info(typed);
            const QString base = info.suffix().isEmpty() ? typed : typed.left(typed.size() - info.suffix().size() - 1);
            name->setText(base + QLatin1Char('.') + type);
        }
    }
}
