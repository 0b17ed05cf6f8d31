#include "VLTemplateChooserViewController.h"

#include "VLAutosizeStackView.h"
#include "VLCollectionItem.h"
#include "VLSharedColors.h"
#include "VLStringTables.h"
#include "VLTemplateChooserWindowController.h"
#include "VLTemplateCollectionView.h"
#include "VLTemplatePreviewItemView.h"
#include "VLTemplates.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QImageReader>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString chooserStringsTable = QStringLiteral("VLTemplateChooserStrings");

QString chooserText(const QString &key)
{
    return VLStringTables::localizedString(chooserStringsTable, key);
}

// An area of tiles: its header above its collection view.
QWidget *makeTemplateArea(QLabel **header, VLTemplateCollectionView **collection)
{
    auto *area = new QWidget;
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(12, 10, 12, 6);
    layout->setSpacing(6);
    *header = new QLabel(area);
    QFont font = (*header)->font();
    font.setBold(true);
    (*header)->setFont(font);
    *collection = new VLTemplateCollectionView(area);
    layout->addWidget(*header);
    layout->addWidget(*collection);
    area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return area;
}

} // namespace

VLTemplateChooserViewController::VLTemplateChooserViewController(VLTemplateChooserBaseController *windowController)
    : QWidget(windowController)
    , m_windowController(windowController)
    , m_headerLabel(new QLabel(this))
    , m_categoryTable(new QListWidget(this))
    , m_scrollView(new QScrollArea(this))
    , m_stackView(new VLAutosizeStackView)
    , m_chooseButton(new QPushButton(this))
    , m_cancelButton(new QPushButton(this))
{
    if (m_windowController)
        m_windowController->setWindowTitle(chooserText(QStringLiteral("WindowTitle")));
    m_velaroArea = makeTemplateArea(&m_velaroHeader, &m_velaroCollectionView);
    m_customArea = makeTemplateArea(&m_customHeader, &m_customCollectionView);
    m_velaroHeader->setText(chooserText(QStringLiteral("Velaro")));
    m_customHeader->setText(chooserText(QStringLiteral("MyTemplates")));
    m_velaroCollectionView->setAccessibleName(m_velaroHeader->text());
    m_customCollectionView->setAccessibleName(m_customHeader->text());

    m_headerLabel->setText(chooserText(QStringLiteral("SheetTitle")));
    m_headerLabel->setContentsMargins(16, 0, 16, 0);
    QFont headerFont = m_headerLabel->font();
    headerFont.setBold(true);
    headerFont.setPointSizeF(headerFont.pointSizeF() * 1.15);
    m_headerLabel->setFont(headerFont);
    m_headerLabel->setFixedHeight(headerHeight);

    m_categoryTable->setFixedWidth(154);
    m_categoryTable->setFrameShape(QFrame::NoFrame);
    m_categoryTable->setAutoFillBackground(true);
    QPalette categoryPalette = m_categoryTable->palette();
    categoryPalette.setColor(QPalette::Base, VLPanelGreyColor());
    m_categoryTable->setPalette(categoryPalette);
    m_categoryTable->setAccessibleName(chooserText(QStringLiteral("WindowTitle")));

    m_stackView->setSpacing(0);
    m_stackView->setViews({m_velaroArea, m_customArea}, VLAutosizeStackView::GravityTop);
    m_scrollView->setWidget(m_stackView);
    m_scrollView->setWidgetResizable(true);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setBackgroundRole(QPalette::Base);
    m_scrollView->setMinimumWidth(VLTemplatePreviewItemView::tileSize().width() * 3 + 40);
    m_scrollView->setMinimumHeight(VLTemplatePreviewItemView::tileSize().height() * 2 + 40);

    m_chooseButton->setText(chooserText(QStringLiteral("Choose")));
    m_cancelButton->setText(chooserText(QStringLiteral("Cancel")));
    m_chooseButton->setDefault(true);
    m_chooseButton->setAutoDefault(true);
    m_cancelButton->setAutoDefault(false);

    auto *separator = new QFrame(this);
    separator->setFrameShape(QFrame::VLine);
    separator->setFixedWidth(1);
    separator->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(VLSeparatorGreyColor().name()));
    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    // The rows keep off the window's edge on a panel of their colour.
    auto *categoryPanel = new QWidget(this);
    categoryPanel->setAutoFillBackground(true);
    QPalette panelPalette = categoryPanel->palette();
    panelPalette.setColor(QPalette::Window, VLPanelGreyColor());
    categoryPanel->setPalette(panelPalette);
    auto *categoryLayout = new QVBoxLayout(categoryPanel);
    categoryLayout->setContentsMargins(8, 8, 8, 8);
    categoryLayout->addWidget(m_categoryTable);
    middle->addWidget(categoryPanel);
    middle->addWidget(separator);
    middle->addWidget(m_scrollView, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 10, 16, 12);
    buttons->setSpacing(10);
    buttons->addStretch(1);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_chooseButton);
    auto *bottomLine = new QFrame(this);
    bottomLine->setFrameShape(QFrame::HLine);
    bottomLine->setFixedHeight(1);
    bottomLine->setStyleSheet(separator->styleSheet());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_headerLabel);
    layout->addLayout(middle, 1);
    layout->addWidget(bottomLine);
    layout->addLayout(buttons);

    setTabOrder(m_categoryTable, m_velaroCollectionView);
    setTabOrder(m_velaroCollectionView, m_customCollectionView);
    setTabOrder(m_customCollectionView, m_cancelButton);
    setTabOrder(m_cancelButton, m_chooseButton);

    QObject::connect(m_chooseButton, &QPushButton::clicked, this, [this] { onBtnOKClicked(); });
    QObject::connect(m_cancelButton, &QPushButton::clicked, this, [this] { onBtnCancelClicked(); });
    QObject::connect(m_categoryTable, &QListWidget::itemSelectionChanged, this, [this] { tableViewSelectionDidChange(); });
    m_velaroCollectionView->setSelectionDidChange([this](VLTemplatePreviewItemController *item) { selectedItemDidChange(item); });
    m_customCollectionView->setSelectionDidChange([this](VLTemplatePreviewItemController *item) { selectedItemDidChange(item); });
    m_velaroArea->installEventFilter(this);
    m_scrollView->viewport()->installEventFilter(this);
}

