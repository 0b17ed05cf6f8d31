// A table that turns Delete, Return and Alt+Return into commands for its
// delegate: delete the selected row, insert a row after (or, with Shift,
// before) it, or act on Return; without a delegate that takes them, Return
// edits the first column of the selected row.
#pragma once

#include <QTableView>

class VLDeleteingTableView;

// Each command answers false when the delegate does not take it.
class VLDeleteingTableViewDelegate
{
public:
    virtual ~VLDeleteingTableViewDelegate() = default;
    virtual bool deleteRows(VLDeleteingTableView *table);
    virtual bool insertBefore(VLDeleteingTableView *table);
    virtual bool insertAfter(VLDeleteingTableView *table);
    virtual bool performEnter(VLDeleteingTableView *table);
};

class VLDeleteingTableView : public QTableView
{
public:
    explicit VLDeleteingTableView(QWidget *parent = nullptr);

    VLDeleteingTableViewDelegate *commandDelegate() const { return m_commandDelegate; }
    void setCommandDelegate(VLDeleteingTableViewDelegate *delegate) { m_commandDelegate = delegate; }
    // The first selected row, or -1.
    int selectedRow() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    // The press under way is the one that brought the focus here.
    bool m_clickJustFocused = false;
    VLDeleteingTableViewDelegate *m_commandDelegate = nullptr;
};
