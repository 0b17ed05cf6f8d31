// Widget tests that move the keyboard focus need a shown, active window;
// most of them hold a few widgets in a column.
#pragma once

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <initializer_list>

// Shows window and makes it the active one; false when that did not happen.
inline bool activateTestWindow(QWidget &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

class ActiveColumnWindow
{
public:
    explicit ActiveColumnWindow(std::initializer_list<QWidget *> widgets)
    {
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *widget : widgets)
            layout->addWidget(widget);
    }
    bool activate() { return activateTestWindow(window); }

    QWidget window;
};
