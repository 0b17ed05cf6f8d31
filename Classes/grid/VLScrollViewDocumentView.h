// The accessory views a document view brings along into a VLScrollView: a
// column header above the content, a row indicator to its left, the corner
// where the two meet, an auxiliary area along the bottom and the corner beside
// that area. Any of them may be none. The scroll view shows the header,
// indicator and auxiliary view in clip views of its own and the two corners
// directly; their sizes (header height, indicator width) are the views' own.
#pragma once

class QWidget;

class VLScrollViewDocumentView
{
public:
    virtual ~VLScrollViewDocumentView() = default;

    virtual QWidget *vlCornerView() const = 0;
    virtual QWidget *vlHeaderView() const = 0;
    virtual QWidget *indikatorView() const = 0;
    virtual QWidget *auxView() const = 0;
    virtual QWidget *auxCornerView() const = 0;
};
