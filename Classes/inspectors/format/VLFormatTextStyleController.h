// The text page of the style editor: the cell styles one named style
// carries, in a list (its standard cells, its usage-detail cells, then its
// own styles of single columns grouped by task, resource and assignment
// columns), and the text colour, background, font and shadow of the rows
// selected there, with a preview. A columns menu adds a style of its own for
// a column of the current view; Remove takes such styles away again; Reset
// gives the selected cell styles their defaults back. Edits of several rows
// are one undo step and one "VLCellStyleDidChange".
#pragma once

#include "VLFontPicker.h"
#include "VLFormatStyleController.h"

#include <QtCore/QList>

#include <memory>

class QListWidget;
class QMenu;
class QSpinBox;
class QToolButton;
class VLCellStylePreviewView;
class VLColorPicker;
class VLShadowPicker;

// One row of the style list.
class VLCellStyleTableObject
{
public:
    // "VLStandardColumn", "VLUsageDetailColumn", a column identifier, or
    // empty for a group row.
    QString columnNameKey;
    QString displayString;
    std::shared_ptr<VLCellStyle> cellStyle;
    bool isGroup = false;
    bool compare(const VLCellStyleTableObject &other) const { return displayString < other.displayString; }
};

class VLFormatTextStyleController : public VLFormatStyleController, public VLFontPickerDelegate
{
public:
    explicit VLFormatTextStyleController(QWidget *parent = nullptr);
    ~VLFormatTextStyleController() override;

    void setDocument(VLProject *document) override;
    void setStyle(const std::shared_ptr<VLStyle> &style) override;
    void viewWillShow() override;
    void viewWillHide() override;

    void buildColumnsMenu();
    void updateStyleListData();
    void updateControls();
    void checkForRemovedCustomColumns();

    const QList<VLCellStyleTableObject> &styleListData() const { return m_rows; }
    // The selected rows, ascending.
    QList<int> selectedRows() const;
    void selectRows(const QList<int> &rows);

    // ---- Controls ----
    QListWidget *styleList() const { return m_styleList; }
    VLCellStylePreviewView *previewView() const { return m_previewView; }
    VLColorPicker *textColorPicker() const { return m_cpTextColor; }
    VLColorPicker *backgroundColorPicker() const { return m_cpBackground; }
    VLFontPicker *fontPicker() const { return m_fpFont; }
    QSpinBox *fontSizeStepper() const { return m_sbFontSize; }
    VLShadowPicker *shadowPicker() const { return m_spShadow; }
    QToolButton *addButton() const { return m_btnAdd; }
    QToolButton *removeButton() const { return m_btnRemove; }
    QMenu *columnsMenu() const { return m_columnsMenu.get(); }

    // ---- Actions ----
    void addColumnStyle(const QString &identifier);
    void onBtnRemoveStyleClicked();
    void onResetClicked();
    void onTextColorChanged();
    void onBackgroundColorChanged();
    void onFontChanged();
    void onShadowChanged();
    void onFontSizeChanged(int size);

    // VLFontPickerDelegate
    void changePanelFont(const VLFontConverter &sender) override;
    void changePanelAttributes(const VLFontConverter &sender) override;
    void changePanelDocumentColor(const VLFontConverter &sender) override;
    // The first selected row's text and background colours.
    QColor panelTextColor() const override;
    QColor panelDocumentColor() const override;

    // The largest font the panel may give a cell.
    static constexpr qreal largestPanelFontSize = 36;

private:
    void buildControls();
    QList<std::shared_ptr<VLCellStyle>> selectedCellStyles() const;
    // Writes to each selected style quietly, then posts once.
    void changeSelected(const std::function<bool(VLCellStyle &)> &change, bool postAlways);
    void postCellStyleDidChange();
    void stopObserving();

    QList<VLCellStyleTableObject> m_rows;
    std::unique_ptr<QMenu> m_columnsMenu;
    QString m_standardStyleLabel;
    QList<quint64> m_observers;
    bool m_filling = false;

    QListWidget *m_styleList = nullptr;
    VLCellStylePreviewView *m_previewView = nullptr;
    VLColorPicker *m_cpTextColor = nullptr;
    VLColorPicker *m_cpBackground = nullptr;
    VLFontPicker *m_fpFont = nullptr;
    QSpinBox *m_sbFontSize = nullptr;
    VLShadowPicker *m_spShadow = nullptr;
    QToolButton *m_btnAdd = nullptr;
    QToolButton *m_btnRemove = nullptr;
};