VLTemplateChooserViewController::~VLTemplateChooserViewController()
{
    m_focusedCollectionView = nullptr;
    m_velaroArea->removeEventFilter(this);
    m_scrollView->viewport()->removeEventFilter(this);
}

bool VLTemplateChooserViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && (watched == m_velaroArea || watched == m_scrollView->viewport()))
        calcCollectionViewHeights();
    return QWidget::eventFilter(watched, event);
}

void VLTemplateChooserViewController::calcCollectionViewHeights()
{
    const QSize tile = VLTemplatePreviewItemView::tileSize();
    // The width the tiles get: the area's inside, as the scroll view shows it.
    const QMargins margins = m_velaroArea->layout()->contentsMargins();
    const int width = m_scrollView->viewport()->width() - margins.left() - margins.right();
    const auto setHeight = [&](VLTemplateCollectionView *view, int n) {
        const int perRow = VLTemplateCollectionView::itemsPerRow(n, width, tile.width());
        view->setFixedHeight(VLTemplateCollectionView::rowsFor(n, perRow) * tile.height());
    };
    setHeight(m_velaroCollectionView, int(m_velaroTemplates.size()));
    if (!m_customTemplates.isEmpty())
        setHeight(m_customCollectionView, int(m_customTemplates.size()));
    m_stackView->updateGeometry();
}

std::shared_ptr<VLCollectionItem> VLTemplateChooserViewController::makeCustomItem(const QString &templatePath)
{
    auto item = std::make_shared<VLCollectionItem>();
    const QString name = QFileInfo(templatePath).completeBaseName();
    item->caption = name;
    item->identifier = name;
    item->isCustomTemplate = true;
    item->controller = this;
    const QString thumbnailPath = VLTemplates::thumbnailPathForTemplatePath(templatePath);
    if (QFileInfo::exists(thumbnailPath)) {
        QImageReader reader(thumbnailPath);
        // A thumbnail is 680 × 520; a huge picture under its name is not one.
        const QSize size = reader.size();
        if (size.isValid() && size.width() <= 4 * VLTemplates::thumbnailWidth && size.height() <= 4 * VLTemplates::thumbnailHeight)
            item->image = reader.read();
        if (item->image.isNull())
            item->image = VLTemplates::templatePreviewImage();
        return item;
    }
    // No thumbnail yet: made once from the file's stored preview (the sketch
    // when it has none) and kept beside the file for the next time. A file
    // that cannot be read shows the sketch and gets no thumbnail.
    bool readable = false;
    item->image = VLTemplates::thumbnailOfTemplateFile(templatePath, &readable);
    if (item->image.isNull())
        item->image = VLTemplates::templatePreviewImage();
    if (readable)
        VLTemplates::writeThumbnail(item->image, templatePath);
    return item;
}

