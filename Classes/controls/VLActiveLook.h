// Bars, side-panel containers and split views draw their active look only
// while the application is active and their window is the main window. A
// window counts as main while it is the active window, and also while the
// active window is one of its own dialogs, sheets or popups.
#pragma once

class QWidget;

// The window that holds `view` is the main window of an active application.
bool VLShowsActiveLook(const QWidget *view);
// `view`'s window is the main window (whether the application is active or not).
bool VLIsInMainWindow(const QWidget *view);
// A window-modal dialog (a sheet) of `view`'s window is open.
bool VLWindowHasSheet(const QWidget *view);
// Repaints `view` whenever the application becomes or stops being active and
// whenever its window gains or loses activation. Lasts as long as `view`.
void VLRepaintOnActiveLookChange(QWidget *view);
