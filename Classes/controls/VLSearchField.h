// A search field that hands the focus back, on Escape, to the view that had
// it before.
#pragma once

#include <QLineEdit>
#include <QPointer>

class VLSearchField : public QLineEdit
{
public:
    explicit VLSearchField(QWidget *parent = nullptr);

    QWidget *lastResponder() const { return m_lastResponder; }
    void setLastResponder(QWidget *responder) { m_lastResponder = responder; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<QWidget> m_lastResponder;
};
