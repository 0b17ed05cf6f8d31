// One tile of the template chooser: the thumbnail with the caption under it.
// A tile draws its selection, selects itself on a click, chooses its template
// on a double click, and for user templates offers renaming in place and
// deletion (context menu, F2 and Delete from the keyboard through its
// collection view). Renaming a tile renames the template file and its
// thumbnail.
#pragma once

#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QLineEdit;
class QMenu;
class VLTemplateCollectionView;
class VLTemplatePreviewItemView;
struct VLCollectionItem;

// The item of a collection view: holds the tile's model and its view.
class VLTemplatePreviewItemController
{
public:
    VLTemplatePreviewItemController(VLTemplateCollectionView *collectionView, std::shared_ptr<VLCollectionItem> item);
    ~VLTemplatePreviewItemController();
    VLTemplatePreviewItemController(const VLTemplatePreviewItemController &) = delete;
    VLTemplatePreviewItemController &operator=(const VLTemplatePreviewItemController &) = delete;

    VLTemplatePreviewItemView *view() const { return m_view; }
    VLTemplateCollectionView *collectionView() const { return m_collectionView; }
    const std::shared_ptr<VLCollectionItem> &representedObject() const { return m_item; }
    // The view takes caption, image and editability from the model.
    void setRepresentedObject(std::shared_ptr<VLCollectionItem> item);

    bool isSelected() const { return m_selected; }
    // The view follows; becoming selected tells the collection view, which
    // tells whoever keeps one selection across several collection views.
    void setSelected(bool selected);

    // Renames the user template: false keeps the caption editor open.
    bool changeCaption(const QString &caption);
    // Asks the chooser to confirm and delete.
    void deleteItem();
    // As the Choose button.
    void doubleClickedItem();

private:
    VLTemplateCollectionView *m_collectionView;
    std::shared_ptr<VLCollectionItem> m_item;
    QPointer<VLTemplatePreviewItemView> m_view;
    bool m_selected = false;
};

class VLTemplatePreviewItemView : public QWidget
{
public:
    // The tile's size and the places of its picture and caption.
    static QSize tileSize();
    static QRect imageFrame();
    static QRect labelFrame();

    explicit VLTemplatePreviewItemView(QWidget *parent = nullptr);
    ~VLTemplatePreviewItemView() override;

    bool isSelected() const { return m_isSelected; }
    void setIsSelected(bool selected);
    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    bool isEditable() const { return m_isEditable; }
    void setIsEditable(bool editable);
    VLTemplatePreviewItemController *controller() const { return m_controller; }
    void setController(VLTemplatePreviewItemController *controller) { m_controller = controller; }

    // The Rename and Delete menu of a user template (the caller owns it), made
    // after selecting the tile; none for a standard template.
    QMenu *menuForEvent();
    // Puts the caption into editing (user templates only).
    void editCaption();
    bool isEditingCaption() const;
    QLineEdit *captionEdit() const { return m_captionEdit; }
    // Ends an open edit as Return would; false when the edit stays open
    // because the name was refused.
    bool endEditing();
    // Escape: the edit ends and the caption stays as it was.
    void cancelOperation();
    void removeItem();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void selectFromClick();
    bool controlTextShouldEndEditing(const QString &text);
    void captionDidChange();
    void hideEditor();

    QImage m_image;
    QString m_caption;
    bool m_isSelected = false;
    bool m_isEditable = false;
    bool m_editing = false;
    VLTemplatePreviewItemController *m_controller = nullptr;
    QLineEdit *m_captionEdit;
};
