// A push button drawn as a blue gradient while its window is the active main
// window; it is always enabled and always highlighted. It shows the keyboard
// focus with the shared ring around it.
#pragma once

#include <QPushButton>

class VLBlueButton : public QPushButton
{
public:
    explicit VLBlueButton(const QString &title = QString(), QWidget *parent = nullptr);

    void setEnabled(bool) {}
    bool isHighlighted() const { return true; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
};