void VLTemplateChooserViewController::commonInitData()
{
    m_inInit = true;
    m_focusedCollectionView = nullptr;
    m_categories.clear();
    reloadCategoryTable();
    m_velaroTemplates.clear();
    m_customTemplates.clear();
    m_velaroCollectionView->setContent({});
    m_customCollectionView->setContent({});

    for (const QString &name : VLTemplates::standardTemplates()) {
        auto item = std::make_shared<VLCollectionItem>();
        item->caption = VLTemplates::captionForTemplateName(name);
        item->identifier = name;
        item->image = VLTemplates::templatePreviewImage(name);
        item->controller = this;
        m_velaroTemplates.append(item);
    }
    const QDir folder(VLTemplates::userTemplatesFolder());
    const QFileInfoList files = folder.entryInfoList(QDir::Files | QDir::Readable, QDir::Name | QDir::LocaleAware);
    for (const QFileInfo &file : files) {
        // An empty or foreign file under a template's name would only fail
        // once chosen: it is not offered.
        if (file.suffix() != VLTemplates::templateExtension || !VLTemplates::isReadableTemplateFile(file.filePath()))
            continue;
        m_customTemplates.append(makeCustomItem(file.filePath()));
    }

    calcCollectionViewHeights();
    m_velaroCollectionView->setContent(m_velaroTemplates);
    m_customCollectionView->setContent(m_customTemplates);

    m_categories.append({chooserText(QStringLiteral("All"))});
    m_categories.append({chooserText(QStringLiteral("Velaro"))});
    if (!m_customTemplates.isEmpty())
        m_categories.append({chooserText(QStringLiteral("MyTemplates"))});
    reloadCategoryTable();
    m_inInit = false;
}

void VLTemplateChooserViewController::reloadCategoryTable()
{
    const QSignalBlocker blocker(m_categoryTable);
    m_categoryTable->clear();
    for (const VLTemplateCategoryEntry &entry : m_categories) {
        auto *row = new QListWidgetItem(entry.caption, m_categoryTable);
        row->setSizeHint(QSize(0, 30));
    }
}

void VLTemplateChooserViewController::initData()
{
    commonInitData();
    m_categoryTable->setCurrentRow(CategoryAll);
    tableViewSelectionDidChange();
    // The keys go to the tiles at once: arrows pick, Return chooses.
    if (m_focusedCollectionView)
        m_focusedCollectionView->setFocus(Qt::OtherFocusReason);
}

void VLTemplateChooserViewController::initDataWithCustomTemplateAtPath(const QString &path)
{
    commonInitData();
    const QString name = QFileInfo(path).completeBaseName();
    if (m_categories.size() > CategoryMyTemplates)
        m_categoryTable->setCurrentRow(CategoryMyTemplates);
    else
        m_categoryTable->setCurrentRow(CategoryAll);
    tableViewSelectionDidChange();
    for (int i = 0; i < m_customCollectionView->count(); ++i) {
        VLTemplatePreviewItemController *item = m_customCollectionView->itemAtIndex(i);
        if (item->representedObject()->caption != name)
            continue;
        m_customCollectionView->setFocus(Qt::OtherFocusReason);
        m_customCollectionView->selectItemAtIndex(i);
        // After the window has shown, so that the editor gets the focus.
        QPointer<VLTemplatePreviewItemView> view = item->view();
        QTimer::singleShot(300, this, [view] {
            if (view)
                view->editCaption();
        });
        break;
    }
    updateChooseButton();
}

QString VLTemplateChooserViewController::selectedTemplate() const
{
    if (const VLTemplatePreviewItemController *item = m_velaroCollectionView->itemAtIndex(m_velaroCollectionView->selectedIndex()))
        return item->representedObject()->identifier;
    if (const VLTemplatePreviewItemController *item = m_customCollectionView->itemAtIndex(m_customCollectionView->selectedIndex()))
        return item->representedObject()->identifier;
    return QString();
}

void VLTemplateChooserViewController::setIsHeaderVisible(bool visible)
{
    m_headerLabel->setFixedHeight(visible ? headerHeight : 0);
    m_headerLabel->setVisible(visible);
}

bool VLTemplateChooserViewController::isHeaderVisible() const
{
    return m_headerLabel->height() > 0 && !m_headerLabel->isHidden();
}

