// The owner of a VLScrollView that hosts an auxiliary area hears when the area
// appears or goes and when a show or hide has finished.
#pragma once

class VLScrollView;

class VLScrollViewDelegate
{
public:
    virtual ~VLScrollViewDelegate() = default;

    virtual void scrollViewDidChangeAuxAreaVisibility(VLScrollView *scrollView, bool visible) = 0;
    virtual void scrollViewDidEndAuxAreaAnimation(VLScrollView *scrollView) = 0;
};
