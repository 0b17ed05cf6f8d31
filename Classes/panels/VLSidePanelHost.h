// What the side-panel pages need of the document window that holds them:
// the window's current content, the way it shows a scheduling message's
// entry, and whether a sheet is up. The window controller implements it; the
// pages never see the window's own classes.
#pragma once

class VLEntry;
class VLUserDefaults;

class VLSidePanelHost
{
public:
    virtual ~VLSidePanelHost() = default;
    // The keyboard goes to the current view's table (its left view).
    virtual void focusCurrentView() = 0;
    // Shows the entry in a view that can show such entries (the current one
    // when it can) and selects it there.
    virtual void showProjectStateEntry(VLEntry *entry) = 0;
    // A window-modal dialog is up on the window: the pages' menus act on
    // nothing meanwhile.
    virtual bool windowShowsSheet() const = 0;
    // The settings the pages keep their list states in.
    virtual VLUserDefaults &userDefaults() const = 0;
};