void VLTemplateChooserViewController::selectItem(const std::shared_ptr<VLCollectionItem> &)
{
    onBtnOKClicked();
}

void VLTemplateChooserViewController::deleteItem(const std::shared_ptr<VLCollectionItem> &item)
{
    if (!item || !item->isCustomTemplate)
        return;
    auto *alert = new QMessageBox(QMessageBox::Information, m_windowController ? m_windowController->windowTitle() : QString(),
                                  chooserText(QStringLiteral("ConfirmDeleteMessage")).arg(item->caption),
                                  QMessageBox::NoButton, window());
    QPushButton *deleteButton = alert->addButton(chooserText(QStringLiteral("Delete")), QMessageBox::DestructiveRole);
    QPushButton *cancelButton = alert->addButton(chooserText(QStringLiteral("Cancel")), QMessageBox::RejectRole);
    alert->setDefaultButton(cancelButton);
    alert->setEscapeButton(cancelButton);
    alert->setWindowModality(Qt::WindowModal);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<VLTemplateChooserViewController> self(this);
    std::weak_ptr<VLCollectionItem> weakItem = item;
    QObject::connect(alert, &QMessageBox::finished, this, [self, alert, deleteButton, weakItem](int) {
        const std::shared_ptr<VLCollectionItem> target = weakItem.lock();
        if (!self || !target || alert->clickedButton() != deleteButton)
            return;
        VLTemplates::deleteUserTemplate(VLTemplates::userTemplatesFolder(), target->caption);
        VLTemplates::defaultTemplateDidMove(target->caption, QString());
        self->m_customTemplates.removeAll(target);
        if (self->m_focusedCollectionView == self->m_customCollectionView)
            self->m_focusedCollectionView = nullptr;
        self->m_customCollectionView->setContent(self->m_customTemplates);
        self->calcCollectionViewHeights();
        self->m_customArea->setVisible(!self->m_customTemplates.isEmpty()
                                       && self->m_categoryTable->currentRow() != CategoryVelaro);
        self->updateChooseButton();
    });
    alert->open();
}

void VLTemplateChooserViewController::onBtnOKClicked()
{
    // An open caption edit ends first; a refused name keeps the chooser open.
    for (VLTemplateCollectionView *view : {m_velaroCollectionView, m_customCollectionView}) {
        for (int i = 0; i < view->count(); ++i) {
            if (!view->itemAtIndex(i)->view()->endEditing())
                return;
        }
    }
    if (!selectedTemplate().isEmpty() && m_windowController)
        m_windowController->onOkButtonClicked();
}

void VLTemplateChooserViewController::onBtnCancelClicked()
{
    if (m_windowController)
        m_windowController->onCancelButtonClicked();
}

void VLTemplateChooserViewController::tableViewSelectionDidChange()
{
    const int row = m_categoryTable->currentRow();
    if (row >= 0 && m_categoryTable->currentItem() && m_categoryTable->currentItem()->isSelected()) {
        const bool velaroHidden = row == CategoryMyTemplates;
        const bool customHidden = row == CategoryVelaro || m_customTemplates.isEmpty();
        m_velaroArea->setVisible(!velaroHidden);
        m_customArea->setVisible(!customHidden);
        m_velaroCollectionView->deselectAll();
        m_customCollectionView->deselectAll();
        m_focusedCollectionView = nullptr;
        if (!velaroHidden) {
            m_velaroCollectionView->selectItemAtIndex(0);
            m_focusedCollectionView = m_velaroCollectionView;
        } else if (!customHidden) {
            m_customCollectionView->selectItemAtIndex(0);
            m_focusedCollectionView = m_customCollectionView;
        }
        m_scrollView->verticalScrollBar()->setValue(0);
        calcCollectionViewHeights();
    }
    updateChooseButton();
}

void VLTemplateChooserViewController::selectedItemDidChange(VLTemplatePreviewItemController *item)
{
    if (m_inInit || !item)
        return;
    VLTemplateCollectionView *view = item->collectionView();
    if (view != m_velaroCollectionView && view != m_customCollectionView)
        return;
    if (view != m_focusedCollectionView) {
        // One selection across both areas: the other area lets go of its.
        VLTemplateCollectionView *other = view == m_velaroCollectionView ? m_customCollectionView : m_velaroCollectionView;
        other->deselectAll();
        m_focusedCollectionView = view;
    }
    updateChooseButton();
}

void VLTemplateChooserViewController::updateChooseButton()
{
    m_chooseButton->setEnabled(!selectedTemplate().isEmpty());
}
