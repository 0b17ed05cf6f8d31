// A small page of hints ("Guide" tab): a read-only text of the program's own
// help, from the "VLGuideStrings" table, shown in a text browser. Which
// container holds it is the window's choice; none does yet.
#pragma once

#include "VLContainerChildViewController.h"

class QTextBrowser;

class VLTipsViewController : public VLContainerChildViewController
{
public:
    using VLContainerChildViewController::VLContainerChildViewController;

    QTextBrowser *webView() const { return m_webView; }

protected:
    void initView() override;

private:
    QTextBrowser *m_webView = nullptr;
};
