// What the document window shows until the panels of later subsystems
// exist, named a stand-in so that those subsystems replace it:
// - VLPanelPageStandIn: a named page of a side panel, a stand-in until the
//   project and format inspectors and the libraries exist.
#pragma once

#include "VLContainerChildView.h"

class VLPanelPageStandIn : public VLContainerChildView
{
public:
    // The page's tab shows one of these drawn silhouettes.
    enum class Glyph { Project, Format, Resources, Columns };

    // The title names the page in its tab's tool tip and over the page.
    VLPanelPageStandIn(const QString &title, Glyph glyph, QWidget *parent = nullptr);
    // The silhouette as the tab bar tints it, at 16 points and twice that.
    static QIcon glyphIcon(Glyph glyph);

    QString title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
};
