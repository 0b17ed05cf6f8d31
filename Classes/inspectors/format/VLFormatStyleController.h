// The base of the style editor's panes (text, bar and box): the named style
// being edited, or just one of its parts, and the document whose undo
// history and notifications the edits go through. Setting a whole style
// hands its three parts to the part setters, so a pane that overrides a
// part setter sees the part arrive either way. The editor calls
// viewWillShow and viewWillHide as it puts a pane on screen and takes it
// off; Done asks the editor to finish.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QGridLayout;
class QLabel;
class QPushButton;
class VLBarStyle;
class VLBoxStyle;
class VLCellStyle;
class VLProject;
class VLStyle;

// The editor's texts: keys of the "VLFormatPopovers" table.
QString VLFormatPopoversText(const char *key);

// Whether the user chose a picker's Default item (0); the picker then shows
// its Current item (2) again.
template<class Picker> bool VLPickedDefaultItem(Picker *picker)
{
    if (picker->indexOfSelectedItem() != 0)
        return false;
    picker->selectItemAtIndex(2);
    return true;
}

class VLFormatStyleController : public QWidget
{
public:
    explicit VLFormatStyleController(QWidget *parent = nullptr);
    ~VLFormatStyleController() override;

    const std::shared_ptr<VLStyle> &style() const { return m_style; }
    virtual void setStyle(const std::shared_ptr<VLStyle> &style);
    const std::shared_ptr<VLCellStyle> &cellStyle() const { return m_cellStyle; }
    virtual void setCellStyle(const std::shared_ptr<VLCellStyle> &style) { m_cellStyle = style; }
    const std::shared_ptr<VLBarStyle> &barStyle() const { return m_barStyle; }
    virtual void setBarStyle(const std::shared_ptr<VLBarStyle> &style) { m_barStyle = style; }
    const std::shared_ptr<VLBoxStyle> &boxStyle() const { return m_boxStyle; }
    virtual void setBoxStyle(const std::shared_ptr<VLBoxStyle> &style) { m_boxStyle = style; }
    VLProject *document() const { return m_document; }
    virtual void setDocument(VLProject *document) { m_document = document; }

    virtual void viewWillShow() {}
    virtual void viewWillHide() {}

    // The editor's Done; the pane itself only passes the click on.
    void setDoneHandler(std::function<void()> handler) { m_doneHandler = std::move(handler); }
    QPushButton *doneButton() const { return m_btnDone; }
    QPushButton *resetButton() const { return m_btnReset; }

protected:
    // The title over the pane, and the bottom row of Reset and Done.
    QLabel *makeTitle(const char *key);
    QWidget *makeButtonRow(std::function<void()> reset);
    // A caption on the left of a grid row, its control on the right; the
    // caption names the control for a screen reader.
    static void addRow(QGridLayout *grid, const QString &caption, QWidget *control);

private:
    std::shared_ptr<VLStyle> m_style;
    std::shared_ptr<VLCellStyle> m_cellStyle;
    std::shared_ptr<VLBarStyle> m_barStyle;
    std::shared_ptr<VLBoxStyle> m_boxStyle;
    VLProject *m_document = nullptr;
    std::function<void()> m_doneHandler;
    QPushButton *m_btnReset = nullptr;
    QPushButton *m_btnDone = nullptr;
};
