// The base of the views that make up a standard view's content: it knows the
// content view that hosts it (none when it stands alone) and makes itself
// that content view's active view when it takes the keyboard focus.
#pragma once

#include <QtWidgets/QWidget>

class VLContentViewHost;

class VLContentClientView : public QWidget
{
public:
    explicit VLContentClientView(QWidget *parent = nullptr);

    VLContentViewHost *contentView() const { return m_contentView; }
    void setContentView(VLContentViewHost *contentView) { m_contentView = contentView; }
    // Commands are enabled unless a subclass says otherwise.
    virtual bool validateSelector(const char *selector, QObject *sender) const;
    virtual void willShowPrintPreview() {}

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    VLContentViewHost *m_contentView = nullptr;
};
