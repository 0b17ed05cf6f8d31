// What the views of a standard view's content (a table, its Gantt or usage
// partner) tell the content view that hosts them: which part became active
// and whose selection changed. The content views of the charts implement it.
#pragma once

class QWidget;

class VLContentViewHost
{
public:
    virtual ~VLContentViewHost() = default;

    virtual void setActiveView(QWidget *view) = 0;
    virtual void selectionDidChange(QWidget *view) = 0;
};
