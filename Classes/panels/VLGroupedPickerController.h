// What the people picker and the resource picker share: a popover beside
// the resources library with a title, a search field, a list grouped by
// initial letter and a Done button. Double click, Return or Enter on the
// chosen rows adds them to the plan; the popover stays open. Rows can be
// dragged out. The library makes a picker on first use and lets it go
// when its popover closes.
#pragma once

#include "VLPopoverDelegate.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QString>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QMimeData;
class QPushButton;
class QVBoxLayout;
class QWidget;
class VLPopover;
class VLProject;

class VLGroupedPickerController : private VLPopoverDelegate
{
public:
    // One row: a group row (an initial letter) or the offered item at index.
    struct Row {
        bool isGroup = false;
        QString caption;
        qsizetype index = -1;
    };
    // The rows of captions in their order: a group row before each run of
    // captions whose first character, upper-cased, is the same; captions
    // that are empty are left out.
    static QList<Row> groupedRows(const QStringList &captions);

    virtual ~VLGroupedPickerController();

    void showRelativeToRect(const QRect &rect, QWidget *view);
    void hidePopover();
    bool popoverVisible() const;
    VLPopover *popover() const { return m_popover; }
    // Told once the popover has closed.
    void setCloseHandler(std::function<void()> handler) { m_closeHandler = std::move(handler); }

    VLProject *project() const { return m_project; }
    void setProject(VLProject *project) { m_project = project; }
    QLineEdit *searchField() const { return m_edtSearch; }
    QListWidget *list() const { return m_list; }
    QPushButton *doneButton() const { return m_btnDone; }
    QWidget *contentView() const { return m_view; }
    const QList<Row> &rows() const { return m_rows; }

    // Adds the items of the chosen rows (double click, Return, Enter).
    void addSelected();
    // Rebuilds the rows for the search field's text.
    virtual void search() = 0;

protected:
    VLGroupedPickerController(VLProject *project, const QString &objectName, const QString &stringTable);
    QString text(const char *key, const char *fallback) const;
    // Shows the rows; an item row shows icon when it has one.
    void setRows(const QList<Row> &rows);
    // Where a picker adds its own controls, above the list.
    QVBoxLayout *accessoryLayout() const { return m_accessory; }
    virtual void addItems(const QList<qsizetype> &indexes) = 0;
    virtual QMimeData *mimeDataForItems(const QList<qsizetype> &indexes) = 0;
    virtual QIcon iconForItem(qsizetype index) const;

private:
    friend class VLGroupedPickerList;
    bool popoverShouldClose(VLPopover *) override { return true; }
    void popoverDidClose(VLPopover *popover) override;
    QList<qsizetype> selectedIndexes() const;

    VLProject *m_project;
    QString m_stringTable;
    QWidget *m_view = nullptr;
    VLPopover *m_popover = nullptr;
    QLabel *m_lblTitle = nullptr;
    QLineEdit *m_edtSearch = nullptr;
    QListWidget *m_list = nullptr;
    QPushButton *m_btnDone = nullptr;
    QVBoxLayout *m_accessory = nullptr;
    QList<Row> m_rows;
    std::function<void()> m_closeHandler;
};
