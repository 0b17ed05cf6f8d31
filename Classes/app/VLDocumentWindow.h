// The window of an open plan. It can lock the user out (no clicks, no keys)
// while something else owns the plan for a moment, and tells its delegate,
// the window controller, when it is asked to close and when it closes.
//
// The spelling settings that the field editor would take have no checker to
// drive on this platform; the text fields keep the desktop's behaviour.
#pragma once

#include <QtWidgets/QMainWindow>

class VLDocumentWindowDelegate
{
public:
    virtual ~VLDocumentWindowDelegate() = default;
    // False keeps the window open (a plan still being read).
    virtual bool windowShouldClose() { return true; }
    virtual void windowWillClose() {}
    virtual void windowDidBecomeMain() {}
    virtual void windowDidResignMain() {}
};

class VLDocumentWindow : public QMainWindow
{
public:
    explicit VLDocumentWindow(QWidget *parent = nullptr);
    ~VLDocumentWindow() override;

    void setDelegate(VLDocumentWindowDelegate *delegate) { m_delegate = delegate; }
    VLDocumentWindowDelegate *delegate() const { return m_delegate; }

    // While set, mouse and key events meant for any widget of the window are
    // dropped.
    void setUserInteractionDisabled(bool disabled);
    bool userInteractionDisabled() const { return m_userInteractionDisabled; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    VLDocumentWindowDelegate *m_delegate = nullptr;
    bool m_userInteractionDisabled = false;
};
