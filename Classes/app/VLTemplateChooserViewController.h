// The content of the template chooser, in its window and in its sheet: a
// category list (All, the standard templates, the user's templates) beside
// the two areas of tiles, one above the other in a scrolling stack, and the
// Choose and Cancel buttons. One tile at most is selected across both areas.
#pragma once

#include <QtWidgets/QWidget>

#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class VLAutosizeStackView;
class VLTemplateChooserBaseController;
class VLTemplateCollectionView;
class VLTemplatePreviewItemController;
struct VLCollectionItem;

struct VLTemplateCategoryEntry {
    QString caption;
};

class VLTemplateChooserViewController : public QWidget
{
public:
    // Rows of the category list.
    enum Category { CategoryAll = 0, CategoryVelaro = 1, CategoryMyTemplates = 2 };
    static constexpr int headerHeight = 40;

    explicit VLTemplateChooserViewController(VLTemplateChooserBaseController *windowController);
    ~VLTemplateChooserViewController() override;

    // Fills the chooser from the standard templates and the user templates
    // folder and selects the first category.
    void initData();
    // The same, showing the user templates with the one at path selected and
    // its caption put into editing a moment later.
    void initDataWithCustomTemplateAtPath(const QString &path);

    // The name of the selected tile, standard area first; empty for none.
    QString selectedTemplate() const;
    void setIsHeaderVisible(bool visible);
    bool isHeaderVisible() const;

    // As the Choose button.
    void selectItem(const std::shared_ptr<VLCollectionItem> &item);
    // Asks, window-modally, and deletes the user template's files.
    void deleteItem(const std::shared_ptr<VLCollectionItem> &item);
    void onBtnOKClicked();
    void onBtnCancelClicked();
    // Each area as high as its rows of tiles at the standard area's width.
    void calcCollectionViewHeights();

    const QList<VLTemplateCategoryEntry> &categories() const { return m_categories; }
    QListWidget *categoryTable() const { return m_categoryTable; }
    VLTemplateCollectionView *velaroCollectionView() const { return m_velaroCollectionView; }
    VLTemplateCollectionView *customCollectionView() const { return m_customCollectionView; }
    QWidget *velaroArea() const { return m_velaroArea; }
    QWidget *customArea() const { return m_customArea; }
    QPushButton *chooseButton() const { return m_chooseButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    VLTemplateChooserBaseController *windowController() const { return m_windowController; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void commonInitData();
    void reloadCategoryTable();
    void tableViewSelectionDidChange();
    void selectedItemDidChange(VLTemplatePreviewItemController *item);
    void updateChooseButton();
    std::shared_ptr<VLCollectionItem> makeCustomItem(const QString &templatePath);

    VLTemplateChooserBaseController *m_windowController;
    QList<VLTemplateCategoryEntry> m_categories;
    QList<std::shared_ptr<VLCollectionItem>> m_velaroTemplates;
    QList<std::shared_ptr<VLCollectionItem>> m_customTemplates;
    VLTemplateCollectionView *m_focusedCollectionView = nullptr;
    bool m_inInit = false;

    QLabel *m_headerLabel;
    QListWidget *m_categoryTable;
    QScrollArea *m_scrollView;
    VLAutosizeStackView *m_stackView;
    QWidget *m_velaroArea;
    QLabel *m_velaroHeader;
    VLTemplateCollectionView *m_velaroCollectionView;
    QWidget *m_customArea;
    QLabel *m_customHeader;
    VLTemplateCollectionView *m_customCollectionView;
    QPushButton *m_chooseButton;
    QPushButton *m_cancelButton;
};
