// A part of a custom-drawn view that has no widget of its own (a table's
// cell, a column title) as assistive tools see it: a leaf whose parent is
// the view's interface. It keeps only a guarded pointer to the view, so it
// stays safe to ask once the view is gone.
#pragma once

#include <QtCore/QPointer>
#include <QtGui/QAccessible>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

class VLAccessibleLeaf : public QAccessibleInterface
{
public:
    explicit VLAccessibleLeaf(QWidget *view)
        : m_view(view)
    {
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        return m_view && m_view->window() ? m_view->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    void setText(QAccessible::Text, const QString &) override {}

protected:
    QPointer<QWidget> m_view;
};
