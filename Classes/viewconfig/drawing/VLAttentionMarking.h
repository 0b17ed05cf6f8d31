// Rows a view marks in its attention colour: critical tasks where the view
// indicates critical tasks, over-allocated resources and assignments where
// it indicates over-allocation. Drawing gives the row's style the view's
// attention colour and switches it on only while the marked row draws, since
// one style serves many rows; the style keeps neither (they are not
// archived).
#pragma once

#include <QtGui/QColor>

class VLContentViewDisplayConfig;
class VLEntry;

// Whether the view marks the entry; never without a configuration.
bool VLViewMarksEntry(const VLContentViewDisplayConfig *config, const VLEntry &entry);
// The view's attention colour; red without a configuration.
QColor VLViewAttentionColor(const VLContentViewDisplayConfig *config);

// Gives the style the view's attention colour and uses it while the scope
// lasts when the row is marked; at its end the style draws plainly again.
// Works on whole styles and on cell, bar and box styles alike.
template<class Style> class VLAttentionScope
{
public:
    VLAttentionScope(Style *style, const VLContentViewDisplayConfig *config, const VLEntry &entry)
        : m_style(style)
    {
        if (!m_style)
            return;
        m_style->setAttentionColor(VLViewAttentionColor(config));
        m_style->setUseAttentionColor(VLViewMarksEntry(config, entry));
    }
    ~VLAttentionScope()
    {
        if (m_style)
            m_style->setUseAttentionColor(false);
    }
    VLAttentionScope(const VLAttentionScope &) = delete;
    VLAttentionScope &operator=(const VLAttentionScope &) = delete;

private:
    Style *m_style;
};
